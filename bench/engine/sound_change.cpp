// How soon a change of the sound is heard: the graph plays FILE through the
// desktop's sound server (run it with a PulseAudio null sink, see
// sound-change.sh), the null sink's monitor is recorded with parec, and a
// change is made every half second. The time from the change to the first
// 2 ms of the recording that shows it, as the recording arrives, is the delay
// (an upper bound: parec's own delay is in it).
//
//   sound_change KIND FILE [COUNT]
//
// KIND: balance (fully left and back: the right channel falls silent),
// volume (silence and back), eq (the 1 kHz band at -12 dB and back; FILE a
// 1 kHz tone) or replaygain (a -15 dB gain for the untagged FILE and back). Prints every delay and
// the median and largest, in milliseconds.
#include <gst/gst.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstGraphFactory.h"

using namespace zel::media;

namespace {

constexpr int kRate = 48000;
constexpr int kWindow = kRate / 500;  // 2 ms

struct Arrival {
    qint64 frames;  // frames recorded once this chunk arrived
    qint64 atNs;
};

struct Change {
    qint64 atNs;
    bool on;  // the changed sound (quiet side) rather than the plain one
};

double Rms(const std::vector<qint16>& pcm, qint64 frame, int channel) {
    double sum = 0;
    for (int i = 0; i < kWindow; ++i) {
        const double v = pcm[std::size_t((frame + i) * 2 + channel)];
        sum += v * v;
    }
    return std::sqrt(sum / kWindow);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: sound_change balance|volume|eq|replaygain FILE [COUNT]\n");
        return 2;
    }
    const QString kind = QString::fromLatin1(argv[1]);
    const int count = argc > 3 ? std::atoi(argv[3]) : 10;
    auto factory = CreateGstGraphFactory();
    auto graph = std::dynamic_pointer_cast<gst::GstGraph>(factory->CreateFilgraphManager());
    graph->RenderFile(QString::fromLocal8Bit(argv[2]));
    graph->Run();

    QElapsedTimer clock;
    clock.start();
    std::vector<qint16> pcm;
    std::vector<Arrival> arrivals;
    QProcess recorder;
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput, [&] {
        const QByteArray bytes = recorder.readAllStandardOutput();
        const std::size_t old = pcm.size();
        pcm.resize(old + std::size_t(bytes.size() / 2));
        std::memcpy(pcm.data() + old, bytes.constData(), std::size_t(bytes.size() / 2) * 2);
        arrivals.push_back({qint64(pcm.size() / 2), clock.nsecsElapsed()});
    });
    recorder.start(
        QStringLiteral("parec"),
        {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"), QStringLiteral("--format=s16le"),
         QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"), QStringLiteral("--raw"),
         QStringLiteral("--latency-msec=2")});
    std::vector<Change> changes;
    int made = 0;
    auto apply = [&](bool on) {
        if (kind == QLatin1String("balance")) graph->SetBalance(on ? -10000 : 0);
        if (kind == QLatin1String("volume")) graph->SetVolume(on ? -10000 : 0);
        if (kind == QLatin1String("eq")) {
            zel::EqualizerSettings settings;
            settings.enabled = on;
            settings.bandsDb[5] = -12;
            graph->SetEqualizer(settings);
        }
        if (kind == QLatin1String("replaygain")) {
            zel::ReplayGainSettings settings;
            settings.fallbackDb = on ? -15 : 0;
            graph->SetReplayGain(settings);
        }
        changes.push_back({clock.nsecsElapsed(), on});
    };
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (made == 2 * count) {
            app.quit();
            return;
        }
        apply(made % 2 == 0);
        ++made;
    });
    QTimer::singleShot(1500, [&] { ticker.start(500); });
    app.exec();
    recorder.kill();
    recorder.waitForFinished();

    // The frame the change shows from, and when that frame had arrived.
    std::vector<double> delays;
    const int channel = kind == QLatin1String("balance") ? 1 : 0;
    // The plain sound's level, before the first change.
    double plain = 0;
    if (!changes.empty() && !arrivals.empty()) {
        auto first = std::lower_bound(arrivals.begin(), arrivals.end(), changes.front().atNs,
                                      [](const Arrival& a, qint64 ns) { return a.atNs < ns; });
        if (first != arrivals.begin())
            plain = Rms(pcm, std::prev(first)->frames - 8 * kWindow, channel);
    }
    for (const Change& change : changes) {
        auto after = std::lower_bound(arrivals.begin(), arrivals.end(), change.atNs,
                                      [](const Arrival& a, qint64 ns) { return a.atNs < ns; });
        if (after == arrivals.begin() || after == arrivals.end()) continue;
        const qint64 from = std::prev(after)->frames;
        // Silenced (balance, volume) or taken down by 12 dB or more (eq, replaygain).
        const bool silences = kind == QLatin1String("balance") || kind == QLatin1String("volume");
        const double quiet = silences ? plain * 0.1 + 10 : plain * 0.35;
        const double loud = plain * 0.7;
        qint64 shown = -1;
        for (qint64 f = from; f + kWindow < qint64(pcm.size() / 2); f += kWindow / 2) {
            const double level = Rms(pcm, f, channel);
            if (change.on ? level < quiet : level > loud) {
                shown = f + kWindow;
                break;
            }
        }
        if (shown < 0) continue;
        auto arrived = std::lower_bound(arrivals.begin(), arrivals.end(), shown,
                                        [](const Arrival& a, qint64 f) { return a.frames < f; });
        if (arrived == arrivals.end()) continue;
        delays.push_back(double(arrived->atNs - change.atNs) / 1e6);
        std::printf("%s: %.1f ms\n", change.on ? "changed" : "back", delays.back());
    }
    if (delays.empty()) {
        std::printf("no change heard\n");
        return 1;
    }
    std::sort(delays.begin(), delays.end());
    std::printf("%s: median %.1f ms, largest %.1f ms over %zu changes\n", argv[1],
                delays[delays.size() / 2], delays.back(), delays.size());
    return 0;
}
