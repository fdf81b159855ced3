// The slider's events and the always-on-top switch.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "player/shell/clsOnTop.h"
#include "player/shell/cpvSlider.h"

namespace zel {
namespace {

// Connected handlers run inside SetValue, because slider and test share a thread, so the counters
// can be read right after each call without an event loop.
TEST(Slider, SettingTheValueRaisesValueChangedBeforeTheSetterReturns) {
    cpvSlider slider;
    slider.setRange(10, 200);
    slider.SetValue(50);
    int seen = -1;
    int calls = 0;
    // Connected only after the value stands at 50, so that first set is not counted.
    QObject::connect(&slider, &cpvSlider::ValueChanged, [&](int v) {
        seen = v;
        ++calls;
    });
    slider.SetValue(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 100);
    slider.SetValue(100);  // no change, no event
    EXPECT_EQ(calls, 1);
    slider.SetValue(500);  // clamped to the maximum
    EXPECT_EQ(slider.Value(), 200);
}

TEST(Slider, UserDragRaisesStartedChangedEndedAndKeepsTheDraggedValue) {
    cpvSlider slider;
    slider.setRange(0, 100);
    // At a width of 110 the travel runs from x 5 to x 105, one pixel for each step of the range,
    // so the release at 105 must leave 100.
    slider.resize(110, 10);
    slider.show();
    std::vector<QString> events;
    QObject::connect(&slider, &cpvSlider::DragStarted, [&] { events.push_back("started"); });
    QObject::connect(&slider, &cpvSlider::ValueChanged,
                     [&](int v) { events.push_back("changed " + QString::number(v)); });
    QObject::connect(&slider, &cpvSlider::DragEnded, [&] { events.push_back("ended"); });

    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(5, 5));      // the left end
    QTest::mouseMove(&slider, QPoint(55, 5));                          // the middle
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(105, 5));  // the right end

    // The reads below need a filled list. The press at the left end need not change the value from
    // 0, so the shortest valid run is started, changed 100, ended.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(events.back(), "ended");
    EXPECT_EQ(events[events.size() - 2], "changed 100");
    EXPECT_EQ(slider.Value(), 100);
}

TEST(Slider, DisabledSliderIgnoresTheMouse) {
    cpvSlider slider;
    slider.setRange(0, 100);
    slider.resize(110, 10);
    slider.setEnabled(false);
    slider.show();
    QSignalSpy started(&slider, &cpvSlider::DragStarted);
    // x 100 lies near the right end, so a slider that took the click would not still read 0.
    QTest::mouseClick(&slider, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(slider.Value(), 0);
}

TEST(AlwaysOnTop, SwitchesTheFlagAndKeepsPlaceSizeAndVisibility) {
    clsOnTop onTop;
    for (bool shown : {false, true}) {
        QWidget window;
        window.setGeometry(120, 80, 300, 200);
        if (shown) window.show();
        const QRect place = window.geometry();

        // Qt hides a window when its flags are set, so the switch must show a visible one again
        // and leave a hidden one hidden. The second call finds the flag already set and must
        // change nothing.
        onTop.MakeTopMost(&window);
        onTop.MakeTopMost(&window);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window.geometry(), place);
        EXPECT_EQ(window.isVisible(), shown);

        onTop.MakeNormal(&window);
        EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window.geometry(), place);
        EXPECT_EQ(window.isVisible(), shown);
    }
    onTop.MakeTopMost(nullptr);  // a handle that names no window changes nothing
    onTop.MakeNormal(nullptr);
}

}  // namespace
}  // namespace zel
