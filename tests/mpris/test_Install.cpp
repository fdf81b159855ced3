// `cmake --install` into an empty folder: the layout a Linux desktop expects,
// files its validators accept, and a player that finds its companions there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "PrivateBus.h"
#include "player/core/ProgramFiles.h"

namespace zel::test {
namespace {

// A code of -1 stands for a run without a usable exit code: not started, timed out or crashed.
struct Outcome {
    int code = -1;
    QString output;
};

// Blocks until the program ends. Both output channels are merged, so a failed check can print the
// error text as well.
Outcome RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // This is also false when the program could not be started, so a missing tool yields code -1
    // with empty output, just like a run stopped after two minutes.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1 and cannot
    // pass for 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

class Install : public ::testing::Test {
  protected:
    // Installs once for the whole suite. A failure does not stop here: each test asserts the
    // stored code first and prints the tool's output. The tests share this one folder, so they
    // should only read it.
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        // A blank in the prefix: the desktop entry must quote the program.
        installed_ = RunTool(
            "cmake", {"--install", ZEL_BUILD_DIR, "--prefix", prefix_->filePath("my programs")});
    }
    // Deleting the QTemporaryDir also removes the installed tree from disk.
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    // Installed("bin") gives "<temporary folder>/my programs/bin"; the folder name must match the
    // prefix passed to cmake.
    static QString Installed(const QString& relative) {
        return prefix_->filePath("my programs/" + relative);
    }

    static QTemporaryDir* prefix_;
    static Outcome installed_;
};

QTemporaryDir* Install::prefix_ = nullptr;
Outcome Install::installed_;

TEST_F(Install, PutsEverythingWhereTheDesktopLooks) {
    ASSERT_EQ(installed_.code, 0) << installed_.output.toStdString();
    for (const char* file : {
             "bin/zel_mediaplayer",
             "bin/Zel_FilterList",
             "share/applications/zel_mediaplayer.desktop",
             "share/icons/hicolor/scalable/apps/zel_mediaplayer.svg",
             "share/metainfo/io.github.zel_player.zel_mediaplayer.metainfo.xml",
             "share/mime/packages/zel_mediaplayer.xml",
         }) {
        // EXPECT rather than ASSERT, so one run names every missing file.
        EXPECT_TRUE(QFileInfo(Installed(file)).isFile()) << file;
    }
    EXPECT_TRUE(QFileInfo(Installed("bin/zel_mediaplayer")).isExecutable());
}

TEST_F(Install, DesktopEntryAndAppStreamFilesValidate) {
    ASSERT_EQ(installed_.code, 0) << installed_.output.toStdString();
    const QString entry = Installed("share/applications/zel_mediaplayer.desktop");
    const Outcome desktop = RunTool("desktop-file-validate", {entry});
    EXPECT_EQ(desktop.code, 0) << desktop.output.toStdString();
    // The validator can print warnings and still exit with 0, so its output has to be empty too.
    EXPECT_TRUE(desktop.output.isEmpty()) << desktop.output.toStdString();
    // --no-net keeps the result independent of a network connection.
    const Outcome appstream =
        RunTool("appstreamcli",
                {"validate", "--no-net",
                 Installed("share/metainfo/io.github.zel_player.zel_mediaplayer.metainfo.xml")});
    EXPECT_EQ(appstream.code, 0) << appstream.output.toStdString();

    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The leading newline ties the key to the start of a line, so "TryExec=" cannot match. Without
    // the quotes, the blank in "my programs" would split the path into two arguments.
    EXPECT_TRUE(text.contains("\nExec=\"" + Installed("bin/zel_mediaplayer") + "\" %F\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("\nGenericName=Media Player\n"));
    EXPECT_TRUE(text.contains("\nCategories=AudioVideo;Player;\n"));
    EXPECT_TRUE(text.contains("\nIcon=zel_mediaplayer\n"));
    // The macro's list is separated by commas, the desktop entry's by semicolons with one at the
    // end: "a/b,c/d" must appear as "a/b;c/d;".
    EXPECT_TRUE(text.contains(
        "\nMimeType=" + QStringLiteral(ZEL_DESKTOP_MIME_TYPES).replace(',', ';') + ";\n"));
}

// The lookup the player uses, run on the installed folder, finds what the
// install rules put there.
TEST_F(Install, InstalledPlayerFindsItsCompanions) {
    ASSERT_EQ(installed_.code, 0) << installed_.output.toStdString();
    const QString bin = Installed("bin");
    // Starting from bin alone, the lookup must reach three places: bin itself, share/zel_player
    // and libexec/zel_player. The strings are compared exactly, so an equivalent path such as
    // "bin/../share/..." would fail.
    EXPECT_EQ(CompanionPathIn(bin, "Zel_FilterList"), Installed("bin/Zel_FilterList"));
    for (const char* data : {"man.dat", "audio.ico", "video.ico", "playlist.ico", "audio.png",
                             "video.png", "playlist.png"}) {
        const QString path = Installed(QStringLiteral("share/zel_player/") + data);
        // Checked apart from the lookup, to tell a file that was not installed from one that was
        // not found.
        EXPECT_TRUE(QFileInfo(path).isFile()) << data;
        EXPECT_EQ(CompanionPathIn(bin, data), path) << data;
    }
    const QString conv = Installed("libexec/zel_player/Conv");
    EXPECT_TRUE(QFileInfo(conv).isExecutable());
    EXPECT_EQ(CompanionPathIn(bin, "Conv"), conv);
}

// The installed executable starts and closes normally (no build folder needed).
TEST_F(Install, InstalledPlayerStartsAndCloses) {
    ASSERT_EQ(installed_.code, 0) << installed_.output.toStdString();
    // Declared before the process, so it is destroyed after it: if an assertion returns early,
    // QProcess ends the player before its folders vanish.
    QTemporaryDir home;
    QDir(home.path()).mkpath("config/Zel_MediaPlayer");
    QDir(home.path()).mkpath("run");
    // The XDG rules require a runtime folder that only its owner can access.
    QFile::setPermissions(home.filePath("run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(home.filePath("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Settings]\n1stRun=No\n");
    // Closing flushes the text to disk before the player starts and reads it.
    settings.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    // Qt's offscreen platform needs no display server.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");  // and no session bus: runs all the same
    QProcess player;
    player.setProcessEnvironment(environment);
    player.start(Installed("bin/zel_mediaplayer"), {});
    ASSERT_TRUE(player.waitForStarted(10000));
    // A started process is not yet a ready one. The entry appearing in the runtime folder is taken
    // as the sign that the player is up, so the terminate request below does not hit it halfway
    // through starting.
    ASSERT_TRUE(
        WaitHandlingEvents([&] { return QFile::exists(home.filePath("run/Zel_Player")); }, 30000))
        << "the installed player did not come up";
    // On Linux this sends SIGTERM. A process that leaves the signal to its default action is
    // reported as CrashExit, so the NormalExit check below passes only if the player handles it
    // and shuts down by itself.
    player.terminate();
    ASSERT_TRUE(player.waitForFinished(20000));
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0);
}

}  // namespace
}  // namespace zel::test
