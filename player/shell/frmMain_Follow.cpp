// The panel and the tray follow the engine's announcements: whatever door a
// command came through, the track caption, the position and speed controls
// and the tray's tooltip show what the engine says.
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// The position control counts whole seconds.
int WholeSecondsOf(double seconds) {
    const double whole = std::nearbyint(seconds);
    if (!(whole >= 0)) return 0;
    if (whole > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

}  // namespace

void frmMain::FollowEngine() {
    PlaybackEvents& events = clDShow->Events();
    connect(&events, &PlaybackEvents::Started, this, [this] {
        // A stop asked for after the entry before is done with.
        playerState().blnStopAfterCurrent = false;
        lblCurrentTrack->setText(playerState().strCurrentFileName);
        SldSeeker->setEnabled(true);
        if (gSysTray) gSysTray->SetToolTip(lblCurrentTrack->text());
    });
    // The end of a file moves on at once, not at the next tick: the tick runs
    // now and takes the step it would have taken (the next entry, a restart or
    // rest). Queued, so the graph that told the end is never let go inside
    // its own notice; an end the tick itself found is already taken.
    connect(&events, &PlaybackEvents::Ended, this, [this] {
        if (!ticking_) QMetaObject::invokeMethod(this, &frmMain::TickAtEnd, Qt::QueuedConnection);
    });
    connect(&events, &PlaybackEvents::DurationChanged, this,
            [this](double seconds) { SldSeeker->SetMax(WholeSecondsOf(seconds)); });
    // A value the user set stays on the speed control (it may snap to normal
    // speed in the sound only); a reset or a refusal brings it back to 100 %.
    connect(&events, &PlaybackEvents::RateChanged, this, [this](double, RateChange why) {
        if (why == RateChange::Set) return;
        TryStep([&] { sldRate->SetValue(100); });
        sldRate->setEnabled(why == RateChange::Reset);
    });
}

}  // namespace zel
