// The playlist model, the playlist file readers and writer, and the Find pattern:
// plain code, tested without windows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "player/core/FileNames.h"
#include "player/playlist/LikePattern.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/PlaylistModel.h"

namespace zel {

// Readable failures in test output.
void PrintTo(const PlaylistEntry& e, std::ostream* os) {
    *os << '{' << e.name.toStdString() << " | " << e.folder.toStdString() << '}';
}

namespace {

using Entries = std::vector<PlaylistEntry>;

// ---- The model: order, identity, moves, sorts ----------------------------------------

std::vector<QString> Names(const PlaylistModel& m) {
    // Reads the rows back through Count and EntryAt, so one comparison checks both the order and
    // the number of entries. Folders are left out of it.
    std::vector<QString> names;
    for (int row = 0; row < m.Count(); ++row) names.push_back(m.EntryAt(row).name);
    return names;
}

// Every entry gets the same folder, and the rows follow the order of the list, so tests can speak
// of rows by counting the names.
PlaylistModel ModelOf(std::initializer_list<const char*> names, const char* folder = "/m/") {
    PlaylistModel m;
    for (const char* name : names) m.Add(name, folder);
    return m;
}

TEST(PlaylistModel, EntriesKeepTheOrderTheyCameInAndInsertGoesBeforeTheRow) {
    PlaylistModel m = ModelOf({"b.mp3", "A.mp3", "c.mp3"});
    EXPECT_EQ(Names(m), (std::vector<QString>{"b.mp3", "A.mp3", "c.mp3"}));
    const Entries two{{"x.mp3", "/n/"}, {"y.mp3", "/n/"}};
    // Insert answers with the row where the first new entry landed, which is also how a caller
    // learns where an out-of-range row ended up.
    EXPECT_EQ(m.Insert(1, two), 1);
    EXPECT_EQ(Names(m), (std::vector<QString>{"b.mp3", "x.mp3", "y.mp3", "A.mp3", "c.mp3"}));
    // Row 99 is cut down to the count, 5, so the two new entries take rows 5 and 6. That makes row
    // 7 the first one past the end, where PathAt answers with an empty string.
    EXPECT_EQ(m.Insert(99, two), 5) << "past the end: appended";
    EXPECT_EQ(m.PathAt(1), "/n/x.mp3");
    EXPECT_EQ(m.PathAt(7), "");
    EXPECT_EQ(m.Entries().front(), (PlaylistEntry{"b.mp3", "/m/"}));
}

TEST(PlaylistModel, ACueTrackBringsItsTitlePerformerAndLengthWithIt) {
    PlaylistModel model;
    // The start and end are in milliseconds: 150'500 - 60'000 = 90'500, which the tags below give
    // as 90.5 seconds. An end of -1 means the stretch runs to the end of the file, so no length
    // can be worked out from it.
    const EntryStretch second{"/m/a.cue", 2, 60'000, 150'500, "Two", "Band"};
    const EntryStretch last{"/m/a.cue", 3, 150'500, -1, "Three", "Band"};
    const std::vector<PlaylistEntry> entries{
        {"a.wav", "/m/", second}, {"a.wav", "/m/", last}, {"b.mp3", "/m/"}};
    model.Append(entries);
    // The ASSERT ends the test here on null, before the next line dereferences the pointer.
    ASSERT_NE(model.TagsAt(0), nullptr);
    EXPECT_EQ(*model.TagsAt(0), (EntryTags{"Two", "Band", {}, 2, 90.5}));
    EXPECT_EQ(model.TagsAt(1)->lengthSeconds, 0);  // to the end: the file's length is not known
    EXPECT_EQ(model.TagsAt(2), nullptr);           // a plain file waits for the tag reader
    EXPECT_EQ(model.EntryAt(1).stretch, last);
    EXPECT_EQ(model.PathAt(0), QStringLiteral("/m/a.wav"));
}

TEST(PlaylistModel, IdentityFollowsItsEntryThroughMovesSortsAndRemovalsAndIsNeverReused) {
    PlaylistModel m = ModelOf({"c.mp3", "a.mp3", "b.mp3"});
    const EntryId c = m.IdAt(0);
    const EntryId b = m.IdAt(2);
    // The destination is counted in rows as they stand before the move, so 3 is the place after
    // the last of three rows. With its own row taken out, "c" lands on row 2.
    m.Move({0}, 3);
    EXPECT_EQ(m.RowOf(c), 2);
    m.Sort(PlaylistSortKey::FileName);
    EXPECT_EQ(Names(m), (std::vector<QString>{"a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(m.RowOf(c), 2);
    EXPECT_EQ(m.RowOf(b), 1);
    m.RemoveAt(1);
    EXPECT_EQ(m.RowOf(b), -1);
    EXPECT_EQ(m.RowOf(c), 1);
    // An id whose entry is gone has no row, so SetTags changes nothing and says so with false.
    // That lets tags worked out for an entry arrive after its removal.
    EXPECT_FALSE(m.SetTags(b, {QStringLiteral("gone"), {}, {}, 0, 0}))
        << "a result for a removed entry";
    const EntryId before = m.IdAt(0);
    m.Clear();
    // The same name and folder as before, yet a new id: ids belong to the entry, not to its path,
    // and Clear does not start their numbering again.
    const EntryId after = m.Add("a.mp3", "/m/");
    EXPECT_NE(after, before);
    EXPECT_EQ(m.RowOf(before), -1) << "a late result of the old list finds nothing";
}

TEST(PlaylistModel, MovesKeepTheMovedRowsInTheirOrderBeforeTheDestination) {
    // One move on the list a to e: the rows to take, the row to put them before, the order
    // expected, and the rows Move should report for the moved entries.
    struct Case {
        std::vector<int> rows;
        int destination;
        std::vector<QString> order;
        std::vector<int> rowsAfter;
    };
    // Rows taken from above the destination pull it up. For {1, 3} to 5, both lie above, so the
    // block starts at 5 - 2 = 3. For {0, 4} to 2, only row 0 does, so it starts at 1: b, then a
    // and e, then c and d. Rows given as {3, 1} still land in list order, b before d.
    const Case cases[] = {
        {{0}, 3, {"b", "c", "a", "d", "e"}, {2}},
        {{4}, 0, {"e", "a", "b", "c", "d"}, {0}},
        {{1, 3}, 5, {"a", "c", "e", "b", "d"}, {3, 4}},
        {{3, 1}, 0, {"b", "d", "a", "c", "e"}, {0, 1}},
        {{1, 2}, 2, {"a", "b", "c", "d", "e"}, {1, 2}},  // onto itself: nothing moves
        {{0, 4}, 2, {"b", "a", "e", "c", "d"}, {1, 2}},
    };
    for (const Case& c : cases) {
        PlaylistModel m = ModelOf({"a", "b", "c", "d", "e"});
        EXPECT_EQ(m.Move(c.rows, c.destination), c.rowsAfter);
        EXPECT_EQ(Names(m), c.order);
        // After a move, the lookup from id to row must agree with the list on every row, including
        // those that only made way for the moved ones.
        for (int row = 0; row < m.Count(); ++row) EXPECT_EQ(m.RowOf(m.IdAt(row)), row);
    }
}

TEST(PlaylistModel, ShiftMovesSelectedRowsOnePlaceAsABlockThatStopsAtTheEdge) {
    PlaylistModel m = ModelOf({"a", "b", "c", "d", "e"});
    // Each selected row changes places with its neighbour above, so the gap between the two stays:
    // b passes a, and d passes c.
    EXPECT_EQ(m.Shift({1, 3}, -1), (std::vector<int>{0, 2}));
    EXPECT_EQ(Names(m), (std::vector<QString>{"b", "a", "d", "c", "e"}));
    // Row 2 has room above it but stays too, because row 0 has none. Moving it alone would change
    // the shape of the selection.
    EXPECT_EQ(m.Shift({0, 2}, -1), (std::vector<int>{0, 2})) << "the top row cannot go up";
    // Rows 2 and 3 hold d and c by now. They go down together past e and keep their order.
    EXPECT_EQ(m.Shift({2, 3}, +1), (std::vector<int>{3, 4}));
    EXPECT_EQ(Names(m), (std::vector<QString>{"b", "a", "e", "d", "c"}));
    EXPECT_EQ(m.Shift({4}, +1), (std::vector<int>{4}));
}

TEST(PlaylistModel, TheCurrentEntryFollowsItsEntryAndGoesWithIt) {
    PlaylistModel m = ModelOf({"a", "b", "c"});
    m.SetCurrentRow(1);
    m.Move({1}, 0);
    EXPECT_EQ(m.CurrentRow(), 0);
    m.Insert(0, Entries{{"z", "/m/"}});
    EXPECT_EQ(m.CurrentRow(), 1);
    // Takes out "z" and the current entry "b". The current entry does not pass to a neighbour: the
    // row becomes -1 and the id 0, which stands for none.
    m.Remove({0, 1});
    EXPECT_EQ(m.CurrentRow(), -1);
    EXPECT_EQ(m.CurrentId(), 0u);
    // Only "c" is left, so row 5 does not exist and the model stays without a current entry.
    m.SetCurrentRow(5);
    EXPECT_EQ(m.CurrentRow(), -1);
}

TEST(PlaylistModel, SortsAreStableAndByFileNameIsTheClassicOrder) {
    PlaylistModel m;
    // The names differ in case on purpose. Case is ignored at first and only settles ties, which
    // puts "Song.mp3" before the "song.mp3" that was added ahead of it. Only the two identical
    // names depend on the sort being stable.
    for (const char* name : {"b.mp3", "A.mp3", "song.mp3", "Song.mp3", "a.mp3", "song.mp3"})
        m.Add(name, "/m/");
    const EntryId lastSong = m.IdAt(5);
    m.Sort(PlaylistSortKey::FileName);
    EXPECT_EQ(Names(m), (std::vector<QString>{"A.mp3", "a.mp3", "b.mp3", "Song.mp3", "song.mp3",
                                              "song.mp3"}));
    EXPECT_EQ(m.IdAt(5), lastSong) << "equal names keep their order";
}

TEST(PlaylistModel, SortByPathGoesFolderByFolderWithNumbersByValue) {
    PlaylistModel m;
    m.Add("10 - y.mp3", "/lib/B/");
    m.Add("2 - x.mp3", "/lib/B/");
    m.Add("01 - z.mp3", "/lib/A 10/");
    m.Add("01 - z.mp3", "/lib/A 9/");
    // Numbers count by value in folders as well as in names: "A 9" comes before "A 10" and "2 - x"
    // before "10 - y", where a comparison by characters would turn both pairs round.
    m.Sort(PlaylistSortKey::Path);
    std::vector<QString> paths;
    for (int row = 0; row < m.Count(); ++row) paths.push_back(m.PathAt(row));
    EXPECT_EQ(paths, (std::vector<QString>{"/lib/A 9/01 - z.mp3", "/lib/A 10/01 - z.mp3",
                                           "/lib/B/2 - x.mp3", "/lib/B/10 - y.mp3"}));
}

TEST(PlaylistModel, TagSortsPutKnownValuesFirstAndTrackSortsWithinTheAlbum) {
    PlaylistModel m = ModelOf({"u.mp3", "b2.mp3", "a1.mp3", "b1.mp3"});
    // The fields are title, artist, album, track number and length. "u.mp3" gets no tags at all,
    // so it must come last under every tag key below.
    m.SetTags(m.IdAt(1), {QStringLiteral("Two"), QStringLiteral("X"), QStringLiteral("B"), 2, 0});
    m.SetTags(m.IdAt(2), {QStringLiteral("One"), QStringLiteral("Y"), QStringLiteral("A"), 1, 0});
    m.SetTags(m.IdAt(3), {QStringLiteral("one"), QStringLiteral("X"), QStringLiteral("B"), 1, 0});
    // The album decides before the number: a1 is from album A, then come tracks 1 and 2 of album
    // B.
    m.Sort(PlaylistSortKey::Track);
    EXPECT_EQ(Names(m), (std::vector<QString>{"a1.mp3", "b1.mp3", "b2.mp3", "u.mp3"}));
    m.Sort(PlaylistSortKey::Title);
    EXPECT_EQ(Names(m), (std::vector<QString>{"a1.mp3", "b1.mp3", "b2.mp3", "u.mp3"}));
    // b1 and b2 share the artist X and come out in the order the title sort left them, ahead of a1
    // with the artist Y.
    m.Sort(PlaylistSortKey::Artist);
    EXPECT_EQ(Names(m), (std::vector<QString>{"b1.mp3", "b2.mp3", "a1.mp3", "u.mp3"}));
    ASSERT_NE(m.TagsAt(0), nullptr);
    // Row 0 holds b1 now, so its title "one" shows that tags travel with their entry and not with
    // the row.
    EXPECT_EQ(m.TagsAt(0)->title, "one");
    EXPECT_EQ(m.TagsAt(3), nullptr);
}

TEST(PlaylistModel, ApplyOrderKeepsEntriesAddedMeanwhileAndIgnoresRemovedOnes) {
    PlaylistModel m = ModelOf({"c", "b", "a"});
    // SortItems hands out a copy to work on and SortedOrder answers with ids, not rows, so the
    // list may change before the order is applied.
    const std::vector<EntryId> sorted = SortedOrder(m.SortItems(), PlaylistSortKey::FileName);
    m.RemoveAt(1);  // "b" goes while the order is worked out
    m.Add("0", "/m/");
    // The order holds the ids of a, b and c. The id of "b" finds no entry and is passed over, and
    // "0", which the order does not know, goes to the end although its name would sort first.
    m.ApplyOrder(sorted);
    EXPECT_EQ(Names(m), (std::vector<QString>{"a", "c", "0"}));
}

TEST(PlaylistModel, NaturalCompareOrdersNumbersByValueAndIgnoresCaseFirst) {
    // Each pair is in ascending order. "track9" comes before "Track10" because 9 < 10 counts ahead
    // of case; "01" and "1 b" are level on the number, so the shorter text wins; "Abc" and "abc"
    // differ in case alone, which then decides.
    const std::pair<const char*, const char*> before[] = {
        {"2 - x", "10 - y"}, {"track9", "Track10"}, {"a", "B"},        {"01", "1 b"},
        {"abc", "abcd"},     {"Abc", "abc"},        {"x1y2", "x1y10"},
    };
    for (const auto& [a, b] : before) {
        EXPECT_LT(NaturalCompare(a, b), 0) << a << " / " << b;
        // Swapping the arguments must turn the sign round, as a sort needs a comparison that does
        // not contradict itself.
        EXPECT_GT(NaturalCompare(b, a), 0) << b << " / " << a;
    }
    EXPECT_EQ(NaturalCompare("same", "same"), 0);
}

TEST(PlaylistModel, RepeatedNamesAreCountedAndResolveEntryFindsTheFirst) {
    PlaylistModel m;
    m.Add("x.mp3", "/one/");
    m.Add("X.mp3", "/two/");
    m.Add("x.mp3", "/three/");
    // Names are counted with their case, so "X.mp3" is a name of its own and adds nothing to the
    // count of "x.mp3".
    EXPECT_EQ(m.NameCount("x.mp3"), 2);
    EXPECT_EQ(m.NameCount("X.mp3"), 1);
    EXPECT_EQ(m.ResolveEntry("x.mp3"), "/one/x.mp3");
    EXPECT_EQ(m.FindPath("/three/x.mp3"), 2);
    EXPECT_EQ(m.FindPath("/four/x.mp3"), -1);
    m.RemoveAt(0);
    EXPECT_EQ(m.NameCount("x.mp3"), 1);
    // With the first entry gone, the name resolves to the next exact match and passes over
    // "X.mp3", which now stands on row 0.
    EXPECT_EQ(m.ResolveEntry("x.mp3"), "/three/x.mp3");
}

// The observer hears every change in the order Qt's models need: begin,
// the change, end, with rows that are right at each moment.
TEST(PlaylistModel, ObserverHearsEachChangeWithItsRows) {
    // Writes each call down as a short text, with a leading slash for the end of a change, so that
    // the whole sequence can be compared at once.
    struct Log : PlaylistObserver {
        std::vector<std::string> calls;
        void BeginInsert(int f, int l) override {
            calls.push_back("ins " + std::to_string(f) + "-" + std::to_string(l));
        }
        void EndInsert() override { calls.push_back("/ins"); }
        void BeginRemove(int f, int l) override {
            calls.push_back("rem " + std::to_string(f) + "-" + std::to_string(l));
        }
        void EndRemove() override { calls.push_back("/rem"); }
        void BeginMove(int f, int l, int d) override {
            calls.push_back("mov " + std::to_string(f) + "-" + std::to_string(l) + ">" +
                            std::to_string(d));
        }
        void EndMove() override { calls.push_back("/mov"); }
        void BeginReorder() override { calls.push_back("reorder"); }
        void EndReorder() override { calls.push_back("/reorder"); }
        void BeginReset() override { calls.push_back("reset"); }
        void EndReset() override { calls.push_back("/reset"); }
        void RowsChanged(int f, int) override { calls.push_back("changed " + std::to_string(f)); }
        void CurrentChanged(int r) override { calls.push_back("current " + std::to_string(r)); }
    } log;
    PlaylistModel m;
    m.SetObserver(&log);
    m.Append(Entries{{"b", "/m/"}, {"a", "/m/"}, {"c", "/m/"}, {"d", "/m/"}});
    // Heard as two runs, from the bottom up: 2-3, then 0-0. Taking the lower run out first leaves
    // the row numbers of the upper one right. Only "a" remains.
    m.Remove({0, 2, 3});
    m.Add("e", "/m/");
    // The observer is told the destination as it was before the move, 2 for a list of two, which
    // is the way Qt's beginMoveRows counts it.
    m.Move({0}, 2);
    m.Sort(PlaylistSortKey::FileName);
    m.SetTags(m.IdAt(0), {});
    m.SetCurrentRow(1);
    // The current entry goes with the list, but its change to -1 is reported only after the reset
    // has ended, when the observer can look at the empty list.
    m.Clear();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"ins 0-3", "/ins", "rem 2-3", "/rem", "rem 0-0",
                                                   "/rem", "ins 1-1", "/ins", "mov 0-0>2", "/mov",
                                                   "reorder", "/reorder", "changed 0", "current 1",
                                                   "reset", "/reset", "current -1"}));
    // Takes the log away from the model, which would otherwise still hold a pointer to it while it
    // is destroyed.
    m.SetObserver(nullptr);
}

TEST(PlaylistModel, AHundredThousandEntriesAreOneListWithoutALimit) {
    PlaylistModel m;
    const Entries many(100000, {"same.mp3", "/m/"});
    m.Append(many);
    EXPECT_EQ(m.Count(), 100000);
    EXPECT_EQ(m.NameCount("same.mp3"), 100000);
    // Moving the last entry to the top gives every other entry a new row, so both ends of the
    // lookup are checked afterwards.
    m.Move({99999}, 0);
    EXPECT_EQ(m.RowOf(m.IdAt(0)), 0);
    EXPECT_EQ(m.RowOf(m.IdAt(99999)), 99999);
}

// ---- Reader choice and line ends ------------------------------------------------------------

TEST(PlaylistFiles, ReaderIsChosenByTheFirstThreeLettersOfTheExtension) {
    // "m3u8" counts as M3U through its first three letters. Any other extension, or none, means
    // the native format; "/p/m3u" has no dot, so its name is not an extension.
    const std::pair<const char*, PlaylistFormat> cases[] = {
        {"/p/list.m3u", PlaylistFormat::M3u},    {"/p/list.M3U", PlaylistFormat::M3u},
        {"/p/list.m3u8", PlaylistFormat::M3u},   {"/p/list.zel", PlaylistFormat::Native},
        {"/p/list.Zel", PlaylistFormat::Native}, {"/p/list.txt", PlaylistFormat::Native},
        {"/p/list", PlaylistFormat::Native},     {"/p/m3u", PlaylistFormat::Native},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(FormatOfPath(path), format) << path;
}

TEST(PlaylistFiles, LinesEndAtCrLfOrCrLf) {
    std::vector<QString> lines;
    // The literal is split after the byte order mark because "a" is a hex digit and would be read
    // as part of the last escape. The mark is dropped, CR LF counts as one line end, the doubled
    // LF gives an empty line, and "e" is delivered without a line end.
    ForEachPlaylistLine(
        "\xEF\xBB\xBF"
        "a\r\nb\nc\rd\n\ne",
        [&](const QString& l) { lines.push_back(l); });
    EXPECT_EQ(lines, (std::vector<QString>{"a", "b", "c", "d", "", "e"}));
}

TEST(PlaylistFiles, LinesAreUtf8OrElseLatin1) {
    std::vector<QString> lines;
    // The decoding is chosen line by line. C3 A9 is valid UTF-8 for é; a lone E9 is not, so that
    // line is taken as Latin-1, where E9 is é. The closing LF does not start another line.
    ForEachPlaylistLine("caf\xC3\xA9\ncaf\xE9\n", [&](const QString& l) { lines.push_back(l); });
    EXPECT_EQ(lines, (std::vector<QString>{QString::fromUtf8("café"), QString::fromUtf8("café")}));
}

// ---- Native format
// --------------------------------------------------------------------------------

TEST(PlaylistFiles, NativeLinesSplitWhereTheAbsoluteFolderStarts) {
    struct Case {
        const char* line;
        Entries expected;
    };
    // The separator is the ";" with a "/" right after it, so "a;b.mp3;/music/" splits at its
    // second one. A line without a name gives no entry, while one without a folder still does.
    const Case cases[] = {
        {"song.mp3;/home/me/Music/", {{"song.mp3", "/home/me/Music/"}}},
        {"a;b.mp3;/music/", {{"a;b.mp3", "/music/"}}},            // a name holding ";"
        {"a;b;c.mp3;/x;y/", {{"a;b;c.mp3", "/x;y/"}}},            // and a folder too
        {"song.mp3;C:\\Music\\", {{"song.mp3", "C:\\Music\\"}}},  // older files: first ";"
        {"song.mp3;", {{"song.mp3", ""}}},
        {"no separator", {}},
        {";/music/", {}},  // no name
        {"", {}},
        {"a\\nb.mp3;/m\\r/", {{"a\\nb.mp3", "/m\\r/"}}},  // older files: a backslash is itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNativePlaylist(QByteArray(c.line)), c.expected) << c.line;
}

TEST(PlaylistFiles, NativeFileKeepsSlotOrderCrLfUtf8AndReadsBackTheSame) {
    // The list is unsorted and holds "b.mp3" twice, so a writer that sorted or dropped repeats
    // would show.
    const Entries entries = {{"b.mp3", "/m/"},
                             {QString::fromUtf8("é;t;é.mp3"), QString::fromUtf8("/Müsik;1/")},
                             {"A.mp3", "/m/"},
                             {"b.mp3", "/m/"}};
    const QByteArray bytes = WriteNativePlaylist(entries);
    // A list without unusual names is written with no first line of its own, and the last entry
    // ends in CR LF like the others.
    EXPECT_EQ(bytes, QByteArray("b.mp3;/m/\r\n") +
                         QString::fromUtf8("é;t;é.mp3;/Müsik;1/").toUtf8() +
                         "\r\nA.mp3;/m/\r\nb.mp3;/m/\r\n");
    EXPECT_EQ(ReadNativePlaylist(bytes), entries);
}

// Names and folders holding line breaks read back as they were; the file
// says so on a first line no older file has, and only then are backslashes
// escapes.
TEST(PlaylistFiles, LineBreaksInNamesAndFoldersSurviveASave) {
    // The fourth entry holds a real backslash followed by "n". The backslash itself has to be
    // escaped too, or the name would come back with a line break in it.
    const Entries entries = {{"new\nline.mp3", "/m/"},
                             {"after.mp3", "/fo\nlder/"},
                             {"cr\r.mp3", "/m/"},
                             {"back\\slash\\n.mp3", "/b\\/"},
                             {"plain.mp3", "/m/"}};
    const QByteArray bytes = WriteNativePlaylist(entries);
    EXPECT_TRUE(bytes.startsWith("#")) << bytes.toStdString();
    // Five entries and the marker line make six line ends. The lone LF and CR inside names do not
    // count, as they are written as escapes.
    EXPECT_EQ(bytes.count("\r\n"), qsizetype(entries.size()) + 1) << "one line per entry";
    EXPECT_EQ(ReadNativePlaylist(bytes), entries);
}

// Names whose bytes are no UTF-8 (an old Latin-1 disk) keep every byte through
// a save, the saved file stays UTF-8 text, and an M3U file URL's %XX bytes
// are the name's own bytes.
TEST(PlaylistFiles, NamesThatAreNoUtf8KeepTheirBytesThroughASave) {
    // C0 AF is an overlong form of "/" that UTF-8 forbids; it has to stay two bytes of the
    // folder's name and not turn into a separator.
    const Entries entries = {{NameFromBytes("caf\xE9.mp3"), NameFromBytes("/m/\xC0\xAF/")},
                             {NameFromBytes("a\xFF\\x41.mp3"), "/m/"},
                             {QString::fromUtf8("caf\xC3\xA9.mp3"), "/m/"},
                             {"plain.mp3", "/m/"}};
    const QByteArray bytes = WriteNativePlaylist(entries);
    EXPECT_TRUE(bytes.startsWith("#")) << bytes.toStdString();
    // Decoding replaces invalid bytes with U+FFFD, so only text that was valid UTF-8 comes out of
    // the round trip unchanged.
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "the file is UTF-8";
    EXPECT_EQ(ReadNativePlaylist(bytes), entries);
    // Without the marker a backslash is an ordinary character, as it always was.
    EXPECT_EQ(ReadNativePlaylist("a\\xFF.mp3;/m/\r\n"), (Entries{{"a\\xFF.mp3", "/m/"}}));
    EXPECT_EQ(ReadM3uPlaylist("file:///m/caf%E9.mp3\n", "/"),
              (Entries{{NameFromBytes("caf\xE9.mp3"), "/m/"}}));
}

// A NUL ("%00" in an M3U line) names no file: the line is refused, and none
// reaches a saved file, which then reads back whole.
TEST(PlaylistFiles, ANulNeitherEntersNorReachesASavedFile) {
    // Only file URLs have their %XX decoded. In "/m/d%00.mp3" the three characters are part of the
    // name, so that line stays, while the URL with the same text is refused.
    const Entries read =
        ReadM3uPlaylist("/m/a.mp3\nfile:///m/b%00c.mp3\n/m/d%00.mp3\n/m/e.mp3\n", "/");
    EXPECT_EQ(read, (Entries{{"a.mp3", "/m/"}, {"d%00.mp3", "/m/"}, {"e.mp3", "/m/"}}));
    // One NUL sits in a name and one in a folder; either is enough for the writer to leave the
    // whole entry out.
    const Entries withNul = {{"a.mp3", "/m/"},
                             {QStringLiteral("b") + QChar(0) + QStringLiteral("c.mp3"), "/m/"},
                             {"e.mp3", QStringLiteral("/x") + QChar(0) + QStringLiteral("/")},
                             {"f.mp3", "/m/"}};
    const QByteArray saved = WriteNativePlaylist(withNul);
    EXPECT_FALSE(saved.contains('\0'));
    EXPECT_EQ(ReadNativePlaylist(saved), (Entries{{"a.mp3", "/m/"}, {"f.mp3", "/m/"}}));
}

// U+FEFF is a byte order mark only as the file's first bytes; anywhere else,
// and at the start of a first name saved by the player, it is part of a name.
TEST(PlaylistFiles, AByteOrderMarkInANameSurvivesASaveWhereverTheNameStands) {
    const QString bom(QChar(0xFEFF));
    const QString names[] = {bom + "a.mp3", bom + bom + "b.mp3", "c" + bom + ".mp3", bom};
    // Each name is tried at the very start of the file, on a later line, and below the marker
    // line, which the line break in the second entry of "escaped" brings about.
    for (const QString& name : names) {
        const Entries first = {{name, "/m/"}, {"x.mp3", "/m/"}};
        const Entries later = {{"x.mp3", "/m/"}, {name, "/m/"}};
        const Entries escaped = {{name, "/m/"}, {"new\nline.mp3", "/m/"}};
        for (const Entries& entries : {first, later, escaped})
            EXPECT_EQ(ReadNativePlaylist(WriteNativePlaylist(entries)), entries)
                << name.toStdString();
    }
    EXPECT_EQ(ReadNativePlaylist("\xEF\xBB\xBF"
                                 "a.mp3;/m/\r\n\xEF\xBB\xBF"
                                 "b.mp3;/m/\r\n"),
              (Entries{{"a.mp3", "/m/"}, {bom + "b.mp3", "/m/"}}));
    EXPECT_EQ(ReadM3uPlaylist("\xEF\xBB\xBF/m/a.mp3\n/m/\xEF\xBB\xBF"
                              "b.mp3\n",
                              "/"),
              (Entries{{"a.mp3", "/m/"}, {bom + "b.mp3", "/m/"}}));
}

// ---- M3U
// ---------------------------------------------------------------------------------------------

// A stream is its whole address with no folder, in either kind of file, even
// when the address holds the separator or a query.
TEST(PlaylistFiles, StreamEntriesReadBackAsTheirWholeAddress) {
    // The first address holds a ";", so the usual split at the first one would cut it off after
    // "/live". A stream line has to be recognised before that rule applies.
    const Entries entries = {{"http://radio.example:8000/live;type=mp3?x=1&y=2", ""},
                             {"a.mp3", "/m/"},
                             {"https://host/listen", ""}};
    EXPECT_EQ(ReadNativePlaylist(WriteNativePlaylist(entries)), entries);
    const QByteArray m3u = WriteM3uPlaylist(entries, {});
    EXPECT_TRUE(m3u.contains("\nhttps://host/listen\n")) << m3u.toStdString();
    EXPECT_EQ(ReadM3uPlaylist(m3u, "/lists/"), entries);
}

TEST(PlaylistFiles, M3uFromAnotherPlayerYieldsItsLocalFilesAndStreams) {
    const QByteArray m3u =
        "#EXTM3U\n"
        "#EXTINF:123,Artist - Title\n"
        "01 intro.mp3\n"
        "#EXTINF:-1,Radio\n"
        "http://radio.example/stream.mp3\n"
        "sub/../album/02.mp3\n"
        "/abs/path/03.ogg\n"
        "file:///home/me/My%20Music/04%C3%A9.mp3\n"
        "file://localhost/srv/05.mp3\n"
        "https://host/06.mp3\n"
        "   \n"
        "/folder/only/\n"
        "\n";
    // Comment lines, blank lines and a path ending in "/" give no entry. Relative paths start at
    // "/lists/" and are tidied, so "sub/../album/02.mp3" lies in "/lists/album/". For file URLs
    // the "localhost" is dropped and %20 becomes a space.
    EXPECT_EQ(ReadM3uPlaylist(m3u, "/lists/"),
              (Entries{{"01 intro.mp3", "/lists/"},
                       {"http://radio.example/stream.mp3", ""},
                       {"02.mp3", "/lists/album/"},
                       {"03.ogg", "/abs/path/"},
                       {QString::fromUtf8("04é.mp3"), "/home/me/My Music/"},
                       {"05.mp3", "/srv/"},
                       {"https://host/06.mp3", ""}}));
}

TEST(PlaylistFiles, M3uWithCrLfAndCrLinesAndACommentOnly) {
    EXPECT_EQ(ReadM3uPlaylist("/a/1.mp3\r\n/a/2.mp3\r/a/3.mp3", "/"),
              (Entries{{"1.mp3", "/a/"}, {"2.mp3", "/a/"}, {"3.mp3", "/a/"}}));
    EXPECT_TRUE(ReadM3uPlaylist("#EXTM3U\n#only comments", "/").empty());
}

// ---- Files on disk
// -------------------------------------------------------------------------------------

class PlaylistFileOnDisk : public ::testing::Test {
  protected:
    // Uses EXPECT because a gtest ASSERT can't stand in a function that returns a value. The file
    // is flushed and closed when f goes out of scope, before the caller gets to use the path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray Contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Gives the reason for a refusal, or "read" when the file was accepted, so a missing refusal
    // shows up as a plain mismatch of texts.
    static std::string FailureOf(const QString& path) {
        try {
            ReadPlaylistFile(path);
        } catch (const PlaylistFileError& e) {
            return e.what();
        }
        return "read";
    }
    // gtest builds a new fixture for each test, so each has its own empty folder, removed with its
    // contents when the test ends.
    QTemporaryDir dir;
};

TEST_F(PlaylistFileOnDisk, M3uRelativePathsLieBelowThePlaylistsFolder) {
    QDir(dir.path()).mkpath("lists");
    const QString path = Write("lists/mix.m3u8", "../music/a.mp3\nb.mp3\n");
    EXPECT_EQ(ReadPlaylistFile(path),
              (Entries{{"a.mp3", dir.path() + "/music/"}, {"b.mp3", dir.path() + "/lists/"}}));
}

TEST_F(PlaylistFileOnDisk, WhatCannotBeAPlaylistIsRefusedWithItsReason) {
    QDir(dir.path()).mkpath("folder.zel");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the kind
    // of file has to be checked before any such wait.
    const QString fifo = dir.filePath("pipe.zel");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = Write("big.zel", "a;/b/\r\n");
    // One byte over the limit, behind a first line that is a proper entry, so the size is the only
    // ground for refusal.
    ASSERT_TRUE(QFile::resize(big, kMaxPlaylistFileSize + 1));  // sparse
    // The two binary cases pass their lengths, 12 and 16, because a QByteArray made from a bare
    // literal would end at the first NUL and lose the bytes that matter.
    const std::pair<QString, std::string> cases[] = {
        {dir.filePath("missing.zel"), "the file cannot be found"},
        {dir.filePath("folder.zel"), "it is a folder"},
        {fifo, "it is not an ordinary file"},
        {big, "the file is too large for a playlist"},
        {Write("binary.m3u", QByteArray("/a/b.mp3\n\0\x01\x02", 12)), "it is not a playlist file"},
        {Write("binary.zel", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
         "it is not a playlist file"},
    };
    for (const auto& [path, reason] : cases)
        EXPECT_EQ(FailureOf(path), reason) << path.toStdString();
    if (geteuid() != 0) {  // root reads every file
        const QString locked = Write("locked.zel", "a;/b/\r\n");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_EQ(FailureOf(locked), "the file cannot be read");
    }
}

TEST_F(PlaylistFileOnDisk, HugeAndOddPlaylistsAreReadToTheirEnd) {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i) bytes += "f" + QByteArray::number(i) + ".mp3;/m/\r\n";
    bytes += QByteArray(1024 * 1024, 'x') + ";/long/\r\n";  // a 1 MB line is skipped
    bytes += "last.mp3;/m/";
    const Entries read = ReadPlaylistFile(Write("huge.zel", bytes));
    // The 100000 short lines and the last one, which has no line end. The long line between them
    // adds nothing and does not stop the reading.
    ASSERT_EQ(read.size(), 100001u);
    EXPECT_EQ(read.back(), (PlaylistEntry{"last.mp3", "/m/"}));
}

TEST_F(PlaylistFileOnDisk, SaveReplacesTheFileOnlyWhenComplete) {
    const QString path = Write("list.zel", "old.mp3;/m/\r\n");
    const Entries entries(20000, {"new.mp3", "/music/"});
    // A callback that answers false breaks the save off. That reaches the caller as an exception,
    // and the old contents must still be there.
    EXPECT_THROW(SavePlaylistFile(path, entries, [](qint64) { return false; }), PlaylistFileError);
    EXPECT_EQ(Contents(path), "old.mp3;/m/\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{"list.zel"});  // nothing left over

    SavePlaylistFile(path, entries);
    EXPECT_EQ(ReadPlaylistFile(path), entries);
    EXPECT_THROW(SavePlaylistFile(dir.path(), entries), PlaylistFileError);  // a folder
    EXPECT_THROW(SavePlaylistFile(dir.filePath("no/such/folder/x.zel"), entries),
                 PlaylistFileError);
}

// A save that fails says why, in the system's words.
TEST_F(PlaylistFileOnDisk, AFailedSaveSaysWhy) {
    const Entries entries = {{"a.mp3", "/m/"}};
    // An empty text means the save went through, which then fails the searches for a reason below.
    const auto reason = [&](const QString& path) {
        try {
            SavePlaylistFile(path, entries);
        } catch (const PlaylistFileError& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    EXPECT_TRUE(reason(dir.filePath("no/such/folder/x.zel")).contains("No such file"));
    QDir(dir.path()).mkdir("locked");
    // Without the write permission the folder can still be entered and listed, but no new file can
    // be made in it.
    QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(dir.filePath("locked")).isWritable()) {
        GTEST_SKIP() << "a read-only folder is writable to root";
    }
    EXPECT_TRUE(reason(dir.filePath("locked/x.zel")).contains("Permission denied"));
}

// A process killed in the middle of a save leaves the old file whole.
TEST_F(PlaylistFileOnDisk, KillingTheSavingProcessLeavesTheOldFile) {
    const QByteArray old = "old.mp3;/m/\r\n";
    const QString path = Write("list.zel", old);
    // Each line takes 204 + 1 + 7 + 2 = 214 bytes, so the list comes to about 2.1 MB, far beyond
    // the first 64 KiB after which the child reports.
    const Entries entries(10000, {QString(200, u'n') + ".mp3", "/music/"});
    // Made before the fork so that both processes share it: the child writes to ready[1] and the
    // parent waits on ready[0].
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes slowly and says so after its first block.
        SavePlaylistFile(path, entries, [&](qint64 written) {
            if (written <= 64 * 1024) (void)!write(ready[1], "w", 1);
            // The pause holds the child inside the save, which gives the parent time to kill it
            // there.
            usleep(200 * 1000);
            return true;
        });
        // Leaves without running destructors or gtest's own ending; otherwise the child would
        // delete the temporary folder the parent is still using.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    // The child has to be gone before the file is looked at, so that nothing can still change it.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Shows that the signal ended the child. Had it finished the save and left through _exit, the
    // check of the old contents would say nothing about an interrupted one.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Contents(path), old);
}

// ---- Find pattern
// ------------------------------------------------------------------------------------------

TEST(LikePattern, WildcardsDigitsAndBrackets) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // "*" stands for any run, even an empty one, "?" for one character, "#" for one digit and
    // brackets for one character of a set, with "!" to exclude and "-" for a range. The pattern
    // must cover the whole text, so "abc" does not match "abcd". In "*a*a*a*" against "aaa" every
    // star matches nothing.
    const Case cases[] = {
        {"song.mp3", "*s*", true},
        {"song.mp3", "*x*", false},
        {"track 07.mp3", "*#*", true},
        {"track.mp3", "*#*", true},  // the 3 of mp3
        {"track.wav", "*#*", false},
        {"song.mp3", "s?ng*", true},
        {"song.mp3", "*[aeiou]ng*", true},
        {"sing", "s[!i]ng", false},
        {"sang", "s[a-c]ng", true},
        {"a[b", "*[b*", true},  // "[" without "]"
        {"abc", "abc", true},
        {"abcd", "abc", false},
        {"", "**", true},
        {"aaa", "*a*a*a*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikeMatch(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

}  // namespace
}  // namespace zel
