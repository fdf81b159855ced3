#include "player/engine/clsDShowControl.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "player/core/Failure.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/engine/StreamSession.h"
#include "player/engine/VideoGeometry.h"
#include "player/video/PictureFile.h"

namespace zel {
namespace {

QString PlayFailedText() {
    return QCoreApplication::translate("clsDShowControl",
                                       "An error occurred while trying to play the selected file.");
}
QString RateUnsupportedText() {
    return QCoreApplication::translate("clsDShowControl",
                                       "Speed adjustment not supported in this Codec/Media type");
}

// Style of the picture window: visible, and no other bit.
constexpr long kVisibleStyle = 0x10000000;
constexpr long kMaxBalance = 10000;

// The play-error box is open. Not a member: the engine may be gone when the
// box returns (the player closed meanwhile).
bool playErrorShowing = false;

// Calling a member of an empty reference fails like any platform call.
template <class Pointer>
auto& Held(const Pointer& reference) {
    if (!reference) throw PlatformError("object reference not set");
    return *reference;
}

// Rounds to the nearest whole number, halves to even (the default rounding
// mode); a value that does not fit fails instead of wrapping.
long RoundHalfEven(double value) {
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<long>::min()) ||
        rounded > double(std::numeric_limits<long>::max())) {
        throw PlatformError("number out of range");
    }
    return static_cast<long>(rounded);
}

// Slider value 0..100 to an attenuation in hundredths of a decibel; any other
// value is handed on as it is.
long VolumeForSlider(long sliderValue) {
    struct Row {
        long upTo;
        long volume;
    };
    static constexpr Row kRows[] = {
        {3, -10000}, {10, -3000}, {20, -2300}, {30, -1900}, {40, -1300}, {50, -1000},
        {60, -700},  {70, -500},  {80, -300},  {90, -200},  {100, 0},
    };
    if (sliderValue < 0 || sliderValue > 100) return sliderValue;
    for (const Row& row : kRows) {
        if (sliderValue <= row.upTo) return row.volume;
    }
    return sliderValue;
}

// A filter worth listing: not the file's source (named after the file's full
// path) and not a splitter (demultiplexer).
bool IsListedFilter(const QString& name, media::IFilterInfo& filter) {
    return !name.startsWith(u'/') && !name.contains(QLatin1String("Splitter")) &&
           !filter.IsSplitter();
}

}  // namespace

clsDShowControl::clsDShowControl(std::shared_ptr<media::IGraphFactory> factory, IEngineHost& host)
    : factory_(std::move(factory)), host_(host) {}

clsDShowControl::~clsDShowControl() {
    // A graph someone else still holds must not tell a gone engine its end.
    if (objMediaEvent) objMediaEvent->NotifyCompletion({});
    if (queue_) queue_->FollowWith({}, {});
    if (auto stream = std::dynamic_pointer_cast<media::IStreamSource>(objMediaControl))
        stream->FollowStream({});
}

// ---- Life cycle -------------------------------------------------------------------

// Stops the graph, detaches its picture window and drops every reference to it
// except objSelectedFilter (the next filter choice replaces it). Every other
// reference holds the whole graph, its sound stream included. The references are dropped even when
// the graph refuses to stop or to detach (a graph without video cannot detach), so the engine never
// keeps a file it was asked to let go.
void clsDShowControl::PrepareAhead() {
    if (factory_) factory_->PrepareAhead();
}

void clsDShowControl::DS_Remove() {
    pendingOpen_.reset();  // an open on its way goes with its graph
    if (objMediaControl) TryStep([&] { objMediaControl->Stop(); });
    if (objVideoWindow) TryStep([&] { objVideoWindow->SetOwner(nullptr); });
    if (objMediaEvent) objMediaEvent->NotifyCompletion({});
    if (queue_) queue_->FollowWith({}, {});
    if (auto stream = std::dynamic_pointer_cast<media::IStreamSource>(objMediaControl))
        stream->FollowStream({});
    queue_.reset();
    objBasicAudio.reset();
    objBasicVideo.reset();
    objMediaControl.reset();
    objVideoWindow.reset();
    objMediaPosition.reset();
    objMediaEvent.reset();
    // Letting a file go is no user's stop: the next start or open says what follows.
    status_ = PlaybackStatus::Stopped;
    startedSinceOpen_ = false;
}

// Every step is tried on its own: for a file without video the size and window
// steps fail and are skipped; for a file that cannot be rendered the engine ends
// up holding a graph without the file. hWndTarget is not used: the picture window
// always belongs to the video window.
//
// Without `opened` the open is done when this returns. With it, the graph
// builds in the background (once the platform has started: the first open
// of a run may wait for it) and the steps after the render run when it stands
// ready (or has failed), then `opened`; the UI thread never waits for the
// graph. Another open, DS_Remove or DS_Stop before then cancels `opened`.
void clsDShowControl::DS_OpenFile(const QString& FileName, int rectTop, int rectLeft, int rectWidth,
                                  int rectHeight, QWidget* /*hWndTarget*/,
                                  std::function<void()> opened) {
    const bool inBackground = bool(opened);
    std::optional<PreparedGraph> prepared = TakePrepared(inBackground ? FileName : QString());
    TryStep([&] { DS_Remove(); });
    openedFile_ = FileName;
    openedAsStream_ = IsStreamUrl(QUrl(FileName));
    streamCondition_.reset();
    if (!streamTitle_.isEmpty()) {
        streamTitle_.clear();
        Q_EMIT events_.StreamTitleChanged(streamTitle_);
    }
    stretch_ = std::exchange(nextStretch_, std::nullopt);
    refusedFile_ = false;
    refusal_.clear();
    announcedDuration_ = -1;
    hasVideo_ = false;
    const int number = ++openNumber_;
    pendingOpen_ =
        PendingOpen{number, QRect(rectLeft, rectTop, rectWidth, rectHeight), std::move(opened)};
    if (prepared) return AdoptPrepared(number, std::move(*prepared));
    if (!inBackground || !factory_) return BuildOpen(number, FileName, false);
    factory_->WhenReady([this, number, FileName, alive = std::weak_ptr<void>(alive_)] {
        // An open, a removal or the engine's end meanwhile: this one is over.
        if (alive.expired() || !pendingOpen_ || pendingOpen_->number != number) return;
        BuildOpen(number, FileName, true);
    });
}

// The graph for the open numbered `number`: made, given the file, and
// finished at once or (in the background) once it stands ready.
void clsDShowControl::BuildOpen(int number, const QString& FileName, bool inBackground) {
    auto finish = [this, number, alive = std::weak_ptr<void>(alive_)] {
        if (!alive.expired()) FinishOpen(number);
    };
    bool rendering = false;
    TryStep([&] { objMediaControl = Held(factory_).CreateFilgraphManager(); });
    // Before the render: a short file may be read to its end while it opens,
    // and a stream begins to tell how it stands.
    TryStep([&] { FollowQueue(); });
    if (openedAsStream_) TryStep([&] { FollowStream(); });
    TryStep([&] {
        // A pipe, device, socket or folder would hold the graph (and this
        // thread) in open() for good: the graph stays without the file.
        if (NamesSpecialFile(FileName)) {
            refusedFile_ = true;
            throw PlatformError("not a regular file");
        }
        // The graph would decode a still picture whole: one too large for
        // memory is refused from its header, and the box says why.
        if (const PictureReading picture = CheckStillPictureSize(FileName); picture.tooLarge) {
            refusedFile_ = true;
            refusal_ = picture.problem;
            throw PlatformError("picture too large");
        }
        if (!inBackground) return Held(objMediaControl).RenderFile(FileName);
        Held(objMediaControl).BeginRender(FileName, finish);
        rendering = true;
    });
    // A render that failed at once (or was never begun) calls nothing back.
    if (!rendering) FinishOpen(number);
}

// ---- The graph of the next file ----------------------------------------------------

// Built as an open in the background builds it, without anything the open
// does to the current file: the prepared graph stands paused at its start,
// and nothing of it is shown or heard until an open takes it. A file the
// open would refuse (no regular file, a picture too large) is not prepared.
void clsDShowControl::PrepareNext(const QString& FileName) {
    if (prepared_ && prepared_->path == FileName) return;
    prepared_.reset();
    if (FileName.isEmpty() || !factory_ || NamesSpecialFile(FileName) ||
        CheckStillPictureSize(FileName).tooLarge)
        return;
    const int number = ++preparedNumber_;
    const bool begun = TryStep([&] {
        prepared_ = PreparedGraph{number, FileName, Held(factory_).CreateFilgraphManager()};
        // A graph that renders at once calls back before BeginRender returns.
        Held(prepared_->graph)
            .BeginRender(FileName, [this, number, alive = std::weak_ptr<void>(alive_)] {
                if (!alive.expired()) PreparedReady(number);
            });
    });
    // A render that failed at once calls nothing back: the open tries afresh.
    if (!begun) prepared_.reset();
}

// The prepared graph when it is of `FileName` and can still play it; any
// other is let go.
std::optional<clsDShowControl::PreparedGraph> clsDShowControl::TakePrepared(
    const QString& FileName) {
    std::optional<PreparedGraph> prepared = std::exchange(prepared_, std::nullopt);
    if (!prepared || FileName.isEmpty() || prepared->path != FileName) return std::nullopt;
    // One whose render failed (it cannot tell its length) gives way to a fresh open.
    if (prepared->ready && !TryStep([&] {
            media::QueryInterface<media::IMediaPosition>(prepared->graph)->Duration();
        }))
        return std::nullopt;
    return prepared;
}

// The open goes on as if it had built the graph itself: it finishes now when
// the graph stands ready, else once it does.
void clsDShowControl::AdoptPrepared(int number, PreparedGraph prepared) {
    objMediaControl = std::move(prepared.graph);
    TryStep([&] { FollowQueue(); });
    if (prepared.ready) return FinishOpen(number);
    pendingOpen_->preparedNumber = prepared.number;
}

void clsDShowControl::PreparedReady(int preparedNumber) {
    if (prepared_ && prepared_->number == preparedNumber) {
        prepared_->ready = true;
    } else if (pendingOpen_ && pendingOpen_->preparedNumber == preparedNumber) {
        FinishOpen(pendingOpen_->number);
    }
}

// The steps after the render, once the graph stands ready or has failed.
void clsDShowControl::FinishOpen(int number) {
    if (!pendingOpen_ || pendingOpen_->number != number) return;
    PendingOpen open = std::move(*pendingOpen_);
    pendingOpen_.reset();
    PlayerState& s = playerState();
    const QRect& place = open.place;
    const std::function<void()> steps[] = {
        [&] { objBasicAudio = media::QueryInterface<media::IBasicAudio>(objMediaControl); },
        [&] { Held(objBasicAudio).SetVolume(0); },
        [&] { Held(objBasicAudio).SetBalance(0); },
        [&] { ApplySoundShaping(); },
        [&] { objBasicVideo = media::QueryInterface<media::IBasicVideo>(objMediaControl); },
        [&] {
            s.lngMovieWidth = Held(objBasicVideo).VideoWidth();
            hasVideo_ = true;
        },
        [&] { s.lngMovieHeight = Held(objBasicVideo).VideoHeight(); },
        [&] { objVideoWindow = media::QueryInterface<media::IVideoWindow>(objMediaControl); },
        [&] { Held(objVideoWindow).SetWindowStyle(kVisibleStyle); },
        [&] { Held(objVideoWindow).SetTop(place.top()); },
        [&] { Held(objVideoWindow).SetLeft(place.left()); },
        [&] { Held(objVideoWindow).SetWidth(place.width()); },
        [&] { Held(objVideoWindow).SetHeight(place.height()); },
        [&] {
            QWidget& movie = host_.MovieForm();
            Held(objVideoWindow).SetOwner(&movie);
        },
        [&] {
            QWidget& movie = host_.MovieForm();
            Held(objVideoWindow).SetMessageDrain(&movie);
        },
        [&] {
            objMediaEvent = media::QueryInterface<media::IMediaEvent>(objMediaControl);
            FollowCompletion();
        },
        [&] { objMediaPosition = media::QueryInterface<media::IMediaPosition>(objMediaControl); },
        [&] { Held(objMediaPosition).SetRate(1.0); },
    };
    for (const auto& step : steps) TryStep(step);
    if (objMediaPosition) host_.MediaMoved();
    if (open.opened) RunCommand(open.opened);
}

void clsDShowControl::DS_Play(bool DontResetSpeed) {
    if (!PlayPrepare(DontResetSpeed)) return;
    if (TryStep([&] { PlayStart(); })) return;
    Q_EMIT events_.Failed(openedFile_);
    PlayerState& s = playerState();
    if (s.blnPlayFailed) return;
    // Marked before the box: timers and remote commands run inside its event
    // loop, and a start that fails there must not open a box over this one.
    s.blnPlayFailed = true;
    if (playErrorShowing) return;
    playErrorShowing = true;
    MsgBox(refusal_.isEmpty() ? PlayFailedText() : refusal_, vbExclamation);
    playErrorShowing = false;
}

// The first phase of DS_Play: normal speed again, and a rewind when the media
// stands at its end. Each failing step is skipped. False when there is nothing
// to play.
bool clsDShowControl::PlayPrepare(bool DontResetSpeed) {
    if (!DontResetSpeed) AnnounceRate(1.0, true, RateChange::Reset);
    if (!objMediaPosition) return false;
    if (openedAsStream_) return true;  // no end to rewind from
    bool atEnd = true;                 // a position or length that cannot be read rewinds as well
    double position = 0;
    TryStep([&] {
        position = objMediaPosition->CurrentPosition();
        const double duration = objMediaPosition->Duration();
        atEnd = std::nearbyint(position) == std::nearbyint(duration);
    });
    if (atEnd && TryStep([&] { objMediaPosition->SetCurrentPosition(0); }) && position > 0) {
        // A restart after the end (repeat, Play) is a jump back to the start.
        Q_EMIT events_.PositionJumped(0);
    }
    return true;
}

// The second phase of DS_Play: the first failure ends it (the caller reports it).
void clsDShowControl::PlayStart() {
    if (refusedFile_) throw PlatformError("the file was refused");
    if (stretch_ && !startedSinceOpen_ && objMediaPosition)
        objMediaPosition->SetCurrentPosition(stretch_->start);
    Held(objMediaControl).Run();
    host_.MediaMoved();
    const bool resumed = startedSinceOpen_ && status_ == PlaybackStatus::Paused;
    status_ = PlaybackStatus::Playing;
    startedSinceOpen_ = true;
    if (resumed) {
        Q_EMIT events_.Resumed();
    } else {
        Q_EMIT events_.Started(openedFile_, hasVideo_);
    }
    AnnounceDuration();
    DS_SetRate(rate_);
}

void clsDShowControl::DS_Pause() {
    if (!objMediaControl) return;
    objMediaControl->Pause();
    if (status_ != PlaybackStatus::Playing) return;
    status_ = PlaybackStatus::Paused;
    Q_EMIT events_.Paused();
}

// Stops and rewinds; the graph stays loaded.
void clsDShowControl::DS_Stop() {
    // Stopped while it opens: the file opens and stays stopped.
    if (pendingOpen_) pendingOpen_->opened = nullptr;
    prepared_.reset();  // nothing follows a stop by itself
    if (!objMediaControl || !objMediaPosition) return;
    TryStep([&] { objMediaControl->Stop(); });
    TryStep([&] { objMediaPosition->SetCurrentPosition(0); });
    host_.MediaMoved();
    if (status_ == PlaybackStatus::Stopped) return;
    status_ = PlaybackStatus::Stopped;
    Q_EMIT events_.Stopped();
}

// True while the media has not completed within the wait (a failed wait counts as
// not completed); False without a graph. Cheap enough to ask many times a
// second: no step object, no allocation.
bool clsDShowControl::DS_StillPlaying(long msTimeout) {
    if (pendingOpen_) return true;  // a file still opening has not completed
    if (!objMediaEvent) return false;
    if (StretchEnded()) return false;
    try {
        return objMediaEvent->WaitForCompletion(msTimeout) == 0;
    } catch (...) {
        return true;
    }
}

// The graph's own state decides: running pauses, paused or stopped plays on
// without resetting the speed. Before any file has started there is nothing to
// pause. Failures go to the caller.
void clsDShowControl::Pause_Unpause() {
    if (!startedSinceOpen_) return;
    if (!objMediaControl) return;
    const long state = objMediaControl->GetState(100);
    if (state == 0 || state == 1) {
        DS_Play(true);
    } else if (state == 2) {
        DS_Pause();
    }
}

// ---- Position, rate, volume and balance ------------------------------------------

// Moves by Amount seconds, clamped to the media. The position is read afresh for
// each use because the graph may be running. A target that is not a number goes
// to the start.
void clsDShowControl::DS_Seek(double Amount) {
    if (!objMediaPosition || openedAsStream_) return;  // a stream has no place to go to
    if (stretch_) {
        DS_SetPosition(DS_GetPosition() + Amount);
        return;
    }
    media::IMediaPosition& p = *objMediaPosition;
    if (!(p.CurrentPosition() + Amount >= 0)) {
        p.SetCurrentPosition(0);
    } else if (p.CurrentPosition() + Amount > p.Duration()) {
        p.SetCurrentPosition(p.Duration());
    } else {
        p.SetCurrentPosition(p.CurrentPosition() + Amount);
    }
    host_.MediaMoved();
    Q_EMIT events_.PositionJumped(p.CurrentPosition());
}

int clsDShowControl::DS_StreamCount(StreamKind kind) {
    int count = 0;
    TryStep([&] {
        if (auto streams = media::QueryInterface<media::IStreamSelect>(objMediaControl))
            count = streams->Streams(kind);
    });
    return count;
}

int clsDShowControl::DS_CurrentStream(StreamKind kind) {
    int current = -1;
    TryStep([&] {
        if (auto streams = media::QueryInterface<media::IStreamSelect>(objMediaControl))
            current = streams->CurrentStream(kind);
    });
    return current;
}

void clsDShowControl::DS_SetCurrentStream(StreamKind kind, int index) {
    auto streams = media::QueryInterface<media::IStreamSelect>(objMediaControl);
    if (!streams) throw PlatformError("no file open");
    streams->SetCurrentStream(kind, index);
}

QString clsDShowControl::DS_StreamName(StreamKind kind, int index) {
    QString name;
    TryStep([&] {
        if (auto streams = media::QueryInterface<media::IStreamSelect>(objMediaControl))
            name = streams->StreamName(kind, index);
    });
    return name;
}

double clsDShowControl::DS_GetRate() {
    return objMediaPosition ? objMediaPosition->Rate() : 0;
}

// An unsupported rate puts the speed back to normal; the first refusal while
// the speed can be adjusted makes it fixed and tells the user once.
void clsDShowControl::DS_SetRate(double newRate) {
    if (!(newRate > 0)) newRate = 0.1;
    if (!objMediaPosition) return;
    if (TryStep([&] { objMediaPosition->SetRate(newRate); })) {
        AnnounceRate(newRate, rateAdjustable_, RateChange::Set);
        return;
    }
    const bool firstRefusal = rateAdjustable_;
    AnnounceRate(1.0, false, RateChange::Refused);
    if (firstRefusal) MsgBox(RateUnsupportedText(), vbOKOnly);
}

// The speed control follows a reset or a refusal even when the rate itself
// stays the same (a control the user moved goes back to normal).
void clsDShowControl::AnnounceRate(double rate, bool adjustable, RateChange why) {
    const bool changed = rate != rate_ || adjustable != rateAdjustable_;
    rate_ = rate;
    rateAdjustable_ = adjustable;
    if (changed || why != RateChange::Set) Q_EMIT events_.RateChanged(rate, why);
}

// The length in seconds; 0 without a graph or when it cannot be read.
double clsDShowControl::DS_GetDuration() {
    double duration = 0;
    if (objMediaPosition) TryStep([&] { duration = objMediaPosition->Duration(); });
    return stretch_ ? stretch_->Length(duration) : duration;
}

double clsDShowControl::DS_GetPosition() {
    if (!objMediaPosition) return 0;
    const double position = objMediaPosition->CurrentPosition();
    return stretch_ ? stretch_->TrackPosition(position, objMediaPosition->Duration()) : position;
}

bool clsDShowControl::StretchEnded() const {
    if (!stretch_ || !objMediaPosition) return false;
    try {
        return stretch_->Ended(objMediaPosition->CurrentPosition());
    } catch (...) {
        return false;
    }
}

// Clamped to the media; a position that is not a number goes to the start.
void clsDShowControl::DS_SetPosition(double newPosition) {
    if (!objMediaPosition || openedAsStream_) return;
    if (!(newPosition >= 0)) newPosition = 0;
    const double duration = objMediaPosition->Duration();
    if (stretch_) {
        newPosition = std::min(newPosition, stretch_->Length(duration));
        objMediaPosition->SetCurrentPosition(stretch_->FilePosition(newPosition, duration));
        host_.MediaMoved();
        Q_EMIT events_.PositionJumped(newPosition);
        return;
    }
    if (newPosition > duration) newPosition = duration;
    objMediaPosition->SetCurrentPosition(newPosition);
    host_.MediaMoved();
    Q_EMIT events_.PositionJumped(newPosition);
}

long clsDShowControl::DS_GetVolume() {
    return objBasicAudio ? objBasicAudio->Volume() : 0;
}

// A refused volume is ignored: the graph keeps the volume it had.
void clsDShowControl::DS_SetVolume(long newVolume) {
    const long volume = VolumeForSlider(newVolume);
    if (objBasicAudio) TryStep([&] { objBasicAudio->SetVolume(volume); });
    if (newVolume == volume_) return;
    volume_ = newVolume;
    Q_EMIT events_.VolumeChanged(newVolume);
}

// ---- Progress ----------------------------------------------------------------------

clsDShowControl::EndState clsDShowControl::CurrentEnd() const noexcept {
    // The classic event code of media that reached its end normally.
    constexpr long kEventComplete = 1;
    if (!objMediaEvent) return EndState::NoFile;
    if (StretchEnded()) return EndState::Complete;
    long code = 0;
    try {
        code = objMediaEvent->WaitForCompletion(0);
    } catch (...) {
        return EndState::NotEnded;  // a wait that fails counts as not ended
    }
    if (code == 0) return EndState::NotEnded;
    return code == kEventComplete ? EndState::Complete : EndState::Failed;
}

void clsDShowControl::FollowProgress() {
    if (!objMediaPosition) return;
    AnnounceDuration();
    AnnounceEnd();
}

// The graph tells its own end (its end-of-stream or an error) as it happens;
// a notice of a graph the engine has let go since says nothing.
void clsDShowControl::FollowCompletion() {
    const std::weak_ptr<media::IMediaEvent> graph = objMediaEvent;
    Held(objMediaEvent).NotifyCompletion([this, graph](long) {
        if (graph.expired() || graph.lock() != objMediaEvent) return;
        AnnounceEnd();
    });
}

// A stream's condition and title leave as announcements; its failure is
// announced and told in one box, once for the stream.
void clsDShowControl::FollowStream() {
    auto stream = media::QueryInterface<media::IStreamSource>(objMediaControl);
    const std::weak_ptr<media::IMediaControl> graph = objMediaControl;
    const auto current = [this, graph] {
        return !graph.expired() && graph.lock() == objMediaControl && openedAsStream_;
    };
    using Condition = media::IStreamSource::Condition;
    Held(stream).FollowStream({
        [this, current](Condition condition) {
            if (!current()) return;
            static constexpr StreamCondition kConditions[] = {
                StreamCondition::Connecting, StreamCondition::Buffering, StreamCondition::Playing,
                StreamCondition::Retrying};
            streamCondition_ = kConditions[int(condition)];
            Q_EMIT events_.StreamConditionChanged(*streamCondition_);
        },
        [this, current](const QString& title) {
            if (!current() || title == streamTitle_) return;
            streamTitle_ = title;
            Q_EMIT events_.StreamTitleChanged(streamTitle_);
        },
        [this, current](const QString& reason) {
            if (current()) TellStreamFailure(reason);
        },
    });
}

// From the event loop: the graph that told it finishes its notice first.
void clsDShowControl::TellStreamFailure(const QString& reason) {
    streamCondition_.reset();
    const QString address = openedFile_;
    Q_EMIT events_.StreamFailed(address, reason);
    QMetaObject::invokeMethod(
        &events_,
        [address, reason] {
            if (playErrorShowing) return;
            playErrorShowing = true;
            MsgBox(QCoreApplication::translate("clsDShowControl",
                                               "The stream could not be played:\n%1\n\n%2")
                       .arg(address, reason),
                   vbExclamation);
            playErrorShowing = false;
        },
        Qt::QueuedConnection);
}

// A graph that can play a following file asks for it through the engine; a
// graph without that ends each file as usual.
void clsDShowControl::FollowQueue() {
    queue_ = std::dynamic_pointer_cast<media::IMediaQueue>(objMediaControl);
    if (!queue_) return;
    const std::weak_ptr<media::IMediaQueue> graph = queue_;
    const auto current = [this, graph] { return !graph.expired() && graph.lock() == queue_; };
    queue_->FollowWith(
        [this, current](const QString& after) {
            return current() ? ChooseFollowingFile(after) : QString();
        },
        [this, current](const QString& path, bool video) {
            if (current()) StartFollowingFile(path, video);
        });
}

// Only a file of sound alone that plays, or opens to be played, is followed
// (a short file is read to its end while it opens): a picture needs its window
// placed for the new file, which a fresh open does.
QString clsDShowControl::ChooseFollowingFile(const QString& after) {
    const bool toPlay = pendingOpen_ ? bool(pendingOpen_->opened)
                                     : status_ == PlaybackStatus::Playing && objMediaPosition;
    if (!continuation_.choose || !toPlay || hasVideo_ || stretch_) return {};
    QString path;
    TryStep([&] { path = continuation_.choose(after); });
    return path;
}

// The following file is heard: it becomes the open file and starts as a new
// file does (normal speed, its length, the announcement), unless the caller
// started it another way.
void clsDShowControl::StartFollowingFile(const QString& path, bool video) {
    openedFile_ = path;
    stretch_.reset();
    hasVideo_ = video;
    announcedDuration_ = -1;
    startedSinceOpen_ = true;
    const auto starting = continuation_.starting;
    if (starting && !starting(path, video)) return;
    status_ = PlaybackStatus::Playing;
    AnnounceRate(1.0, true, RateChange::Reset);
    host_.MediaMoved();
    Q_EMIT events_.Started(openedFile_, hasVideo_);
    AnnounceDuration();
}

// The one place the end of playing media is announced, once per start.
void clsDShowControl::AnnounceEnd() {
    if (!objMediaPosition || status_ != PlaybackStatus::Playing || DS_StillPlaying(0)) return;
    // The rest of the file after a track is not heard.
    if (StretchEnded()) TryStep([&] { Held(objMediaControl).Pause(); });
    status_ = PlaybackStatus::Stopped;
    Q_EMIT events_.Ended();
}

void clsDShowControl::AnnounceDuration() {
    const double duration = DS_GetDuration();
    if (duration == announcedDuration_) return;
    announcedDuration_ = duration;
    Q_EMIT events_.DurationChanged(duration);
}

// The list plays in order unless it is shuffled: the automatic ReplayGain
// mode then takes the album's gain.
void clsDShowControl::ApplySoundShaping() {
    if (!objMediaControl) return;
    ReplayGainSettings settings = ReadReplayGainSettings();
    settings.inOrder = !playerState().RandomPlay;
    TryStep([&] {
        const auto shaping = media::QueryInterface<media::ISoundShaping>(objMediaControl);
        shaping->SetReplayGain(settings);
        shaping->SetEqualizer(ReadEqualizerSettings());
    });
}

long clsDShowControl::DS_GetBalance() {
    return objBasicAudio ? objBasicAudio->Balance() : 0;
}

void clsDShowControl::DS_SetBalance(long newBalance) {
    newBalance = std::clamp(newBalance, -kMaxBalance, kMaxBalance);
    if (objBasicAudio) objBasicAudio->SetBalance(newBalance);
}

// ---- Video geometry ----------------------------------------------------------------

// The picture window fills picTarget, which covers the video window's inside.
void clsDShowControl::MovieResizeAuto() {
    TryStep([&] {
        media::IVideoWindow& window = Held(objVideoWindow);
        const QWidget& target = host_.PictureTarget();
        window.SetWidth(TwipsToPixels(FormWidth(target)));
        window.SetHeight(TwipsToPixels(FormHeight(target)));
    });
}

// The video window's inner size in twips for the new file: the picture's own
// size, doubled for the "200" scale; 0 and 0 when the file has no video.
void clsDShowControl::GetResolution() {
    PlayerState& s = playerState();
    const bool found = TryStep([&] {
        media::IBasicVideo& video = Held(objBasicVideo);
        const long zoom = s.MovieScale == QLatin1String("200") ? 3 : 2;
        const long width = video::ZoomedTwips(video.VideoWidth(), zoom);
        const long height = video::ZoomedTwips(video.VideoHeight(), zoom);
        s.lngMovieWidth = width;
        s.lngMovieHeight = height;
    });
    if (!found) {
        s.lngMovieWidth = 0;
        s.lngMovieHeight = 0;
    }
}

// Toggles the picture's full-screen mode; blnFullScreen follows each successful
// toggle only.
void clsDShowControl::FullScreen() {
    TryStep([&] {
        media::IVideoWindow& window = Held(objVideoWindow);
        const bool on = !window.FullScreenMode();
        window.SetFullScreenMode(on);
        playerState().blnFullScreen = on;
    });
}

// Zooms the picture, and the video window's inside with it, to 50 % (1),
// 100 % (2 and any other value) or 200 % (3) of the native size; a window too
// large for the screen is shrunk to fit it. MovieScale is not consulted.
void clsDShowControl::HotkeyResize(long lngHotkey) {
    PlayerState& s = playerState();
    const bool done = TryStep([&] {
        media::IBasicVideo& video = Held(objBasicVideo);
        s.lngMovieWidth = video::ZoomedTwips(video.VideoWidth(), lngHotkey);
        s.lngMovieHeight = video::ZoomedTwips(video.VideoHeight(), lngHotkey);
        QWidget& movie = host_.MovieForm();
        video::ResizeOnScreen(movie, QSize(TwipsToPixels(double(s.lngMovieWidth)),
                                           TwipsToPixels(double(s.lngMovieHeight))));
        QWidget& target = host_.PictureTarget();
        target.setGeometry(movie.rect());
    });
    if (!done) {
        s.lngMovieWidth = 0;
        s.lngMovieHeight = 0;
    }
    MovieResizeAuto();
}

// Appends the video bit rate in kilobytes per second to the video window's
// caption when it is at least 1. Failures go to the caller.
void clsDShowControl::GetMovieBitRate() {
    const long bitsPerSecond = Held(objBasicVideo).BitRate();
    long kilobytes = RoundHalfEven(double(bitsPerSecond) / 8.0);
    kilobytes = RoundHalfEven(double(kilobytes) / 1024.0);
    if (kilobytes <= 0) return;
    QWidget& movie = host_.MovieForm();
    movie.setWindowTitle(
        QCoreApplication::translate("clsDShowControl", "%1 - Video BitRate: %2 KB/s")
            .arg(movie.windowTitle(), QString::number(kilobytes)));
}

// ---- Filters --------------------------------------------------------------------------

// Lists the graph's decoders, converters and renderers in graph order and selects
// the first line (the file information window answers the selection with
// SetFilterInfo). Without a graph the list stays empty.
void clsDShowControl::RefreshFilters() {
    TryStep([&] {
        QListWidget& list = host_.FilterList();
        list.clear();
        for (const auto& filter : Held(objMediaControl).FilterCollection()) {
            const QString name = Held(filter).Name();
            if (IsListedFilter(name, *filter)) list.addItem(name);
        }
        if (list.count() > 0) list.setCurrentRow(0);
    });
}

// Remembers the filter named by the selected line; of several equal names the
// last one wins, and with no match the remembered filter stays.
void clsDShowControl::SetFilterInfo() {
    TryStep([&] {
        const QListWidgetItem* selected = host_.FilterList().currentItem();
        const QString wanted = selected ? selected->text() : QString();
        for (const auto& filter : Held(objMediaControl).FilterCollection()) {
            if (Held(filter).Name() == wanted) objSelectedFilter = filter;
        }
    });
}

// Shows the remembered filter's properties, owned by picTarget. The viewer lives
// only for this call. Failures go to the caller.
void clsDShowControl::ShowProperties() {
    if (!objSelectedFilter) return;
    std::unique_ptr<media::IPropertyPageViewer> viewer = Held(factory_).CreatePropertyPageViewer();
    Held(viewer).ShowPropertyPages(*objSelectedFilter, &host_.PictureTarget());
}

}  // namespace zel
