// The main popup menu. It lives on the file-type window, so opening it creates
// that window (hidden) with a fresh reading of the associations.
#include <QCoreApplication>

#include "player/core/Failure.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {

// Items appear in the order of the calls below, so moving a call moves its entry. The menu is made
// without a parent, and the destructor deletes it.
void frmFileTypes::BuildPopUpMenu() {
    mnuPopUp = new QMenu(QStringLiteral("PopUp"));
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    struct Item {
        // A reference to the member pointer itself, so that add can store the new action in the
        // window's own field.
        QAction*& field;
        const char* name;
        const char* caption;
        void (frmFileTypes::*handler)();
    };
    auto add = [this](QMenu* menu, const Item& item) {
        item.field = menu->addAction(QCoreApplication::translate("PopUpMenu", item.caption));
        item.field->setObjectName(QLatin1String(item.name));
        // Copied out because the item is a temporary that is gone by the time the action is
        // triggered; capturing it by reference would leave the handler dangling.
        const auto handler = item.handler;
        // All the commands made here go through RunCommand, so a new entry should be made with add
        // and not connected by hand.
        connect(item.field, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    };
    add(mnuPopUp, {mnuFileInfo, "mnuFileInfo", QT_TRANSLATE_NOOP("PopUpMenu", "File Info"),
                   &frmFileTypes::mnuFileInfo_Click});
    mnuFineTune = mnuPopUp->addMenu(QCoreApplication::translate("PopUpMenu", "Fine tune"));
    mnuFineTune->setObjectName(QStringLiteral("mnuFineTune"));
    add(mnuFineTune,
        {mnuTunePosition, "mnuTunePosition", QT_TRANSLATE_NOOP("PopUpMenu", "Playing Position"),
         &frmFileTypes::mnuTunePosition_Click});
    add(mnuFineTune, {mnuTuneSpeed, "mnuTuneSpeed", QT_TRANSLATE_NOOP("PopUpMenu", "Playing Speed"),
                      &frmFileTypes::mnuTuneSpeed_Click});
    add(mnuPopUp, {mnuStopAfterCurrent, "mnuStopAfterCurrent",
                   QT_TRANSLATE_NOOP("PopUpMenu", "Stop after the current entry"),
                   &frmFileTypes::mnuStopAfterCurrent_Click});
    // A click on a checkable action flips its tick by itself, whatever the playback does, hence
    // the refresh below.
    mnuStopAfterCurrent->setCheckable(true);
    // The tick shows the playback's state each time the menu opens.
    connect(mnuPopUp, &QMenu::aboutToShow, this, [this] {
        // Unticked when there is no main window. setChecked emits toggled but not triggered, so
        // this refresh does not run the command and flip the playback's state.
        mnuStopAfterCurrent->setChecked(forms::HasMain() &&
                                        forms::frmMain().Playback().StopsAfterCurrent());
    });
    // Goes into the Fine tune submenu although it is added after the main menu's later entries.
    // The part of the caption after the tab is shown in the shortcut column and does not bind the
    // key by itself.
    add(mnuFineTune,
        {mnuEqualizer, "mnuEqualizer", QT_TRANSLATE_NOOP("PopUpMenu", "Equalizer\tAlt+E"),
         &frmFileTypes::mnuEqualizer_Click});
    sep2 = mnuPopUp->addSeparator();
    sep2->setObjectName(QStringLiteral("sep2"));
    add(mnuPopUp, {mnuSettings, "mnuSettings", QT_TRANSLATE_NOOP("PopUpMenu", "Settings"),
                   &frmFileTypes::mnuSettings_Click});
    add(mnuPopUp,
        {mnuFileTypes, "mnuFileTypes", QT_TRANSLATE_NOOP("PopUpMenu", "File Type Associations"),
         &frmFileTypes::mnuFileTypes_Click});
    add(mnuPopUp, {mnuOpenUrl, "mnuOpenUrl", QT_TRANSLATE_NOOP("PopUpMenu", "Open URL…\tCtrl+L"),
                   &frmFileTypes::mnuOpenUrl_Click});
    sep1 = mnuPopUp->addSeparator();
    sep1->setObjectName(QStringLiteral("sep1"));
    add(mnuPopUp,
        {mnuHelp, "mnuHelp", QT_TRANSLATE_NOOP("PopUpMenu", "Help"), &frmFileTypes::mnuHelp_Click});
    add(mnuPopUp, {mnuAbout, "mnuAbout", QT_TRANSLATE_NOOP("PopUpMenu", "About Zel_Player"),
                   &frmFileTypes::mnuAbout_Click});
}

void frmFileTypes::mnuFileInfo_Click() {
    ShowFileInfo();
}

// The fine-tuning commands are the main window's: they ask the engine and move
// the speed slider.
void frmFileTypes::mnuStopAfterCurrent_Click() {
    // Changes the playback's state and leaves the action's tick alone; the next opening of the
    // menu reads the state afresh. Without a main window nothing happens.
    if (forms::HasMain()) forms::frmMain().Playback().ToggleStopAfterCurrent();
}

void frmFileTypes::mnuTunePosition_Click() {
    if (forms::HasMain()) forms::frmMain().mnuTunePosition_Click();
}

void frmFileTypes::mnuTuneSpeed_Click() {
    if (forms::HasMain()) forms::frmMain().mnuTuneSpeed_Click();
}

void frmFileTypes::mnuOpenUrl_Click() {
    // Goes to the playback, unlike the two tuning commands above, which call the main window's own
    // handlers.
    if (forms::HasMain()) forms::frmMain().Playback().OpenUrl();
}

void frmFileTypes::mnuEqualizer_Click() {
    if (forms::HasMain()) forms::frmMain().Playback().ShowEqualizer();
}

void frmFileTypes::mnuSettings_Click() {
    ToggleOptionsBelowMain();
}

// The menu belongs to this very window, so the command has no window to create. raise brings it
// forward when it is already shown behind others.
void frmFileTypes::mnuFileTypes_Click() {
    show();
    raise();
}

void frmFileTypes::mnuHelp_Click() {
    forms::frmHelp().show();
}

void frmFileTypes::mnuAbout_Click() {
    forms::frmAbout().show();
}

}  // namespace zel
