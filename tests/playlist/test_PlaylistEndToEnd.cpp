// The real player under a private X server, started with a playlist on its
// command line as a file manager starts it: a native .zel and an M3U written by
// another player. The playlist window shows the list, the first entry plays
// (counted at shut-down) and the playlist is remembered for the next start.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <ostream>

#include <sys/stat.h>

#include "mpris/PrivateBus.h"
#include "shell/PanelMedia.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace zel {
namespace {

class PlaylistEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("config/Zel_MediaPlayer");
        QDir(root.path()).mkpath("run");
        QDir(root.path()).mkpath("music/sub");
        QFile::setPermissions(root.filePath("run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\n");
        settings.close();
        // Long enough that the first entry is still playing when the player is
        // closed, however slowly it starts (a sanitizer build is several times
        // slower): the statistics then count exactly one play.
        const QString tone = root.filePath("tone.wav");
        ASSERT_TRUE(test::WriteToneWav(tone, {{440, 3000}}));
        for (const char* name :
             {"music/b tone.wav", "music/a;tone \xC3\xA9.wav", "music/sub/c.wav"})
            ASSERT_TRUE(QFile::copy(tone, root.filePath(QString::fromUtf8(name))));
        StartDisplay();
    }

    void TearDown() override {
        if (player.state() != QProcess::NotRunning) {
            player.kill();
            player.waitForFinished(5000);
        }
        zel::test::StopXvfb(xserver);
    }

    void StartDisplay() {
        display = zel::test::StartXvfb(xserver);
        if (display.isEmpty()) GTEST_SKIP() << "Xvfb cannot start here";
        if (bus.Address().isEmpty()) GTEST_SKIP() << "dbus-daemon cannot start here";
        busConnection = bus.Connect(QStringLiteral("playlist-end-to-end"));
    }

    QString SettingsFile() const {
        return root.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf");
    }
    QString Stored(const QString& key) const {
        return QSettings(SettingsFile(), QSettings::IniFormat).value(key).toString();
    }

    void StartPlayer(const QString& argument) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", root.filePath("run"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
        player.setProcessEnvironment(env);
        player.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player.start(ZEL_PLAYER_EXE, {argument});
        ASSERT_TRUE(player.waitForStarted(10000));
    }

    // The names of the windows on the display.
    QString WindowNames() {
        QProcess xwininfo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        xwininfo.setProcessEnvironment(env);
        xwininfo.start("xwininfo", {"-root", "-tree"});
        xwininfo.waitForFinished(10000);
        return QString::fromUtf8(xwininfo.readAllStandardOutput());
    }

    // What the player's remote control says of the playback ("Playing",
    // "Paused", "Stopped"); empty while it does not answer.
    QString PlaybackStatus() {
        QDBusMessage get = QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.zel_player",
                                                          "/org/mpris/MediaPlayer2",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("PlaybackStatus");
        const QDBusMessage reply = busConnection.call(get, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    }

    // How many windows have the program's title: the panel, and a box above it.
    int WindowsTitledAsTheProgram() { return int(WindowNames().count("\"Zel_Player\"")); }

    // The playlist window shows "PlayList - N files in list".
    bool PlaylistWindowShows(int count) {
        const QRegularExpression caption(
            QString("\"PlayList - %1 file(s|\\(s\\)) in list\"").arg(count));
        return test::WaitFor([&] { return caption.match(WindowNames()).hasMatch(); }, 30000);
    }

    void ClosePlayer() {
        player.terminate();
        ASSERT_TRUE(player.waitForFinished(20000));
        EXPECT_EQ(player.exitCode(), 0);
    }

    void CheckStartedWith(const QString& playlist, int entries) {
        StartPlayer(playlist);
        EXPECT_TRUE(PlaylistWindowShows(entries))
            << WindowNames().toStdString() << "X server "
            << (xserver.state() == QProcess::Running ? "running" : "ended") << ": "
            << xserver.readAllStandardError().toStdString();
        // The first entry is counted as it starts, and the tone lasts long
        // enough that no second one starts before the close.
        EXPECT_TRUE(test::WaitFor([&] { return PlaybackStatus() == "Playing"; }, 30000))
            << "the first entry does not play";
        ClosePlayer();
        EXPECT_EQ(Stored("Settings/LastPlaylistLoaded"), playlist);
        EXPECT_EQ(Stored("Statistics/AudioPlayed"), "1");
    }

    QTemporaryDir root;
    test::PrivateBus bus;  // the session bus the player's remote control answers on
    QDBusConnection busConnection{QString()};
    QProcess xserver;
    QProcess player;
    QString display;
};

TEST_F(PlaylistEndToEnd, StartsWithANativePlaylist) {
    const QString music = root.filePath("music/");
    QFile zel(root.filePath("list.zel"));
    ASSERT_TRUE(zel.open(QIODevice::WriteOnly));
    zel.write(("b tone.wav;" + music + "\r\na;tone \xC3\xA9.wav;" + music + "\r\nc.wav;" + music +
               "sub/\r\n")
                  .toUtf8());
    zel.close();
    CheckStartedWith(zel.fileName(), 3);
}

TEST_F(PlaylistEndToEnd, StartsWithAnM3uFromAnotherPlayer) {
    QFile m3u(root.filePath("mix.m3u"));
    ASSERT_TRUE(m3u.open(QIODevice::WriteOnly));
    m3u.write(
        "#EXTM3U\n#EXTINF:3,Tone B\nmusic/b tone.wav\n#EXTINF:-1,Radio\nhttp://radio.example/live\n"
        "file://" +
        QUrl::toPercentEncoding(root.filePath("music/sub/c.wav"), "/") + "\n");
    m3u.close();
    CheckStartedWith(m3u.fileName(), 3);  // the two files and the stream
}

TEST_F(PlaylistEndToEnd, StartsWithPlsAndXspfPlaylists) {
    QFile pls(root.filePath("mix.pls"));
    ASSERT_TRUE(pls.open(QIODevice::WriteOnly));
    pls.write(
        "[playlist]\nFile2=music/sub/c.wav\nFile1=music/b tone.wav\n"
        "File3=http://radio.example/live\nVersion=2\n");
    pls.close();
    CheckStartedWith(pls.fileName(), 2);

    QFile xspf(root.filePath("mix.xspf"));
    ASSERT_TRUE(xspf.open(QIODevice::WriteOnly));
    xspf.write(
        "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
        "<trackList><track><location>music/b%20tone.wav</location></track><track>"
        "<location>file://" +
        QUrl::toPercentEncoding(root.filePath("music/sub/c.wav"), "/") +
        "</location></track></trackList></playlist>");
    xspf.close();
    // The next start counts its own play.
    QSettings(SettingsFile(), QSettings::IniFormat).setValue("Statistics/AudioPlayed", "0");
    CheckStartedWith(xspf.fileName(), 2);
}

// Playlists that cannot start: the first entry a pipe (opening it would wait
// for a writer for good) or every entry missing (each failure while the box
// of the first waits). The window comes up, and one SIGTERM ends the player
// whatever boxes it shows.
struct UnplayableList {
    const char* name;
    std::function<QByteArray(const QString& music)> lines;
};

void PrintTo(const UnplayableList& list, std::ostream* out) {
    *out << list.name;
}

class PlaylistThatCannotStart : public PlaylistEndToEnd,
                                public ::testing::WithParamInterface<UnplayableList> {};

TEST_P(PlaylistThatCannotStart, ShowsTheWindowAndEndsOnOneSignal) {
    const QString music = root.filePath("music/");
    ASSERT_EQ(::mkfifo(QFile::encodeName(music + "pipe.wav").constData(), 0600), 0);
    QFile zel(root.filePath("list.zel"));
    ASSERT_TRUE(zel.open(QIODevice::WriteOnly));
    zel.write(GetParam().lines(music));
    zel.close();
    StartPlayer(zel.fileName());
    EXPECT_TRUE(PlaylistWindowShows(3)) << WindowNames().toStdString();
    EXPECT_TRUE(test::WaitFor([&] { return WindowsTitledAsTheProgram() >= 2; }, 30000))
        << "no box for the failed start: " << WindowNames().toStdString();
    ClosePlayer();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PlaylistThatCannotStart,
    ::testing::Values(UnplayableList{"FirstEntryAPipe",
                                     [](const QString& music) {
                                         return ("pipe.wav;" + music + "\r\nb tone.wav;" + music +
                                                 "\r\nc.wav;" + music + "sub/\r\n")
                                             .toUtf8();
                                     }},
                      UnplayableList{"EveryEntryMissing",
                                     [](const QString& music) {
                                         return ("gone1.wav;" + music + "\r\ngone2.wav;" + music +
                                                 "\r\ngone3.wav;" + music + "\r\n")
                                             .toUtf8();
                                     }}),
    [](const ::testing::TestParamInfo<UnplayableList>& list) {
        return std::string(list.param.name);
    });

}  // namespace
}  // namespace zel
