// The player finds its companions next to its executable (build folder) and in
// the installed GNU layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "player/core/ProgramFiles.h"

namespace zel::test {
namespace {

// Checks the path CompanionPathIn returns for a companion's name when it is given the folder of
// the executable. Each test builds a small tree of empty files below a temporary root with Folder
// and Make, then compares the answer as text with the path it has just built.
class ProgramFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }
    QString Make(const QString& relative) {
        const QString path = root_.filePath(relative);
        // Opening for writing creates a missing file but not a missing folder, so the parents come
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    QString Folder(const QString& relative) {
        QDir().mkpath(root_.filePath(relative));
        return root_.filePath(relative);
    }
    QTemporaryDir root_;
};

TEST_F(ProgramFiles, BuildFolderKeepsEverythingBesideTheExecutable) {
    const QString build = Folder("build");
    for (const char* name : {"Zel_FilterList", "Conv", "man.dat", "audio.ico"}) {
        const QString path = Make(QStringLiteral("build/") + name);
        EXPECT_EQ(CompanionPathIn(build, name), path) << name;
    }
}

TEST_F(ProgramFiles, InstalledLayoutSpreadsThemOverBinLibexecAndShare) {
    const QString bin = Folder("prefix/bin");
    // Seen from bin, the tool lies in the same folder, Conv in ../libexec/zel_player and the two
    // data files in ../share/zel_player.
    const QString tool = Make("prefix/bin/Zel_FilterList");
    const QString conv = Make("prefix/libexec/zel_player/Conv");
    const QString manual = Make("prefix/share/zel_player/man.dat");
    const QString icon = Make("prefix/share/zel_player/video.ico");
    EXPECT_EQ(CompanionPathIn(bin, "Zel_FilterList"), tool);
    EXPECT_EQ(CompanionPathIn(bin, "Conv"), conv);
    EXPECT_EQ(CompanionPathIn(bin, "man.dat"), manual);
    EXPECT_EQ(CompanionPathIn(bin, "video.ico"), icon);
}

TEST_F(ProgramFiles, AMissingCompanionIsNamedBesideTheExecutable) {
    const QString bin = Folder("prefix/bin");
    Folder("prefix/share/zel_player/man.dat");  // a folder is not the manual
    // The answer is a usable path and not an empty string, here prefix/bin/man.dat, although
    // nothing exists there.
    EXPECT_EQ(CompanionPathIn(bin, "man.dat"), QDir(bin).filePath("man.dat"));
    EXPECT_EQ(CompanionPathIn(bin, "Conv"), QDir(bin).filePath("Conv"));
}

}  // namespace
}  // namespace zel::test
