// The panel's decisions without windows: which playlist entry comes next, what
// a key stands for, and what the sliders show.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

#include <QFile>

#include "player/shell/Hotkeys.h"
#include "player/shell/PlaylistWalk.h"
#include "player/shell/SliderCaptions.h"
#include "player/shell/cpvSlider.h"

// Checks pure decision functions: which row plays next, what a key or button means, how wheel
// angles become steps and what the captions read. Most cases are tables of inputs with expected
// results, run through parameterised tests or a loop, so no window or player is created. State
// lives with the caller: the random walk keeps its last pick in a variable the function updates,
// and the wheel keeps its remainder in an object. The key help is also compared with the manual on
// disk. This printer sits in the global namespace because gtest finds it by argument lookup, and
// QString lives there; it makes failed comparisons readable.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zel {
namespace {

// ---- End of file ---------------------------------------------------------------

TEST(PlaylistWalk, EndOfFileDependsOnTheListAndRepeat) {
    // The number of entries is weighed before repeat: with 3 entries both values of repeat give
    // PlayEntry, and repeat chooses between Restart and Rest only at 0 entries.
    EXPECT_EQ(StepAtEndOfFile(3, false), EndOfFileStep::PlayEntry);
    EXPECT_EQ(StepAtEndOfFile(3, true), EndOfFileStep::PlayEntry) << "repeat needs an empty list";
    EXPECT_EQ(StepAtEndOfFile(0, true), EndOfFileStep::Restart);
    EXPECT_EQ(StepAtEndOfFile(0, false), EndOfFileStep::Rest);
}

// A list holding only the entry that plays is walked as no list, so repeat
// decides; the end of a list stops only in list order with "stop" chosen, or
// once after the current entry; the remote control's loop status says which.
TEST(PlaylistWalk, WhereTheWalkStopsAndWhatTheLoopStatusSays) {
    // The second argument is the row now playing, or -1 when the playing file is not in the list.
    // One entry at row 0 therefore counts as 0 entries, while one entry with -1 still counts as 1.
    EXPECT_EQ(EntriesToWalk(1, 0), 0);
    EXPECT_EQ(EntriesToWalk(1, -1), 1) << "the one entry is not the file playing";
    EXPECT_EQ(EntriesToWalk(2, 0), 2);
    const struct {
        // Rows are counted from 0, so in a list of 3 the last one is 2. The final table row
        // matters because an empty list has current -1, which equals count - 1; a bare comparison
        // with the last row would wrongly stop there.
        int count, current;
        bool random, stopAtEnd, stopAfter, stops;
    } stops[] = {
        {3, 2, false, true, false, true},   {3, 1, false, true, false, false},
        {3, 2, false, false, false, false}, {3, 2, true, true, false, false},
        {3, 0, false, false, true, true},   {0, -1, false, true, false, false},
    };
    for (const auto& c : stops)
        EXPECT_EQ(WalkStopsHere(c.count, c.current, c.random, c.stopAtEnd, c.stopAfter), c.stops)
            << c.count << " " << c.current << " " << c.random << c.stopAtEnd << c.stopAfter;
    // The arguments are count, repeat, random and stop at end. With no entries repeat alone
    // decides between Track and None. With 2 entries repeat no longer matters, and stop at end
    // gives None unless the walk is random.
    EXPECT_EQ(LoopAtEnd(0, true, false, false), LoopKind::Track);
    EXPECT_EQ(LoopAtEnd(0, false, false, false), LoopKind::None);
    EXPECT_EQ(LoopAtEnd(2, false, false, false), LoopKind::Playlist);
    EXPECT_EQ(LoopAtEnd(2, true, false, true), LoopKind::None);
    EXPECT_EQ(LoopAtEnd(2, false, true, true), LoopKind::Playlist) << "a random walk has no end";
}

// One call of RowAfterEnd with its results. Rows count from 0 with -1 for none, but the last
// random pick is a position counted from 1, with 0 for no pick yet. Mixing the two shifts every
// random result by one.
struct AfterEndCase {
    int count;
    int selected;
    bool random;
    int lastPick;
    // Stands in for the random number, normally in [0, 1), so that each random case has a fixed
    // answer.
    double draw;
    int row;            // expected
    int lastPickAfter;  // expected
};

class RowAfterEndCases : public ::testing::TestWithParam<AfterEndCase> {};

TEST_P(RowAfterEndCases, PicksTheNextRow) {
    const AfterEndCase& c = GetParam();
    // The parameter is const while RowAfterEnd writes the new pick back through its argument, so
    // it needs a copy that can change.
    int lastPick = c.lastPick;
    EXPECT_EQ(RowAfterEnd(c.count, c.selected, c.random, lastPick, c.draw), c.row);
    // Checked as well as the row, because the next random call compares its draw with this value.
    // The cases in list order expect it unchanged.
    EXPECT_EQ(lastPick, c.lastPickAfter);
}

// A random position is the whole part of draw times count, plus 1: 0.5 of 3 gives 1 + 1 = 2, which
// is row 1. If that equals the last pick it moves on by one and wraps past the end, so 0.9 of 2
// gives 2 and, when 2 was the last pick, becomes 1, row 0. An empty list gives row -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowAfterEndCases,
    ::testing::Values(
        AfterEndCase{3, 1, false, 0, 0.5, 2, 0},    // second selected: the third plays
        AfterEndCase{3, 2, false, 0, 0.5, 0, 0},    // the last wraps to the first
        AfterEndCase{3, -1, false, 0, 0.5, 0, 0},   // no selection: the first
        AfterEndCase{3, 2, true, 1, 0.5, 0, 1},     // random, last selected: the first, no draw
        AfterEndCase{3, 0, true, 0, 0.5, 1, 2},     // draw 0.5 of 3 gives position 2
        AfterEndCase{3, 0, true, 2, 0.5, 2, 3},     // the same position again moves on by one
        AfterEndCase{2, 0, true, 2, 0.9, 0, 1},     // position 2 of 2 again becomes 1
        AfterEndCase{4, 0, true, 0, 0.0, 0, 1},     // the smallest draw: position 1
        AfterEndCase{4, 0, true, 0, 0.9999, 3, 4},  // the largest draw: position 4
        AfterEndCase{1, -1, true, 1, 0.3, 0, 1},    // one entry: nothing else to pick
        AfterEndCase{3, 0, true, 0, 7.0, 0, 1},     // a draw outside [0, 1) counts as 0
        AfterEndCase{0, -1, false, 0, 0.5, -1, 0}));

TEST(PlaylistWalk, RandomPicksNeverRepeatThePreviousPosition) {
    for (int count : {2, 3, 7}) {
        // Declared outside the inner loop so that each pick feeds the next call; a fresh 0 every
        // time would switch off the check against repeats.
        int lastPick = 0;
        int previous = -1;
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            // A fixed sequence that gives the same draws on each run. 7919 leaves 919 modulo 1000,
            // which shares no factor with 1000, so the 500 draws all differ and stay within 0 to
            // 0.999: 0, 0.919, 0.838 and so on.
            const double draw = double((i * 7919) % 1000) / 1000.0;
            // Row 0 is passed as selected because a random walk from the last row goes to the
            // first without a draw. No count here is below 2, so row 0 is never the last.
            const int row = RowAfterEnd(count, 0, true, lastPick, draw);
            EXPECT_NE(row, previous) << "count " << count << " draw " << draw;
            EXPECT_GE(row, 0);
            EXPECT_LT(row, count);
            previous = row;
            seen.insert(row);
        }
        // Avoiding repeats must not shut a position out: with 7 entries the 500 draws have to
        // reach all 7 rows.
        EXPECT_EQ(int(seen.size()), count) << "every position is reachable";
    }
}

// ---- Buttons ---------------------------------------------------------------------

struct ButtonCase {
    // Becomes part of the gtest test name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    bool next;  // else Previous
    int count;
    int selected;
    bool random;
    ButtonStep::Kind kind;
    // Compared only when the kind is PlayRow; the -1 in the other cases is a filler.
    int row;
};

class ButtonCases : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonCases, DecidesWhatTheButtonDoes) {
    const ButtonCase& c = GetParam();
    // The two buttons are not mirror images. Next wraps from the last row to the first and starts
    // at row 0 without a selection, while Previous does nothing in both situations. In random
    // order both give SkipToEnd, Previous even on the first row.
    const ButtonStep step = c.next ? NextButtonStep(c.count, c.selected, c.random)
                                   : PreviousButtonStep(c.count, c.selected, c.random);
    EXPECT_EQ(step.kind, c.kind);
    if (c.kind == ButtonStep::PlayRow) {
        EXPECT_EQ(step.row, c.row);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonCases,
    ::testing::Values(ButtonCase{"NextEmptyList", true, 0, -1, false, ButtonStep::Nothing, -1},
                      ButtonCase{"NextLastWrapsToFirst", true, 3, 2, false, ButtonStep::PlayRow, 0},
                      ButtonCase{"NextMiddle", true, 3, 1, false, ButtonStep::PlayRow, 2},
                      ButtonCase{"NextNoSelection", true, 3, -1, false, ButtonStep::PlayRow, 0},
                      ButtonCase{"NextRandomLast", true, 3, 2, true, ButtonStep::SkipToEnd, -1},
                      ButtonCase{"NextRandomMiddle", true, 3, 1, true, ButtonStep::SkipToEnd, -1},
                      ButtonCase{"PrevEmptyList", false, 0, -1, false, ButtonStep::Nothing, -1},
                      ButtonCase{"PrevNoSelection", false, 3, -1, false, ButtonStep::Nothing, -1},
                      ButtonCase{"PrevFirstDoesNothing", false, 3, 0, false, ButtonStep::Nothing,
                                 -1},
                      ButtonCase{"PrevMiddle", false, 3, 2, false, ButtonStep::PlayRow, 1},
                      ButtonCase{"PrevRandom", false, 3, 0, true, ButtonStep::SkipToEnd, -1}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(PlaylistWalk, AWholeRoundOfFailuresStopsTheWalk) {
    // The first argument counts failures, the second entries. The walk ends once failures exceed
    // entries, which leaves room for a file opened from outside the list: with 3 entries the third
    // failure goes on and the fourth stops.
    EXPECT_FALSE(WholeRoundFailed(3, 3)) << "the user's file and two entries";
    EXPECT_TRUE(WholeRoundFailed(4, 3));
    EXPECT_FALSE(WholeRoundFailed(1, 1)) << "the one entry is still tried";
    EXPECT_TRUE(WholeRoundFailed(2, 1));
    EXPECT_FALSE(WholeRoundFailed(0, 0));
}

// ---- Keys ------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The same key press is given to both windows' functions, so each case states two results.
    // They differ for the Alt letters, which do nothing in the movie window, and for Escape, which
    // acts only there.
    KeyCommand main;
    KeyCommand movie;
};

class KeyCases : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCases, MapToTheirCommand) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(MainWindowKey(c.key, c.modifiers), c.main);
    EXPECT_EQ(MovieWindowKey(c.key, c.modifiers), c.movie);
}

using K = KeyCommand;
const Qt::KeyboardModifiers kNone = Qt::NoModifier;
// Qt adds this flag to keys of the numeric pad. Plus, minus and Alt+Enter work with it, but Ctrl+1
// from the pad maps to nothing.
const Qt::KeyboardModifiers kPad = Qt::KeypadModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// Shift is ignored where it is tried, as in Ctrl+Shift+O, but further modifiers are not:
// Ctrl+Alt+O and Ctrl+Z give None. A letter can carry two commands, as V does with Stop when plain
// and VolumeHalf with Alt, so a change to one must keep the other.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCases,
    ::testing::Values(
        KeyCase{"Right", Qt::Key_Right, kNone, K::FastForward, K::FastForward},
        KeyCase{"RightWithShift", Qt::Key_Right, Qt::ShiftModifier, K::FastForward, K::FastForward},
        KeyCase{"Left", Qt::Key_Left, kCtrl, K::Rewind, K::Rewind},
        KeyCase{"PadPlus", Qt::Key_Plus, kPad, K::VolumeUp, K::VolumeUp},
        KeyCase{"MainPlus", Qt::Key_Plus, Qt::ShiftModifier, K::VolumeUp, K::VolumeUp},
        KeyCase{"PadMinus", Qt::Key_Minus, kPad, K::VolumeDown, K::VolumeDown},
        KeyCase{"Space", Qt::Key_Space, kNone, K::PauseUnpause, K::PauseUnpause},
        KeyCase{"Ctrl1", Qt::Key_1, kCtrl, K::Zoom50, K::Zoom50},
        KeyCase{"Ctrl2", Qt::Key_2, kCtrl | Qt::ShiftModifier, K::Zoom100, K::Zoom100},
        KeyCase{"Ctrl3", Qt::Key_3, kCtrl, K::Zoom200, K::Zoom200},
        KeyCase{"PadCtrl1", Qt::Key_1, kCtrl | kPad, K::None, K::None},
        KeyCase{"PlainDigit", Qt::Key_2, kNone, K::None, K::None},
        KeyCase{"AltReturn", Qt::Key_Return, kAlt, K::FullScreen, K::FullScreen},
        KeyCase{"AltPadEnter", Qt::Key_Enter, kAlt | kPad, K::FullScreen, K::FullScreen},
        KeyCase{"PlainReturn", Qt::Key_Return, kNone, K::None, K::None},
        KeyCase{"AltS", Qt::Key_S, kAlt, K::SpeedNormal, K::None},
        KeyCase{"AltV", Qt::Key_V, kAlt, K::VolumeHalf, K::None},
        KeyCase{"AltB", Qt::Key_B, kAlt, K::BalanceCentre, K::None},
        KeyCase{"AltVInTheVideo", Qt::Key_V, kAlt | Qt::ShiftModifier, K::VolumeHalf, K::None},
        KeyCase{"CtrlO", Qt::Key_O, kCtrl, K::OpenFile, K::OpenFile},
        KeyCase{"CtrlShiftO", Qt::Key_O, kCtrl | Qt::ShiftModifier, K::OpenFile, K::OpenFile},
        KeyCase{"CtrlAltO", Qt::Key_O, kCtrl | kAlt, K::None, K::None},
        KeyCase{"PlainO", Qt::Key_O, kNone, K::None, K::None},
        KeyCase{"CtrlP", Qt::Key_P, kCtrl, K::Options, K::Options},
        KeyCase{"CtrlQ", Qt::Key_Q, kCtrl, K::Quit, K::Quit},
        KeyCase{"CtrlL", Qt::Key_L, kCtrl, K::OpenUrl, K::OpenUrl},
        KeyCase{"Z", Qt::Key_Z, kNone, K::Previous, K::Previous},
        KeyCase{"X", Qt::Key_X, kNone, K::Play, K::Play},
        KeyCase{"C", Qt::Key_C, Qt::ShiftModifier, K::Pause, K::Pause},
        KeyCase{"PlainV", Qt::Key_V, kNone, K::Stop, K::Stop},
        KeyCase{"PlainB", Qt::Key_B, kNone, K::Next, K::Next},
        KeyCase{"CtrlZIsNoLetter", Qt::Key_Z, kCtrl, K::None, K::None},
        KeyCase{"CtrlVIsNoLetter", Qt::Key_V, kCtrl, K::None, K::None},
        KeyCase{"SNextSubtitles", Qt::Key_S, kNone, K::NextSubtitles, K::NextSubtitles},
        KeyCase{"AltSStaysSpeed", Qt::Key_S, kAlt, K::SpeedNormal, K::None},
        KeyCase{"EscapeOnlyInTheVideo", Qt::Key_Escape, kNone, K::None, K::LeaveFullScreen},
        KeyCase{"Other", Qt::Key_Q, kAlt, K::None, K::None}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every key of the table is on the help's key page, as "keys: what they do".
TEST(KeyTable, EveryKeyIsOnTheHelpPage) {
    QFile file(QStringLiteral(ZEL_SOURCE_DIR "/data/man.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    const std::vector<KeyHelp> lines = KeyHelpLines();
    // Without this an empty table would pass, since the loop below would check nothing.
    ASSERT_FALSE(lines.empty());
    for (const KeyHelp& line : lines) {
        const QString text = QStringLiteral("  ") + line.keys + QStringLiteral(": ") + line.what;
        // The file is opened without text translation, so its lines still end in CR LF. Including
        // that ending makes the description match to its last character; a longer text in the
        // manual would not pass.
        EXPECT_TRUE(manual.contains(text + QStringLiteral("\r\n"))) << text.toStdString();
    }
}

// ---- Wheel ---------------------------------------------------------------------------

// Whole notches give whole steps; fine wheels add up in proportion, and a turn
// the other way starts afresh.
TEST(WheelSteps, TurnAngleDeltasIntoWholeUnits) {
    const struct {
        const char* name;
        // Units for a full notch, which Qt reports as a delta of 120. With 5 units a delta of 30
        // is worth 1.25, so four of them give 1, 1, 1 and then 2 as the saved quarters fill up.
        double perNotch;
        std::vector<int> deltas;
        // One result per delta. In the back turn case 60 saves half a unit, the first -60 drops it
        // and saves minus half, and the second -60 completes -1. Had the first half been kept, the
        // last result would be 0.
        std::vector<int> units;
    } cases[] = {
        {"OneNotch", 5, {120}, {5}},
        {"NotchesDown", 1000, {-120, -240}, {-1000, -2000}},
        {"QuarterNotches", 5, {30, 30, 30, 30}, {1, 1, 1, 2}},
        {"TinyStepsAddUp",
         1,
         {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"BackTurnDropsTheRest", 1, {60, -60, -60}, {0, 0, -1}},
        {"NoStepNoUnits", 0, {120}, {0}},
    };
    for (const auto& c : cases) {
        // A new object for each case, so a remainder left by one cannot leak into the next.
        WheelSteps wheel(c.perNotch);
        std::vector<int> units;
        for (int delta : c.deltas) units.push_back(wheel.Take(delta));
        EXPECT_EQ(units, c.units) << c.name;
    }
}

// ---- Slider captions ----------------------------------------------------------------

TEST(SliderCaptions, ShowWhatIsBeingSet) {
    EXPECT_EQ(VolumeCaption(70), "Volume: 70%");
    // Balance runs in hundredths of a percent, and the fraction is cut off: -99 shows 0%. The side
    // still follows the sign, so -99 reads left while 0 reads right.
    EXPECT_EQ(BalanceCaption(-3500), "Balance: 35% left");
    EXPECT_EQ(BalanceCaption(0), "Balance: 0% right");
    EXPECT_EQ(BalanceCaption(-99), "Balance: 0% left");
    EXPECT_EQ(BalanceCaption(10000), "Balance: 100% right");
    EXPECT_EQ(SpeedCaption(104), "Speed: 104%");
    EXPECT_EQ(PositionCaption(75, 220.4), "01:15 / 03:40");
    // 36000 seconds is more than the 32767 a signed 16-bit number holds. It also shows the hours
    // field, which the shorter time above leaves out.
    EXPECT_EQ(PositionCaption(36000, 36005.0), "10:00:00 / 10:00:05") << "beyond 16-bit seconds";
}

TEST(SliderCaptions, SpeedToolTipReadsNormalNearTheCentre) {
    // The tool tip reads 100% for slider values 95 and 104, which come with a rate of 1.0, whereas
    // SpeedCaption shows 104 as it is.
    EXPECT_EQ(SpeedToolTip(104, 1.0), "Speed = 100%");
    EXPECT_EQ(SpeedToolTip(95, 1.0), "Speed = 100%");
    EXPECT_EQ(SpeedToolTip(94, 0.94), "Speed = 94%");
    EXPECT_EQ(SpeedToolTip(106, 1.06), "Speed = 106%");
    EXPECT_EQ(SpeedToolTip(10, 0.1), "Speed = 10%");
}

TEST(SliderCaptions, SnapLimitsAreStrict) {
    // The balance snaps below 1000 on either side, that is under 10%, and 1000 itself stays where
    // it is.
    EXPECT_TRUE(BalanceSnapsToCentre(999));
    EXPECT_TRUE(BalanceSnapsToCentre(-999));
    EXPECT_FALSE(BalanceSnapsToCentre(1000));
    EXPECT_FALSE(BalanceSnapsToCentre(-1000));
    EXPECT_TRUE(RateSnapsToNormal(1.04));
    // The lower edge for the rate still snaps at 0.95, in line with the tool tip that reads 100%
    // at 95 and 94% just below.
    EXPECT_TRUE(RateSnapsToNormal(0.95));
    EXPECT_FALSE(RateSnapsToNormal(1.06));
    EXPECT_FALSE(RateSnapsToNormal(0.94));
}

}  // namespace
}  // namespace zel
