// The progress tick of the main window when nothing on screen changes: its
// time, and how many allocations it makes (the tick runs four times a second
// for as long as a file is open). Once with a graph that answers at once (the
// tick's own cost) and once with a real GStreamer graph holding a paused file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <new>

#include "player/engine/gst/GstGraphFactory.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace zel;

// A graph holding a file that stands still at 42 s of 180 s.
class StillGraph final : public media::IMediaControl,
                         public media::IBasicAudio,
                         public media::IMediaEvent,
                         public media::IMediaPosition {
  public:
    void RenderFile(const QString&) override {}
    void Run() override { state_ = 2; }
    void Pause() override { state_ = 1; }
    void Stop() override { state_ = 0; }
    long GetState(long) override { return state_; }
    std::vector<std::shared_ptr<media::IFilterInfo>> FilterCollection() override { return {}; }
    long Volume() override { return 0; }
    void SetVolume(long) override {}
    long Balance() override { return 0; }
    void SetBalance(long) override {}
    long WaitForCompletion(long) override { return 0; }
    double Duration() override { return 180.0; }
    double CurrentPosition() override { return 42.3; }
    void SetCurrentPosition(double) override {}
    double Rate() override { return 1.0; }
    void SetRate(double) override {}

  private:
    long state_ = 0;
};

class StillGraphFactory final : public media::IGraphFactory {
  public:
    std::shared_ptr<media::IMediaControl> CreateFilgraphManager() override {
        return std::make_shared<StillGraph>();
    }
    std::unique_ptr<media::IPropertyPageViewer> CreatePropertyPageViewer() override {
        return nullptr;
    }
};

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A 20-second tone written with GStreamer's own encoder.
QString ToneFile() {
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("tone.wav"));
        QProcess::execute(
            QStringLiteral("gst-launch-1.0"),
            {QStringLiteral("-q"), QStringLiteral("audiotestsrc"),
             QStringLiteral("num-buffers=2000"), QStringLiteral("samplesperbuffer=441"),
             QStringLiteral("!"), QStringLiteral("audio/x-raw,rate=44100,channels=2"),
             QStringLiteral("!"), QStringLiteral("wavenc"), QStringLiteral("!"),
             QStringLiteral("filesink"), QStringLiteral("location=") + p});
        return p;
    }();
    return path;
}

// A loaded main window with the file open and its panel, playlist window and
// video window as a user sees them while listening.
void TickWith(benchmark::State& state, std::shared_ptr<media::IGraphFactory> factory,
              const QString& file, bool playing = false) {
    playerState() = PlayerState{};
    frmMain main(factory);
    forms::SetMain(&main);
    main.clDShow = std::make_unique<clsDShowControl>(factory, main.EngineHost());
    main.gSysTray = std::make_unique<clsSysTray>();
    main.blnShowElapsed = true;
    main.show();
    forms::frmPlayList().AddEntry(QStringLiteral("a.mp3"), QStringLiteral("/music/"));
    forms::frmPlayList().show();
    playerState().strCurrentFilePath = file;
    playerState().strCurrentFileName = QStringLiteral("tone.wav");
    main.DropItems({QUrl::fromLocalFile(file)});
    if (!playing) main.clDShow->DS_Pause();
    QCoreApplication::processEvents();
    main.tmrTimer->stop();  // the benchmark ticks by itself
    main.tmrTimer_Timer();  // the first tick sets the texts

    const long before = gAllocations.load();
    for (auto _ : state) main.tmrTimer_Timer();
    state.counters["allocations/tick"] =
        benchmark::Counter(double(gAllocations.load() - before) / double(state.iterations()));
    forms::UnloadAll();
    QCoreApplication::processEvents();
    forms::SetMain(nullptr);
}

void BM_TickNothingChanged(benchmark::State& state) {
    TickWith(state, std::make_shared<StillGraphFactory>(), ToneFile());
}
BENCHMARK(BM_TickNothingChanged);

void BM_TickNothingChangedGStreamerPaused(benchmark::State& state) {
    media::GstGraphOptions options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    TickWith(state, media::CreateGstGraphFactory(options), ToneFile());
}
BENCHMARK(BM_TickNothingChangedGStreamerPaused);

// While the file plays the position moves: the engine asks the graph for it
// at every tick (the time display changes once a second only).
void BM_TickGStreamerPlaying(benchmark::State& state) {
    media::GstGraphOptions options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    TickWith(state, media::CreateGstGraphFactory(options), ToneFile(), true);
}
BENCHMARK(BM_TickGStreamerPlaying);

// The part of the tick above that is the engine's: its position and length.
void BM_EngineQueriesGStreamerPaused(benchmark::State& state) {
    media::GstGraphOptions options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    auto factory = media::CreateGstGraphFactory(options);
    frmMain main(factory);
    main.clDShow = std::make_unique<clsDShowControl>(factory, main.EngineHost());
    main.clDShow->DS_OpenFile(ToneFile(), 0, 0, 4245, 3195, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(main.clDShow->DS_GetPosition());
        benchmark::DoNotOptimize(main.clDShow->DS_GetDuration());
    }
    main.clDShow->DS_Remove();
}
BENCHMARK(BM_EngineQueriesGStreamerPaused);

// The engine's completion check, as a caller polling it would ask.
void BM_EngineStillPlayingGStreamerPaused(benchmark::State& state) {
    media::GstGraphOptions options;
    options.audioSink = QStringLiteral("fakesink sync=true");
    auto factory = media::CreateGstGraphFactory(options);
    frmMain main(factory);
    main.clDShow = std::make_unique<clsDShowControl>(factory, main.EngineHost());
    main.clDShow->DS_OpenFile(ToneFile(), 0, 0, 4245, 3195, nullptr);
    const long before = gAllocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(main.clDShow->DS_StillPlaying(0));
    state.counters["allocations/call"] =
        benchmark::Counter(double(gAllocations.load() - before) / double(state.iterations()));
    main.clDShow->DS_Remove();
}
BENCHMARK(BM_EngineStillPlayingGStreamerPaused);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
