// The real player in Wayland sessions: natively on a headless Weston compositor
// (no XWayland), where it plays and keeps the stored window places, and in a
// session that also offers X11, where it chooses X11 and places its windows.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <iostream>
#include <optional>

#include "support/NullSink.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace {

// A child process that is ended when the test ends.
struct Child {
    QProcess process;
    // Asks politely first, then kills after five seconds; the last wait collects the process
    // before QProcess itself is destroyed. Locals go in reverse order, so a player declared after
    // its compositor ends before it.
    ~Child() {
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        if (!process.waitForFinished(5000)) process.kill();
        process.waitForFinished(5000);
    }
};

// Takes the bytes as signed 16-bit samples in the machine's byte order and returns the largest
// distance from zero; an odd last byte is ignored and an empty recording gives 0.
int peakOf(const QByteArray& pcm) {
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        qint16 sample = 0;
        // Copied instead of cast, because the byte buffer promises no alignment for qint16.
        std::memcpy(&sample, pcm.constData() + i, 2);
        // Widened before abs: -32768 has no positive counterpart in 16 bits but gives 32768 as an
        // int.
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

// Places are in twips, 15 to a pixel, so the main window belongs at 400, 200. The playlist's place
// deliberately does not touch the main window, which lets a test tell a kept place from a docked
// one.
const char* const kStoredPlaces =
    "[Settings]\n1stRun=No\nWinPosLeft=6000\nWinPosTop=3000\nPlayListWinPosLeft=1500\n"
    "PlayListWinPosTop=2000\nPlayListWinWidth=4050\nPlayListWinHeight=5190\n"
    "MovieWinPosLeft=750\nMovieWinPosTop=600\nDockingPlayList=True\n";

// Gives each test a private folder for settings, sockets and logs, and an environment that leads
// only there. A test adds the displays it wants to offer to a copy of `env`.
class WaylandSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // QFile creates no folders, so both must exist before the settings are written.
        QDir(root.path()).mkpath("config/Zel_MediaPlayer");
        QDir(root.path()).mkpath("run");
        // XDG_RUNTIME_DIR has to be accessible to its owner alone; programs that use it may refuse
        // or complain otherwise.
        QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile settings(settingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(kStoredPlaces);
        settings.close();

        // Variables naming a display, platform or sound server are dropped, or the player could
        // open its windows in the session the tests are run from.
        env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "PULSE_SERVER"})
            env.remove(name);
        env.insert("XDG_RUNTIME_DIR", runtimeDir());
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    }

    QString runtimeDir() const { return root.filePath("run"); }
    QString protocolFile() const { return root.filePath("player-stderr.txt"); }
    // Read anew on each call, since the player keeps adding to it. An unopened file gives no
    // bytes, so a waiting test simply tries again.
    QByteArray protocol() const {
        QFile f(protocolFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString settingsFile() const {
        return root.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf");
    }
    // `key` is "Section/Name"; a missing key comes back as an empty string. The values are final
    // only once the player has ended.
    QString stored(const QString& key) const {
        QSettings file(settingsFile(), QSettings::IniFormat);
        return file.value(key).toString();
    }

    // A headless Weston compositor answering under `socket`.
    bool startWeston(Child& weston, const QString& socket) {
        // False here or below makes the calling test skip, not fail.
        if (QStandardPaths::findExecutable("weston").isEmpty()) return false;
        weston.process.setProcessEnvironment(env);
        weston.process.setStandardOutputFile(QProcess::nullDevice());
        weston.process.setStandardErrorFile(root.filePath("weston-" + socket + ".log"));
        weston.process.start("weston", {"--backend=headless-backend.so", "--socket=" + socket,
                                        "--idle-time=0", "--no-config"});
        if (!weston.process.waitForStarted(10000)) return false;
        // A started process does not listen yet; the socket's appearance shows that clients can
        // connect. Weston puts it in the private runtime folder through XDG_RUNTIME_DIR in `env`.
        return zel::test::WaitFor([&] { return QFile::exists(runtimeDir() + "/" + socket); },
                                  20000);
    }

    // PulseAudio with a null sink in the private runtime folder.
    bool startSound() {
        // The optional stays filled even when Start fails, so tests go by the returned value and
        // not by whether `sound` is set.
        sound.emplace(env);
        return sound->Start();
    }

    // Runs after the test body's locals are gone, so the player and recorder have ended before
    // their sound server does.
    void TearDown() override { sound.reset(); }

    // The player's own messages (the protocol, where asked for) go to a file,
    // which nothing has to drain while the test waits.
    void startPlayer(Child& player, const QProcessEnvironment& playerEnv,
                     const QStringList& arguments) {
        // QProcess applies environment, redirections and working folder at start, so they are all
        // set before it.
        player.process.setProcessEnvironment(playerEnv);
        player.process.setStandardOutputFile(QProcess::nullDevice());
        player.process.setStandardErrorFile(protocolFile());
        player.process.setWorkingDirectory(root.path());
        player.process.start(ZEL_PLAYER_EXE, arguments);
        ASSERT_TRUE(player.process.waitForStarted(10000));
    }

    // The player must answer the termination request with an orderly exit and code 0; a crash or a
    // forced kill fails here. Tests read the stored settings after this call, when nothing writes
    // to them any more.
    void terminateAndWait(Child& player) {
        player.process.terminate();
        ASSERT_TRUE(player.process.waitForFinished(20000));
        EXPECT_EQ(player.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.process.exitCode(), 0);
    }

    QTemporaryDir root;
    QProcessEnvironment env;
    std::optional<zel::test::NullSink> sound;
};

// Only WAYLAND_DISPLAY is offered, so X11 is no way out for the player.
TEST_F(WaylandSession, NativeWaylandPlaysAndKeepsTheStoredPlaces) {
    Child weston;
    if (!startWeston(weston, "zel-wayland-0")) GTEST_SKIP() << "no headless Weston here";
    const bool hasSound = startSound();
    if (!hasSound) std::cerr << "pulseaudio cannot start here: the sound is not checked\n";
    Child recorder;
    const QString recording = root.filePath("recording.raw");
    // The recorder runs before the player starts, so the tone cannot be over before recording
    // begins.
    if (hasSound) {
        recorder.process.setStandardOutputFile(recording);
        ASSERT_TRUE(sound->Record(recorder.process));
    }

    QProcessEnvironment playerEnv = env;
    playerEnv.insert("WAYLAND_DISPLAY", "zel-wayland-0");
    // The client side of the protocol shows the main window being mapped.
    playerEnv.insert("WAYLAND_DEBUG", "client");
    Child player;
    startPlayer(player, playerEnv, {ZEL_TEST_MEDIA_DIR "/tone.mp3"});
    // Looks for the window's life in protocol order: title set, configure acknowledged, then a
    // real buffer attached. A title alone would not prove that anything was shown; [\s\S] lets the
    // match run across lines.
    const QRegularExpression mapped(
        R"(set_title\("Zel_Player"\)[\s\S]*ack_configure[\s\S]*attach\(wl_buffer)");
    EXPECT_TRUE(zel::test::WaitFor(
        [&] { return mapped.match(QString::fromLatin1(protocol())).hasMatch(); }, 30000))
        << "the main window never mapped on the compositor";
    if (hasSound) {
        EXPECT_TRUE(zel::test::WaitFor(
            [&] {
                // Opened afresh at each try because the recording is still growing. A peak above
                // 2000 of 32768 separates the tone from silence or faint noise.
                QFile f(recording);
                return f.open(QIODevice::ReadOnly) && peakOf(f.readAll()) > 2000;
            },
            15000))
            << "the recorded sound is silence";
    }
    terminateAndWait(player);

    // One audio file was played, so both its own counter and the total stand at 1.
    EXPECT_EQ(stored("Statistics/AudioPlayed"), "1");
    EXPECT_EQ(stored("Statistics/TotalPlayed"), "1");
    // The numbers of kStoredPlaces again. A Wayland client is not told where its windows stand on
    // the screen, so anything the player measured itself would overwrite the user's places.
    const std::pair<const char*, const char*> places[] = {
        {"WinPosLeft", "6000"},        {"WinPosTop", "3000"},        {"PlayListWinPosLeft", "1500"},
        {"PlayListWinPosTop", "2000"}, {"PlayListWinWidth", "4050"}, {"PlayListWinHeight", "5190"},
        {"MovieWinPosLeft", "750"},    {"MovieWinPosTop", "600"},
    };
    for (const auto& [key, value] : places)
        EXPECT_EQ(stored(QStringLiteral("Settings/") + key), value) << key;
    // None of these keys is in the file SetUp writes, so a value proves that the player did save;
    // without this, the unchanged places above would also pass if it wrote nothing.
    for (const char* key : {"Settings/Volume", "Settings/Repeat", "Settings/Timer",
                            "Settings/AlwaysOnTop", "Statistics/VideoPlayed"})
        EXPECT_FALSE(stored(key).isEmpty()) << key;
}

// An X server of the test's own, for the session that offers both.
class XServer {
  public:
    XServer() : display_(zel::test::StartXvfb(server_)) {}
    ~XServer() { zel::test::StopXvfb(server_); }
    QString Display() const { return display_; }

  private:
    // Must stay declared before display_: members are initialised in this order, and display_ gets
    // its value from starting this process.
    QProcess server_;
    QString display_;
};

// The absolute place of the X window with this caption, or none.
std::optional<QPoint> xWindowPlace(const QString& display, const QString& caption) {
    // Asks the xwininfo tool. A missing tool, a timeout, no window of that name or unreadable
    // output all give nullopt, which a waiting test takes as "not yet".
    QProcess info;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", display);
    info.setProcessEnvironment(e);
    info.start("xwininfo", {"-name", caption});
    if (!info.waitForFinished(5000) || info.exitCode() != 0) return std::nullopt;
    const QString text = QString::fromLatin1(info.readAllStandardOutput());
    // The minus sign is optional because a window may begin left of or above the screen.
    const auto x = QRegularExpression(R"(Absolute upper-left X:\s+(-?\d+))").match(text);
    const auto y = QRegularExpression(R"(Absolute upper-left Y:\s+(-?\d+))").match(text);
    if (!x.hasMatch() || !y.hasMatch()) return std::nullopt;
    return QPoint(x.captured(1).toInt(), y.captured(1).toInt());
}

// Both displays are offered and QT_QPA_PLATFORM is unset, so the choice is the player's own.
TEST_F(WaylandSession, WithXWaylandThePlayerChoosesX11AndPlacesItsWindows) {
    Child weston;
    if (!startWeston(weston, "zel-wayland-1")) GTEST_SKIP() << "no headless Weston here";
    XServer x;
    if (x.Display().isEmpty()) GTEST_SKIP() << "no Xvfb";
    QProcessEnvironment playerEnv = env;
    playerEnv.insert("WAYLAND_DISPLAY", "zel-wayland-1");
    playerEnv.insert("DISPLAY", x.Display());
    Child player;
    startPlayer(player, playerEnv, {});
    // The main window is an X11 window, at its stored place (6000, 3000 twips).
    std::optional<QPoint> place;
    // Waits for the exact place, not merely for the window, since it may appear before it is
    // moved. `place` lives outside the lambda so that a failure can print where it was last seen.
    EXPECT_TRUE(zel::test::WaitFor(
        [&] {
            place = xWindowPlace(x.Display(), "Zel_Player");
            return place && *place == QPoint(400, 200);
        },
        30000))
        << (place ? place->x() : -1) << "," << (place ? place->y() : -1);
    terminateAndWait(player);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "6000");
    EXPECT_EQ(stored("Settings/WinPosTop"), "3000");
    // Docked against the main window's left edge, top edges level.
    EXPECT_EQ(stored("Settings/PlayListWinPosLeft"), "1950");
    // Docking replaces the stored 1500 and 2000: left is 6000 minus the list's width of 4050,
    // which is 1950, and the top is the main window's 3000.
    EXPECT_EQ(stored("Settings/PlayListWinPosTop"), "3000");
}

TEST_F(WaylandSession, ThePlatformTheUserChoseIsObeyed) {
    Child weston;
    if (!startWeston(weston, "zel-wayland-2")) GTEST_SKIP() << "no headless Weston here";
    XServer x;
    if (x.Display().isEmpty()) GTEST_SKIP() << "no Xvfb";
    QProcessEnvironment playerEnv = env;
    playerEnv.insert("WAYLAND_DISPLAY", "zel-wayland-2");
    playerEnv.insert("DISPLAY", x.Display());
    // Qt's own variable for choosing the platform; it must win over the preference for X11 seen in
    // the test before.
    playerEnv.insert("QT_QPA_PLATFORM", "wayland");
    playerEnv.insert("WAYLAND_DEBUG", "client");
    Child player;
    startPlayer(player, playerEnv, {});
    EXPECT_TRUE(zel::test::WaitFor([&] { return protocol().contains("set_title(\"Zel_Player\")"); },
                                   30000));
    // Meaningful only after the wait above: before the window exists on Wayland, its absence from
    // X11 would prove nothing.
    EXPECT_FALSE(xWindowPlace(x.Display(), "Zel_Player").has_value());
    terminateAndWait(player);
}

}  // namespace
