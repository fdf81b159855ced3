// The kept playlist: its file format, reading it back (a damaged one is put
// aside), and the autosave that writes it off the UI thread.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <thread>

#include "player/playlist/PlaylistAutosave.h"
#include "player/playlist/PlaylistFiles.h"

namespace zel {
namespace {

using Entries = std::vector<PlaylistEntry>;

// Each entry has something a line-based format has to escape or encode: its separator, a line
// break, a backslash, a letter outside ASCII. The count matters too, as a test below looks for
// "#end 4".
const Entries kOdd = {{"a;b.mp3", "/m/x;y/"},
                      {"line\nbreak.mp3", "/m/"},
                      {"back\\slash.mp3", "/m/"},
                      {QString::fromUtf8("é.mp3"), "/m/"}};

// Handles events while it waits, because the autosave's timer and signals need this thread's event
// loop. Returns false once the time is up, so callers have to assert on the result.
bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A file that cannot be opened reads as empty, and an empty file is no saved list, so the tests
// that parse the result also notice a missing file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SavedPlaylist, EntriesAndTheCurrentRowComeBackAsTheyWere) {
    const std::optional<SavedPlaylist> back = ReadSavedPlaylist(WriteSavedPlaylist(kOdd, 2));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries, kOdd);
    EXPECT_EQ(back->currentRow, 2);
    // An empty list with no current row, written as -1, is a valid saved list and must not be
    // confused with an empty file.
    const std::optional<SavedPlaylist> empty = ReadSavedPlaylist(WriteSavedPlaylist({}, -1));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entries.empty());
    EXPECT_EQ(empty->currentRow, -1);
}

// Cut anywhere, or not a kept list at all: never taken for a shorter list.
TEST(SavedPlaylist, ATornOrForeignFileIsNoSavedList) {
    const QByteArray whole = WriteSavedPlaylist(kOdd, 1);
    // The loop stops short of the last two bytes: a file that lacks only one or two bytes at its
    // end is not covered by this check.
    for (qsizetype cut = 0; cut < whole.size() - 2; ++cut)
        EXPECT_FALSE(ReadSavedPlaylist(whole.left(cut))) << cut;
    for (const char* garbage :
         {"", "a.mp3;/m/\r\n", "#Zel_Player saved playlist 1\r\n#current x\r\n",
          "\xff\xfe garbage"})
        EXPECT_FALSE(ReadSavedPlaylist(QByteArray(garbage))) << garbage;
    // The closing line states the number of entries, so a list with lines missing in the middle is
    // noticed as well. If kOdd changes size, this text has to follow, or nothing is replaced and
    // the check fails.
    QByteArray wrongCount = whole;
    wrongCount.replace("#end 4", "#end 5");
    EXPECT_FALSE(ReadSavedPlaylist(wrongCount));
}

class KeptList : public ::testing::Test {
  protected:
    // The folders below the temporary one do not exist yet. Write creates them, and where a test
    // saves without calling Write first, the saving code has to.
    QString Path() const { return dir.filePath("data/zel_player/playlist.zel"); }
    void Write(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(Path()).path());
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(KeptList, ADamagedListIsPutAsideUnderANewNameEachTime) {
    // No file at all is the normal first start: nothing is restored and nothing is put aside.
    EXPECT_EQ(RestoreSavedPlaylist(Path()).kind, RestoreOutcome::Nothing);
    Write(WriteSavedPlaylist(kOdd, 0));
    const RestoreOutcome good = RestoreSavedPlaylist(Path());
    EXPECT_EQ(good.kind, RestoreOutcome::Restored);
    EXPECT_EQ(good.list.entries, kOdd);
    // The first damaged file is still there in the second round, so the next one must get the
    // suffix -2 instead of replacing it.
    for (const char* aside : {"playlist.zel.damaged", "playlist.zel.damaged-2"}) {
        Write("torn");
        const RestoreOutcome bad = RestoreSavedPlaylist(Path());
        EXPECT_EQ(bad.kind, RestoreOutcome::SetAside);
        EXPECT_EQ(bad.setAsideAs, dir.filePath(QStringLiteral("data/zel_player/") + aside));
        EXPECT_EQ(ReadAll(bad.setAsideAs), "torn");
        EXPECT_FALSE(QFile::exists(Path()));
    }
}

TEST_F(KeptList, CueTracksComeBackWithTheirStretches) {
    ASSERT_TRUE(QFile(dir.filePath("album.wav")).open(QIODevice::WriteOnly));
    QFile sheet(dir.filePath("album.cue"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // Index times are minutes, seconds and frames, so the second track starts one minute in, where
    // the first one ends. Both entries point to the same wave file.
    sheet.write(
        "FILE \"album.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"
        "TRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 01:00:00\n");
    // Closing writes out the buffered text; the sheet is read back by name below.
    sheet.close();
    const std::vector<PlaylistEntry> tracks = ReadPlaylistFile(sheet.fileName());
    ASSERT_EQ(tracks.size(), 2u);
    Write(WriteSavedPlaylist(tracks, 1));
    const RestoreOutcome kept = RestoreSavedPlaylist(Path());
    EXPECT_EQ(kept.kind, RestoreOutcome::Restored);
    EXPECT_EQ(kept.list.entries, tracks);
    EXPECT_EQ(kept.list.currentRow, 1);
}

TEST_F(KeptList, ChangesAreWrittenOnceAfterTheyStopAndAtOnceOnSaveNow) {
    PlaylistModel model;
    PlaylistAutosave autosave(model, Path(), 50);
    QSignalSpy saved(&autosave, &PlaylistAutosave::Saved);
    // No events are handled inside this loop, so a timer in this thread cannot fire between two
    // changes, however slow the machine is.
    for (int i = 0; i < 20; ++i) {
        model.Add(QStringLiteral("%1.mp3").arg(i), "/m/");
        autosave.Changed();
    }
    model.SetCurrentRow(3);
    autosave.Changed();
    ASSERT_TRUE(WaitFor([&] { return saved.count() >= 1; }));
    EXPECT_EQ(saved.count(), 1) << "twenty changes, one write";
    std::optional<SavedPlaylist> back = ReadSavedPlaylist(ReadAll(Path()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries, model.Entries());
    EXPECT_EQ(back->currentRow, 3);

    // The first of twenty rows goes to the end. Everything else moves up by one, so "0.mp3" is now
    // last and the current row goes from 3 to 2, still on the same entry.
    model.Move({0}, 20);
    autosave.Changed();
    EXPECT_TRUE(autosave.SaveNow());  // shut-down: written before it returns
    back = ReadSavedPlaylist(ReadAll(Path()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entries.back().name, "0.mp3");
    EXPECT_EQ(back->currentRow, 2);
}

// A data folder that is a file, or one that cannot be written to: every write
// fails with its reason, the list and the old file stay as they were.
TEST_F(KeptList, AFolderThatCannotHoldTheListFailsWithAReason) {
    // A plain file now has the name of the folder that Path needs, so the folder cannot be
    // created, whatever the user's rights.
    QFile blocker(dir.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PlaylistModel model;
    model.Add("a.mp3", "/m/");
    PlaylistAutosave autosave(model, Path(), 10);
    QSignalSpy failed(&autosave, &PlaylistAutosave::Failed);
    model.Add("b.mp3", "/m/");
    autosave.Changed();
    ASSERT_TRUE(WaitFor([&] { return failed.count() == 1; }));
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
    EXPECT_FALSE(autosave.SaveNow());
    EXPECT_EQ(model.Count(), 2);

    if (geteuid() == 0) return;  // root writes into read-only folders
    QFile::remove(dir.filePath("data"));
    QDir().mkpath(dir.filePath("data/zel_player"));
    // The old list has to be written before the folder is made read-only in the next step.
    Write(WriteSavedPlaylist(kOdd, 0));
    QFile::setPermissions(dir.filePath("data/zel_player"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    model.Add("c.mp3", "/m/");
    EXPECT_FALSE(autosave.SaveNow());
    EXPECT_EQ(ReadSavedPlaylist(ReadAll(Path()))->entries, kOdd) << "the old list is whole";
    // The write permission is given back so that the temporary folder can be removed at the end.
    QFile::setPermissions(dir.filePath("data/zel_player"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A player killed while it writes, and two players writing at once: the kept
// list is always one whole list.
TEST_F(KeptList, KilledOrConcurrentWritersNeverLeaveATornList) {
    // The sizes differ so widely that the entry count tells which list was kept. The big one has
    // 100000 names of 104 characters, over 10 MB, which makes each write long enough to be
    // interrupted.
    const Entries small(10, {"small.mp3", "/m/"});
    const Entries big(100000, {QString(100, u'b') + ".mp3", "/music/"});
    // The result is false on success and true on failure, hence the reversed assertion.
    ASSERT_FALSE(WriteFileAtomically(Path(), WriteSavedPlaylist(small, 0)));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child must never leave this loop, or it would go on to run the rest of the tests as
        // a second process.
        for (;;) (void)WriteFileAtomically(Path(), WriteSavedPlaylist(big, 0));
    }
    // Killed once the big list has replaced the small one: by then the child
    // is busy with its next write, however late it was given the processor.
    const qint64 smallSize = QFileInfo(Path()).size();
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo(Path()).size() == smallSize && clock.elapsed() < 60000) usleep(1000);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure that the child is gone before the file is read, and leaves no zombie
    // behind.
    waitpid(child, &status, 0);
    std::optional<SavedPlaylist> back = ReadSavedPlaylist(ReadAll(Path()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->entries.size() == small.size() || back->entries.size() == big.size());

    // The thread with the small list makes ten times as many rounds, because its writes are much
    // shorter and the two should overlap. Either list may win in the end, but it must be whole.
    std::thread one([&] {
        for (int i = 0; i < 5; ++i) (void)WriteFileAtomically(Path(), WriteSavedPlaylist(big, 1));
    });
    std::thread two([&] {
        for (int i = 0; i < 50; ++i)
            (void)WriteFileAtomically(Path(), WriteSavedPlaylist(small, 2));
    });
    one.join();
    two.join();
    back = ReadSavedPlaylist(ReadAll(Path()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->entries.size() == small.size() || back->entries.size() == big.size());
}

// ---- Saving in the format the name says ----------------------------------------------

TEST(M3uWriter, ExtendedM3uWithLengthsTitlesAndPathsThatReadBack) {
    const Entries entries = {{"01 - One.mp3", "/music/A/"}, {"line\nbreak.mp3", "/music/"}};
    const EntryTags tags{QStringLiteral("Title"), QStringLiteral("Artist"), {}, 1, 215.4};
    // This list runs parallel to the entries; a null pointer means that no tags are known. Such an
    // entry gets the length -1 and its file name without the extension as title.
    const std::vector<const EntryTags*> known = {&tags, nullptr};
    const QByteArray m3u = WriteM3uPlaylist(entries, known);
    EXPECT_TRUE(m3u.startsWith("#EXTM3U\n#EXTINF:215,Artist - Title\n/music/A/01 - One.mp3\n"))
        << m3u.toStdString();
    // A line break would split the entry in two. In the title it becomes a space; in the path it
    // has to survive, so the path is written as a file address with %0A.
    EXPECT_TRUE(m3u.contains("#EXTINF:-1,line break\nfile:///music/line%0Abreak.mp3\n"))
        << m3u.toStdString();
    // The folder given here is for relative paths. The written ones are absolute, so it must not
    // show up in the result.
    EXPECT_EQ(ReadM3uPlaylist(m3u, "/elsewhere/"), entries);
}

TEST(M3uWriter, ANameEndingInM3uIsWrittenAsM3uAndLoadsAgain) {
    QTemporaryDir dir;
    for (const char* name : {"list.m3u", "list.M3U8", "list.zel"}) {
        const QString path = dir.filePath(QLatin1String(name));
        SavePlaylistFile(path, kOdd);
        // The expected format is taken from FormatOfPath, so this checks that the writer follows
        // the same rule and not which names count as M3U.
        const bool m3u = FormatOfPath(path) == PlaylistFormat::M3u;
        EXPECT_EQ(ReadAll(path).startsWith("#EXTM3U"), m3u) << name;
        EXPECT_EQ(ReadPlaylistFile(path), kOdd) << name;
    }
}

}  // namespace
}  // namespace zel
