// Time from the Space key on the player's panel to the PlaybackStatus change
// on the session bus, on the real player under Xvfb, its sound going to a
// PulseAudio null sink.
// The key is pressed by one xdotool that reads its commands from a pipe, so
// no tool start is timed: the time counts from handing it "key space" and
// includes its press and release (xdotool waits 12 ms between them), so it
// is an upper bound.
//
//   space_to_bus PLAYER ROUNDS    (run by space_to_bus.sh)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Prepares a temporary home with settings, a generated tone and its own sound server, starts the
// player there and waits until its status reads Playing. Then it sends Space presses in turn for
// pause and resume and collects the delay of each. The D-Bus slot leaves the newest status and its
// time in the watch object, and main compares both with the state it expects. Slot and main share
// one thread, so a signal is only seen while main processes events.
class StatusWatch : public QObject {
    Q_OBJECT
  public:
    QString last;
    // Milliseconds on the shared clock; main sets it back to -1 before each key, so an older
    // change cannot pass for the answer.
    qint64 at = -1;
    // Owned by main, and must be set and started before the slot can run, which uses it unchecked.
    QElapsedTimer* clock = nullptr;

  public Q_SLOTS:
    void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface != QLatin1String("org.mpris.MediaPlayer2.Player")) return;
        const auto status = changed.find(QStringLiteral("PlaybackStatus"));
        // Changes of other properties leave both fields alone, so they cannot end a round.
        if (status == changed.end()) return;
        last = status->toString();
        at = clock->elapsed();
    }
};

// Waits while still delivering D-Bus signals and pipe traffic, which a plain sleep would leave
// queued.
void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Blocks for up to 10 s without running the event loop. A tool that fails to start yields an empty
// string, which the window search takes as "not there yet".
QString Run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// Takes the figures by value because it sorts them. With an even count the median is the upper of
// the two middle values: 10, 12, 15, 40 gives 15.
void Report(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%s: no measurement\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s: median %.1f ms, worst %.1f ms, best %.1f ms (%zu rounds)\n", what,
                ms[ms.size() / 2], ms.back(), ms.front(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: space_to_bus PLAYER ROUNDS\n");
        return 2;
    }
    const QString player = QString::fromLocal8Bit(argv[1]);
    // atoi gives 0 for text that is no number, so such an argument means one round.
    const int rounds = std::max(1, atoi(argv[2]));

    QTemporaryDir home;
    QDir(home.path()).mkpath("config/Zel_MediaPlayer");
    QDir(home.path()).mkpath("run");
    // A runtime directory is expected to be open to its owner only.
    QFile::setPermissions(home.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(home.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[Settings]\n1stRun=No\nVolume=100\n");
    settings.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));

    const QString media = home.filePath("tone.mp3");
    QProcess encode;
    // 6000 buffers of 441 samples at 44100 Hz make 60 seconds of sound.
    encode.start("gst-launch-1.0",
                 QProcess::splitCommand("-q audiotestsrc num-buffers=6000 samplesperbuffer=441 "
                                        "! audio/x-raw,rate=44100,channels=2 ! audioconvert ! "
                                        "lamemp3enc ! filesink location=" +
                                        media));
    encode.waitForFinished(120000);

    QProcess pulse;
    pulse.setProcessEnvironment(env);
    // With --daemonize the started process exits once the server runs, hence the wait for its end.
    // The player finds the server through the same XDG_RUNTIME_DIR.
    pulse.start("pulseaudio", {"--daemonize=yes", "--exit-idle-time=-1", "-n",
                               "--load=module-null-sink sink_name=nullsink",
                               "--load=module-native-protocol-unix"});
    pulse.waitForFinished(15000);

    QElapsedTimer clock;
    clock.start();
    StatusWatch watch;
    watch.clock = &clock;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The empty service name accepts the signal from any sender. Connecting before the player
    // starts means no early change is missed.
    bus.connect(QString(), "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties",
                "PropertiesChanged", &watch, SLOT(Changed(QString, QVariantMap, QStringList)));

    QProcess zel;
    zel.setProcessEnvironment(env);
    zel.start(player, {media});
    QString window;
    for (int i = 0; i < 200 && window.isEmpty(); ++i) {
        Pump(100);
        window = Run("xdotool", {"search", "--onlyvisible", "--name", "^Zel_Player$"})
                     .section(u'\n', 0, 0);
    }
    // A file that already plays when the player takes its bus name is never
    // announced as a change: ask.
    const QDBusMessage get = QDBusMessage::createMethodCall(
        "org.mpris.MediaPlayer2.zel_player", "/org/mpris/MediaPlayer2",
        "org.freedesktop.DBus.Properties", "Get")
        << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("PlaybackStatus");
    // Sets only the status, not the time. An error reply holds no variant and reads as empty text,
    // so the loop asks again.
    for (int i = 0; i < 100 && watch.last != QLatin1String("Playing"); ++i) {
        const QDBusMessage answer = bus.call(get, QDBus::Block, 1000);
        if (!answer.arguments().isEmpty())
            watch.last = answer.arguments().front().value<QDBusVariant>().variant().toString();
        Pump(100);
    }
    if (window.isEmpty() || watch.last != QLatin1String("Playing")) {
        std::fprintf(stderr, "the player did not start playing\n");
        zel.kill();
        return 1;
    }
    // The key command names no window and goes to whichever has the focus, so the focus must have
    // arrived first.
    Run("xdotool", {"windowfocus", "--sync", window});
    QProcess keys;
    keys.start("xdotool", {"-"});
    keys.waitForStarted(5000);
    Pump(1000);

    std::vector<double> pauses;
    std::vector<double> resumes;
    // Two presses make one round: even numbers pause, odd ones resume.
    for (int round = 0; round < rounds * 2; ++round) {
        const QString expected = round % 2 == 0 ? "Paused" : "Playing";
        watch.at = -1;
        const qint64 start = clock.elapsed();
        // This only queues the line; the event loop below sends it down the pipe.
        keys.write("key space\n");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 3000 && !(watch.last == expected && watch.at >= start))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // A press not answered within 3 s is left out of the figures. A start at 5000 and a change
        // at 5042 record 42 ms.
        if (watch.last == expected && watch.at >= start)
            (round % 2 == 0 ? pauses : resumes).push_back(double(watch.at - start));
        Pump(300);
    }
    Report("Space to PlaybackStatus Paused", pauses);
    Report("Space to PlaybackStatus Playing", resumes);
    keys.closeWriteChannel();
    keys.waitForFinished(5000);
    zel.terminate();
    zel.waitForFinished(15000);
    // The daemon is no child of this process, so it is ended through its runtime directory, which
    // must still exist here.
    QProcess::execute("env", {"XDG_RUNTIME_DIR=" + home.filePath("run"), "pulseaudio", "--kill"});
    return 0;
}

#include "space_to_bus.moc"
