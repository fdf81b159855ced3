// The video window's geometry rules, without windows.
#include <gtest/gtest.h>

#include "player/engine/VideoGeometry.h"

namespace zel::test {
namespace {

using video::FitWithin;
using video::KeepOnScreen;
using video::ZoomedTwips;

// A picture side in pixels, the zoom step, and the side expected in twips.
struct ZoomCase {
    long native;
    long zoom;
    long twips;
};

// Each side is computed by itself as pixels x 15 x factor, with a factor of 0.5 at step 1, 2 at
// step 3 and 1 otherwise. Halves round to the even number, so 7.5 goes up to 8 but 22.5 goes down
// to 22.
TEST(VideoGeometry, ZoomStepsGiveThePictureSizeItself) {
    const ZoomCase cases[] = {
        {640, 1, 4800},   // 50 %: 320 pixels, no allowance taken off
        {480, 1, 3600},   // 240 pixels
        {640, 2, 9600},   // 100 %
        {640, 3, 19200},  // 200 %
        {640, 7, 9600},   // any other step is 100 %
        {1, 1, 8},        // 7.5 rounds to even
        {3, 1, 22},       // 22.5 rounds to even
        {1, 3, 30},
    };
    for (const ZoomCase& c : cases)
        EXPECT_EQ(ZoomedTwips(c.native, c.zoom), c.twips) << c.native << " at step " << c.zoom;
}

// The inner size wanted, the borders the window manager adds around it, the screen area to stay
// within, and the inner size expected.
struct FitCase {
    const char* name;
    QSize inner;
    QMargins frame;
    QSize available;
    QSize fitted;
};

TEST(VideoGeometry, AWindowTooLargeForTheScreenShrinksKeepingItsAspect) {
    // These borders take 2 pixels of width and 29 of height, so a 1024x768 screen leaves 1022x739
    // for the inside.
    const QMargins openbox(1, 24, 1, 5);
    const FitCase cases[] = {
        {"fits as it is", {640, 480}, openbox, {1024, 768}, {640, 480}},
        {"exactly fills", {1022, 739}, openbox, {1024, 768}, {1022, 739}},
        {"200 % on a 1000 px screen less a panel", {1280, 960}, openbox, {1400, 960}, {1241, 931}},
        {"too wide", {2000, 500}, QMargins(), {1000, 1000}, {1000, 250}},
        {"8000 square picture", {8000, 8000}, openbox, {1024, 768}, {739, 739}},
        {"no frame known yet", {1280, 960}, QMargins(), {1280, 960}, {1280, 960}},
        {"an empty size", {0, 0}, openbox, {1024, 768}, {1, 1}},
        {"a 1x1 film", {1, 1}, openbox, {1024, 768}, {1, 1}},
        {"no room at all", {640, 480}, openbox, {1, 1}, {1, 1}},
        {"sliver keeps at least a pixel", {10000, 1}, QMargins(), {100, 100}, {100, 1}},
    };
    // The tighter side sets the scale for both. With 1400x960 available the room is 1398x931, the
    // height limits, and 1280 x 931 / 960 = 1241.3 gives 1241. No side goes below 1, even for an
    // empty size or a screen without room.
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitWithin(c.inner, c.frame, c.available), c.fitted) << c.name;
    }
}

// The frame is the whole window with its borders, and only its top left corner may move.
struct PlaceCase {
    const char* name;
    QRect frame;
    QRect available;
    QPoint place;
};

TEST(VideoGeometry, AFrameIsKeptOnTheScreenTitleBarFirst) {
    const QRect screen(0, 0, 1024, 768);
    // Its left edge is at 1024, so positions are kept relative to that screen: 1024 + 800 - 642 =
    // 1182 across and 600 - 509 = 91 down.
    const QRect right(1024, 0, 800, 600);  // a second, smaller screen
    const PlaceCase cases[] = {
        {"inside stays put", {100, 100, 642, 509}, screen, {100, 100}},
        {"title bar above the screen", {100, -20, 642, 509}, screen, {100, 0}},
        {"off the bottom right", {800, 600, 642, 509}, screen, {382, 259}},
        {"off the left", {-300, 50, 642, 509}, screen, {0, 50}},
        {"larger than the screen keeps its corner", {50, 50, 2000, 2000}, screen, {0, 0}},
        {"on the second screen", {1500, 300, 642, 509}, right, {1182, 91}},
        {"no screen", {10, 10, 5, 5}, QRect(), {10, 10}},
    };
    // The right and bottom edges pull the frame back, as in 1024 - 642 = 382, but the left and top
    // edges have the last word. A frame larger than the screen thus lands at 0, 0 with its title
    // bar in reach. An empty screen area moves nothing.
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(KeepOnScreen(c.frame, c.available), c.place) << c.name;
    }
}

}  // namespace
}  // namespace zel::test
