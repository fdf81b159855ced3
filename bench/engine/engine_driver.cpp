// A small driver of the engine's GStreamer graph for measurements by hand
// (run-engine-bench.sh runs it). It uses nothing but the graph and its picture
// widget.
//
//   engine_driver open-run FILE COUNT   RenderFile + Run until the pipeline
//                                       plays; prints the median, min and max ms
//   engine_driver play FILE SECONDS     plays FILE (a video in a shown window)
//                                       until its end or SECONDS; prints the
//                                       video sink's rendered and dropped frames
//   engine_driver churn COUNT FILE...   opens, runs and closes COUNT files in a
//                                       row; prints VmRSS after 10 and at the end
//   engine_driver first-frame FILE COUNT  opens a video in a shown window and
//                                       runs it until its first frame is drawn,
//                                       then switches full screen on and off
//                                       (each until the window manager has done
//                                       it); prints medians, min and max ms
//   engine_driver track-change FILE COUNT [waited]
//                                       plays FILE to its end COUNT times, each
//                                       time a new graph started from the end
//                                       notice as the player walks a list; the
//                                       graph builds in the background (or, with
//                                       "waited", in RenderFile as it used to).
//                                       Prints the UI thread's longest stall per
//                                       change (a 1 ms heartbeat's largest gap
//                                       less 1 ms) and the time from the end to
//                                       the next Run
//   engine_driver joins COUNT FILE...   one graph plays the files in turn,
//                                       each following the one before without
//                                       a gap, until COUNT switches; prints
//                                       VmRSS after 10 switches and at the end,
//                                       the questions, switches and whether it
//                                       ended early
#include <gst/gst.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstGraphFactory.h"
#include "player/engine/gst/GstPictureWidget.h"

using namespace zel::media;

namespace {

std::shared_ptr<gst::GstGraph> Open(IGraphFactory& factory, const QString& file) {
    auto graph = std::dynamic_pointer_cast<gst::GstGraph>(factory.CreateFilgraphManager());
    graph->RenderFile(file);
    return graph;
}

// Hands the picture to `window` the way the engine does for a video.
void ShowPicture(gst::GstGraph& graph, QWidget& window) {
    try {
        const int width = int(graph.VideoWidth());
        const int height = int(graph.VideoHeight());
        window.resize(width, height);
        graph.SetWindowStyle(gst::kStyleVisible);
        graph.SetLeft(0);
        graph.SetTop(0);
        graph.SetWidth(width);
        graph.SetHeight(height);
        graph.SetOwner(&window);
        graph.SetMessageDrain(&window);
        window.show();
    } catch (const zel::PlatformError&) {
        // audio: no picture
    }
}

bool WaitUntilPlaying(gst::GstGraph& graph) {
    GstState state = GST_STATE_NULL;
    return gst_element_get_state(graph.Pipeline(), &state, nullptr, 5 * GST_SECOND) ==
               GST_STATE_CHANGE_SUCCESS &&
           state == GST_STATE_PLAYING;
}

long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int OpenRun(IGraphFactory& factory, const QString& file, int count) {
    Open(factory, file);  // loads the plugins once, as a running player has
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer clock;
        clock.start();
        auto graph = Open(factory, file);
        graph->Run();
        if (!WaitUntilPlaying(*graph)) return 1;
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("open-run %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", count,
                times[times.size() / 2], times.front(), times.back());
    return 0;
}

int Play(IGraphFactory& factory, const QString& file, int seconds) {
    auto graph = Open(factory, file);
    QWidget window;
    ShowPicture(*graph, window);
    QObject::connect(graph->Events(), &gst::GraphEvents::Completed, qApp, &QCoreApplication::quit);
    // The sink's statistics start afresh with each state change: the last
    // figures read while playing are the file's.
    gst::GstGraph::SinkStatistics shown;
    QTimer statistics;
    QObject::connect(&statistics, &QTimer::timeout, [&] {
        const gst::GstGraph::SinkStatistics now = graph->VideoSinkStatistics();
        if (now.rendered + now.dropped >= shown.rendered + shown.dropped) shown = now;
    });
    statistics.start(100);
    graph->Run();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    const int result = QApplication::exec();
    std::printf("play %s: %llu frames offered, %llu rendered, %llu dropped (%s)\n",
                qUtf8Printable(file),
                static_cast<unsigned long long>(graph->Frames().FramesOffered()),
                static_cast<unsigned long long>(shown.rendered),
                static_cast<unsigned long long>(shown.dropped),
                graph->DrawsOnOverlay() ? "overlay" : "painted");
    return result;
}

void Summary(const char* what, std::vector<double> times) {
    if (times.empty()) {
        std::printf("%s: no measurement\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s, %zu runs: median %.1f ms, min %.1f ms, max %.1f ms\n", what, times.size(),
                times[times.size() / 2], times.front(), times.back());
}

// Waits, handling events, until `done` or 5 s; the milliseconds it took, or -1.
template <class Done>
double MillisecondsUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000) return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

int FirstFrame(IGraphFactory& factory, const QString& file, int count) {
    Open(factory, file);  // loads the plugins once, as a running player has
    std::vector<double> firstFrames, fullScreens, backs;
    for (int i = 0; i < count; ++i) {
        QWidget window;
        window.move(100, 100);
        QElapsedTimer clock;
        clock.start();
        auto graph = Open(factory, file);
        ShowPicture(*graph, window);
        graph->Run();
        const double opened = MillisecondsUntil([&] {
            return graph->VideoSinkStatistics().rendered > 0 || graph->Frames().FramesOffered() > 0;
        });
        if (opened >= 0) firstFrames.push_back(double(clock.nsecsElapsed()) / 1e6);
        const QRect normal = window.geometry();
        const QRect screen = window.screen()->geometry();
        clock.restart();
        graph->SetFullScreenMode(true);
        if (MillisecondsUntil([&] { return window.geometry() == screen; }) >= 0)
            fullScreens.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        graph->SetFullScreenMode(false);
        if (MillisecondsUntil([&] { return window.size() == normal.size(); }) >= 0)
            backs.push_back(double(clock.nsecsElapsed()) / 1e6);
        graph->SetOwner(nullptr);
    }
    Summary("open to first frame", firstFrames);
    Summary("full screen on", fullScreens);
    Summary("full screen off", backs);
    return 0;
}

int Churn(IGraphFactory& factory, const QStringList& files, int count) {
    QWidget window;
    long afterTen = 0;
    for (int i = 0; i < count; ++i) {
        {
            auto graph = Open(factory, files[i % files.size()]);
            ShowPicture(*graph, window);
            graph->Run();
            WaitUntilPlaying(*graph);
            QCoreApplication::processEvents();
            graph->SetOwner(nullptr);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (i + 1 == 10) afterTen = ResidentKilobytes();
    }
    const long atEnd = ResidentKilobytes();
    std::printf("churn %d files: VmRSS after 10 %ld kB, after %d %ld kB, growth %ld kB\n", count,
                afterTen, count, atEnd, atEnd - afterTen);
    return 0;
}

// Plays `file` to its end `count` times in a row, as a playlist of one file
// walked by the end notice. A change's stall is the heartbeat's largest gap
// from one end to the next (the file plays on between them without any).
int TrackChange(IGraphFactory& factory, const QString& file, int count, bool waited) {
    std::vector<double> stalls;
    std::vector<double> endToRun;
    std::shared_ptr<gst::GstGraph> current;
    QElapsedTimer sinceEnd;
    QElapsedTimer sinceBeat;
    double longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, double(sinceBeat.nsecsElapsed()) / 1e6);
        sinceBeat.start();
    });
    int changes = 0;
    std::function<void()> startNext;
    auto run = [&] {
        current->Run();
        endToRun.push_back(double(sinceEnd.nsecsElapsed()) / 1e6);
    };
    auto onEnd = [&](long) {
        if (changes > 0) stalls.push_back(std::max(0.0, longestGap - 1.0));
        sinceEnd.start();
        sinceBeat.start();
        longestGap = 0;
        QTimer::singleShot(0, qApp, startNext);  // never inside the graph's own notice
    };
    startNext = [&] {
        if (++changes > count) return QCoreApplication::quit();
        current.reset();
        current = std::dynamic_pointer_cast<gst::GstGraph>(factory.CreateFilgraphManager());
        current->NotifyCompletion(onEnd);
        if (waited) {
            current->RenderFile(file);
            run();
        } else {
            current->BeginRender(file, run);
        }
    };
    heartbeat.start(1);
    onEnd(0);
    QApplication::exec();
    Summary(waited ? "UI-thread stall per change (waited open)"
                   : "UI-thread stall per change (background open)",
            stalls);
    Summary("end notice to the next Run", endToRun);
    return 0;
}

// One graph walks the files in turn through its following-file questions, as
// the player walks a list; only the first file is opened.
int Joins(IGraphFactory& factory, const QStringList& files, int count) {
    if (files.isEmpty()) return 2;
    auto graph = std::dynamic_pointer_cast<gst::GstGraph>(factory.CreateFilgraphManager());
    int asked = 0;
    int switches = 0;
    long afterTen = 0;
    bool endedEarly = false;
    graph->FollowWith([&](const QString&) { return files[++asked % files.size()]; },
                      [&](const QString&, bool) {
                          if (++switches == 10) afterTen = ResidentKilobytes();
                          if (switches >= count) QCoreApplication::quit();
                      });
    graph->NotifyCompletion([&](long) {
        endedEarly = true;
        QCoreApplication::quit();
    });
    graph->BeginRender(files.front(), [&] { graph->Run(); });
    QApplication::exec();
    const long atEnd = ResidentKilobytes();
    std::printf(
        "joins: %d questions, %d switches%s; VmRSS after 10 %ld kB, after %d %ld kB, "
        "growth %ld kB\n",
        asked, switches, endedEarly ? " (ended early)" : "", afterTen, switches, atEnd,
        atEnd - afterTen);
    return endedEarly ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr,
                     "usage: engine_driver open-run FILE COUNT | play FILE SECONDS | "
                     "churn COUNT FILE...\n");
        return 2;
    }
    GstGraphOptions options;
    options.audioSink = qEnvironmentVariable("ZEL_BENCH_AUDIO_SINK");
    // ZEL_BENCH_PICTURE=painted or overlay chooses the picture path (default: automatic).
    const QString picture = qEnvironmentVariable("ZEL_BENCH_PICTURE");
    if (picture == QLatin1String("painted")) options.picture = GstGraphOptions::Picture::Painted;
    if (picture == QLatin1String("overlay")) options.picture = GstGraphOptions::Picture::Overlay;
    auto factory = CreateGstGraphFactory(options);
    try {
        if (args[1] == "open-run") return OpenRun(*factory, args[2], args[3].toInt());
        if (args[1] == "play") return Play(*factory, args[2], args[3].toInt());
        if (args[1] == "churn") return Churn(*factory, args.mid(3), args[2].toInt());
        if (args[1] == "joins") return Joins(*factory, args.mid(3), args[2].toInt());
        if (args[1] == "first-frame") return FirstFrame(*factory, args[2], args[3].toInt());
        if (args[1] == "track-change")
            return TrackChange(*factory, args[2], args[3].toInt(),
                               args.size() > 4 && args[4] == QLatin1String("waited"));
    } catch (const zel::PlatformError& error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
        return 1;
    }
    return 2;
}
