#pragma once
// The media engine: holds at most one media graph, the one of the current file,
// and offers open, play, pause, stop, seek, rate, volume, balance, video
// geometry, full screen and filter inspection. It is the one source of the
// playback state: every change leaves through Events(), and Status() answers
// what plays. It reaches the video window and the file information window
// through IEngineHost, and no control of the main window.

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "player/engine/IEngineHost.h"
#include "player/engine/MediaInterfaces.h"
#include "player/engine/PlaybackEvents.h"
#include "player/engine/TrackStretch.h"

class QWidget;

namespace zel {

class clsDShowControl {
  public:
    clsDShowControl(std::shared_ptr<media::IGraphFactory> factory, IEngineHost& host);
    ~clsDShowControl();
    clsDShowControl(const clsDShowControl&) = delete;
    clsDShowControl& operator=(const clsDShowControl&) = delete;

    void DS_Remove();
    // The user is about to open something: the graph's platform starts
    // getting ready in the background.
    void PrepareAhead();
    // With `opened` the graph builds in the background and `opened` runs once
    // the file is open (see the definition); without it the open is done on return.
    void DS_OpenFile(const QString& FileName, int rectTop, int rectLeft, int rectWidth,
                     int rectHeight, QWidget* hWndTarget, std::function<void()> opened = {});
    // The next open plays only this stretch of its file (a CUE sheet's
    // track): it starts at the stretch's start, positions and the length are
    // the track's, and it ends where the stretch does. Such a file is never
    // followed without a gap. Each open takes the stretch given before it.
    void DS_SetStretch(std::optional<TrackStretch> stretch) { nextStretch_ = stretch; }
    // An open is on its way: the graph builds and nothing can play yet.
    bool Opening() const { return pendingOpen_.has_value(); }
    // The file the walk plays once the current one has ended: its graph is
    // built now, in the background, while the current file plays out, and the
    // next DS_OpenFile of that file (in the background) takes it as it
    // stands, so a change between two films waits for no preroll. An empty
    // name, or another name, lets a graph prepared before go; so do DS_Stop
    // and an open of any other file. DS_Remove keeps it: the walk lets the
    // current file go before it opens the next.
    void PrepareNext(const QString& FileName);
    QString PreparedFile() const { return prepared_ ? prepared_->path : QString(); }
    // The open file has a picture.
    bool HasVideo() const { return hasVideo_; }
    void DS_Play(bool DontResetSpeed);
    void DS_Pause();
    void DS_Stop();
    void DS_Seek(double Amount);
    bool DS_StillPlaying(long msTimeout);
    double DS_GetRate();
    void DS_SetRate(double newRate);

    // The open file's sound tracks and subtitles: none without a file, -1 for
    // no stream in use (subtitles off). Choosing fails where the graph cannot.
    using StreamKind = media::IStreamSelect::Kind;
    int DS_StreamCount(StreamKind kind);
    int DS_CurrentStream(StreamKind kind);
    void DS_SetCurrentStream(StreamKind kind, int index);
    QString DS_StreamName(StreamKind kind, int index);
    double DS_GetDuration();
    double DS_GetPosition();
    void DS_SetPosition(double newPosition);
    long DS_GetVolume();
    void DS_SetVolume(long newVolume);
    long DS_GetBalance();
    void DS_SetBalance(long newBalance);
    // The sound shaping the settings store holds (ReplayGain, equalizer) applied to the
    // graph now; every open applies it too.
    void ApplySoundShaping();
    void MovieResizeAuto();
    void GetResolution();
    void FullScreen();
    void Pause_Unpause();
    void HotkeyResize(long lngHotkey);
    void GetMovieBitRate();
    void RefreshFilters();
    void ShowProperties();
    void SetFilterInfo();

    // The open media is a stream from the network (http, https): it has no
    // length, refuses seeking and is never followed without a gap.
    bool IsStream() const { return openedAsStream_; }
    // How the open stream stands (none for a file, or a stream not heard of yet).
    std::optional<StreamCondition> StreamState() const { return streamCondition_; }
    // What the open stream says it plays now; empty when it said nothing.
    const QString& StreamTitle() const { return streamTitle_; }

    // The announcements of every playback change.
    PlaybackEvents& Events() { return events_; }
    PlaybackStatus Status() const { return status_; }
    // A file has started since the last open: pause and resume mean something.
    bool HasStarted() const { return startedSinceOpen_; }
    // The speed the engine plays at and gives each new start (1.0 is normal).
    double Rate() const { return rate_; }
    bool RateAdjustable() const { return rateAdjustable_; }
    // How the media stands at its end, asked without waiting.
    enum class EndState {
        NotEnded,  // playing, paused or stopped inside the media
        Complete,  // reached its end normally
        Failed,    // ended on an error
        NoFile,    // nothing is open
    };
    EndState CurrentEnd() const noexcept;
    // What follows the playing file without a gap, on the same graph. The
    // engine asks `choose` (on the UI thread) when the graph can take the file
    // that follows the one it names: it names that file, or answers an empty
    // text to let the file end as usual. When the chosen file begins to play, `starting` hears of
    // it before it is announced as started; it answers false when it started that file another way
    // instead (then nothing is announced). Only a file of sound alone that plays is followed.
    struct Continuation {
        std::function<QString(const QString& after)> choose;
        std::function<bool(const QString& path, bool video)> starting;
    };
    void ContinueWith(Continuation continuation) { continuation_ = std::move(continuation); }

    // Called by the progress tick: a length that became known or changed and
    // the media's end are announced here, once each. The end is also announced
    // as soon as the graph reports it (Ended, from the event loop).
    void FollowProgress();

    // Fields, in declaration order; "held" means not empty.
    std::shared_ptr<media::IBasicAudio> objBasicAudio;
    std::shared_ptr<media::IBasicVideo> objBasicVideo;
    std::shared_ptr<media::IMediaEvent> objMediaEvent;
    std::shared_ptr<media::IVideoWindow> objVideoWindow;
    std::shared_ptr<media::IMediaControl> objMediaControl;
    std::shared_ptr<media::IMediaPosition> objMediaPosition;
    std::shared_ptr<media::IFilterInfo> objSelectedFilter;

  private:
    // An open whose graph is still building.
    struct PendingOpen {
        int number = 0;
        QRect place;  // of the picture window, in pixels
        std::function<void()> opened;
        int preparedNumber = 0;  // the prepared graph it took, while that still builds
    };
    // A graph built ahead for the file that follows (PrepareNext).
    struct PreparedGraph {
        int number = 0;
        QString path;
        std::shared_ptr<media::IMediaControl> graph;
        bool ready = false;  // its render has settled (or failed)
    };
    std::optional<PreparedGraph> TakePrepared(const QString& FileName);
    void AdoptPrepared(int number, PreparedGraph prepared);
    void PreparedReady(int preparedNumber);
    void BuildOpen(int number, const QString& FileName, bool inBackground);
    void FinishOpen(int number);
    bool PlayPrepare(bool DontResetSpeed);
    void PlayStart();
    void AnnounceRate(double rate, bool adjustable, RateChange why);
    void AnnounceDuration();
    void FollowCompletion();
    void FollowStream();
    void TellStreamFailure(const QString& reason);
    void FollowQueue();
    QString ChooseFollowingFile(const QString& after);
    void StartFollowingFile(const QString& path, bool video);
    void AnnounceEnd();

    std::shared_ptr<media::IGraphFactory> factory_;
    IEngineHost& host_;
    PlaybackEvents events_;
    PlaybackStatus status_ = PlaybackStatus::Stopped;
    QString openedFile_;
    std::optional<TrackStretch> nextStretch_, stretch_;
    bool StretchEnded() const;
    bool openedAsStream_ = false;
    std::optional<StreamCondition> streamCondition_;
    QString streamTitle_;
    bool refusedFile_ = false;  // no regular file: it never reaches the graph
    QString refusal_;           // why it was refused, when the user is told more
    bool startedSinceOpen_ = false;
    bool hasVideo_ = false;
    double rate_ = 1.0;
    bool rateAdjustable_ = true;
    long volume_ = -1;  // the volume control's last value; -1 before the first
    double announcedDuration_ = -1;
    std::optional<PendingOpen> pendingOpen_;
    std::optional<PreparedGraph> prepared_;
    int preparedNumber_ = 0;
    Continuation continuation_;
    std::shared_ptr<media::IMediaQueue> queue_;  // the graph's, when it has one
    int openNumber_ = 0;
    // Calls back from a graph reach the engine only while it lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zel
