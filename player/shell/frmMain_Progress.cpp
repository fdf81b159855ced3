// The progress tick: four times a second while a file is open it moves the
// position slider and the time display, keeps the playlist and video window
// captions up to date, lets the engine announce a new length or the end, and
// acts at the end of the file. It
// runs for hours, so it touches a control only when what it shows changes.
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

#include "player/core/Failure.h"
#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/engine/clsDShowControl.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

// Whole seconds of a time, as the displays show them; a value that is not a
// number or does not fit counts as 0.
int WholeSeconds(double seconds, bool round) {
    const double whole = round ? std::nearbyint(seconds) : std::trunc(seconds);
    if (!(whole >= double(std::numeric_limits<int>::min()) &&
          whole <= double(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(whole);
}

}  // namespace

void frmMain::tmrTimer_Timer() {
    tickResting_ = false;
    if (!clDShow || closeOnItsWay_) return;
    ticking_ = true;
    clDShow->FollowProgress();
    ticking_ = false;
    double position = 0;
    TryStep([&] { position = clDShow->DS_GetPosition(); });
    const double duration = clDShow->DS_GetDuration();
    const int length = WholeSeconds(duration, false);
    const int remaining = length - WholeSeconds(position, false);

    if (!playerState().blnSliding) SldSeeker->SetValue(WholeSeconds(position, true));
    ShowTickTime(position, remaining);
    ShowTickCaptions(position, length);
    FollowLongFile(position, duration);
    // A file still opening has no length yet: it has not ended.
    if (clDShow->Opening()) return;
    PrepareNextVideo(position, duration);
    if (EngineAtEnd(duration) && AtEndOfFile(duration)) RestTick();
}

// The engine announced the end: the tick acts on it now. A tick that is off
// would not have acted on it either (a picture shown, a walk that gave up, a
// close on its way).
void frmMain::TickAtEnd() {
    if (!tmrTimer->isActive() || !clDShow) return;
    // A tick in between may have moved on already.
    if (clDShow->CurrentEnd() == clsDShowControl::EndState::NotEnded) return;
    RunCommand([this] { tmrTimer_Timer(); });
}

// A file that rests at its end shows the same thing at every tick: the tick
// stops (no wake-ups while the player stands there) until something can change
// what it finds: the media moves, the playlist gains or loses entries (the
// next tick would play the next entry), repeat or the time display is switched.
void frmMain::RestTick() {
    tmrTimer->stop();
    tickResting_ = true;
    const QAbstractItemModel* entries = forms::frmPlayList().lstPlayList->model();
    connect(entries, &QAbstractItemModel::rowsInserted, this, &frmMain::WakeTick,
            Qt::UniqueConnection);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, &frmMain::WakeTick,
            Qt::UniqueConnection);
    connect(entries, &QAbstractItemModel::modelReset, this, &frmMain::WakeTick,
            Qt::UniqueConnection);
}

void frmMain::HoldForClose() {
    closeOnItsWay_ = true;
    tmrTimer->stop();
}

void frmMain::MediaMoved() {
    WakeTick();
}

// Deferred: a command that moves the media and then lets the file go (the
// picture branch of Open) leaves the tick off.
void frmMain::WakeTick() {
    if (!tickResting_) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!tickResting_ || !clDShow || !clDShow->objMediaPosition) return;
            tickResting_ = false;
            tmrTimer->start();
            RunCommand([this] { tmrTimer_Timer(); });
        },
        Qt::QueuedConnection);
}

// Elapsed time, or "-" and the remaining time; a stream has nothing
// remaining and shows how long it has played, or what it waits for.
void frmMain::ShowTickTime(double position, int remaining) {
    const QString waiting = StreamWaitText();
    if (!waiting.isEmpty()) {
        if (waiting == shown_.waiting) return;
        shown_.waiting = waiting;
        shown_.time = -1;
        FitTimeDisplay(waiting);
        lblTime->setText(waiting);
        return;
    }
    const bool elapsed = blnShowElapsed || (clDShow && clDShow->IsStream());
    const int time = elapsed ? WholeSeconds(position, true) : remaining;
    if (time == shown_.time && blnShowElapsed == shown_.elapsed && shown_.waiting.isEmpty()) return;
    if (!shown_.waiting.isEmpty()) FitTimeDisplay({});
    shown_.waiting.clear();
    shown_.time = time;
    shown_.elapsed = blnShowElapsed;
    lblTime->setText(elapsed ? SecondsToTime(time) : QStringLiteral("-") + SecondsToTime(time));
}

// The time display is as wide as a time; a longer text ("Buffering…", in
// every language) takes what it needs from the caption beside it.
void frmMain::FitTimeDisplay(const QString& text) {
    constexpr int kRight = 324, kTimeWidth = 52, kCaptionLeft = 9, kGap = 1;
    const int needed = text.isEmpty() ? 0 : lblTime->fontMetrics().horizontalAdvance(text) + 6;
    const int width = std::max(kTimeWidth, needed);
    lblTime->setGeometry(kRight - width, lblTime->y(), width, lblTime->height());
    lblCurrentTrack->setGeometry(kCaptionLeft, lblCurrentTrack->y(),
                                 kRight - width - kGap - kCaptionLeft, lblCurrentTrack->height());
}

// While a stream connects or fills its buffer, and while it waits to try again.
QString frmMain::StreamWaitText() const {
    if (!clDShow || !clDShow->IsStream() || !clDShow->StreamState()) return {};
    switch (*clDShow->StreamState()) {
        case StreamCondition::Connecting:
        case StreamCondition::Buffering:
            return QCoreApplication::translate("frmMain", "Buffering…");
        case StreamCondition::Retrying:
            return QCoreApplication::translate("frmMain", "Retrying…");
        case StreamCondition::Playing:
            break;
    }
    return {};
}

// "PlayList - 3 files in list" and "name | 52,500 KB | 00:10 / 01:30:05",
// each while its window is visible. Windows that do not exist are not created.
void frmMain::ShowTickCaptions(double position, int length) {
    if (forms::IsLoaded<frmPlayList>()) {
        frmPlayList& list = forms::frmPlayList();
        const int count = list.lstPlayList->count();
        if (list.isVisible() && count != shown_.listCount) {
            shown_.listCount = count;
            list.UpdateCountCaption();
        }
        if (!list.isVisible()) shown_.listCount = -1;
    }
    if (forms::IsLoaded<frmMovie>()) {
        frmMovie& movie = forms::frmMovie();
        const int seconds = WholeSeconds(position, true);
        const QString& base = playerState().strMovieCaption;
        if (!movie.isVisible()) {
            shown_.moviePosition = -1;
        } else if (seconds != shown_.moviePosition || length != shown_.movieLength ||
                   base != shown_.movieCaption) {
            shown_.moviePosition = seconds;
            shown_.movieLength = length;
            shown_.movieCaption = base;
            movie.setWindowTitle(base + QStringLiteral(" | ") + SecondsToTime(seconds) +
                                 QStringLiteral(" / ") + SecondsToTime(length));
        }
    }
}

// The engine tells the end: its end-of-stream, not the whole seconds, so no
// file loses its last second. Without a file, and for a file of 0 seconds or
// of a length the engine cannot tell, the file counts as ended at once, unless
// the next entry already follows it on the graph (its start is told when it is
// heard).
bool frmMain::EngineAtEnd(double duration) {
    if (clDShow->CurrentEnd() != clsDShowControl::EndState::NotEnded) return true;
    if (clDShow->IsStream()) return false;  // no length, and no end until it is given up
    return !(duration > 0) && following_.empty();
}

// True when the media ended on an error rather than at its end.
bool frmMain::EndedInError() {
    return clDShow->CurrentEnd() == clsDShowControl::EndState::Failed;
}

void frmMain::tmrFullScreen_Timer() {
    tmrFullScreen->stop();
    RunCommand([this] { clDShow->FullScreen(); });
}

void frmMain::lblTime_Click() {
    blnShowElapsed = !blnShowElapsed;
    WakeTick();
}

}  // namespace zel
