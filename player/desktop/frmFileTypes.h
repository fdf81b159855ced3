#pragma once
// The file-type association window: the twelve kinds, those already opened by
// the player selected. It also carries the main popup menu.

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <vector>

#include "player/core/ZelForm.h"

namespace zel {

class frmFileTypes : public ZelForm {
    Q_OBJECT
  public:
    frmFileTypes();
    ~frmFileTypes() override;

    // Fills the list and selects the kinds associated with the player.
    void Form_Load() override;

    // Gives back the types of the kinds deselected since the window opened,
    // registers every selected kind in list order, then closes the window.
    void cmdSave_Click();
    // Closes the window without writing anything.
    void Command2_Click();

    QLabel* Label1 = nullptr;
    QListWidget* lstFileTypes = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmdSave = nullptr;

    // The main popup menu (its commands act on the whole player).
    QMenu* mnuPopUp = nullptr;
    QAction* mnuFileInfo = nullptr;
    QAction* mnuStopAfterCurrent = nullptr;  // a check item
    QMenu* mnuFineTune = nullptr;
    QAction* mnuTunePosition = nullptr;
    QAction* mnuTuneSpeed = nullptr;
    QAction* mnuEqualizer = nullptr;
    QAction* mnuOpenUrl = nullptr;
    QAction* sep2 = nullptr;
    QAction* mnuSettings = nullptr;
    QAction* mnuFileTypes = nullptr;
    QAction* sep1 = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuAbout = nullptr;

    // The popup menu's commands (frmFileTypes_PopUp.cpp).
    void mnuFileInfo_Click();
    void mnuStopAfterCurrent_Click();
    void mnuTunePosition_Click();
    void mnuTuneSpeed_Click();
    void mnuEqualizer_Click();
    void mnuOpenUrl_Click();
    void mnuSettings_Click();
    void mnuFileTypes_Click();
    void mnuHelp_Click();
    void mnuAbout_Click();

  private:
    void BuildControls();
    QList<int> DeselectedRows() const;
    void BuildPopUpMenu();

    std::vector<bool> associatedAtLoad_;  // by row, as read when the window loaded
};

}  // namespace zel
