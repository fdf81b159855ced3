#pragma once
// The media graph over GStreamer: one playbin per graph, implementing every
// graph interface the engine asks for. Sound passes the graph's own chain in
// front of the sound sink, which keeps the pitch at other speeds (scaletempo)
// and sets the balance (audiopanorama) and the volume (audioamplify);
// video frames arrive through an appsink and are painted by the picture widget
// on the UI thread. Bus messages are seen on the streaming threads and handed
// to the UI thread through a queued signal.

#include <gst/gst.h>

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "player/engine/MediaInterfaces.h"
#include "player/engine/StreamSession.h"
#include "player/engine/gst/GstGraphFactory.h"
#include "player/engine/gst/GstSupport.h"
#include "player/engine/gst/SoundSinkGuards.h"

namespace zel::media::gst {

class FrameSlot;
class GstPictureWidget;

// Event codes of WaitForCompletion.
inline constexpr long kEventComplete = 1;    // the media reached its end
inline constexpr long kEventErrorAbort = 3;  // playback ended on an error
// The visible bit of WindowStyle.
inline constexpr long kStyleVisible = 0x10000000;

// Completion notices on the UI thread.
class GraphEvents final : public QObject {
    Q_OBJECT
  Q_SIGNALS:
    void Completed(long eventCode);
    // The video stream's format changed while it played (a new picture size).
    void PictureFormatChanged();
};

// The subtitle file beside a film, shown with it: the film's name with .srt,
// .ass, .ssa or .vtt instead of its extension; empty when there is none.
QString SubtitleFileBeside(const QString& path);

class GstGraph final : public IMediaControl,
                       public IBasicAudio,
                       public IBasicVideo,
                       public IVideoWindow,
                       public IMediaEvent,
                       public IMediaPosition,
                       public IMediaQueue,
                       public ISoundShaping,
                       public IStreamSelect,
                       public IStreamSource {
  public:
    explicit GstGraph(const GstGraphOptions& options);
    ~GstGraph() override;
    GstGraph(const GstGraph&) = delete;
    GstGraph& operator=(const GstGraph&) = delete;

    // IMediaControl
    void RenderFile(const QString& fileName) override;
    void BeginRender(const QString& fileName, std::function<void()> ready) override;
    void Run() override;
    void Pause() override;
    void Stop() override;
    long GetState(long msTimeout) override;
    std::vector<std::shared_ptr<IFilterInfo>> FilterCollection() override;

    // IBasicAudio
    long Volume() override;
    void SetVolume(long hundredthsOfDecibel) override;
    long Balance() override;
    void SetBalance(long balance) override;

    // ISoundShaping
    void SetReplayGain(const ReplayGainSettings& settings) override;
    void SetEqualizer(const EqualizerSettings& settings) override;

    // IBasicVideo
    long VideoWidth() override;
    long VideoHeight() override;
    long BitRate() override;

    // IVideoWindow
    long WindowStyle() override;
    void SetWindowStyle(long style) override;
    long Top() override;
    void SetTop(long pixels) override;
    long Left() override;
    void SetLeft(long pixels) override;
    long Width() override;
    void SetWidth(long pixels) override;
    long Height() override;
    void SetHeight(long pixels) override;
    QWidget* Owner() override;
    void SetOwner(QWidget* owner) override;
    QWidget* MessageDrain() override;
    void SetMessageDrain(QWidget* drain) override;
    bool FullScreenMode() override;
    void SetFullScreenMode(bool on) override;

    // IMediaEvent
    long WaitForCompletion(long msTimeout) override;
    void NotifyCompletion(std::function<void(long eventCode)> notice) override;

    // IMediaPosition
    double Duration() override;
    double CurrentPosition() override;
    void SetCurrentPosition(double seconds) override;
    double Rate() override;
    void SetRate(double rate) override;

    // IMediaQueue
    void FollowWith(std::function<QString(const QString& after)> next,
                    std::function<void(const QString& path, bool video)> switched) override;

    // IStreamSelect
    int Streams(Kind kind) override;
    int CurrentStream(Kind kind) override;
    void SetCurrentStream(Kind kind, int index) override;
    QString StreamName(Kind kind, int index) override;

    // IStreamSource
    bool HoldsStream() override { return stream_ != nullptr; }
    void FollowStream(Notices notices) override { streamNotices_ = std::move(notices); }
    // The rules of the stream sessions this graph opens from now on (tests shorten them).
    void SetStreamRules(const StreamSession::Rules& rules) { streamRules_ = rules; }
    // Connections made to the stream's server so far (the first and every retry).
    int StreamConnections() const { return streamConnections_; }

    // Inside views for tests and measurements.
    GstElement* Pipeline() const { return pipeline_.get(); }
    GstElement* BalanceElement() const { return panorama_.get(); }
    GstElement* TempoElement() const { return tempo_.get(); }
    GstElement* GainElement() const { return gain_.get(); }
    GstElement* ReplayGainElement() const { return replayGain_.get(); }
    GstElement* EqualizerElement() const { return equalizer_.get(); }
    QWidget* PictureWidget() const;
    GraphEvents* Events() const { return events_.get(); }
    const FrameSlot& Frames() const { return *frames_; }
    // True when an X image sink draws the picture into the widget's surface.
    bool DrawsOnOverlay() const { return overlaySink_ != nullptr; }
    // Requests of the X image sink for a window that found none (it then
    // opens a window of its own); stays 0 when the surface is always ready.
    int UnansweredWindowRequests() const { return unansweredWindowRequests_.load(); }
    // Frames the video sink rendered and dropped (its statistics).
    struct SinkStatistics {
        quint64 rendered = 0;
        quint64 dropped = 0;
    };
    SinkStatistics VideoSinkStatistics() const;

  private:
    struct Completion {
        long eventCode = 0;  // 0 while the media has not completed
        bool ended = false;  // playback ended (end of stream or an error)
        QString error;       // the first error since the last reset
    };

    static GstBusSyncReply OnBusMessage(GstBus* bus, GstMessage* message, gpointer self);
    void HandleBusMessage(GstMessage* message);
    void Complete(long eventCode, const QString& error);
    void RestAtEnd();
    bool WakeFromRest();
    void ContinueResettle();
    void FinishResettle(bool reached);
    Completion CompletionState() const;
    bool Ended() const;
    void ResetCompletion();
    void NoteStateChange(GstMessage* message);
    void PositionMayMove();
    GstStateChangeReturn ChangeState(StatePacer::Target target);
    void ApplyHeldState();
    void ArmPacerTimer(StatePacer::Clock::duration wait);
    void LookForStall();
    void WatchSoundClock();
    void RestartSoundSink(GstElement* sink);
    void FollowStalls(StatePacer::Target target);

    // The following file: asked for on a streaming thread, answered on the UI thread.
    static void OnAboutToFinish(GstElement* playbin, gpointer self);
    void AskForNext();
    void AnswerNext(int number, const QString& after);
    void CancelAsk();
    GstStateChangeReturn GoDown(GstState state);
    void HoldFollowing();
    void ReleaseFollowing();
    void WaitForHandOverSetUp(std::unique_lock<std::mutex>& lock);
    static void OnChildAdded(GstBin* playbin, GstElement* element, gpointer self);
    void NoteStreamStart();
    static GstPadProbeReturn OnSoundBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    static GstPadProbeReturn OnChainEvent(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    void TakeFileGains(const GstTagList* tags);
    void ForgetFileGains();
    void FixSinkFormat(GstEvent* event);
    void FreeSinkFormat();
    void ApplyReplayGain();
    void ApplyGain();
    void TellSwitch();
    void TakeSwitch(const QString& path, int fileNumber);
    void NextFailed();
    void CompleteAfterPlayOut(int fileNumber, double lastSeen);
    bool ForgetNext();
    bool ReloadAt(double rate, gint64 positionNs);
    bool LoadAfreshAt(double rate, gint64 positionNs);

    // A seek on its way that waits for the graph to settle.
    struct Resettle {
        double rate = 1.0;
        gint64 positionNs = 0;
        bool seeked = false;                     // the seek has been sent
        bool holdsFollowing = false;             // the following file is held off until it is done
        std::optional<StatePacer::Target> then;  // the state asked for meanwhile
    };
    void BeginResettle(Resettle resettle);

    // A render begun by BeginRender, until it has settled.
    struct BegunRender {
        QString path;
        std::function<void()> ready;
        int number = 0;
    };
    QString StartRender(const QString& fileName);
    QString StartStream(const QString& address);
    void ConnectStream(const QUrl& url);
    void DisconnectStream();
    void TellStreamState(StreamSession::State state);
    void ApplyStreamState();
    void PostToStream(std::function<void(StreamSession&)> news);
    void HandleStreamMessage(GstMessage* message);
    static void OnSourceSetup(GstElement* playbin, GstElement* source, gpointer self);
    static GstPadProbeReturn OnStreamBytes(GstPad* pad, GstPadProbeInfo* info, gpointer self);
    static void RefuseHostileTags(const QString& path);
    void SettleBegunRender(int number, bool timedOut);
    QString SettleRender(const QString& path, GstStateChangeReturn result);
    void TellRenderSettled();
    void PostToUi(std::function<void()> work, int delayMs = 0);

    void BuildPipeline(const GstGraphOptions& options);
    GstElement* MakeSoundSink(const GstGraphOptions& options);
    GstElement* MakeVideoSink(const GstGraphOptions& options);
    void DropFile();
    void RequireFile() const;
    void RequireVideo() const;
    void LearnDuration();
    double EstimatedDuration() const;
    bool SeekTo(double rate, gint64 positionNs);
    bool FlushTo(double rate, gint64 positionNs);
    GstCaps* VideoCaps() const;

    GstPictureWidget& Picture();
    void PlacePicture();
    void LeaveOwnerFullScreen();
    void DropPicture();
    void PrepareSurface();
    void UseSurfaceWindow(WId window);
    void AnswerWindowRequest(GstMessage* message);
    void FitOverlayToSurface();
    bool ScalePictureInPipeline();
    void WatchPictureFormat();
    void StopWatchingPictureFormat();

    // Work posted to the UI thread runs only while this lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<GraphEvents> events_;
    StatePacer pacer_{std::chrono::milliseconds(150)};
    QTimer pacerTimer_;
    StallGuard stallGuard_{3};
    SoundClockWatch soundClockWatch_{3};
    QTimer stallTimer_;                        // runs while the graph is told to play
    std::atomic<bool> hasPlayed_{false};       // the file has reached PLAYING
    StatePacer::Clock::time_point settledAt_;  // the render settled (UI thread)
    void FreshSoundBeforeFirstRun();
    std::shared_ptr<FrameSlot> frames_;
    ElementPtr pipeline_;
    ElementPtr panorama_;
    ElementPtr tempo_;
    ElementPtr gain_;  // the volume
    ElementPtr replayGain_;
    ElementPtr equalizer_;
    double volumeFactor_ = 1;    // UI thread
    double eqPreampFactor_ = 1;  // UI thread
    ElementPtr sinkFormat_;      // a capsfilter: the sink's format while the graph lives
    std::atomic<bool> sinkFormatFixed_{false};
    // The ReplayGain choices and the gains of the file whose sound enters the
    // chain; set from the UI thread, read by the streaming thread as the
    // file's tags pass (so a joined file plays at its own gain from its first
    // sample).
    std::mutex soundShapingMutex_;
    ReplayGainSettings replayGainSettings_;  // guarded by soundShapingMutex_
    ReplayGainTags fileGains_;               // guarded by soundShapingMutex_
    ElementPtr overlaySink_;                 // the X image sink of the overlay path
    ElementPtr overlayFit_;                  // its capsfilter: the picture's size in the surface
    GstElement* videoSink_ = nullptr;        // playbin's video sink (owned by playbin)
    BusPtr bus_;
    std::atomic<WId> surfaceWindow_{0};
    std::atomic<bool> inContainer_{false};  // the file's streams come from a demuxer
    std::atomic<int> unansweredWindowRequests_{0};
    QSize fittedPixels_;
    PadPtr watchedVideoPad_;  // the video stream's pad, watched for new formats
    gulong formatProbe_ = 0;

    // The following file. The streaming thread that asks waits (bounded) for
    // the UI thread's answer; whatever the UI thread does to the pipeline's
    // state first ends that wait (CancelAsk), so neither waits for the other.
    std::function<QString(const QString&)> nextQuestion_;     // UI thread only
    std::function<void(const QString&, bool)> switchNotice_;  // UI thread only
    std::atomic<bool> following_{false};                      // nextQuestion_ is set
    std::mutex askMutex_;
    std::condition_variable askAnswered_;
    int askNumber_ = 0;              // guarded by askMutex_
    bool askOpen_ = false;           // guarded by askMutex_
    std::optional<QString> answer_;  // guarded by askMutex_
    // While the UI thread takes the pipeline down, no question is asked and
    // none answered (see HoldFollowing); guarded by askMutex_.
    bool holding_ = false;
    int askersInside_ = 0;  // streaming threads inside AskForNext; guarded by askMutex_
    // playbin sets a file that was handed over up after the question returns:
    // it takes a new decoder in first. Counted to know when that has happened;
    // guarded by askMutex_.
    int decodersTakenIn_ = 0;
    std::optional<int> setUpAfter_;  // a hand-over whose set-up is not known done
    // Given to playbin and not heard yet, oldest first (a short file may be
    // read to its end before the one before it plays out); guarded by askMutex_.
    std::deque<QString> handed_;
    QString switchingTo_;                 // its stream has reached the sink; guarded by askMutex_
    QString lastRead_;                    // the last file given to playbin; guarded by askMutex_
    QString renderedAs_;                  // the file held, named as the engine named it (UI thread)
    std::atomic<bool> switching_{false};  // switchingTo_ waits for its first sound
    std::atomic<bool> nextPending_{false};  // a file was handed over and is not heard yet
    std::atomic<bool> nextFailing_{false};  // the handed file failed: the current plays out
    // Changes whenever the graph lets go of what playbin held (a new file, the
    // current one loaded afresh, a following file forgotten): work posted for
    // what it held before is stale.
    std::atomic<int> fileNumber_{0};

    mutable std::mutex mutex_;
    std::condition_variable completed_;
    Completion completion_;
    std::function<void(long eventCode)> completionNotice_;  // UI thread only

    std::optional<BegunRender> begunRender_;  // UI thread only
    std::optional<Resettle> resettle_;        // UI thread only
    int resettleNumber_ = 0;

    // The stream the graph holds instead of a file (UI thread). Its
    // connections are numbered: news of one that has been closed is stale.
    std::unique_ptr<StreamSession> stream_;
    StreamSession::Rules streamRules_;
    Notices streamNotices_;
    QTimer streamTimer_;
    bool streamWantsPlay_ = false;  // the engine asked it to run
    bool streamConnected_ = false;  // the pipeline stands for a connection
    int streamConnections_ = 0;
    std::atomic<bool> streaming_{false};  // stream_ is set; read on the streaming threads
    std::atomic<int> streamConnection_{0};
    // The current connection's network source and the bytes it has brought;
    // set and read on the streaming threads.
    std::atomic<GstElement*> streamSource_{nullptr};
    std::atomic<qint64> streamBytes_{0};
    GstStateChangeReturn startResult_ = GST_STATE_CHANGE_SUCCESS;
    std::atomic<bool> rendering_{false};  // a begun render waits for the bus
    std::atomic<int> renderNumber_{0};
    QString fileName_;  // full path of the rendered file; empty without a file
    bool hasVideo_ = false;
    bool stopped_ = false;  // Stop keeps PAUSED but reports stopped
    bool resting_ = false;  // paused by the graph at the end: still reports running
    // At its end the graph stands down to READY (no streaming threads, no
    // sound server stream) and stands in for a PAUSED graph at its end; what
    // the stood-down elements can no longer tell is kept from before.
    bool asleep_ = false;
    CapsPtr asleepVideoCaps_;
    std::vector<std::shared_ptr<IFilterInfo>> asleepFilters_;
    double duration_ = 0;
    // The length the frames of an MPEG audio file make (0 for other files): it
    // wins over GStreamer's, which for a VBR file without a frame-count header
    // follows the bit rate of the frames read so far.
    double countedDuration_ = 0;
    double lastPosition_ = 0;
    // What the graph knows without asking GStreamer again: the length once a
    // query told it (until the stream announces a new one), and the position
    // while the graph stands settled in PAUSED (until the engine moves it).
    bool durationKnown_ = false;
    bool positionKnown_ = false;
    std::atomic<bool> durationChanged_{false};
    std::atomic<bool> settledPaused_{false};
    double rate_ = 1.0;
    long volume_ = 0;
    long balance_ = 0;

    QPointer<GstPictureWidget> picture_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> drain_;
    QPointer<QWidget> ownerFullScreen_;  // the window this graph made full screen
    long style_ = kStyleVisible;
    long left_ = 0, top_ = 0, width_ = 320, height_ = 240;
    bool fullScreen_ = false;
};

}  // namespace zel::media::gst
