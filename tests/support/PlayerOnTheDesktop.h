#pragma once
// The real player as a user meets it: folders of its own (settings, data,
// cache, runtime) below one temporary folder, the session bus and X server the
// test binary was started in (CTest starts it inside dbus-run-session and
// xvfb-run), driven with playerctl and closed with SIGTERM. The test target
// names the executable in ZEL_PLAYER_EXE.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUrl>

#include "support/TestEnvironment.h"

namespace zel::test {

class PlayerOnTheDesktop : public ::testing::Test {
  protected:
    // `settings`: lines of the store's [Settings] group beyond the one that
    // skips the first-run notice.
    explicit PlayerOnTheDesktop(QByteArray settings = {}) : settings_(std::move(settings)) {}

    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "run under dbus-run-session";
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
        ASSERT_TRUE(root.isValid());
        environment = PlayerProcessFolders(root.path());
        environment.insert("XDG_DATA_HOME", root.filePath("data"));
        environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        QFile store(root.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("[Settings]\n1stRun=No\n" + settings_);
        store.close();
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
    // The file the remote control says plays (or is current).
    QString CurrentFile() { return QUrl(Playerctl({"metadata", "xesam:url"})).toLocalFile(); }

    QTemporaryDir root;
    QProcessEnvironment environment;
    QProcess player;

  private:
    QByteArray settings_;
};

}  // namespace zel::test
