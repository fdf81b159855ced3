#pragma once
// The ReplayGain choices of the Options window, in a group box of their own:
// the mode, the pre-amp, the gain of files without tags and clipping
// prevention. Every change is saved at once and the playing file follows.

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace zel {

class ReplayGainBox final : public QGroupBox {
  public:
    explicit ReplayGainBox(QWidget* parent);

    // Shows what the settings store holds.
    void Load();

  private:
    void Save();

    QComboBox* mode_;
    QDoubleSpinBox* preamp_;
    QDoubleSpinBox* fallback_;
    QCheckBox* clipping_;
    bool loading_ = false;
};

}  // namespace zel
