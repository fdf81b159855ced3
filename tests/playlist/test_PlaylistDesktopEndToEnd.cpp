// The playlist as a new user meets it: the real player under an X server of
// its own, on a private session bus, driven with playerctl. A music folder of
// three albums whose tracks are named alike plays album by album, an M3U's
// hand-made order is kept, and a list closed with SIGTERM comes back at the
// next start with its current entry. CTest starts this binary inside
// dbus-run-session and xvfb-run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "shell/PanelMedia.h"
#include "support/Waiting.h"

namespace zel {
namespace {

class PlaylistOnTheDesktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "run under dbus-run-session";
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
        ASSERT_TRUE(root.isValid());
        for (const char* folder : {"config/Zel_MediaPlayer", "run", "data", "cache"})
            QDir(root.path()).mkpath(QLatin1String(folder));
        QFile::setPermissions(root.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(root.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\n");
        settings.close();
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        environment.insert("XDG_DATA_HOME", root.filePath("data"));
        environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", root.filePath("run"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // Thirty seconds each: nothing ends by itself while the test walks.
        tone = root.filePath("tone.wav");
        ASSERT_TRUE(test::WriteToneWav(tone, {{440, 3000}}));
    }
    void TearDown() override {
        if (player.state() != QProcess::NotRunning) {
            player.kill();
            player.waitForFinished(5000);
        }
    }

    QString Track(const QString& relative) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QFile::copy(tone, path)) << path.toStdString();
        return path;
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
    // The file the remote control says plays (or is current).
    QString PlayingFile() { return QUrl(Playerctl({"metadata", "xesam:url"})).toLocalFile(); }
    bool Plays(const QString& path) {
        return test::WaitFor(
            [&] { return PlayingFile() == path && Playerctl({"status"}) == "Playing"; }, 20000);
    }
    // Next, then the file that plays after it.
    bool NextPlays(const QString& path) {
        Playerctl({"next"});
        return Plays(path);
    }

    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess player;
    QString tone;
};

TEST_F(PlaylistOnTheDesktop, AMusicFolderPlaysAlbumByAlbumInTrackOrder) {
    QStringList order;
    for (const char* album : {"Album A", "Album B", "Album C"}) {
        for (const char* track : {"1 - Opening.wav", "2 - Middle.wav", "10 - Ending.wav"})
            order << Track(QStringLiteral("Library/%1/%2").arg(album, track));
    }
    Start({QStringLiteral("Library/")});
    ASSERT_TRUE(Plays(order.front())) << PlayingFile().toStdString();
    for (qsizetype i = 1; i < 5; ++i)
        EXPECT_TRUE(NextPlays(order[i])) << i << ": " << PlayingFile().toStdString();
    Terminate();
}

TEST_F(PlaylistOnTheDesktop, AnM3uPlaysInItsOwnOrder) {
    const QStringList order = {Track("m/C/02 - x.wav"), Track("m/A/01 - x.wav"),
                               Track("m/B/03 - x.wav"), Track("m/A/00 - x.wav")};
    QFile m3u(root.filePath("mine.m3u"));
    ASSERT_TRUE(m3u.open(QIODevice::WriteOnly));
    m3u.write("#EXTM3U\n");
    for (const QString& path : order) m3u.write("#EXTINF:30,x\n" + path.toUtf8() + "\n");
    m3u.close();
    Start({m3u.fileName()});
    ASSERT_TRUE(Plays(order.front())) << PlayingFile().toStdString();
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_TRUE(NextPlays(order[i])) << i << ": " << PlayingFile().toStdString();
    Terminate();
}

TEST_F(PlaylistOnTheDesktop, TheListClosedWithSigtermComesBackAtTheNextStart) {
    const QString a = Track("a.wav");
    const QString b = Track("b.wav");
    Start({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    ASSERT_TRUE(Plays(a)) << PlayingFile().toStdString();
    Terminate();

    Start({});
    ASSERT_TRUE(test::WaitFor([&] { return Playerctl({"status"}) == "Stopped"; }, 20000));
    Playerctl({"play"});
    EXPECT_TRUE(Plays(a)) << PlayingFile().toStdString();
    EXPECT_TRUE(NextPlays(b)) << PlayingFile().toStdString();
    Terminate();
}

}  // namespace
}  // namespace zel
