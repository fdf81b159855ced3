// The install rules of the build: `cmake --install` into a fresh prefix, then
// the associations the installed player writes, and the icons they name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "DesktopTestSupport.h"
#include "player/core/MediaKinds.h"
#include "player/desktop/FileAssociation.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

// One `cmake --install` run serves the whole suite: its prefix, success flag and output sit in
// static members that the tests only read. What changes from test to test is the written
// associations, which are cleared around each one.
class InstalledPlayer : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZEL_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZEL_BUILD_DIR),
                       QStringLiteral("--prefix"), prefix_->path()});
        // The order matters: `waitForFinished` returns false on a timeout or a failed start, and
        // the exit code means something only after a normal exit.
        installed_ = install.waitForFinished(120000) &&
                     install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        // With the channels merged this holds the error text too, and it becomes the failure
        // message in `SetUp`.
        output_ = QString::fromLocal8Bit(install.readAll()).toStdString();
    }
    static void TearDownTestSuite() {
        // Deleting the `QTemporaryDir` also removes the installed tree from disk.
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a broken install shows up in
        // each test with cmake's output.
        ASSERT_TRUE(installed_) << output_;
        ClearAssociations();
    }
    void TearDown() override { ClearAssociations(); }

    static QString Prefix(const QString& path) { return prefix_->filePath(path); }
    static ProgramLocation Installed() {
        return {Prefix(QStringLiteral("bin")), QStringLiteral("zel_mediaplayer")};
    }
    // The added slash keeps out siblings that share the prefix's text: for `/tmp/a`, the path
    // `/tmp/ab/x.png` is refused. An empty path fails as well.
    static bool IsInstalledFile(const QString& path) {
        return path.startsWith(prefix_->path() + u'/') && QFileInfo(path).isFile();
    }

    static inline QTemporaryDir* prefix_ = nullptr;
    static inline bool installed_ = false;
    static inline std::string output_;
};

TEST_F(InstalledPlayer, TheAssociationsItWritesNameIconsThatExist) {
    for (const FileKind& kind : FileKinds()) {
        const QString icon = KindIconPath(kind, Installed());
        EXPECT_TRUE(IsInstalledFile(icon)) << kind.entry << ": " << icon.toStdString();

        RegisterFileType(QLatin1String(kind.progId), u'.' + QLatin1String(kind.entry),
                         QLatin1String(kind.description), icon, QString(), Installed());
        // The icon is read back from the written entry, so the check covers what was stored and
        // not just the path passed in.
        const QString named =
            EntryValue(DesktopEntryPath(QLatin1String(kind.progId)), QStringLiteral("Icon"));
        EXPECT_TRUE(IsInstalledFile(named)) << kind.entry << ": " << named.toStdString();
        EXPECT_TRUE(named.endsWith(QStringLiteral(".png"))) << named.toStdString();
        EXPECT_EQ(EntryValue(DesktopEntryPath(QLatin1String(kind.progId)), QStringLiteral("Exec")),
                  DesktopExecLine(Installed().ExecutablePath(), QString()));
    }
}

// The application menu's entry opens several files in one player, and offers
// adding them to the playlist without playing.
TEST_F(InstalledPlayer, TheMenuEntryTakesFileListsAndAddsToThePlaylist) {
    const QString entry = Prefix(QStringLiteral("share/applications/zel_mediaplayer.desktop"));
    const QString program = Prefix(QStringLiteral("bin/zel_mediaplayer"));
    const QString text = QString::fromUtf8(ReadAll(entry));
    // The program is quoted where its path needs it.
    const QString exec =
        QStringLiteral("Exec=\"?") + QRegularExpression::escape(program) + u'"' + u'?';
    // The path is escaped so that its dots match literally, and the newlines on both sides make
    // the pattern cover the whole line, leaving no room for extra arguments.
    EXPECT_TRUE(text.contains(QRegularExpression(u'\n' + exec + QStringLiteral(" %F\n"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nActions=AddToPlaylist;\n")));
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("\n\\[Desktop Action AddToPlaylist\\]\nName=Add to Playlist\n") + exec +
        QStringLiteral(" --add %F\n"))))
        << text.toStdString();
    // Skipping here leaves the checks above in force; a failure among them still fails the test.
    if (!HaveTools({"desktop-file-validate"})) GTEST_SKIP() << "desktop-file-validate is missing";
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {entry});
    ASSERT_TRUE(validate.waitForFinished(60000));
    EXPECT_EQ(validate.exitCode(), 0);
    // Warnings count too: output of any kind fails the test, even with exit code 0.
    EXPECT_EQ(validate.readAll(), QByteArray());
}

// The desktop entry and the AppStream file offer the player for exactly the
// MIME types of its table of media kinds.
TEST_F(InstalledPlayer, TheEntryAndAppStreamNameTheTablesMimeTypes) {
    const QString entry = QString::fromUtf8(
        ReadAll(Prefix(QStringLiteral("share/applications/zel_mediaplayer.desktop"))));
    // `join` puts separators only between items, so the closing semicolon is added by hand: `a/b`
    // and `c/d` give `MimeType=a/b;c/d;`.
    EXPECT_TRUE(entry.contains(u'\n' + QStringLiteral("MimeType=") + KnownMimeTypes().join(u';') +
                               QStringLiteral(";\n")))
        << entry.toStdString();
    QXmlStreamReader appStream(ReadAll(Prefix(
        QStringLiteral("share/metainfo/io.github.zel_player.zel_mediaplayer.metainfo.xml"))));
    QStringList mediaTypes;
    while (!appStream.atEnd()) {
        appStream.readNext();
        if (appStream.isStartElement() && appStream.name() == QStringLiteral("mediatype"))
            mediaTypes << appStream.readElementText();
    }
    // `atEnd` also turns true on a parse error, so without this check a malformed file would look
    // like a short list.
    EXPECT_FALSE(appStream.hasError()) << appStream.errorString().toStdString();
    // List equality makes order and duplicates count, not just membership.
    EXPECT_EQ(mediaTypes, KnownMimeTypes());
}

}  // namespace
}  // namespace zel::test
