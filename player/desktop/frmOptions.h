#pragma once
// The options dialog: the player's preferences, most of them taking effect as
// the user changes a control.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <utility>
#include <vector>

#include "player/core/ZelForm.h"
#include "player/desktop/OptionsRules.h"

namespace zel {

class frmOptions : public ZelForm {
    Q_OBJECT
  public:
    frmOptions();

    // Shows the current settings in the controls (which applies them again).
    void Form_Load() override;

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QCheckBox* ChkAlwaysOnTop = nullptr;
    QCheckBox* chkMultipleInstances = nullptr;
    QComboBox* comboTransparent = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* opt100 = nullptr;
    QRadioButton* opt200 = nullptr;
    QRadioButton* optFullScreen = nullptr;
    QCheckBox* chkClosePlayerOnMovieClose = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstFont_PlayList = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* txtFontSize_PlayList = nullptr;
    QCheckBox* chkDockPlayList = nullptr;
    QCheckBox* chkRandomPlay = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdFileTypes = nullptr;
    QPushButton* cmdAbout = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The playlist's order and end.
    QGroupBox* fraPlayListOrder = nullptr;
    QCheckBox* chkKeepPlayListSorted = nullptr;
    QCheckBox* chkOpeningReplacesPlayList = nullptr;
    QCheckBox* chkShowFileNames = nullptr;           // "Show file names in the playlist"
    QCheckBox* chkShowFileNamesInCaption = nullptr;  // "Show file names in the panel's caption"
    QCheckBox* chkResumePlayback = nullptr;
    QLabel* lblAtPlayListEnd = nullptr;
    QComboBox* comboAtPlayListEnd = nullptr;  // "start again", "stop"

    void ChkAlwaysOnTop_Click();
    void chkMultipleInstances_Click();
    void chkClosePlayerOnMovieClose_Click();
    void chkDockPlayList_Click();
    void chkRandomPlay_Click();
    void comboTransparent_Click();
    void lstFont_PlayList_Click();
    void txtFontSize_PlayList_Change();
    void cmdOk_Click();
    // Puts back what every control showed when the dialog was opened (which
    // undoes what the changes applied) and hides the dialog.
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdAbout_Click();
    void cmdFileTypes_Click();
    void chkKeepPlayListSorted_Click();
    void chkOpeningReplacesPlayList_Click();
    void chkShowFileNames_Click();
    void chkShowFileNamesInCaption_Click();
    void chkResumePlayback_Click();
    void comboAtPlayListEnd_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // What the controls show, so that Cancel can put it back. Every control
    // of the dialog is in it, whichever rows it has.
    struct Shown {
        std::vector<std::pair<QPointer<QAbstractButton>, bool>> checked;
        std::vector<std::pair<QPointer<QComboBox>, int>> chosen;
        std::vector<std::pair<QPointer<QLineEdit>, QString>> typed;
        std::vector<std::pair<QPointer<QListWidget>, int>> selected;
    };
    Shown ShownNow() const;
    void PutBack(const Shown& shown);
    Shown shownAtOpen_;

    void BuildControls();
    void ConnectHandlers();
    void SaveMovieScale();
    void FillFonts();
    void SelectSavedFont();
};

// Shows the options dialog right below the main window, or hides it when it is
// visible (the main window's settings button and the popup menu's command).
void ToggleOptionsBelowMain();

// The font choices of this desktop for a stored playlist font name: the
// listed families, fontconfig's match for the name and the general font.
FontChoices SystemFontChoices(const QStringList& installed, const QString& stored);

}  // namespace zel
