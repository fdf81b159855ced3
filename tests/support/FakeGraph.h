#pragma once
// A scripted media graph for unit tests: no media, no GStreamer.
//
//   auto factory = std::make_shared<test::FakeGraphFactory>();
//   factory->next.hasVideo = true;             // what the next graph will answer
//   factory->next.failing = {"Run"};            // members that throw PlatformError
//   engine.DS_OpenFile(...);                    // the engine creates a FakeGraph
//   auto graph = factory->LastGraph();          // tweak or inspect it afterwards
//   graph->position = 42;  graph->Fail("SetRate");
//   EXPECT_THAT(factory->log, Contains("g1.SetRate(1)"));
//
// Member names (used in `failing` and in the log) are the interface members:
// IMediaControl RenderFile Run Pause Stop GetState FilterCollection;
// IBasicAudio Volume SetVolume Balance SetBalance;
// IBasicVideo VideoWidth VideoHeight BitRate;
// IVideoWindow WindowStyle SetWindowStyle Top SetTop Left SetLeft Width SetWidth
//   Height SetHeight Owner SetOwner MessageDrain SetMessageDrain FullScreenMode
//   SetFullScreenMode;
// IMediaEvent WaitForCompletion;
// IMediaPosition Duration CurrentPosition SetCurrentPosition Rate SetRate;
// factory: CreateFilgraphManager CreatePropertyPageViewer ShowPropertyPages.
//
// Log entries: "CreateFilgraphManager", "CreatePropertyPageViewer",
// "ShowPropertyPages(<filter name>, <owner objectName>)", "~PropertyPageViewer",
// and for graph n "g<n>.<Member>" or "g<n>.<Member>(<argument>)" for setters and
// calls with an argument (widgets by objectName, no widget as 0). A call is
// logged before it fails. Each graph also keeps its own log without the prefix.

#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <memory>
#include <set>
#include <vector>

#include "player/engine/IEngineHost.h"
#include "player/engine/MediaInterfaces.h"
#include "player/shell/cpvSlider.h"

namespace zel::test {

using CallLog = std::vector<QString>;

// One element of a fake graph. Name() fails when `failName` is set.
class FakeFilter final : public media::IFilterInfo {
  public:
    FakeFilter(QString filterName, bool splitter = false)
        : name(std::move(filterName)), isSplitter(splitter) {}
    QString Name() const override;
    bool IsSplitter() const override { return isSplitter; }

    QString name;
    bool isSplitter = false;
    bool failName = false;
};

// Everything a fake graph answers. The factory copies `next` into each new graph.
struct FakeGraphValues {
    // IMediaPosition.
    double duration = 100.0;
    double position = 0.0;
    double rate = 1.0;
    // IBasicAudio.
    long volume = 0;
    long balance = 0;
    // IBasicVideo. Without video every IBasicVideo and IVideoWindow member fails,
    // as a graph built for an audio file does.
    bool hasVideo = false;
    long videoWidth = 320;
    long videoHeight = 240;
    long bitRate = 0;
    // IVideoWindow.
    long windowStyle = 0;
    long top = 0;
    long left = 0;
    long width = 0;
    long height = 0;
    QWidget* owner = nullptr;
    QWidget* messageDrain = nullptr;
    bool fullScreen = false;
    // IMediaControl: GetState answers `state`; Run, Pause and Stop set it to 2, 1, 0.
    long state = 0;
    std::vector<std::shared_ptr<FakeFilter>> filters;
    // BeginRender leaves the graph building until Ready() is called (the
    // preroll of a real graph); otherwise it is ready at once.
    bool readyLater = false;
    // IMediaEvent: the event code WaitForCompletion returns.
    long completionCode = 0;
    // IStreamSelect: the names of the sound tracks and the subtitles, and
    // the ones in use (-1: subtitles off).
    std::vector<QString> soundTracks;
    std::vector<QString> subtitles;
    int currentSound = 0;
    int currentSubtitles = 0;
    // Member names that throw PlatformError.
    std::set<QString> failing;
};

class FakeGraph final : public FakeGraphValues,
                        public media::IMediaControl,
                        public media::IBasicAudio,
                        public media::IBasicVideo,
                        public media::IVideoWindow,
                        public media::IMediaEvent,
                        public media::IMediaPosition,
                        public media::IMediaQueue,
                        public media::IStreamSelect {
  public:
    FakeGraph(int number, const FakeGraphValues& values, std::shared_ptr<CallLog> sharedLog);

    void Fail(const QString& member) { failing.insert(member); }
    // The media completes with `code` (1 at its end, 3 on an error): it stands
    // at its end and the completion notice comes, as the event loop would
    // bring it. Not logged.
    void Complete(long code = 1);
    // A graph begun with readyLater has settled and says so (a file that turned
    // out unplayable: make Run fail as well). Not logged.
    void Ready();
    bool Building() const { return bool(pendingReady_); }
    void Heal(const QString& member) { failing.erase(member); }
    // Near the end of a file the graph asks for the file that follows it (the
    // handed file when there is one, else the rendered one), as the real graph
    // does from the event loop; returns the answer (empty: none). A non-empty
    // answer becomes the handed file. Not logged.
    QString AskNext();
    // The handed file (or `path`) begins to play: the graph now holds it, at
    // its start, and tells the engine. Not logged.
    void SwitchTo(QString path, bool video = false);
    QString handedNext;           // the last answer of AskNext
    std::vector<QString> handed;  // answers not switched to yet, oldest first

    // IStreamSelect (not logged)
    int Streams(Kind kind) override {
        return int((kind == Kind::Sound ? soundTracks : subtitles).size());
    }
    int CurrentStream(Kind kind) override {
        if (Streams(kind) == 0) return -1;
        return kind == Kind::Sound ? currentSound : currentSubtitles;
    }
    void SetCurrentStream(Kind kind, int index) override {
        const bool off = kind == Kind::Subtitles && index == -1;
        if (!off && (index < 0 || index >= Streams(kind)))
            throw PlatformError("fake: no such stream");
        (kind == Kind::Sound ? currentSound : currentSubtitles) = index;
    }
    QString StreamName(Kind kind, int index) override {
        const auto& names = kind == Kind::Sound ? soundTracks : subtitles;
        return index >= 0 && index < int(names.size()) ? names[std::size_t(index)] : QString();
    }

    // IMediaControl
    void RenderFile(const QString& fileName) override;
    // Logged as RenderFile; fails at once like it unless readyLater is set.
    void BeginRender(const QString& fileName, std::function<void()> ready) override;
    void Run() override;
    void Pause() override;
    void Stop() override;
    long GetState(long msTimeout) override;
    std::vector<std::shared_ptr<media::IFilterInfo>> FilterCollection() override;
    // IBasicAudio
    long Volume() override;
    void SetVolume(long hundredthsOfDecibel) override;
    long Balance() override;
    void SetBalance(long value) override;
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
    void SetOwner(QWidget* widget) override;
    QWidget* MessageDrain() override;
    void SetMessageDrain(QWidget* drain) override;
    bool FullScreenMode() override;
    void SetFullScreenMode(bool on) override;
    // IMediaEvent
    long WaitForCompletion(long msTimeout) override;
    void NotifyCompletion(std::function<void(long eventCode)> notice) override;
    // IMediaQueue (not logged)
    void FollowWith(std::function<QString(const QString&)> next,
                    std::function<void(const QString&, bool)> switched) override;
    // IMediaPosition
    double Duration() override;
    double CurrentPosition() override;
    void SetCurrentPosition(double seconds) override;
    double Rate() override;
    void SetRate(double value) override;

    const int number;      // 1 for the first graph a factory made, 2 for the next...
    QString renderedFile;  // the last RenderFile argument
    CallLog calls;         // this graph's calls, without the "g<n>." prefix
    std::function<void(long eventCode)> completionNotice;  // set through NotifyCompletion
    std::function<QString(const QString&)> nextQuestion;   // set through FollowWith
    std::function<void(const QString&, bool)> switchNotice;

  private:
    // Logs the call and throws when the member is set to fail.
    void Call(const QString& member, const QString& argument = QString());
    // Like Call, and also fails when the graph has no video.
    void VideoCall(const QString& member, const QString& argument = QString());

    std::shared_ptr<CallLog> sharedLog_;
    std::function<void()> pendingReady_;
};

class FakeGraphFactory final : public media::IGraphFactory {
    std::shared_ptr<CallLog> sharedLog_ = std::make_shared<CallLog>();  // before `log`

  public:
    FakeGraphFactory() = default;

    std::shared_ptr<media::IMediaControl> CreateFilgraphManager() override;
    std::unique_ptr<media::IPropertyPageViewer> CreatePropertyPageViewer() override;
    // At once, unless `startsLater` holds the platform's start back: then
    // when FinishStart is called.
    void WhenReady(std::function<void()> ready) override;

    // A platform that takes its time to start (GStreamer building its plugin
    // registry in a new home): WhenReady waits until FinishStart.
    bool startsLater = false;
    void FinishStart();
    int WaitingForStart() const { return int(waitingForStart_.size()); }

    // The most recent graph (nullptr before the first).
    std::shared_ptr<FakeGraph> LastGraph() const;
    int GraphsCreated() const { return int(graphs_.size()); }
    // Whether anything still holds graph n (1-based).
    bool GraphAlive(int number) const;

    // Values and failures every new graph starts with.
    FakeGraphValues next;
    // Factory members that fail: CreateFilgraphManager, CreatePropertyPageViewer,
    // ShowPropertyPages.
    std::set<QString> failing;
    // Every call of the factory, its viewers and its graphs, in order.
    CallLog& log = *sharedLog_;

  private:
    std::vector<std::function<void()>> waitingForStart_;
    std::vector<std::weak_ptr<FakeGraph>> graphs_;
    std::shared_ptr<FakeGraph> last_;
};

// The controls the engine updates, as plain widgets (object names as in the
// player): lblCurrentTrack, SldSeeker, sldRate (10..200 at 100), frmMovie
// (designed 4245 x 3195 twips) with its child picTarget, and ListFilters.
class FakeEngineHost final : public IEngineHost {
  public:
    FakeEngineHost();
    QWidget& MovieForm() override { return frmMovie; }
    QWidget& PictureTarget() override { return *picTarget; }
    QListWidget& FilterList() override { return ListFilters; }

    QWidget frmMovie;
    QLabel* picTarget;  // child of frmMovie
    QListWidget ListFilters;
};

}  // namespace zel::test
