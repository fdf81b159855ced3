// Where a caption too wide for the panel stands, against a clock the test
// holds, and when it may move at all.
#include <gtest/gtest.h>

#include <QWidget>

#include "player/shell/ScrollingCaption.h"

namespace zel {
namespace {

// Checks a scrolling caption at two levels. OffsetAt and ShouldMove depend only on their
// arguments, so tables of made-up times and states cover them without any waiting. The
// MovingCaption tests then put a real label in a small panel and watch text, play state and
// visibility together start and stop it.
constexpr int kBox = 262;  // the panel's caption
constexpr int kRest = CaptionScroll::kRestMs;
constexpr int kSpeed = CaptionScroll::kPixelsPerSecond;

struct OffsetCase {
    const char* why;
    int textWidth;
    qint64 elapsedMs;
    // A negative value stands for no exact offset: the result must then only lie from 0 up to, but
    // not including, one lap.
    int expected;
};

TEST(CaptionScroll, OffsetFollowsTheClock) {
    const int wide = 400;
    const int lap = wide + CaptionScroll::GapFor(kBox);
    // Rounded up, because a time cut down to whole milliseconds could fall just short of the lap
    // and give its last pixel instead of 0.
    const qint64 lapMs = (qint64(lap) * 1000 + kSpeed - 1) / kSpeed;  // the first whole lap
    const OffsetCase cases[] = {
        {"a text that fits never moves", kBox, 60'000, 0},
        {"a narrow text never moves", 10, 60'000, 0},
        {"a new text rests at its start", wide, 0, 0},
        {"still resting at the end of the rest", wide, kRest, 0},
        {"one second of running", wide, kRest + 1000, kSpeed},
        {"half a second moves half as far", wide, kRest + 500, kSpeed / 2},
        {"one lap later it stands at its start", wide, kRest + lapMs, 0},
        {"a lap and a second", wide, kRest + lapMs + 1000, kSpeed},
        {"one pixel too wide still runs", kBox + 1, kRest + 1000, kSpeed},
        {"hours of playing stay within a lap", wide, 10LL * 3600 * 1000, -1},
    };
    for (const OffsetCase& c : cases) {
        const int offset = CaptionScroll::OffsetAt(c.textWidth, kBox, c.elapsedMs);
        if (c.expected < 0) {
            EXPECT_GE(offset, 0) << c.why;
            EXPECT_LT(offset, lap) << c.why;
        } else {
            EXPECT_EQ(offset, c.expected) << c.why;
        }
    }
}

TEST(CaptionScroll, OffsetNeverGoesBackWithinALap) {
    const int wide = 1000;
    // Rounded down here, so that the loop ends before the offset wraps to 0, which would look like
    // a step back.
    const qint64 lapMs = qint64(wide + CaptionScroll::GapFor(kBox)) * 1000 / kSpeed;
    int last = 0;
    // The offset is still 0 at the end of the rest, which matches the starting value of last.
    // Steps of 40 ms are 25 a second.
    for (qint64 ms = kRest; ms < kRest + lapMs; ms += 40) {
        const int offset = CaptionScroll::OffsetAt(wide, kBox, ms);
        EXPECT_GE(offset, last) << ms;
        EXPECT_LE(offset - last, 2) << "a smooth step at " << ms;
        last = offset;
    }
}

struct MoveCase {
    const char* why;
    bool fits, visible, minimised, playing;
    bool moves;
};

TEST(CaptionScroll, MovesOnlyWhenSeenAndTooWide) {
    // Each row after the first changes a single condition, so each of the four is shown to stop
    // the motion by itself.
    const MoveCase cases[] = {
        {"too wide, shown, playing", false, true, false, true, true},
        {"fits", true, true, false, true, false},
        {"panel hidden", false, false, false, true, false},
        {"panel minimised", false, true, true, true, false},
        {"nothing plays", false, true, false, false, false},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(CaptionScroll::ShouldMove(c.fits, c.visible, c.minimised, c.playing), c.moves)
            << c.why;
}

// The label itself keeps a frame timer only while the caption may move.
class MovingCaption : public ::testing::Test {
  protected:
    void SetUp() override {
        panel_.resize(300, 40);
        // The panel is the parent and deletes the label, so the plain pointer needs no delete.
        caption_ = new ScrollingCaption(&panel_);
        caption_->setGeometry(9, 8, 120, 15);
        panel_.show();
    }
    void SetLongText() { caption_->setText(QString(60, QLatin1Char('W'))); }
    // A new text is taken when the label paints it.
    void Paint() { caption_->repaint(); }

    QWidget panel_;
    ScrollingCaption* caption_ = nullptr;
};

TEST_F(MovingCaption, MovesOnlyATooWideTextWhilePlayingAndShown) {
    SetLongText();
    Paint();
    EXPECT_FALSE(caption_->IsMoving()) << "nothing plays";
    caption_->SetPlaying(true);
    EXPECT_TRUE(caption_->IsMoving());
    panel_.hide();
    EXPECT_FALSE(caption_->IsMoving()) << "the panel is hidden";
    // Neither SetPlaying nor a paint is repeated here: the label has to remember that it was
    // playing while hidden.
    panel_.show();
    EXPECT_TRUE(caption_->IsMoving()) << "shown again";
    caption_->SetPlaying(false);
    EXPECT_FALSE(caption_->IsMoving()) << "paused or stopped";
}

TEST_F(MovingCaption, AShortTextStopsTheMotion) {
    caption_->SetPlaying(true);
    SetLongText();
    Paint();
    ASSERT_TRUE(caption_->IsMoving());
    caption_->setText(QStringLiteral("Short"));
    Paint();
    EXPECT_FALSE(caption_->IsMoving());
    // The offset must return to 0 as well, or the short text would stand shifted.
    EXPECT_EQ(caption_->Offset(), 0);
}

}  // namespace
}  // namespace zel
