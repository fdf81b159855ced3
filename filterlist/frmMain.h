#pragma once
// The filter list tool's only window: a category box, the sorted list of the
// components registered in that category, and a count line.

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "filterlist/ComponentEnumerator.h"

namespace filterlist {

class frmMain : public QWidget {
    Q_OBJECT
  public:
    explicit frmMain(EnumeratorFactory makeEnumerator, QWidget* parent = nullptr);

    // Fills the categories and opens on "GStreamer Elements".
    void Form_Load();

    QLabel* Label1 = nullptr;
    QComboBox* comboCategory = nullptr;
    QLabel* lblNumberOfItems = nullptr;
    QListWidget* listFilters = nullptr;
    QPushButton* cmdOk = nullptr;

  private:
    void BuildControls();
    void comboCategory_Click();
    // Replaces the list with the components of the selected category; a
    // failed enumeration leaves it empty.
    void RefreshList();
    void WriteCountLine();
    std::vector<QString> EnumerateSelectedCategory();

    EnumeratorFactory makeEnumerator_;
    std::vector<QString> components_;  // the last enumeration's result
};

}  // namespace filterlist
