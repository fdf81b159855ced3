// The player as a real process: the single-instance rule between two processes,
// and the shut-down sequence on SIGTERM.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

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

    QProcess& start() {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", configDir());
        env.insert("XDG_RUNTIME_DIR", runtimeDir());
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(ZEL_PLAYER_EXE, {});
        EXPECT_TRUE(p->waitForStarted(10000));
        processes.push_back(std::move(p));
        return *processes.back();
    }

    // The player answers close requests once its main window is up.
    bool waitForListening(int timeoutMs = 15000) const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (QFile::exists(socketPath())) return true;
            QThread::msleep(50);
        }
        return false;
    }

    static bool stillRunningAfter(QProcess& p, int ms) { return !p.waitForFinished(ms); }

    static void terminate(QProcess& p) { ::kill(static_cast<pid_t>(p.processId()), SIGTERM); }

    QTemporaryDir home;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(PlayerProcesses, SigtermRunsTheShutDownSequence) {
    QProcess& player = start();
    ASSERT_TRUE(waitForListening());
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(15000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    for (const char* key : {"Settings/Volume", "Settings/WinPosLeft", "Settings/MovieWinPosTop",
                            "Statistics/TotalPlayed", "Settings/AlwaysOnTop"}) {
        EXPECT_FALSE(stored(key).isEmpty()) << key;
    }
}

TEST_F(PlayerProcesses, SigtermWhileTheFirstRunMessageWaitsStillSavesEverything) {
    writeSettings("");  // an empty store: the first-run message waits for a person
    QProcess& player = start();
    QThread::msleep(1500);
    terminate(player);
    ASSERT_TRUE(player.waitForFinished(15000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Settings/1stRun"), "No");
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
}

TEST_F(PlayerProcesses, SecondStartClosesTheFirstAfterItHasSaved) {
    QProcess& first = start();
    ASSERT_TRUE(waitForListening());
    QProcess& second = start();
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
    EXPECT_TRUE(stillRunningAfter(second, 1500));
    // The newer instance now answers the next start in its turn.
    ASSERT_TRUE(waitForListening());
    terminate(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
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
    EXPECT_TRUE(first.waitForFinished(15000));
    EXPECT_TRUE(second.waitForFinished(15000));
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
    QThread::msleep(12000);
    terminate(player);  // handled only once the player has started up
    ASSERT_TRUE(player.waitForFinished(15000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
    EXPECT_EQ(stored("Settings/WinPosLeft"), "4470");
}

}  // namespace
