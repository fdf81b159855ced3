// The main popup menu, opened by the right button on the panel, and its two
// fine-tuning commands. The menu is a table, so that whichever window hosts it
// builds the same items in the same order.
#include <QMenu>
#include <algorithm>
#include <cmath>

#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/shell/FineTune.h"
#include "player/shell/Forms.h"
#include "player/shell/Functions.h"
#include "player/shell/Modal.h"
#include "player/shell/Units.h"
#include "player/shell/frmMain.h"

namespace zel {

namespace {

template <class Form>
void ShowModeless(Form& form) {
    form.show();
    form.raise();
    form.activateWindow();
}

// Shows the options dialog right below the main window, or hides it.
void ToggleOptions(frmMain& main) {
    frmOptions& options = forms::frmOptions();
    if (options.isVisible()) {
        options.hide();
        return;
    }
    SetFormLeft(options, FormLeft(main));
    SetFormTop(options, FormTop(main) + FormHeight(main));
    ShowModeless(options);
}

}  // namespace

QMenu* frmMain::PopupMenu() {
    if (popupMenu_) return popupMenu_;
    popupMenu_ = new QMenu(QStringLiteral("PopUp"), this);
    popupMenu_->setObjectName(QStringLiteral("mnuPopUp"));
    auto add = [](QMenu* menu, const char* name, const char* caption, auto command) {
        QAction* action = menu->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, menu, command);
    };
    add(popupMenu_, "mnuFileInfo", "File Info", [] { ShowFileInfo(); });
    QMenu* fineTune = popupMenu_->addMenu(QStringLiteral("Fine tune"));
    fineTune->setObjectName(QStringLiteral("mnuFineTune"));
    add(fineTune, "mnuTunePosition", "Playing Position", [this] { mnuTunePosition_Click(); });
    add(fineTune, "mnuTuneSpeed", "Playing Speed", [this] { mnuTuneSpeed_Click(); });
    popupMenu_->addSeparator()->setObjectName(QStringLiteral("sep2"));
    add(popupMenu_, "mnuSettings", "Settings", [this] { ToggleOptions(*this); });
    add(popupMenu_, "mnuFileTypes", "File Type Associations",
        [] { ShowModeless(forms::frmFileTypes()); });
    popupMenu_->addSeparator()->setObjectName(QStringLiteral("sep1"));
    add(popupMenu_, "mnuHelp", "Help", [] { ShowModeless(forms::frmHelp()); });
    add(popupMenu_, "mnuAbout", "About Zel_Player", [] { ShowModeless(forms::frmAbout()); });
    return popupMenu_;
}

void frmMain::mnuTunePosition_Click() {
    if (!clDShow) return;
    const double duration = clDShow->DS_GetDuration();
    const double position = clDShow->DS_GetPosition();
    const long long maximum = std::llround(std::nearbyint(std::max(duration, 0.0)));
    const QString answer =
        InputBox(PlayingPositionPrompt(maximum), QStringLiteral("Enter media position"),
                 SecondsToTime(static_cast<int>(std::nearbyint(std::max(position, 0.0)))));
    const std::optional<long long> seconds = ParsePlayingPosition(answer);
    if (!seconds || *seconds > maximum) return;
    clDShow->DS_SetPosition(static_cast<double>(*seconds));
}

void frmMain::mnuTuneSpeed_Click() {
    const std::optional<int> speed = ParsePlayingSpeed(
        InputBox(QStringLiteral("Enter playing speed percentage. Accepted values are 10-200"),
                 QStringLiteral("Enter playing speed"), QStringLiteral("100")));
    if (speed) sldRate->SetValue(*speed);
}

}  // namespace zel
