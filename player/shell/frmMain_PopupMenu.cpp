// The main popup menu, opened by the right button on the panel, and its two
// fine-tuning commands.
#include <QCoreApplication>
#include <QMenu>
#include <algorithm>
#include <cmath>

#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/desktop/frmFileTypes.h"
#include "player/shell/FineTune.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {

// The popup menu lives on the file-type window (referencing it creates that
// window hidden); its items are built there from one table.
QMenu* frmMain::PopupMenu() {
    return forms::frmFileTypes().mnuPopUp;
}

void frmMain::mnuTunePosition_Click() {
    if (!clDShow) return;
    const double duration = clDShow->DS_GetDuration();
    const double position = clDShow->DS_GetPosition();
    const long long maximum = std::llround(std::nearbyint(std::max(duration, 0.0)));
    const QString answer =
        InputBox(PlayingPositionPrompt(maximum),
                 QCoreApplication::translate("FineTune", "Enter media position"),
                 SecondsToTime(static_cast<int>(std::nearbyint(std::max(position, 0.0)))));
    const std::optional<long long> seconds = ParsePlayingPosition(answer);
    if (!seconds) return;
    if (*seconds > maximum) {
        MsgBox(PlayingPositionRangeNotice(*seconds, maximum), vbExclamation,
               QCoreApplication::translate("FineTune", "Enter media position"));
        return;
    }
    playback_.SeekTo(static_cast<double>(*seconds));
}

void frmMain::mnuTuneSpeed_Click() {
    const QString answer = InputBox(
        QCoreApplication::translate("FineTune",
                                    "Enter playing speed percentage. Accepted values are 10-200"),
        QCoreApplication::translate("FineTune", "Enter playing speed"), QStringLiteral("100"));
    if (const std::optional<int> speed = ParsePlayingSpeed(answer)) {
        playback_.SetSpeed(*speed);
        return;
    }
    const QString notice = PlayingSpeedRangeNotice(answer);
    if (!notice.isEmpty())
        MsgBox(notice, vbExclamation,
               QCoreApplication::translate("FineTune", "Enter playing speed"));
}

}  // namespace zel
