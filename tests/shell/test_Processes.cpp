// The player as a real process: the single-instance rule between processes, the
// shut-down sequence on SIGTERM, and start-up under a hostile command line or
// settings store.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

#include "mpris/PrivateBus.h"
#include "shell/PanelMedia.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace {

// Generous bounds for a loaded machine or a sanitizer build; a passing run
// never waits for them.
constexpr int kFinishMs = 60000;

class PlayerProcesses : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(configDir());
        QDir().mkpath(runtimeDir());
        QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeSettings("[Settings]\n1stRun=No\n");
    }
    void TearDown() override {
        for (auto& p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    QString configDir() const { return home.filePath("config"); }
    QString runtimeDir() const { return home.filePath("runtime"); }
    QString settingsFile() const { return configDir() + "/Zel_MediaPlayer/Zel_MediaPlayer.conf"; }
    QString socketPath() const { return runtimeDir() + "/Zel_Player"; }

    void writeSettings(const QByteArray& ini) {
        QDir().mkpath(configDir() + "/Zel_MediaPlayer");
        QFile f(settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini);
    }
    QString stored(const QString& key) const {
        QSettings file(settingsFile(), QSettings::IniFormat);
        return file.value(key).toString();
    }

    QProcess& start(const QStringList& arguments = {}, const QString& display = {}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.insert("XDG_CONFIG_HOME", configDir());
        if (withRuntimeDir) {
            env.insert("XDG_RUNTIME_DIR", runtimeDir());
        } else {
            env.remove("XDG_RUNTIME_DIR");
        }
        if (!busAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
        if (!cacheDir.isEmpty()) {
            env.insert("XDG_CACHE_HOME", cacheDir);
            env.remove("GST_REGISTRY");
            env.remove("GST_REGISTRY_1_0");
        }
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(home.path());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(ZEL_PLAYER_EXE, arguments);
        EXPECT_TRUE(p->waitForStarted(10000));
        processes.push_back(std::move(p));
        return *processes.back();
    }

    // The player answers close requests from the start of its load sequence.
    bool waitForListening(int timeoutMs = kFinishMs, QString path = {}) const {
        if (path.isEmpty()) path = socketPath();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (QFileInfo(path).exists() && !QFileInfo(path).isDir()) return true;
            QThread::msleep(50);
        }
        return false;
    }

    // The names of the files and folders below the settings root, with their kinds.
    QStringList configTree() const {
        QStringList tree;
        QDir root(configDir());
        const auto entries = root.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                QDir::NoDotAndDotDot);
        for (const QFileInfo& e : entries) {
            tree << e.fileName() + (e.isSymLink() ? "@" : e.isDir() ? "/" : "");
            if (e.isDir() && !e.isSymLink()) {
                for (const QFileInfo& inner :
                     QDir(e.filePath())
                         .entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                        QDir::NoDotAndDotDot))
                    tree << e.fileName() + "/" + inner.fileName() + (inner.isSymLink() ? "@" : "");
            }
        }
        tree.sort();
        return tree;
    }

    static bool stillRunningAfter(QProcess& p, int ms) { return !p.waitForFinished(ms); }

    // A process that has ended has no id: kill(0) would signal the whole
    // process group, the test runner included.
    static void terminate(QProcess& p) {
        if (const qint64 pid = p.processId(); pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
    }

    // Where GStreamer keeps its plugin registry; empty: the caller's.
    bool waitForRegistry(int timeoutMs = kFinishMs) const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (!QDir(cacheDir + "/gstreamer-1.0").entryList({"registry.*"}, QDir::Files).isEmpty())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // The identity (device and node) of the socket at `path`; none while no
    // socket stands there.
    static std::optional<std::pair<dev_t, ino_t>> socketNode(const QString& path) {
        struct stat facts {};
        if (::lstat(QFile::encodeName(path).constData(), &facts) != 0 || !S_ISSOCK(facts.st_mode))
            return std::nullopt;
        return std::pair{facts.st_dev, facts.st_ino};
    }

    QTemporaryDir home;
    QString busAddress;          // the session bus of the players started; empty: the caller's
    QString cacheDir;            // XDG_CACHE_HOME of the players started; empty: the caller's
    bool withRuntimeDir = true;  // XDG_RUNTIME_DIR set for the players started
    std::vector<std::unique_ptr<QProcess>> processes;
};

// An X server of the test's own, for what only a real window system shows.
class XServer {
  public:
    XServer() : display_(zel::test::StartXvfb(server_)) {}
    ~XServer() { zel::test::StopXvfb(server_); }
    QString Display() const { return display_; }

    // How many windows with this caption exist.
    int WindowsCalled(const QString& caption) const {
        QProcess info;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        info.setProcessEnvironment(env);
        info.start("xwininfo", {"-root", "-tree"});
        info.waitForFinished(5000);
        return int(info.readAllStandardOutput().count(("\"" + caption + "\"").toUtf8()));
    }

  private:
    QProcess server_;
    QString display_;
};

// A first start in a fresh home: GStreamer has no plugin registry yet and
// builds it (in the background) while the player loads. The file named on
// the command line is opened once it is ready; a close while GStreamer still
// starts ends the player as cleanly as any close.
TEST_F(PlayerProcesses, AFirstStartWithAnEmptyCacheFolderOpensItsFile) {
    cacheDir = home.filePath("cache");
    ASSERT_TRUE(QDir().mkpath(cacheDir));
    // Long enough to be still playing when the status is asked, however
    // slowly the player starts.
    const QString tone = home.filePath("tone.wav");
    ASSERT_TRUE(zel::test::WriteToneWav(tone, {{440, 3000}}));
    zel::test::PrivateBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    busAddress = bus.Address();
    const QDBusConnection connection = bus.Connect(QStringLiteral("processes"));
    QProcess& player = start({tone});
    ASSERT_TRUE(waitForRegistry()) << "GStreamer keeps its registry in the cache folder";
    // The open is on its way in the background; the file is counted as it
    // starts to play.
    const auto playbackStatus = [&connection] {
        QDBusMessage get = QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.zel_player",
                                                          "/org/mpris/MediaPlayer2",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("PlaybackStatus");
        const QDBusMessage reply = connection.call(get, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return QString();
        return reply.arguments().constFirst().value<QDBusVariant>().variant().toString();
    };
    EXPECT_TRUE(zel::test::WaitFor([&] { return playbackStatus() == "Playing"; }, kFinishMs))
        << "the file does not play";
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Statistics/AudioPlayed"), "1") << "the file was opened and counted";
}

// Started without a file, the player leaves GStreamer (its registry, its
// memory) alone until the user begins to choose something to play.
TEST_F(PlayerProcesses, AnIdlePlayerDoesNotStartGStreamer) {
    cacheDir = home.filePath("cache");
    ASSERT_TRUE(QDir().mkpath(cacheDir));
    QProcess& player = start();
    ASSERT_TRUE(waitForListening());
    EXPECT_FALSE(waitForRegistry(2000)) << "an idle player built the plugin registry";
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitCode(), 0);
}

TEST_F(PlayerProcesses, ACloseWhileGStreamerStartsEndsCleanly) {
    cacheDir = home.filePath("cache");
    ASSERT_TRUE(QDir().mkpath(cacheDir));
    QProcess& player = start({QStringLiteral(ZEL_TEST_MEDIA_DIR "/tone.wav")});
    ASSERT_TRUE(waitForListening());
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
}

TEST_F(PlayerProcesses, SigtermRunsTheShutDownSequence) {
    QProcess& player = start();
    ASSERT_TRUE(waitForListening());
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    for (const char* key : {"Settings/Volume", "Settings/WinPosLeft", "Settings/MovieWinPosTop",
                            "Statistics/TotalPlayed", "Settings/AlwaysOnTop"}) {
        EXPECT_FALSE(stored(key).isEmpty()) << key;
    }
}

TEST_F(PlayerProcesses, SigtermWhileTheFirstRunMessageWaitsStillSavesEverything) {
    XServer x;
    if (x.Display().isEmpty()) GTEST_SKIP() << "no Xvfb";
    writeSettings("");  // an empty store: the first-run message waits for a person
    QProcess& player = start({}, x.Display());
    // The message has the panel's caption and comes up above it.
    ASSERT_TRUE(zel::test::WaitFor([&] { return x.WindowsCalled("Zel_Player") >= 2; }, kFinishMs))
        << "the first-run message never showed";
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Settings/1stRun"), "No");
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
}

TEST_F(PlayerProcesses, SecondStartClosesTheFirstAfterItHasSaved) {
    QProcess& first = start();
    ASSERT_TRUE(waitForListening());
    QProcess& second = start();
    ASSERT_TRUE(first.waitForFinished(kFinishMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
    EXPECT_TRUE(stillRunningAfter(second, 1500));
    // The newer instance now answers the next start in its turn.
    ASSERT_TRUE(waitForListening());
    terminate(second);
    ASSERT_TRUE(second.waitForFinished(kFinishMs));
    EXPECT_EQ(second.exitCode(), 0);
}

// An earlier release asked over a Qt local socket: its close request still
// reaches a running player, and the answer comes once everything is saved.
// Stray bytes and a line too long for a request are ignored.
TEST_F(PlayerProcesses, ACloseRequestFromAQtLocalSocketIsAnswered) {
    QProcess& player = start();
    ASSERT_TRUE(waitForListening());
    QLocalSocket stray;
    stray.connectToServer(socketPath());
    ASSERT_TRUE(stray.waitForConnected(2000));
    stray.write(QByteArray(4000, 'x'));
    stray.flush();
    QLocalSocket asker;
    asker.connectToServer(socketPath());
    ASSERT_TRUE(asker.waitForConnected(2000));
    asker.write("close\n");
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (!answer.endsWith('\n') && clock.elapsed() < kFinishMs) {
        if (asker.waitForReadyRead(200)) answer += asker.readAll();
    }
    EXPECT_EQ(answer, "closed\n");
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470") << "saved before the answer";
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(socketPath())) << "the name goes with the player";
}

TEST_F(PlayerProcesses, WithMultipleInstancesBothKeepRunning) {
    writeSettings("[Settings]\n1stRun=No\nMultipleInstances=True\n");
    QProcess& first = start();
    ASSERT_TRUE(waitForListening());
    QProcess& second = start();
    EXPECT_TRUE(stillRunningAfter(second, 2000));
    EXPECT_TRUE(stillRunningAfter(first, 100));
    terminate(first);
    terminate(second);
    EXPECT_TRUE(first.waitForFinished(kFinishMs));
    EXPECT_TRUE(second.waitForFinished(kFinishMs));
}

TEST_F(PlayerProcesses, CrashedPlayerLeavesNothingThatBlocksTheNextStart) {
    QProcess& crashed = start();
    ASSERT_TRUE(waitForListening());
    crashed.kill();  // no shut-down: its socket stays behind
    ASSERT_TRUE(crashed.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(socketPath()));

    QProcess& next = start();
    EXPECT_TRUE(stillRunningAfter(next, 2000));
    // It answers under the name in its turn.
    QProcess& newest = start();
    ASSERT_TRUE(next.waitForFinished(kFinishMs));
    EXPECT_EQ(next.exitCode(), 0);
    EXPECT_TRUE(stillRunningAfter(newest, 1000));
    terminate(newest);
    ASSERT_TRUE(newest.waitForFinished(kFinishMs));
}

TEST_F(PlayerProcesses, HungEarlierInstanceCannotBlockTheStartForever) {
    // Something answers under the player's name but never finishes closing.
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(socketPath()));
    QProcess& player = start();
    QElapsedTimer clock;
    clock.start();
    // Accept the connection so the request really hangs, then give the player
    // its bounded wait plus time to load.
    while (!hung.hasPendingConnections() && clock.elapsed() < 10000) {
        hung.waitForNewConnection(100);
    }
    // After its bounded wait the player runs without the claim and takes the
    // name over (a socket of its own in the hung one's place) just before it
    // loads; a signal before that would end the start unloaded.
    const auto hungNode = socketNode(socketPath());
    ASSERT_TRUE(hungNode);
    ASSERT_TRUE(zel::test::WaitFor(
        [&] {
            const auto node = socketNode(socketPath());
            return node && *node != *hungNode;
        },
        kFinishMs))
        << "the player never took the name over";
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
}

// Without a runtime folder the claim lives in a private folder in the
// user's cache folder: a second start still closes the first, and nothing
// of the player's is left in the shared temporary folder.
TEST_F(PlayerProcesses, WithoutARuntimeFolderASecondStartStillClosesTheFirst) {
    withRuntimeDir = false;
    cacheDir = home.filePath("cache");
    const QString privateSocket = cacheDir + "/zel_player/Zel_Player";
    QProcess& first = start();
    ASSERT_TRUE(waitForListening(kFinishMs, privateSocket));
    struct stat folder {};
    ASSERT_EQ(::lstat(QFile::encodeName(cacheDir + "/zel_player").constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    QProcess& second = start();
    ASSERT_TRUE(first.waitForFinished(kFinishMs));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(stillRunningAfter(second, 1000));
    terminate(second);
    ASSERT_TRUE(second.waitForFinished(kFinishMs));
}

// Something else holds the claim and takes the request but never answers: a
// termination signal ends the start at once, before anything is loaded (so
// nothing is saved either), rather than after the wait.
TEST_F(PlayerProcesses, SigtermWhileTheStartWaitsForTheHolderEndsIt) {
    QFile lock(socketPath() + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(socketPath()));
    QProcess& player = start();
    ASSERT_TRUE(hung.waitForNewConnection(kFinishMs));
    QLocalSocket* request = hung.nextPendingConnection();
    ASSERT_TRUE(request->bytesAvailable() > 0 || request->waitForReadyRead(kFinishMs));
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "") << "the load sequence never ran";
}

// A folder where the socket belongs: the player answers beside it, so a
// newer start still closes it instead of running silently beside it.
TEST_F(PlayerProcesses, AFolderInTheSocketsPlaceLeavesOnePlayer) {
    ASSERT_TRUE(QDir().mkpath(socketPath() + "/kept"));
    QProcess& first = start();
    ASSERT_TRUE(waitForListening(kFinishMs, socketPath() + ".socket"));
    QProcess& second = start();
    ASSERT_TRUE(first.waitForFinished(kFinishMs));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(stillRunningAfter(second, 1000));
    terminate(second);
    ASSERT_TRUE(second.waitForFinished(kFinishMs));
    EXPECT_TRUE(QFileInfo::exists(socketPath() + "/kept"));
}

// A thousand idle connections hold no more than a few descriptors of the
// player, and a newer start is heard all the same.
TEST_F(PlayerProcesses, IdleConnectionsDoNotKeepTheNextStartOut) {
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max < 2048) GTEST_SKIP() << "this process may not open enough files";
    const rlimit saved = files;
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, 2048);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    QProcess& first = start();
    ASSERT_TRUE(waitForListening());
    const auto openFiles = [&first] {
        return QDir(QStringLiteral("/proc/%1/fd").arg(first.processId()))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
            .size();
    };
    const qsizetype before = openFiles();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath());
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    std::vector<int> idle;
    for (int i = 0; i < 1024; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            QThread::msleep(1);  // the backlog is full: the player takes them in turn
    }
    EXPECT_LT(openFiles(), before + 64);
    QProcess& second = start();
    EXPECT_TRUE(first.waitForFinished(kFinishMs));
    EXPECT_EQ(first.exitCode(), 0);
    terminate(second);
    EXPECT_TRUE(second.waitForFinished(kFinishMs));
    for (int fd : idle) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

TEST_F(PlayerProcesses, OfSimultaneousStartsExactlyOneKeepsRunning) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 5; ++i) start();
        // Every start but one closes (each after the one before it has saved).
        QElapsedTimer clock;
        clock.start();
        auto running = [&] {
            return std::count_if(processes.begin(), processes.end(),
                                 [](const auto& p) { return p->state() != QProcess::NotRunning; });
        };
        while (running() > 1 && clock.elapsed() < 180000) {
            for (auto& p : processes) p->waitForFinished(20);
        }
        ASSERT_EQ(running(), 1) << "round " << round;
        QProcess* survivor = nullptr;
        for (auto& p : processes) {
            if (p->state() != QProcess::NotRunning) {
                survivor = p.get();
            } else {
                EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
                EXPECT_EQ(p->exitCode(), 0);
            }
        }
        EXPECT_TRUE(stillRunningAfter(*survivor, 1500)) << "round " << round;
        terminate(*survivor);
        ASSERT_TRUE(survivor->waitForFinished(kFinishMs));
        processes.clear();

        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const char* key : {"WinPosLeft", "Volume", "AudioPlayed", "1stRun"}) {
            const QRegularExpression line(QStringLiteral("^%1=").arg(QLatin1String(key)),
                                          QRegularExpression::MultilineOption);
            EXPECT_EQ(text.count(line), 1) << key << "\n" << text.toStdString();
        }
    }
}

TEST_F(PlayerProcesses, NewerStartClosesAPlayerWaitingOnThePlayErrorBox) {
    XServer x;
    if (x.Display().isEmpty()) GTEST_SKIP() << "no Xvfb";
    writeSettings("[Settings]\n1stRun=No\n[Statistics]\nAudioPlayed=4\nVideoPlayed=1\n");
    QFile broken(home.filePath("broken.mp3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(64 * 1024, '\x5a'));
    broken.close();

    QProcess& first = start({broken.fileName()}, x.Display());
    // The panel shows first; the play-error box, with the same caption, then
    // comes up above it.
    QElapsedTimer clock;
    clock.start();
    while (x.WindowsCalled("Zel_Player") < 2 && clock.elapsed() < kFinishMs) QThread::msleep(100);
    ASSERT_GE(x.WindowsCalled("Zel_Player"), 2) << "the play-error box never showed";
    ASSERT_EQ(first.state(), QProcess::Running);

    QProcess& second = start({}, x.Display());
    ASSERT_TRUE(first.waitForFinished(kFinishMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    // The failed start counted an audio play, not one in the total.
    EXPECT_EQ(stored("Statistics/AudioPlayed"), "5");
    EXPECT_EQ(stored("Statistics/VideoPlayed"), "1");
    EXPECT_EQ(stored("Statistics/TotalPlayed"), "5");
    EXPECT_TRUE(stillRunningAfter(second, 1000));
    terminate(second);
    ASSERT_TRUE(second.waitForFinished(kFinishMs));
}

TEST_F(PlayerProcesses, ToolkitOptionsOnTheCommandLineAreAPath) {
    const QStringList commandLines[] = {{"-platform", "x"}, {"-style"}, {"-geometry", "1x1"}};
    for (const QStringList& arguments : commandLines) {
        QProcess& player = start(arguments);
        EXPECT_TRUE(stillRunningAfter(player, 2000)) << arguments.join(' ').toStdString();
        terminate(player);
        ASSERT_TRUE(player.waitForFinished(kFinishMs));
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.exitCode(), 0);
        EXPECT_EQ(stored("Statistics/TotalPlayed"), "0");
    }
}

TEST_F(PlayerProcesses, SettingsFileThatIsNoFileIsLeftAloneAndNeverBlocks) {
    const QString file = settingsFile();
    using Make = std::function<bool()>;
    const std::pair<const char*, Make> kinds[] = {
        {"named pipe", [&] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }},
        {"folder", [&] { return QDir().mkpath(file); }},
        {"link to /dev/null", [&] { return QFile::link("/dev/null", file); }},
    };
    for (const auto& [kind, make] : kinds) {
        QFile::remove(file);
        QDir(file).removeRecursively();
        ASSERT_TRUE(make()) << kind;
        const QStringList before = configTree();

        QProcess& player = start();
        ASSERT_TRUE(waitForListening()) << kind;
        EXPECT_TRUE(stillRunningAfter(player, 1500)) << kind;
        terminate(player);  // also dismisses the message about the settings
        ASSERT_TRUE(player.waitForFinished(kFinishMs)) << kind;
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << kind;
        EXPECT_EQ(player.exitCode(), 0) << kind;
        EXPECT_EQ(configTree(), before) << kind;
        struct stat target = {};
        ASSERT_EQ(::stat("/dev/null", &target), 0);
        EXPECT_TRUE(S_ISCHR(target.st_mode));
        QFile::remove(file);
        QDir(file).removeRecursively();
    }
}

TEST_F(PlayerProcesses, SettingsFileLinkedToARegularFileIsReadAndWrittenThrough) {
    const QString kept = home.filePath("kept/Zel_MediaPlayer.conf");
    QDir().mkpath(home.filePath("kept"));
    QFile target(kept);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("[Settings]\n1stRun=No\nVolume=37\n");
    target.close();
    QFile::remove(settingsFile());
    ASSERT_TRUE(QFile::link(kept, settingsFile()));

    QProcess& player = start();
    ASSERT_TRUE(waitForListening());
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(kFinishMs));
    EXPECT_TRUE(QFileInfo(settingsFile()).isSymLink());
    QSettings written(kept, QSettings::IniFormat);
    EXPECT_EQ(written.value("Settings/Volume").toString(), "37");
    EXPECT_EQ(written.value("Settings/WinPosLeft").toString(), "4470");
}

TEST_F(PlayerProcesses, ReadOnlySettingsFolderAsksNothingAndEndsCleanly) {
    if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind this user";
    QFile::remove(settingsFile());
    const QString folder = configDir() + "/Zel_MediaPlayer";
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    for (int run = 0; run < 2; ++run) {
        QProcess& player = start();
        ASSERT_TRUE(waitForListening());
        EXPECT_TRUE(stillRunningAfter(player, 1500));
        terminate(player);
        ASSERT_TRUE(player.waitForFinished(kFinishMs));
        EXPECT_EQ(player.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(settingsFile()));
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
