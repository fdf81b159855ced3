// Resume playback on startup as a user meets it: the real player under an X
// server of its own, a private session bus and a PulseAudio null sink, driven
// with playerctl and closed with SIGTERM. It comes back at the file, position
// and state it was closed at; a file that is gone gives way to the next
// entry, a kept position past the end starts the file from 0. CTest starts
// this binary inside dbus-run-session and xvfb-run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "engine/gst/NullSink.h"
#include "shell/PanelMedia.h"
#include "support/Waiting.h"

namespace zel {
namespace {

class ResumeOnTheDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "run under dbus-run-session";
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(sink.Start()) << "no PulseAudio daemon";
        for (const char* folder : {"config/Zel_MediaPlayer", "run", "data", "cache"})
            QDir(root.path()).mkpath(QLatin1String(folder));
        QFile::setPermissions(root.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(root.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\nResumePlayback=True\n");
        settings.close();
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_DATA_HOME", root.filePath("data"));
        environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", root.filePath("run"));
        environment.insert("PULSE_SERVER", QString::fromUtf8(sink.Address()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // A minute each: nothing ends by itself while the test waits.
        a = root.filePath("a.wav");
        b = root.filePath("b.wav");
        ASSERT_TRUE(test::WriteToneWav(a, {{440, 6000}}));
        ASSERT_TRUE(QFile::copy(a, b));
    }
    void TearDown() override {
        if (player.state() != QProcess::NotRunning) {
            player.kill();
            player.waitForFinished(5000);
        }
    }

    void Start(const QStringList& arguments) {
        player.setProcessEnvironment(environment);
        player.setWorkingDirectory(root.path());
        player.setProcessChannelMode(QProcess::ForwardedChannels);
        player.start(ZEL_PLAYER_EXE, arguments);
        ASSERT_TRUE(player.waitForStarted(10000));
    }
    void Terminate() {
        player.terminate();
        ASSERT_TRUE(player.waitForFinished(20000));
        EXPECT_EQ(player.exitCode(), 0);
    }

    QString Playerctl(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start("playerctl", QStringList{"-p", "zel_player"} + arguments);
        tool.waitForFinished(10000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    QString CurrentFile() { return QUrl(Playerctl({"metadata", "xesam:url"})).toLocalFile(); }
    double Position() { return Playerctl({"position"}).toDouble(); }
    // `path` is current in `status`, at a position from `from` to `to`.
    bool Stands(const QString& path, const char* status, double from, double to) {
        return test::WaitFor(
            [&] {
                if (CurrentFile() != path || Playerctl({"status"}) != QLatin1String(status))
                    return false;
                const double at = Position();
                return at >= from && at <= to;
            },
            20000);
    }
    std::string Shown() {
        return (CurrentFile() + " " + Playerctl({"status"}) + " " + Playerctl({"position"}))
            .toStdString();
    }
    // The list a, b with a playing at `seconds`.
    void PlayAAt(double seconds) {
        Start({a, b});
        ASSERT_TRUE(Stands(a, "Playing", 0, 60)) << Shown();
        Playerctl({"position", QString::number(seconds)});
        ASSERT_TRUE(Stands(a, "Playing", seconds - 1, seconds + 5)) << Shown();
    }
    void KeepResumeFile(const QByteArray& bytes) {
        QFile file(root.filePath("data/zel_player/resume"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    test::NullSink sink;
    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess player;
    QString a, b;
};

TEST_F(ResumeOnTheDesktop, StartsAgainWhereItWasClosedPausedOrPlaying) {
    PlayAAt(42);
    Playerctl({"pause"});
    ASSERT_TRUE(Stands(a, "Paused", 41, 47)) << Shown();
    const double pausedAt = Position();
    Terminate();

    Start({});
    EXPECT_TRUE(Stands(a, "Paused", pausedAt - 1, pausedAt + 1)) << Shown();
    Playerctl({"play"});
    ASSERT_TRUE(Stands(a, "Playing", pausedAt - 1, 60)) << Shown();
    const double playingAt = Position();
    Terminate();

    Start({});
    EXPECT_TRUE(Stands(a, "Playing", playingAt - 1, playingAt + 5)) << Shown();
    Terminate();
}

TEST_F(ResumeOnTheDesktop, AFileThatIsGoneGivesWayToTheNextEntry) {
    PlayAAt(42);
    Terminate();
    ASSERT_TRUE(QFile::remove(a));
    Start({});
    EXPECT_TRUE(Stands(b, "Playing", 0, 10)) << Shown();
    Terminate();
}

TEST_F(ResumeOnTheDesktop, APositionPastTheEndStartsTheFileFromZero) {
    PlayAAt(42);
    Terminate();
    KeepResumeFile("ZelResume 1\nlast\tplaying\t500\t" + QFile::encodeName(a) + "\n");
    Start({});
    EXPECT_TRUE(Stands(a, "Playing", 0, 10)) << Shown();
    Terminate();
}

}  // namespace
}  // namespace zel
