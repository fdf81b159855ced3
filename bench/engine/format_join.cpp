// The longest quiet stretch of a gapless join between two files of a tone,
// heard through the desktop's sound server (run it with a PulseAudio null
// sink, see format-join.sh): the graph plays FIRST and joins SECOND, the null
// sink's monitor is recorded with parec (48 kHz stereo), and the longest run
// of samples below 1 % of full scale between the first and the last sound is
// printed in milliseconds.
//
//   format_join FIRST SECOND
#include <gst/gst.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstGraphFactory.h"

using namespace zel::media;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: format_join FIRST SECOND\n");
        return 2;
    }
    QByteArray recorded;
    QProcess recorder;
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput,
                     [&] { recorded += recorder.readAllStandardOutput(); });
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                    QStringLiteral("--channels=2"), QStringLiteral("--raw")});
    recorder.waitForStarted();
    auto factory = CreateGstGraphFactory();
    auto graph = std::dynamic_pointer_cast<gst::GstGraph>(factory->CreateFilgraphManager());
    const QString second = QString::fromLocal8Bit(argv[2]);
    bool asked = false;
    graph->FollowWith(
        [&](const QString&) {
            if (asked) return QString();
            asked = true;
            return second;
        },
        [](const QString&, bool) {});
    graph->RenderFile(QString::fromLocal8Bit(argv[1]));
    graph->Run();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (graph->WaitForCompletion(0) != 0) QTimer::singleShot(500, [&] { app.quit(); });
    });
    poll.start(50);
    QTimer::singleShot(20000, [&] { app.quit(); });
    app.exec();
    recorder.kill();
    recorder.waitForFinished();
    std::vector<qint16> pcm(std::size_t(recorded.size() / 2));
    std::memcpy(pcm.data(), recorded.constData(), pcm.size() * 2);
    const int quiet = 328;
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < pcm.size(); ++i)
        if (std::abs(int(pcm[i])) >= quiet) {
            if (!first) first = i;
            last = i;
        }
    std::size_t longest = 0, run = 0;
    for (std::size_t frame = first / 2; frame <= last / 2; ++frame) {
        const bool silent = std::abs(int(pcm[frame * 2])) < quiet &&
                            std::abs(int(pcm[frame * 2 + 1])) < quiet;
        run = silent ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    std::printf("joined %s: sound %.2f s, longest quiet stretch %.1f ms\n", asked ? "yes" : "no",
                double(last - first) / 2 / 48000, double(longest) / 48.0);
    return 0;
}
