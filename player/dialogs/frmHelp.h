#pragma once
// The help window: the manual "man.dat" in a read-only box and a list of its
// four topics that scrolls the box to the chosen heading.

#include "player/core/ZelForm.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zel {

class frmHelp : public ZelForm {
    Q_OBJECT
  public:
    frmHelp();
    void Form_Load() override;

    // Reads the manual at `path` into the box (the companion "man.dat" by default).
    void LoadManual(const QString& path);
    void comboTopics_Click();

    QComboBox* comboTopics = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* txtManual = nullptr;
    QPushButton* cmdOk = nullptr;
};

}  // namespace zel
