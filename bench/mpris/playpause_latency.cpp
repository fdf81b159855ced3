// Time from a remote PlayPause call to the audible change, measured on the
// real player: sound goes to a PulseAudio null sink whose monitor is read in
// small pieces; the change is the first silent (or, on resume, loud) sample
// after the call, dated from the arrival of the piece that holds it. The
// capture latency of the monitor is included, so the figures are upper bounds.
//
//   playpause_latency PLAYER ROUNDS    (run by playpause_latency.sh)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;  // 16-bit stereo
constexpr int kLoud = 2000;
constexpr int kQuiet = 300;

QElapsedTimer gClock;

void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Reads the monitor and remembers, per piece, when it arrived.
struct Monitor {
    QProcess parec;
    QByteArray pending;
    // Finds the first frame after `since` (ms on gClock) whose level crosses
    // into `wantLoud`; returns its estimated time, or -1.
    double WaitForChange(double since, bool wantLoud, int msTimeout) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < msTimeout) {
            if (!parec.waitForReadyRead(50)) continue;
            const double arrival = double(gClock.nsecsElapsed()) / 1e6;
            const QByteArray piece = parec.readAll();
            if (arrival < since) continue;
            const qsizetype frames = piece.size() / kFrameBytes;
            for (qsizetype i = 0; i < frames; ++i) {
                qint16 left = 0;
                std::memcpy(&left, piece.constData() + i * kFrameBytes, 2);
                const int level = std::abs(int(left));
                // Silence must hold for 5 ms to count (a zero crossing is not silence).
                if (wantLoud ? level > kLoud : QuietFor(piece, i, kRate / 200)) {
                    return arrival - double(frames - i) * 1000.0 / kRate;
                }
            }
        }
        return -1;
    }
    static bool QuietFor(const QByteArray& piece, qsizetype from, qsizetype frames) {
        const qsizetype total = piece.size() / kFrameBytes;
        if (from + frames > total) return false;
        for (qsizetype i = from; i < from + frames; ++i) {
            qint16 left = 0;
            std::memcpy(&left, piece.constData() + i * kFrameBytes, 2);
            if (std::abs(int(left)) > kQuiet) return false;
        }
        return true;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: playpause_latency PLAYER ROUNDS\n");
        return 2;
    }
    const QString player = QString::fromLocal8Bit(argv[1]);
    const int rounds = std::max(1, atoi(argv[2]));
    gClock.start();

    QTemporaryDir home;
    QDir(home.path()).mkpath("config/Zel_MediaPlayer");
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(home.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(home.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Settings]\n1stRun=No\nVolume=100\n");
    settings.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));

    const QString media = home.filePath("tone.mp3");
    QProcess encode;
    encode.start("gst-launch-1.0",
                 QProcess::splitCommand("-q audiotestsrc num-buffers=6000 samplesperbuffer=441 "
                                        "volume=0.5 ! audio/x-raw,rate=44100,channels=2 ! "
                                        "audioconvert ! lamemp3enc ! filesink location=" +
                                        media));
    encode.waitForFinished(120000);

    QProcess pulse;
    pulse.setProcessEnvironment(env);
    pulse.start("pulseaudio", {"--daemonize=yes", "--exit-idle-time=-1", "-n",
                               "--load=module-null-sink sink_name=nullsink norewinds=1",
                               "--load=module-native-protocol-unix"});
    pulse.waitForFinished(15000);

    QProcess zel;
    zel.setProcessEnvironment(env);
    zel.start(player, {media});
    Monitor monitor;
    monitor.parec.setProcessEnvironment(env);
    monitor.parec.start("parec", {"-d", "nullsink.monitor", "--format=s16le", "--rate=44100",
                                  "--channels=2", "--raw", "--latency-msec=2"});
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusMessage playPause = QDBusMessage::createMethodCall(
        "org.mpris.MediaPlayer2.zel_player", "/org/mpris/MediaPlayer2",
        "org.mpris.MediaPlayer2.Player", "PlayPause");

    std::vector<double> pauses;
    std::vector<double> resumes;
    if (monitor.WaitForChange(0, true, 30000) < 0) {
        std::fprintf(stderr, "the player was never heard\n");
    } else {
        Pump(1000);
        for (int i = 0; i < rounds; ++i) {
            double sent = double(gClock.nsecsElapsed()) / 1e6;
            bus.asyncCall(playPause);
            double heard = monitor.WaitForChange(sent, false, 5000);
            if (heard >= 0) pauses.push_back(heard - sent);
            Pump(700);
            monitor.parec.readAll();
            sent = double(gClock.nsecsElapsed()) / 1e6;
            bus.asyncCall(playPause);
            heard = monitor.WaitForChange(sent, true, 5000);
            if (heard >= 0) resumes.push_back(heard - sent);
            Pump(700);
        }
    }
    auto report = [](const char* what, const std::vector<double>& v) {
        std::printf("%-7s rounds %zu  median %.1f ms  max %.1f ms\n", what, v.size(), Median(v),
                    v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
    };
    report("pause", pauses);
    report("resume", resumes);

    zel.terminate();
    zel.waitForFinished(15000);
    monitor.parec.kill();
    monitor.parec.waitForFinished(5000);
    QProcess kill;
    kill.setProcessEnvironment(env);
    kill.start("pulseaudio", {"--kill"});
    kill.waitForFinished(5000);
    return pauses.empty() || resumes.empty() ? 1 : 0;
}
