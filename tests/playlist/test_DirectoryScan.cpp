// Walking folder trees: order, hidden names, links, unreadable folders, the
// file-type filter, the room left in the table and cancelling.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "player/core/FileNames.h"
#include "player/playlist/DirectoryScan.h"

namespace zel {
namespace {

class DirectoryScan : public ::testing::Test {
  protected:
    void Touch(const QString& relative) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void Mkdir(const QString& relative) { QDir(root.path()).mkpath(relative); }
    QString Folder(const QString& relative = QString()) const {
        return relative.isEmpty() ? root.path() + "/" : root.filePath(relative) + "/";
    }
    // The scan's entries as "folder-relative-to-root:name".
    std::vector<QString> Scan(const FileTypeFilter& filter = {}) {
        last = ScanTree(root.path(), filter);
        std::vector<QString> out;
        for (const PlaylistEntry& e : last.entries)
            out.push_back(e.folder.mid(root.path().size() + 1) + e.name);
        return out;
    }
    QTemporaryDir root;
    ScanResult last;
};

// As a file manager shows the tree: a folder's files, then each subfolder
// with everything below it, names in natural order.
TEST_F(DirectoryScan, FolderByFolderInPathOrderWithNumbersByValue) {
    Touch("top.mp3");
    Touch("B/b.mp3");
    Touch("a/a.mp3");
    Touch("a/z/deep.mp3");
    Touch("B/c/deeper.mp3");
    Touch("a/10 - ten.mp3");
    Touch("a/2 - two.mp3");
    Touch("Album 10/x.mp3");
    Touch("Album 9/x.mp3");
    EXPECT_EQ(Scan(), (std::vector<QString>{"top.mp3", "a/2 - two.mp3", "a/10 - ten.mp3", "a/a.mp3",
                                            "a/z/deep.mp3", "Album 9/x.mp3", "Album 10/x.mp3",
                                            "B/b.mp3", "B/c/deeper.mp3"}));
    EXPECT_EQ(last.unreadableFolders, 0);
    EXPECT_EQ(last.entries.front().folder, Folder());
}

TEST_F(DirectoryScan, HiddenNamesAreLeftOutAndLinksToFoldersAreNotFollowed) {
    Touch("song.mp3");
    Touch(".hidden.mp3");
    Touch(".cache/x.mp3");
    Touch("sub/in.mp3");
    // A link to a file is listed under its own name. The link to a folder, the link without a
    // target and the pipe are not.
    ASSERT_TRUE(QFile::link(root.filePath("song.mp3"), root.filePath("link.mp3")));
    ASSERT_TRUE(QFile::link(root.path(), root.filePath("sub/loop")));  // back up the tree
    ASSERT_TRUE(QFile::link(root.filePath("gone.mp3"), root.filePath("dangling.mp3")));
    ASSERT_EQ(mkfifo(QFile::encodeName(root.filePath("pipe.mp3")).constData(), 0600), 0);
    std::vector<QString> found = Scan();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<QString>{"link.mp3", "song.mp3", "sub/in.mp3"}));
}

// A folder and a file whose names are no UTF-8 are read, and the names found
// lead back to the same files.
TEST_F(DirectoryScan, NamesThatAreNoUtf8AreReadAndLeadBackToTheirFiles) {
    // E9 opens a longer UTF-8 sequence that does not follow, and FF occurs in no UTF-8 text.
    // System calls take such bytes as they are.
    const std::string folder = root.path().toStdString() + "/alb\xE9";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string file = folder + "/tr\xFF.mp3";
    // If creat fails, close gets -1 and fails too, so one check covers both calls.
    ASSERT_EQ(::close(::creat(file.c_str(), 0600)), 0);
    Scan();
    EXPECT_EQ(last.unreadableFolders, 0);
    ASSERT_EQ(last.entries.size(), 1u);
    const PlaylistEntry& found = last.entries.front();
    EXPECT_EQ(NameToBytes(found.folder + found.name).toStdString(), file);
    EXPECT_TRUE(FactsOfName(found.folder + found.name).regularFile);
    std::filesystem::remove_all(folder);  // the toolkit cannot remove what it cannot name
}

TEST_F(DirectoryScan, AnUnreadableFolderIsSkippedAndCounted) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    Touch("a/one.mp3");
    Touch("b/two.mp3");
    Touch("c/three.mp3");
    QFile::setPermissions(root.filePath("b"), QFileDevice::WriteOwner);
    EXPECT_EQ(Scan(), (std::vector<QString>{"a/one.mp3", "c/three.mp3"}));
    EXPECT_EQ(last.unreadableFolders, 1);
    // The checks above do not end the test when they fail, so the permissions come back either way
    // and the temporary folder can be removed.
    QFile::setPermissions(root.filePath("b"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DirectoryScan, AMissingStartFolderIsOneUnreadableFolder) {
    last = ScanTree(root.filePath("nowhere"), {});
    EXPECT_TRUE(last.entries.empty());
    EXPECT_EQ(last.unreadableFolders, 1);
}

// With the filter on a scan takes the media the player plays, by the whole
// extension in any case; off, it still leaves out what is plainly not media
// (the cover beside the songs, the notes), and counts what it left out.
TEST_F(DirectoryScan, FilterTakesMediaByTheWholeExtensionIgnoringCase) {
    for (const char* name : {"song.mp3", "LOUD.MP3", "Mixed.Mp3", "x.mp", "y.p3", "z.3",
                             "cover.jpg", "noext", "clip.mpeg", "a", "notes.txt"})
        Touch(name);
    std::vector<QString> found = Scan(FileTypeFilter::FromExtensions(".Mp3.Mpeg"));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<QString>{"LOUD.MP3", "Mixed.Mp3", "clip.mpeg", "song.mp3"}));
    EXPECT_EQ(last.leftOut, 7);
    EXPECT_EQ(Scan().size(), 9u);  // filter off
    EXPECT_EQ(last.leftOut, 2);
}

TEST_F(DirectoryScan, CancellingKeepsWhatWasFound) {
    Touch("a/1.mp3");
    Touch("b/2.mp3");
    Touch("c/3.mp3");
    int calls = 0;
    last = ScanTree(root.path(), {}, [&](const ScanProgress& at) {
        ++calls;
        return at.foldersRead < 2;
    });
    EXPECT_TRUE(last.cancelled);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(last.entries.size(), 1u);
    EXPECT_EQ(last.entries[0].name, "1.mp3");
}

}  // namespace
}  // namespace zel
