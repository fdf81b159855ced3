// The tag worker against a fake reader: order, identities, the cache between
// runs and damaged caches; the row texts and orders the playlist shows; the
// TagLib reader on a real file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <condition_variable>
#include <map>
#include <mutex>

#include "MediaFiles.h"
#include "player/mediainfo/PlaylistTagFill.h"
#include "player/mediainfo/RowTexts.h"
#include "player/mediainfo/TagCache.h"
#include "player/mediainfo/TagWorker.h"
#include "support/Waiting.h"

namespace zel {
namespace {

// Tags named after the file; notes what it read, in order, and can hold the
// worker at a path until released.
class FakeTagReader final : public ITagReader {
  public:
    // Logs the bare file name, then holds if the path ends in holdAt. The wait gives up the mutex,
    // so the test thread can still call Release, WaitUntilHeld or the other Read while this call
    // is stopped. The name is logged before the hold, so a held file already counts as read.
    RowTags Read(const QString& path) override {
        std::unique_lock lock(mutex);
        read.push_back(QFileInfo(path).fileName());
        if (!holdAt.isEmpty() && path.endsWith(holdAt)) {
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return holdAt.isEmpty(); });
        }
        RowTags tags;
        tags.title = QStringLiteral("Title of ") + QFileInfo(path).fileName();
        tags.artist = QStringLiteral("Artist");
        // The length follows the file size, so a file of 3 bytes gives 3000 ms. Rewriting a file
        // at another size therefore shows in the tags.
        tags.lengthMs = 1000 * QFileInfo(path).size();
        return tags;
    }
    // Emptying holdAt is what ends the wait. Waking the thread without it would leave the
    // predicate false and the worker still held.
    void Release() {
        std::lock_guard lock(mutex);
        holdAt.clear();
        changed.notify_all();
    }
    // Gives up after ten seconds, so a worker that never gets there fails the test instead of
    // hanging it. Release does not reset held, so a test that holds twice must set it back to
    // false in between.
    bool WaitUntilHeld() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return held; });
    }
    QStringList Read() {
        std::lock_guard lock(mutex);
        return read;
    }

    std::mutex mutex;
    std::condition_variable changed;
    QStringList read;
    QString holdAt;
    bool held = false;
};

class TagWorkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkdir(QStringLiteral("music"));
    }

    // Creates the file or overwrites it, so calling it again with another size makes a changed
    // file. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QString File(const QString& name, int bytes = 3) {
        const QString path = dir.filePath(QStringLiteral("music/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes, 'x'));
        return path;
    }

    // Ids count up from firstId while names count from zero: with the default, entry 1 is f0.mp3
    // and entry 600 is f599.mp3. Each call also writes the files anew.
    std::vector<TagRequest> Requests(int count, EntryId firstId = 1) {
        std::vector<TagRequest> requests;
        for (int i = 0; i < count; ++i)
            requests.push_back({firstId + EntryId(i), File(QStringLiteral("f%1.mp3").arg(i))});
        return requests;
    }

    // Starts a worker whose results land in `results` on this (the UI) thread.
    std::unique_ptr<TagWorker> Start(FakeTagReader*& fake) {
        // The reader is moved into the worker, so the raw pointer handed back through fake must
        // not be used once the worker is gone.
        auto reader = std::make_unique<FakeTagReader>();
        fake = reader.get();
        auto worker = std::make_unique<TagWorker>(std::move(reader), CachePath());
        // With the worker as context object, the slot runs in the thread that object belongs to,
        // and the connection ends with it. onUiThread is combined with its old value, so one batch
        // on a wrong thread leaves it false for good.
        QObject::connect(worker.get(), &TagWorker::TagsRead, worker.get(),
                         [this](const QList<TagResult>& batch) {
                             onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
                             // Results are keyed by entry id, so a second answer for the same
                             // entry replaces the first and does not raise the count that
                             // WaitForResults looks at.
                             for (const TagResult& r : batch) results[r.id] = r.tags;
                             ++batches;
                         });
        return worker;
    }

    bool WaitForResults(size_t count) {
        return test::WaitHandlingEvents([&] { return results.size() >= count; }, 10000);
    }

    // SetUp creates only the music folder. The folders above the cache file are left for the
    // worker to make.
    QString CachePath() const { return dir.filePath(QStringLiteral("cache/zel_player/tags")); }

    // Outlives the workers, which are locals of the test bodies, so the folder still exists when a
    // worker saves its cache on destruction.
    QTemporaryDir dir;
    std::map<EntryId, RowTags> results;
    int batches = 0;
    bool onUiThread = true;
};

TEST_F(TagWorkerTest, AnswersEachEntryByItsIdentityInTheOrderAsked) {
    FakeTagReader* fake = nullptr;
    auto worker = Start(fake);
    std::vector<TagRequest> requests = Requests(600);
    std::reverse(requests.begin(), requests.end());  // the view's order is the worker's
    // After the reversal the front is entry 600, f599.mp3. The expected list names it once, in
    // first place.
    requests.push_back(requests.front());            // asked twice: read once
    worker->Read(requests);
    ASSERT_TRUE(WaitForResults(600));

    QStringList expected;
    for (int i = 599; i >= 0; --i) expected.append(QStringLiteral("f%1.mp3").arg(i));
    EXPECT_EQ(fake->Read(), expected);
    EXPECT_EQ(results.at(600).title, "Title of f599.mp3");
    EXPECT_EQ(results.at(1).lengthMs, 3000);
    EXPECT_TRUE(onUiThread);
    // Fewer signals than results means that at least one batch carried several.
    EXPECT_LT(batches, 600);  // results travel in batches
}

TEST_F(TagWorkerTest, RowsScrolledIntoViewAreReadNext) {
    FakeTagReader* fake = nullptr;
    auto worker = Start(fake);
    // Set before the requests go in, so the worker stops at its very first file and the other nine
    // are surely still waiting when the next call comes.
    fake->holdAt = QStringLiteral("f0.mp3");
    worker->Read(Requests(10));
    ASSERT_TRUE(fake->WaitUntilHeld());
    // Entries 8 and 9 are already waiting. Asking again moves them ahead of f1.mp3 without a
    // second read, so the log still has ten names.
    worker->Read({{8, dir.filePath("music/f7.mp3")}, {9, dir.filePath("music/f8.mp3")}});
    fake->Release();
    ASSERT_TRUE(WaitForResults(10));
    EXPECT_EQ(fake->Read(), (QStringList{"f0.mp3", "f7.mp3", "f8.mp3", "f1.mp3", "f2.mp3", "f3.mp3",
                                         "f4.mp3", "f5.mp3", "f6.mp3", "f9.mp3"}));

    // An emptied list forgets what was still waiting.
    fake->holdAt = QStringLiteral("g0.mp3");
    // Still true from the hold at f0.mp3. Without this reset, the next WaitUntilHeld would return
    // at once, before the worker had reached g0.mp3.
    fake->held = false;
    std::vector<TagRequest> more;
    for (int i = 0; i < 5; ++i)
        more.push_back({EntryId(100 + i), File(QStringLiteral("g%1.mp3").arg(i))});
    worker->Read(more);
    ASSERT_TRUE(fake->WaitUntilHeld());
    worker->Clear();
    QCoreApplication::processEvents();  // what came before
    bool idle = false;
    QObject::connect(worker.get(), &TagWorker::Idle, worker.get(), [&] { idle = true; });
    fake->Release();
    ASSERT_TRUE(test::WaitHandlingEvents([&] { return idle; }, 10000));
    // Ten f files plus g0.mp3, whose read had begun before Clear and is still delivered; g1.mp3 to
    // g4.mp3 are never read.
    EXPECT_EQ(results.size(), 11u);  // the file being read when the list emptied
    EXPECT_EQ(fake->Read().size(), 11);
}

TEST_F(TagWorkerTest, TheNextRunTakesUnchangedFilesFromTheCache) {
    // Made once, outside the inner scope, so that both runs ask for the same untouched files. A
    // second call to Requests would rewrite them all.
    std::vector<TagRequest> requests = Requests(50);
    {
        FakeTagReader* fake = nullptr;
        auto worker = Start(fake);
        worker->Read(requests);
        ASSERT_TRUE(WaitForResults(50));
    }  // the cache is saved at the end at the latest
    ASSERT_TRUE(QFile::exists(CachePath()));
    EXPECT_EQ(QDir(QFileInfo(CachePath()).path()).entryList(QDir::Files).size(), 1)
        << "a temporary file was left";

    File(QStringLiteral("f3.mp3"), 7);  // changed since: read again
    // Without this the fifty results of the first run would satisfy the wait below at once.
    results.clear();
    FakeTagReader* fake = nullptr;
    auto worker = Start(fake);
    worker->Read(requests);
    ASSERT_TRUE(WaitForResults(50));
    // This reader is new and its log starts empty, so the 49 other answers came without it. Entry
    // 4 is f3.mp3, now 7 bytes and thus 7000 ms.
    EXPECT_EQ(fake->Read(), QStringList{"f3.mp3"});
    EXPECT_EQ(results.at(4).lengthMs, 7000);
    EXPECT_EQ(results.at(1).title, "Title of f0.mp3");
}

TEST_F(TagWorkerTest, ADamagedCacheIsIgnored) {
    const std::vector<TagRequest> requests = Requests(20);
    {
        FakeTagReader* fake = nullptr;
        auto worker = Start(fake);
        worker->Read(requests);
        ASSERT_TRUE(WaitForResults(20));
    }
    QFile file(CachePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // Flips a single bit in the middle and keeps the size, so neither the length nor the start of
    // the file gives the damage away.
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    for (const QByteArray& bad : {good.left(good.size() / 2), flipped, QByteArray("garbage"),
                                  QByteArray(), QByteArray(100000, '\xFF')}) {
        // The damage is written anew for each case, because the worker of the previous round saves
        // a good cache when it is destroyed at the end of the loop body.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad);
        file.close();
        results.clear();
        FakeTagReader* fake = nullptr;
        auto worker = Start(fake);
        worker->Read(requests);
        ASSERT_TRUE(WaitForResults(20));
        // Twenty reads mean that no entry is taken from a damaged file, not even from the intact
        // first half of the one cut short.
        EXPECT_EQ(fake->Read().size(), 20);  // all read again
        EXPECT_EQ(results.at(20).title, "Title of f19.mp3");
    }
}

TEST_F(TagWorkerTest, WhatIsNoFileGivesEmptyTagsAndIsNotKept) {
    FakeTagReader* fake = nullptr;
    auto worker = Start(fake);
    // A missing file, a folder and a device that never ends: each is answered with empty tags, but
    // the reader is never called for them. Only the regular file reaches it.
    worker->Read({{1, dir.filePath("music/missing.mp3")},
                  {2, dir.filePath("music")},
                  {3, QStringLiteral("/dev/zero")},
                  {4, File("real.mp3")}});
    ASSERT_TRUE(WaitForResults(4));
    EXPECT_EQ(results.at(1), RowTags{});
    EXPECT_EQ(results.at(2), RowTags{});
    EXPECT_EQ(results.at(3), RowTags{});
    EXPECT_EQ(fake->Read(), QStringList{"real.mp3"});
}

// A model whose rows move while the worker reads: tags go to entries, not
// rows.
class MovingPlaylist final : public ITaggedPlaylist {
  public:
    std::vector<TagRequest> EntriesToRead() const override {
        std::vector<TagRequest> unread;
        for (const Row& row : rows)
            if (!row.read) unread.push_back({row.id, row.path});
        return unread;
    }
    // An id with no row left changes nothing, so tags may arrive after their entry was removed.
    void SetEntryTags(EntryId id, const RowTags& tags) override {
        for (Row& row : rows)
            if (row.id == id) {
                row.tags = tags;
                row.read = true;
            }
    }
    void EntryTagsChanged() override { ++repaints; }

    struct Row {
        EntryId id;
        QString path;
        // Kept apart from the tags, since empty tags are a valid answer too. Judging by the tags
        // alone, a file without any would be asked for forever.
        bool read = false;
        RowTags tags;
    };
    std::vector<Row> rows;
    int repaints = 0;
};

TEST_F(TagWorkerTest, TagsReachTheirEntriesWhereverTheRowsMoved) {
    // Declared before fill, which is given a reference to it, so it is destroyed after it.
    MovingPlaylist playlist;
    for (const TagRequest& r : Requests(300)) playlist.rows.push_back({r.id, r.path, false, RowTags{}});
    auto reader = std::make_unique<FakeTagReader>();
    FakeTagReader* fake = reader.get();
    fake->holdAt = QStringLiteral("f0.mp3");
    PlaylistTagFill fill(playlist, std::move(reader), CachePath());
    fill.Refresh();
    ASSERT_TRUE(fake->WaitUntilHeld());
    // Done while the worker is held at f0.mp3. Entry 300 moves to the front and is then erased, so
    // nearly every row now has another index than when it was asked for, and one request has no
    // row at all.
    std::reverse(playlist.rows.begin(), playlist.rows.end());  // sorted the other way meanwhile
    playlist.rows.erase(playlist.rows.begin());                // and the last entry removed
    fake->Release();

    ASSERT_TRUE(test::WaitHandlingEvents([&] { return playlist.EntriesToRead().empty(); }, 10000));
    for (const auto& row : playlist.rows)
        EXPECT_EQ(row.tags.title, "Title of " + QFileInfo(row.path).fileName());
    EXPECT_GT(playlist.repaints, 0);
    // One repaint per entry would give about 300, so several entries must share a repaint.
    EXPECT_LT(playlist.repaints, 300);
}

TEST(TagCacheBytes, RoundTripAndStaleStamps) {
    TagCache cache;
    RowTags tags;
    // Holds a two-byte character and one beyond the 16-bit range, which QString stores as a
    // surrogate pair; both must survive the round trip.
    tags.title = QString::fromUtf8("T\u00eftle \xF0\x9F\x8E\xB5");
    tags.artist = "A";
    tags.track = 12;
    tags.lengthMs = 225'000;
    cache.Store("/m/a.flac", FileStamp{10, 20}, tags);
    cache.Store("/m/b.flac", FileStamp{11, 21}, RowTags{});
    const TagCache back = TagCache::Parse(cache.Serialize());
    ASSERT_EQ(back.Size(), 2);
    // Path and both numbers of the stamp must match. A difference of one in either, as in the
    // lookups below, counts as not found.
    EXPECT_EQ(back.Find("/m/a.flac", FileStamp{10, 20}), tags);
    EXPECT_FALSE(back.Find("/m/a.flac", FileStamp{10, 21}).has_value());  // touched since
    EXPECT_FALSE(back.Find("/m/a.flac", FileStamp{9, 20}).has_value());
    EXPECT_FALSE(back.Find("/m/c.flac", FileStamp{10, 20}).has_value());
    EXPECT_EQ(TagCache::Parse("ZELTAGS1").Size(), 0);
}

TEST(TagCacheBytes, AFullCacheKeepsTheFilesOfThisRun) {
    TagCache earlier;
    for (int i = 0; i < TagCache::kMaxEntries; ++i)
        earlier.Store(QStringLiteral("/old/%1.mp3").arg(i), FileStamp{i, i}, RowTags{});
    TagCache cache = TagCache::Parse(earlier.Serialize());
    ASSERT_EQ(cache.Size(), TagCache::kMaxEntries);  // not full yet: all of it was kept
    // Finding an entry marks it as used in this run. The five stored below push the cache over its
    // limit, and only used entries are then kept: 3 found plus 5 stored make 8.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(cache.Find(QStringLiteral("/old/%1.mp3").arg(i), FileStamp{i, i}));
    for (int i = 0; i < 5; ++i)
        cache.Store(QStringLiteral("/new/%1.mp3").arg(i), FileStamp{i, i}, RowTags{});
    const TagCache next = TagCache::Parse(cache.Serialize());
    EXPECT_EQ(next.Size(), 8);
    EXPECT_TRUE(next.Find(QStringLiteral("/old/2.mp3"), FileStamp{2, 2}));
    EXPECT_TRUE(next.Find(QStringLiteral("/new/4.mp3"), FileStamp{4, 4}));
}

TEST(RowTexts, CaptionLengthTotalAndOrders) {
    RowTags song;
    song.title = "Title";
    song.artist = "Artist";
    song.lengthMs = 225'400;
    RowTags untitled;
    untitled.artist = "Artist";
    RowTags titleOnly;
    titleOnly.title = "Only";
    EXPECT_EQ(RowCaption(song, "song.mp3", false), "Artist - Title");
    EXPECT_EQ(RowCaption(song, "song.mp3", true), "song.mp3");
    // The artist alone is not enough for a caption; without a title the file name is shown.
    EXPECT_EQ(RowCaption(untitled, "x.mp3", false), "x.mp3");
    EXPECT_EQ(RowCaption(titleOnly, "x.mp3", false), "Only");
    EXPECT_EQ(RowLength(song), "3:45");
    EXPECT_EQ(RowLength(untitled), "");

    const RowTags rows[] = {song, song, untitled};
    // Two songs of 225.4 s make 450.8 s, shown as 7:30 since the fraction is dropped. The plus
    // stands for the third row, whose length is unknown; the span of two rows below leaves it out.
    EXPECT_EQ(TotalLengthText(SumOfLengths(rows)), "7:30+");
    EXPECT_EQ(TotalLengthText(SumOfLengths(std::span(rows, 2))), "7:30");

    const auto tags = [](const char* title, const char* artist, const char* album, int track) {
        RowTags t;
        t.title = title;
        t.artist = artist;
        t.album = album;
        t.track = track;
        return t;
    };
    // Upper and lower case count as equal: by character code "Banana" would come before "apple".
    // Tracks compare as numbers, 2 before 10, and track 0 means none and goes last.
    const struct {
        TagOrder order;
        RowTags a, b;
        bool aFirst;
    } cases[] = {
        {TagOrder::Title, tags("apple", "", "", 0), tags("Banana", "", "", 0), true},
        {TagOrder::Title, tags("", "", "", 0), tags("Zed", "", "", 0), false},  // untagged last
        {TagOrder::Artist, tags("b", "Abba", "", 0), tags("a", "abba", "", 0),
         false},  // then title
        {TagOrder::Album, tags("", "", "disc a", 0), tags("", "", "Disc B", 0), true},
        {TagOrder::Track, tags("", "", "", 2), tags("", "", "", 10), true},
        {TagOrder::Track, tags("", "", "", 0), tags("", "", "", 10), false},
    };
    for (const auto& c : cases) {
        // The file names alone would put the first row ahead, so the cases expecting false show
        // that the tags decide before the names do.
        EXPECT_EQ(ComesBefore(c.order, c.a, "a", c.b, "b"), c.aFirst) << int(c.order);
        // A row must not come before itself, as sorting needs a strict order.
        EXPECT_FALSE(ComesBefore(c.order, c.a, "a", c.a, "a"));
    }
}

TEST(TagLibTagReader, ReadsARealFileAndKeepsRowsShort) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.flac");
    // 50 buffers of 4410 samples are 220500 samples, 5 seconds at 44100 Hz, which the length check
    // below expects within 50 ms. The title of 2000 letters is far longer than a row keeps and
    // must come back cut to kMaxRowTagLength.
    ASSERT_TRUE(test::EncodeWithGStreamer(
        QStringLiteral("audiotestsrc num-buffers=50 samplesperbuffer=4410 ! taginject name=tags ! "
                       "flacenc ! filesink location=%1"),
        path,
        QStringLiteral("title=\"%1\",artist=Band,album=Record,track-number=(uint)4")
            .arg(QString(2000, u'w'))));
    const RowTags tags = CreateTagLibTagReader()->Read(path);
    EXPECT_EQ(tags.title, QString(kMaxRowTagLength, u'w'));
    EXPECT_EQ(tags.artist, "Band");
    EXPECT_EQ(tags.album, "Record");
    EXPECT_EQ(tags.track, 4);
    EXPECT_NEAR(double(tags.lengthMs), 5000.0, 50.0);
    // A file that does not exist gives empty tags, not an exception.
    EXPECT_EQ(CreateTagLibTagReader()->Read(dir.filePath("none.flac")), RowTags{});
}

}  // namespace
}  // namespace zel
