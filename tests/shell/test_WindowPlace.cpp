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
            c.minimum.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(placed)) << c.what;
        }
    }
}

TEST(PlaceBeside, ThePlaylistStandsNextToThePanelNotOverIt) {
    struct Case {
        const char* what;
        QRect panel;
        QRect expected;
    };
    const QSize list(278, 374);  // the playlist with its frame
    const QSize minimum(100, 160);
    const QRect screen(0, 0, 1280, 1024);
    const Case cases[] = {
        {"room on the right", {298, 283, 371, 107}, {677, 283, 278, 374}},
        {"no room on the right: left", {900, 100, 371, 107}, {614, 100, 278, 374}},
        {"near the bottom: raised along the panel's side",
         {298, 900, 371, 107},
         {677, 650, 278, 374}},
    };
    for (const Case& c : cases) {
        const QRect placed = PlaceBeside(c.panel, list, minimum, screen, 8);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_FALSE(placed.intersects(c.panel)) << c.what;
        EXPECT_TRUE(screen.contains(placed)) << c.what;
    }
    // Twice the scale on 1280x1024: no side holds the whole list.
    const Case small[] = {
        {"below, when the panel stands high", {134, 12, 371, 107}, {134, 127, 278, 374}},
        {"left, a little narrower, for the designed place",
         {269, 283, 371, 107},
         {0, 138, 261, 374}},
        {"the side with most room: below, shrunk", {134, 150, 371, 107}, {134, 265, 278, 247}},
    };
    for (const Case& c : small) {
        const QRect placed = PlaceBeside(c.panel, list, minimum, kHalfScreen, 8);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_FALSE(placed.intersects(c.panel)) << c.what;
        EXPECT_TRUE(kHalfScreen.contains(placed)) << c.what;
    }
    // Nowhere room even for the smallest list: right of the panel, whole.
    EXPECT_EQ(PlaceBeside({0, 200, 640, 107}, list, {278, 300}, kHalfScreen, 8),
              QRect(648, 200, 278, 374));
    // No area known: right of the panel.
    EXPECT_EQ(PlaceBeside({10, 10, 100, 50}, list, minimum, {}, 8), QRect(118, 10, 278, 374));
}

// A dialog of fixed size the panel would cover: beside the panel where it
// fits, else where it covers the least of it, always inside the area.
TEST(PlaceClearOf, ADialogStandsBesideThePanelOrCoversTheLeastOfIt) {
    struct Case {
        const char* what;
        QRect panel;
        QRect area;
        QRect expected;
    };
    const QSize dialog(373, 300);
    const QRect screen(0, 0, 1280, 1024);
    const Case cases[] = {
        {"room on the right", {298, 283, 371, 96}, screen, {673, 283, 373, 300}},
        {"no room on the right: left", {900, 100, 371, 96}, screen, {523, 100, 373, 300}},
        {"twice the scale: left, over the panel's left end only",
         {269, 283, 371, 96},
         kHalfScreen,
         {0, 212, 373, 300}},
        {"twice the scale, panel high: below",
         {134, 12, 371, 96},
         kHalfScreen,
         {134, 112, 373, 300}},
    };
    for (const Case& c : cases) {
        const QRect placed = PlaceClearOf(c.panel, dialog, c.area, 4);
        EXPECT_EQ(placed, c.expected) << c.what;
        EXPECT_TRUE(c.area.contains(placed)) << c.what;
    }
    EXPECT_EQ(PlaceClearOf({10, 10, 100, 50}, dialog, {}, 4), QRect(114, 10, 373, 300))
        << "no area known: right of the panel";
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
