// Where the player puts its windows: inside the screen's available area
// whatever the stored place, the playlist beside the panel, and a press on
// the panel that becomes a window move only once the mouse travels.
#include <gtest/gtest.h>

#include "player/core/WindowPlace.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// A 1280x1024 screen at twice the scale, with a 24 pixel panel at the top.
const QRect kHalfScreen(0, 12, 640, 500);

TEST(PlaceInside, EveryFrameEndsInsideTheArea) {
    struct Case {
        const char* what;
        QRect frame;
        QRect available;
        QSize minimum;
        QRect expected;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 200, 100}, {0, 0, 800, 600}, {1, 1}, {100, 100, 200, 100}},
        {"right end beyond the edge",
         {400, 100, 371, 100},
         kHalfScreen,
         {371, 100},
         {269, 100, 371, 100}},
        {"below the bottom", {0, 450, 420, 340}, kHalfScreen, {420, 340}, {0, 172, 420, 340}},
        {"left and above", {-300, -50, 200, 100}, kHalfScreen, {1, 1}, {0, 12, 200, 100}},
        {"far away (stored 1e6)",
         {1000000, 1000000, 200, 100},
         kHalfScreen,
         {1, 1},
         {440, 412, 200, 100}},
        {"taller than the area shrinks",
         {10, 10, 270, 900},
         kHalfScreen,
         {100, 140},
         {10, 12, 270, 500}},
        {"not below its minimum: top-left corner in the area",
         {300, 300, 800, 700},
         kHalfScreen,
         {800, 700},
         {0, 12, 800, 700}},
        {"area not at the origin (second screen)",
         {1200, 50, 300, 200},
         {1280, 0, 1024, 768},
         {1, 1},
         {1280, 50, 300, 200}},
        {"no area: unchanged", {-50, -50, 100, 100}, {}, {1, 1}, {-50, -50, 100, 100}},
    };
    for (const Case& c : cases) {
        const QRect placed = PlaceInside(c.frame, c.available, c.minimum);
        EXPECT_EQ(placed, c.expected) << c.what;
        if (!c.available.isEmpty() && c.minimum.width() <= c.available.width() &&
            c.minimum.height() <= c.available.height())
            EXPECT_TRUE(c.available.contains(placed)) << c.what;
    }
}

TEST(PlaceBeside, ThePlaylistStandsNextToThePanelNotOverIt) {
    struct Case {
        const char* what;
        QRect panel;
        QSize list;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"room on the right", {298, 283, 371, 107}, {272, 370}, {0, 0, 1280, 1024}, {677, 283}},
        {"no room on the right: left",
         {900, 100, 371, 107},
         {272, 370},
         {0, 0, 1280, 1024},
         {620, 100}},
        {"no room either side (twice the scale): below",
         {134, 12, 371, 107},
         {272, 370},
         kHalfScreen,
         {134, 127}},
        {"panel at the bottom: above", {134, 405, 371, 107}, {272, 370}, kHalfScreen, {134, 27}},
        {"nowhere: right, for the area rule to settle",
         {134, 200, 371, 107},
         {272, 370},
         kHalfScreen,
         {513, 200}},
    };
    for (const Case& c : cases) {
        const QPoint at = PlaceBeside(c.panel, c.list, c.available, 8);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_FALSE(QRect(at, c.list).intersects(c.panel)) << c.what;
    }
}

TEST(StartsWindowMove, OnlyOnceTheMouseTravelledTheDragDistance) {
    struct Case {
        QPoint now;
        int distance;
        bool moves;
    };
    const Case cases[] = {
        {{100, 100}, 10, false},  // a click or the second press of a double click
        {{104, 103}, 10, false},  // a hand's tremble
        {{106, 104}, 10, true},  {{90, 100}, 10, true},
        {{100, 101}, 0, true},   {{100, 100}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsWindowMove({100, 100}, c.now, c.distance), c.moves)
            << c.now.x() << "," << c.now.y() << " / " << c.distance;
}

}  // namespace
}  // namespace zel
