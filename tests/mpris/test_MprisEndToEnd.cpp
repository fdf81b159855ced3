// The real player under the desktop's remote control: a session bus of its
// own (dbus-run-session), an X server of its own (Xvfb on a display it picks
// itself), sound through a PulseAudio null sink whose monitor is recorded, and
// playerctl and gdbus as the desktop's tools. CTest starts this binary inside
// dbus-run-session (tests/mpris/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "Id3v1File.h"
#include "PrivateBus.h"
#include "shell/PanelMedia.h"
#include "support/IcyServer.h"
#include "support/NullSink.h"
#include "support/TestEnvironment.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

// Runs a tool to its end; its standard output, trimmed ("" when it failed).
QString RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment, int* exitCode = nullptr) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(20000)) {
        tool.kill();
        tool.waitForFinished(2000);
        return {};
    }
    if (exitCode) *exitCode = tool.exitCode();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The largest sample of 16-bit PCM.
int Peak(const QByteArray& pcm) {
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        qint16 sample = 0;
        std::memcpy(&sample, pcm.constData() + i, 2);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

class MprisEndToEnd : public ::testing::Test {
  protected:
    // A 20-second tone as MP3 with an ID3 version 1 tag, and a short second
    // file for the playlist, made once for the whole binary.
    static void SetUpTestSuite() {
        // Xvfb chooses a free display itself: xvfb-run -a looks for one before
        // starting the server, so two runs at once could take the same one.
        xserver_ = new QProcess;
        const QString display = StartXvfb(*xserver_);
        if (!display.isEmpty()) qputenv("DISPLAY", display.toUtf8());
        media_ = new QTemporaryDir;
        const QString raw = media_->filePath("raw.mp3");
        const QString pipeline = QStringLiteral(
            "audiotestsrc num-buffers=2000 samplesperbuffer=441 freq=440 volume=0.5 "
            "! audio/x-raw,rate=44100,channels=2 ! audioconvert "
            "! lamemp3enc target=bitrate bitrate=128 cbr=true ! xingmux ! filesink location=");
        for (const auto& [file, title] : {std::pair{"long tone.mp3", "Long Tone"},
                                          std::pair{"second tone.mp3", "Second Tone"}}) {
            QProcess encoder;
            encoder.start("gst-launch-1.0",
                          QStringList{"-q"} + QProcess::splitCommand(pipeline + raw));
            encoder.waitForFinished(120000);
            QFile body(raw);
            if (!body.open(QIODevice::ReadOnly)) continue;
            WriteWithId3v1(media_->filePath(file), body.readAll(), title, "Zel Tests", "Generated");
        }
        MakeVbrFile(media_->filePath("forty.mp3"));
    }
    // Forty seconds of VBR MP3 without a frame-count header and with only an
    // ID3 version 2 tag: loud noise first (many bits a frame), then a quiet
    // tone (few), so a length guessed from the first frames is far too short.
    static void MakeVbrFile(const QString& path) {
        const QString format = QStringLiteral("audio/x-raw,rate=44100,channels=2");
        const QStringList pipeline = {"-q",
                                      "concat",
                                      "name=c",
                                      "!",
                                      "audioconvert",
                                      "!",
                                      "lamemp3enc",
                                      "target=quality",
                                      "quality=2",
                                      "!",
                                      "taginject",
                                      "tags=title=FortySeconds,artist=ZelTests",
                                      "!",
                                      "id3v2mux",
                                      "!",
                                      "filesink",
                                      "location=" + path,
                                      "audiotestsrc",
                                      "wave=white-noise",
                                      "volume=0.8",
                                      "num-buffers=50",
                                      "samplesperbuffer=4410",
                                      "!",
                                      format,
                                      "!",
                                      "c.",
                                      "audiotestsrc",
                                      "freq=440",
                                      "volume=0.3",
                                      "num-buffers=350",
                                      "samplesperbuffer=4410",
                                      "!",
                                      format,
                                      "!",
                                      "c."};
        QProcess encoder;
        encoder.start("gst-launch-1.0", pipeline);
        encoder.waitForFinished(120000);
    }
    static void TearDownTestSuite() {
        delete media_;
        media_ = nullptr;
        StopXvfb(*xserver_);
        delete xserver_;
        xserver_ = nullptr;
    }
    static QString Media(const char* name) { return media_->filePath(QLatin1String(name)); }

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "run under dbus-run-session";
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "Xvfb did not start";
        ASSERT_TRUE(QFile::exists(Media("long tone.mp3"))) << "the test media were not made";
        ASSERT_TRUE(root_.isValid());
        environment_ = PlayerProcessFolders(root_.path());
        environment_.insert("XDG_CACHE_HOME", root_.filePath("cache"));
        environment_.insert("QT_QPA_PLATFORM", "xcb");
        environment_.remove("PULSE_SERVER");
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\nVolume=100\n");
        settings.close();
        StartSoundServer();
    }

    void TearDown() override {
        for (QProcess* process : {&recorder_, &player_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->kill();
            process->waitForFinished(5000);
        }
        sound_.reset();
    }

    // In the runtime folder the player is given, where it finds the server.
    void StartSoundServer() {
        sound_.emplace(environment_);
        ASSERT_TRUE(sound_->Start()) << "pulseaudio did not start";
        ASSERT_TRUE(sound_->Record(recorder_));
    }

    QString SettingsFile() const {
        return root_.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf");
    }
    QString Stored(const QString& key) const {
        return QSettings(SettingsFile(), QSettings::IniFormat).value(key).toString();
    }

    void StartPlayer(const QString& argument) { StartPlayerIn(root_.path(), {argument}); }
    void StartPlayerIn(const QString& folder, const QStringList& arguments) {
        player_.setProcessEnvironment(environment_);
        player_.setWorkingDirectory(folder);
        player_.setProcessChannelMode(QProcess::ForwardedChannels);
        player_.start(ZEL_PLAYER_EXECUTABLE, arguments);
        ASSERT_TRUE(player_.waitForStarted(10000));
    }

    QString XdoTool(const QStringList& arguments) {
        return RunTool("xdotool", arguments, environment_);
    }
    // The main window's X id, once it is shown.
    QString MainWindow() {
        QString id;
        WaitHandlingEvents(
            [&] {
                id = XdoTool({"search", "--onlyvisible", "--name", "^Zel_Player$"})
                         .section(u'\n', 0, 0);
                return !id.isEmpty();
            },
            20000);
        return id;
    }
    // Gives the window the keyboard and presses a key (xdotool's key names).
    void Press(const QString& window, const QString& key) {
        XdoTool({"windowfocus", "--sync", window});
        XdoTool({"key", "--delay", "50", key});
    }

    QString Playerctl(const QStringList& arguments) {
        return RunTool("playerctl", QStringList{"-p", "zel_player"} + arguments, environment_);
    }
    bool PlayerctlSays(const QStringList& arguments, const QString& expected,
                       int msTimeout = 20000) {
        return WaitHandlingEvents([&] { return Playerctl(arguments) == expected; }, msTimeout);
    }

    // Sound well above silence within the next seconds.
    bool HeardSound() {
        recorder_.readAllStandardOutput();
        return WaitHandlingEvents([&] { return Peak(recorder_.readAllStandardOutput()) > 2000; },
                                  10000);
    }
    // Two seconds of silence after a short settling time.
    bool HeardSilence() {
        WaitHandlingEvents([] { return false; }, 500);
        recorder_.readAllStandardOutput();
        QByteArray recorded;
        WaitHandlingEvents(
            [&] {
                recorded += recorder_.readAllStandardOutput();
                return false;
            },
            2000);
        return recorded.size() > 44100 && Peak(recorded) < 300;
    }

    // Calls a method of the player's remote control object with gdbus; its exit code.
    int Gdbus(const QString& method, const QStringList& arguments = {}) {
        int code = -1;
        RunTool("gdbus",
                QStringList{"call", "--session", "--dest", "org.mpris.MediaPlayer2.zel_player",
                            "--object-path", "/org/mpris/MediaPlayer2", "--method", method} +
                    arguments,
                environment_, &code);
        return code;
    }
    // A Player property as gdbus prints it ("true", "'Playing'", ...).
    QString Property(const QString& name) {
        const QString answer =
            RunTool("gdbus",
                    {"call", "--session", "--dest", "org.mpris.MediaPlayer2.zel_player",
                     "--object-path", "/org/mpris/MediaPlayer2", "--method",
                     "org.freedesktop.DBus.Properties.Get", "org.mpris.MediaPlayer2.Player", name},
                    environment_);
        // "(<true>,)" -> "true"
        return answer.mid(2, answer.size() - 5);
    }
    // Debian 12's playerctl (2.4) has no "quit" command: the call is made directly.
    void Quit() { EXPECT_EQ(Gdbus("org.mpris.MediaPlayer2.Quit"), 0); }

    bool PlayerEnds() {
        if (!player_.waitForFinished(20000)) return false;
        return player_.exitStatus() == QProcess::NormalExit && player_.exitCode() == 0;
    }

    static QTemporaryDir* media_;
    static QProcess* xserver_;
    QTemporaryDir root_;
    QProcessEnvironment environment_;
    std::optional<NullSink> sound_;
    QProcess recorder_;
    QProcess player_;
};

QTemporaryDir* MprisEndToEnd::media_ = nullptr;
QProcess* MprisEndToEnd::xserver_ = nullptr;

TEST_F(MprisEndToEnd, PlayerctlControlsAPlayingFile) {
    StartPlayer(Media("long tone.mp3"));
    ASSERT_TRUE(PlayerctlSays({"status"}, "Playing")) << Playerctl({"status"}).toStdString();
    EXPECT_TRUE(HeardSound());

    EXPECT_EQ(Playerctl({"metadata", "--format", "{{title}}|{{artist}}|{{album}}"}),
              "Long Tone|Zel Tests|Generated");
    const double length = Playerctl({"metadata", "mpris:length"}).toDouble() / 1e6;
    EXPECT_NEAR(length, 20.0, 0.5);

    Playerctl({"play-pause"});
    EXPECT_TRUE(PlayerctlSays({"status"}, "Paused"));
    EXPECT_TRUE(HeardSilence()) << "the sound went on after play-pause";
    Playerctl({"play-pause"});
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_TRUE(HeardSound()) << "the sound did not come back";

    Playerctl({"position", "10"});
    EXPECT_TRUE(WaitHandlingEvents(
        [&] {
            const double at = Playerctl({"position"}).toDouble();
            return at >= 9.9 && at < 12.5;
        },
        10000))
        << Playerctl({"position"}).toStdString();

    Playerctl({"volume", "0.5"});
    EXPECT_TRUE(WaitHandlingEvents([&] { return Playerctl({"volume"}).toDouble() == 0.5; }, 10000));

    const QString introspection =
        RunTool("gdbus",
                {"introspect", "--session", "--dest", "org.mpris.MediaPlayer2.zel_player",
                 "--object-path", "/org/mpris/MediaPlayer2"},
                environment_);
    for (const char* member :
         {"interface org.mpris.MediaPlayer2 {", "interface org.mpris.MediaPlayer2.Player {",
          "Raise();", "Quit();", "PlayPause();", "Seek(", "SetPosition(", "OpenUri(", "signal",
          "Seeked(", "readonly a{sv} Metadata", "readwrite d Volume", "readonly x Position",
          "readwrite s LoopStatus", "readwrite b Shuffle", "readwrite d Rate",
          "readonly s Identity = 'Zel_Player'"}) {
        EXPECT_TRUE(introspection.contains(QLatin1String(member))) << member;
    }

    // Quit is the normal shut-down: the settings are saved as on a close.
    Quit();
    EXPECT_TRUE(PlayerEnds());
    EXPECT_EQ(Stored("Settings/Volume"), "50");
    EXPECT_EQ(Stored("Statistics/AudioPlayed"), "1");
}

TEST_F(MprisEndToEnd, OpenUriPlaysALocalFileAndRefusesOtherSchemes) {
    StartPlayer(Media("long tone.mp3"));
    ASSERT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_NE(Gdbus("org.mpris.MediaPlayer2.Player.OpenUri", {"ftp://example.com/x.mp3"}), 0)
        << "an ftp address was accepted";
    Playerctl({"open", QUrl::fromLocalFile(Media("second tone.mp3")).toString()});
    EXPECT_TRUE(PlayerctlSays({"metadata", "title"}, "Second Tone"));
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

// A name whose bytes are no UTF-8 (copied from an old Latin-1 disk) plays from
// the command line, is told to the desktop with its own bytes, and plays again
// when the desktop opens that address.
TEST_F(MprisEndToEnd, ANameThatIsNoUtf8PlaysFromTheCommandLineAndTheDesktop) {
    QByteArray odd = QFile::encodeName(root_.path());
    odd.append("/caf\xE9 tone.mp3");
    std::filesystem::copy_file(Media("long tone.mp3").toStdString(), odd.toStdString());
    const QString url = QStringLiteral("file://") + QString::fromLatin1(odd.toPercentEncoding("/"));
    // A launcher passes the name's bytes as they are; the shell's printf makes them.
    player_.setProcessEnvironment(environment_);
    player_.setProcessChannelMode(QProcess::ForwardedChannels);
    player_.start("/bin/sh", {"-c", "exec \"$0\" \"$(printf %b \"$1\")\"", ZEL_PLAYER_EXECUTABLE,
                              root_.path() + "/caf\\0351 tone.mp3"});
    ASSERT_TRUE(player_.waitForStarted(10000));
    ASSERT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_EQ(Playerctl({"metadata", "xesam:url"}).toStdString(), url.toStdString());
    Playerctl({"stop"});
    ASSERT_TRUE(PlayerctlSays({"status"}, "Stopped"));
    Playerctl({"open", url});
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_EQ(Playerctl({"metadata", "xesam:url"}).toStdString(), url.toStdString());
    Quit();
    EXPECT_TRUE(PlayerEnds());
    std::filesystem::remove(odd.toStdString());  // the toolkit cannot remove what it cannot name
}

TEST_F(MprisEndToEnd, NextPlaysTheNextPlaylistEntry) {
    const QString list = root_.filePath("two.zel");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray folder = media_->path().toUtf8() + "/";
    file.write("long tone.mp3;" + folder + "\r\nsecond tone.mp3;" + folder + "\r\n");
    file.close();
    StartPlayer(list);
    ASSERT_TRUE(WaitHandlingEvents([&] { return !Playerctl({"status"}).isEmpty(); }, 30000))
        << "the player never answered";
    EXPECT_TRUE(WaitHandlingEvents([&] { return Property("CanGoNext") == "true"; }, 10000));
    ASSERT_TRUE(PlayerctlSays({"metadata", "title"}, "Long Tone"))
        << Playerctl({"metadata", "title"}).toStdString();
    Playerctl({"next"});
    EXPECT_TRUE(PlayerctlSays({"metadata", "title"}, "Second Tone"));
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

// A CUE sheet of three tracks over one WAV of three tones: each track is an
// entry with its own title and length, and Next plays the second from its
// start within the same file.
TEST_F(MprisEndToEnd, ACueSheetPlaysEachTrackOfItsFile) {
    const QString wav = root_.filePath("album.wav");
    ASSERT_TRUE(WriteToneWav(wav, {{440, 900}, {660, 900}, {880, 900}}));
    QFile sheet(root_.filePath("album.cue"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write(
        "PERFORMER \"Zel Tests\"\nTITLE \"Three Tones\"\nFILE \"album.wav\" WAVE\n"
        "  TRACK 01 AUDIO\n    TITLE \"Low\"\n    INDEX 01 00:00:00\n"
        "  TRACK 02 AUDIO\n    TITLE \"Middle\"\n    INDEX 01 00:09:00\n"
        "  TRACK 03 AUDIO\n    TITLE \"High\"\n    INDEX 01 00:18:00\n");
    sheet.close();
    StartPlayer(sheet.fileName());
    ASSERT_TRUE(PlayerctlSays({"metadata", "title"}, "Low"))
        << Playerctl({"metadata", "title"}).toStdString();
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_EQ(Playerctl({"metadata", "artist"}), "Zel Tests");
    EXPECT_NEAR(Playerctl({"metadata", "mpris:length"}).toDouble() / 1e6, 9.0, 0.1);
    EXPECT_TRUE(WaitHandlingEvents([&] { return Property("CanGoNext") == "true"; }, 10000));

    Playerctl({"next"});
    ASSERT_TRUE(PlayerctlSays({"metadata", "title"}, "Middle"));
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_EQ(Playerctl({"metadata", "xesam:url"}),
              QUrl::fromLocalFile(wav).toString(QUrl::FullyEncoded));
    EXPECT_NEAR(Playerctl({"metadata", "mpris:length"}).toDouble() / 1e6, 9.0, 0.1);
    // Played from the file's start, the track's position would stay at 0 for
    // nine seconds; from the track's start it runs at once.
    EXPECT_TRUE(WaitHandlingEvents(
        [&] {
            const double at = Playerctl({"position"}).toDouble();
            return at > 1.0 && at < 8.0;
        },
        8000))
        << Playerctl({"position"}).toStdString();
    // The second track ends where the third starts, and the third plays on.
    EXPECT_TRUE(PlayerctlSays({"metadata", "title"}, "High", 30000));
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

// What the user does with the panel's keys and mouse reaches the desktop: a
// pause and a resume by Space, a jump by Right (Seeked), the true length of
// a VBR MP3 without a frame-count header, its ID3 version 2 tag, and a click
// on the position slider that goes where the slider says.
TEST_F(MprisEndToEnd, TheDesktopSeesWhatTheKeysAndTheSliderDo) {
    ASSERT_TRUE(QFile::exists(Media("forty.mp3"))) << "the VBR file was not made";
    StartPlayer(Media("forty.mp3"));
    const QString window = MainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    ASSERT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_TRUE(
        PlayerctlSays({"metadata", "--format", "{{title}}|{{artist}}"}, "FortySeconds|ZelTests"))
        << Playerctl({"metadata"}).toStdString();
    EXPECT_TRUE(WaitHandlingEvents(
        [&] {
            return std::abs(Playerctl({"metadata", "mpris:length"}).toDouble() / 1e6 - 40) <= 1;
        },
        10000))
        << Playerctl({"metadata", "mpris:length"}).toStdString();

    QProcess follower;
    follower.setProcessEnvironment(environment_);
    follower.start("playerctl", {"-p", "zel_player", "--follow", "status"});
    ASSERT_TRUE(follower.waitForStarted(5000));
    QString followed;
    auto followerSaid = [&](const QString& line) {
        return WaitHandlingEvents(
            [&] {
                followed += QString::fromUtf8(follower.readAllStandardOutput());
                return followed.split(u'\n').contains(line);
            },
            10000);
    };
    ASSERT_TRUE(followerSaid("Playing"));
    followed.clear();
    Press(window, "space");
    EXPECT_TRUE(followerSaid("Paused")) << followed.toStdString();
    followed.clear();
    Press(window, "space");
    EXPECT_TRUE(followerSaid("Playing")) << followed.toStdString();
    follower.kill();
    follower.waitForFinished(5000);

    QProcess monitor;
    monitor.setProcessEnvironment(environment_);
    monitor.start("dbus-monitor", {"--session", "type='signal',member='Seeked'"});
    ASSERT_TRUE(monitor.waitForStarted(5000));
    // The monitor prints the loss of its own name once it has become one, its
    // match in place.
    QString seen;
    ASSERT_TRUE(WaitHandlingEvents(
        [&] {
            seen += QString::fromUtf8(monitor.readAllStandardOutput());
            return seen.contains("member=NameLost");
        },
        20000))
        << seen.toStdString();
    seen.clear();
    Press(window, "Right");
    EXPECT_TRUE(WaitHandlingEvents(
        [&] {
            seen += QString::fromUtf8(monitor.readAllStandardOutput());
            return seen.contains("member=Seeked");
        },
        10000))
        << "no Seeked after Right";
    monitor.kill();
    monitor.waitForFinished(5000);

    // The position slider spans 9..363 px of the panel, 35..45 px from its top.
    XdoTool({"mousemove", "--window", window, "275", "40", "click", "1"});
    EXPECT_TRUE(WaitHandlingEvents(
        [&] {
            const double at = Playerctl({"position"}).toDouble();
            return at >= 27 && at <= 33;
        },
        10000))
        << Playerctl({"position"}).toStdString();
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

// From a terminal: a name relative to the working folder plays, is told to
// the desktop as an absolute URL, and pauses with Space.
TEST_F(MprisEndToEnd, ARelativeNameFromATerminalPlays) {
    StartPlayerIn(media_->path(), {"long tone.mp3"});
    const QString window = MainWindow();
    ASSERT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_EQ(Playerctl({"metadata", "xesam:url"}),
              QUrl::fromLocalFile(Media("long tone.mp3")).toString(QUrl::FullyEncoded));
    Press(window, "space");
    EXPECT_TRUE(PlayerctlSays({"status"}, "Paused"));
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

// "Open with" on two files: the first plays, Next plays the second.
TEST_F(MprisEndToEnd, SeveralFilesGoToThePlaylistAndTheFirstPlays) {
    StartPlayerIn(media_->path(), {"long tone.mp3", "second tone.mp3"});
    ASSERT_TRUE(PlayerctlSays({"metadata", "title"}, "Long Tone"))
        << Playerctl({"metadata", "title"}).toStdString();
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    Playerctl({"next"});
    EXPECT_TRUE(PlayerctlSays({"metadata", "title"}, "Second Tone"));
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

// Internet radio from a station on the loopback interface: the command line
// plays it, the desktop sees the station's current title and its address,
// and a listener the station cuts off connects again and plays on. The
// desktop's OpenUri takes a stream too.
TEST_F(MprisEndToEnd, AStreamPlaysWithItsTitleAndIsTriedAgainWhenDropped) {
    QFile sound(Media("raw.mp3"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray radio = sound.readAll();
    IcyServer station(radio, 128000 / 8, IcyServer::Behaviour::DropFirstConnection);
    StartPlayer(station.Url());
    ASSERT_TRUE(PlayerctlSays({"status"}, "Playing")) << Playerctl({"status"}).toStdString();
    EXPECT_TRUE(HeardSound());
    EXPECT_TRUE(PlayerctlSays({"metadata", "xesam:title"}, "Zel Radio - First Song"))
        << Playerctl({"metadata", "xesam:title"}).toStdString();
    EXPECT_EQ(Playerctl({"metadata", "xesam:url"}), station.Url());
    EXPECT_EQ(Property("CanSeek"), "false");
    station.SetTitle("Zel Radio - Second Song");
    EXPECT_TRUE(PlayerctlSays({"metadata", "xesam:title"}, "Zel Radio - Second Song"));

    ASSERT_TRUE(WaitHandlingEvents([&] { return station.Connections() >= 2; }, 30000))
        << "the player did not connect again after the station cut it off";
    EXPECT_TRUE(PlayerctlSays({"status"}, "Playing"));
    EXPECT_TRUE(HeardSound()) << "no sound after the retry";

    IcyServer other(radio, 128000 / 8);
    other.SetTitle("Other Radio - News");
    EXPECT_EQ(Gdbus("org.mpris.MediaPlayer2.Player.OpenUri", {other.Url()}), 0);
    EXPECT_TRUE(PlayerctlSays({"metadata", "xesam:title"}, "Other Radio - News"));
    Quit();
    EXPECT_TRUE(PlayerEnds());
}

}  // namespace
}  // namespace zel::test
