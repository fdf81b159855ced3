// The kept resume points: which positions of which files are remembered, how
// many, and what a damaged or odd kept file gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/core/FileNames.h"
#include "player/shell/ResumeStore.h"

namespace zel {
namespace {

// Drives the resume store in memory, with neither a player nor a file on disk. Positions go in
// through Remember and SetLast, come out through PositionOf and Last, and make a round trip as
// bytes through Write and Read. The order in which files were remembered is part of the state,
// since it decides which one is dropped when the store is full. StartPositionFor is a free
// function and is checked apart from any store.
constexpr double kHour = 3600;

TEST(ResumeStore, RemembersLongFilesOnlyAwayFromTheirStartAndEnd) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double position;
        double duration;
        bool remembered;
    } cases[] = {
        {"in the middle of an audiobook", 1234.5, kHour, true},
        {"exactly twenty minutes long", 600, ResumeStore::kLongFileSeconds, true},
        {"a song", 100, 240, false},
        {"just under twenty minutes", 600, ResumeStore::kLongFileSeconds - 1, false},
        {"at its start", 2, kHour, false},
        {"at its end", kHour - 3, kHour, false},
        {"position no number", nan, kHour, false},
        {"length no number", 100, nan, false},
        {"negative position", -50, kHour, false},
        {"infinite length", 100, std::numeric_limits<double>::infinity(), false},
    };
    for (const Case& c : cases) {
        // A new store for each case: a position refused at the start leaves an earlier one
        // standing, which would hide the refusal.
        ResumeStore store;
        store.Remember("/a/book.m4b", c.position, c.duration);
        const std::optional<double> kept = store.PositionOf("/a/book.m4b");
        EXPECT_EQ(kept, c.remembered ? std::optional(c.position) : std::nullopt) << c.what;
    }
}

TEST(ResumeStore, AFileFinishedIsForgottenOneRewoundKeepsItsPlace) {
    ResumeStore store;
    // The result tells whether the store changed: true for a new place, false for the same one or
    // a rewind, true again when the finished file is erased.
    EXPECT_TRUE(store.Remember("/mix.mp3", 900, kHour));
    EXPECT_FALSE(store.Remember("/mix.mp3", 900, kHour));  // nothing new
    EXPECT_FALSE(store.Remember("/mix.mp3", 0, kHour));    // played again from its start
    EXPECT_EQ(store.PositionOf("/mix.mp3"), 900);
    // 3599 of 3600 s counts as the end, so the entry goes away instead of being moved there.
    EXPECT_TRUE(store.Remember("/mix.mp3", kHour - 1, kHour));
    EXPECT_FALSE(store.PositionOf("/mix.mp3"));
}

TEST(ResumeStore, KeepsTheNewestTwoHundredAndDropsTheOldest) {
    ResumeStore store;
    const auto name = [](int i) { return QStringLiteral("/books/%1.mp3").arg(i); };
    // Of the numbers 0 to 249 the last 200 stay, 50 to 249. Number 50 holds 100 + 50 = 150, and 49
    // is the last one dropped.
    for (int i = 0; i < 250; ++i) store.Remember(name(i), 100 + i, kHour);
    EXPECT_EQ(store.RememberedCount(), ResumeStore::kMostRemembered);
    EXPECT_FALSE(store.PositionOf(name(49)));
    EXPECT_EQ(store.PositionOf(name(50)), 150);
    // Playing an old one again makes it the newest: the next to go is another.
    store.Remember(name(50), 500, kHour);
    // This is one file too many. Number 50 has just moved to the newest end, so 51 is now the
    // oldest and goes.
    store.Remember(name(250), 100, kHour);
    EXPECT_EQ(store.PositionOf(name(50)), 500);
    EXPECT_FALSE(store.PositionOf(name(51)));
}

TEST(ResumeStore, ComesBackWholeFromItsKeptForm) {
    ResumeStore store;
    // The name has a byte that is not valid UTF-8, and a tab and a line end, which part fields and
    // records in the kept form. Written as they are, they would break the record in two.
    const QString odd = NameFromBytes("/m\xe9lange\ttab\nnew line 100%.ogg");
    store.SetLast({odd, 42.25, PlaybackStatus::Paused});
    store.Remember("/one.mp3", 1500, kHour);
    store.Remember(odd, 2000.5, kHour);
    const ResumeStore back = ResumeStore::Read(store.Write());
    ASSERT_TRUE(back.Last());
    EXPECT_EQ(*back.Last(), (ResumePoint{odd, 42.25, PlaybackStatus::Paused}));
    EXPECT_EQ(back.PositionOf("/one.mp3"), 1500);
    EXPECT_EQ(back.PositionOf(odd), 2000.5);
    // The order is kept too: the oldest still goes first.
    ResumeStore again = back;
    // Two files are there already, so 199 more make 201 and push out exactly one: the file
    // remembered first.
    for (int i = 0; i < int(ResumeStore::kMostRemembered) - 1; ++i)
        again.Remember(QStringLiteral("/x%1").arg(i), 100, kHour);
    EXPECT_FALSE(again.PositionOf("/one.mp3"));
    EXPECT_TRUE(again.PositionOf(odd));
}

TEST(ResumeStore, DamagedOrOddKeptFilesGiveWhatCanBeRead) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool last;
        std::size_t files;
    } cases[] = {
        {"empty", "", false, 0},
        {"garbage", "\x01\x02garbage\n\n\t\t", false, 0},
        {"another header", "ZelResume 9\nlast\tplaying\t1\t/a\n", false, 0},
        {"whole", "ZelResume 1\nlast\tplaying\t1\t/a\nfile\t100\t/b\n", true, 1},
        {"cut short", "ZelResume 1\nlast\tplaying\t1\t/a\nfile\t10", true, 0},
        {"unknown state", "ZelResume 1\nlast\tflying\t1\t/a\n", false, 0},
        {"negative and nan", "ZelResume 1\nlast\tpaused\t-5\t/a\nfile\tnan\t/b\n", false, 0},
        {"no name", "ZelResume 1\nlast\tpaused\t5\t\nfile\t5\t\n", false, 0},
        {"a name twice", "ZelResume 1\nfile\t100\t/b\nfile\t200\t/b\n", false, 1},
        {"windows line ends", "ZelResume 1\r\nfile\t100\t/b\r\n", false, 0},
    };
    // A bad record costs only itself: in the text cut short the last file survives while the
    // half-written record is dropped. A wrong header costs everything, even when the records below
    // it are well formed.
    for (const Case& c : cases) {
        const ResumeStore store = ResumeStore::Read(c.bytes);
        EXPECT_EQ(store.Last().has_value(), c.last) << c.what;
        EXPECT_EQ(store.RememberedCount(), c.files) << c.what;
    }
    // Of two records for one name the later wins, and the pair counts as one file.
    EXPECT_EQ(ResumeStore::Read("ZelResume 1\nfile\t100\t/b\nfile\t200\t/b\n").PositionOf("/b"),
              200);
}

TEST(ResumeStore, APositionPastTheEndStartsFromZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double position, duration, start;
    } cases[] = {
        {42, 60, 42}, {60, 60, 0}, {75, 60, 0},   {-1, 60, 0},
        {nan, 60, 0}, {42, 0, 42}, {42, nan, 42}, {std::numeric_limits<double>::infinity(), 60, 0},
    };
    // A position at the end, past it, negative or not finite gives 0. A length of 0 or NaN gives
    // nothing to measure against, so the position stands: 42 of 0 stays 42.
    for (const Case& c : cases)
        EXPECT_EQ(StartPositionFor(c.position, c.duration), c.start)
            << c.position << " of " << c.duration;
}

}  // namespace
}  // namespace zel
