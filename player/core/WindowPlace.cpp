/*
 * Works out window rectangles in screen pixels and applies them to widgets. PlaceInside is the
 * clamp the rest builds on: PlaceBeside and PlaceClearOf pick a spot next to the panel and pass it
 * through the clamp, while KeepInsideAvailableArea measures a live window with the three helpers
 * above it, clamps the result and then resizes or moves the window. Rectangles here include the
 * window frame, so the frame is taken off again just before resizing. No state is kept between
 * calls.
 */
#include "player/core/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "player/core/Units.h"

namespace zel {
namespace {

// A window manager's frame as far as the player assumes it before it is told.
constexpr QMargins kAssumedFrame(4, 28, 4, 4);

}  // namespace

QRect PlaceInside(QRect frame, QRect available, QSize minimum) {
    if (available.isEmpty() || frame.isEmpty()) return frame;
    // The minimum is applied last and so wins over the area: a frame 1200 wide in an area of 1000
    // becomes 1000 with a minimum of 300, but 1100 with a minimum of 1100.
    const QSize size(std::max(std::min(frame.width(), available.width()), minimum.width()),
                     std::max(std::min(frame.height(), available.height()), minimum.height()));
    QPoint place = frame.topLeft();
    // Right and bottom first, then left and top, so a frame larger than the
    // area keeps its top-left corner in it.
    place.setX(std::min(place.x(), available.x() + available.width() - size.width()));
    place.setY(std::min(place.y(), available.y() + available.height() - size.height()));
    place.setX(std::max(place.x(), available.left()));
    place.setY(std::max(place.y(), available.top()));
    return {place, size};
}

QRect PlaceBeside(QRect panel, QSize list, QSize minimum, QRect available, int gap) {
    // QRect::right() is the last column inside the panel, hence the + 1: a panel at x 100, 200
    // wide, ends at 299, and a gap of 10 puts the list at 310.
    const QPoint right(panel.right() + 1 + gap, panel.top());
    if (available.isEmpty()) return {right, list};
    struct Side {
        QPoint preferred;  // the list's corner next to the panel
        QRect room;        // the part of the area on that side
    };
    const QRect a = available;
    // The order is the order of preference. A side with no space left gives a room of zero or
    // negative width or height, which the size checks below reject.
    const Side sides[] = {
        {right, QRect(QPoint(right.x(), a.top()), a.bottomRight())},
        {{panel.left() - gap - list.width(), panel.top()},
         QRect(a.topLeft(), QPoint(panel.left() - gap - 1, a.bottom()))},
        {{panel.left(), panel.bottom() + 1 + gap},
         QRect(QPoint(a.left(), panel.bottom() + 1 + gap), a.bottomRight())},
        {{panel.left(), panel.top() - gap - list.height()},
         QRect(a.topLeft(), QPoint(a.right(), panel.top() - gap - 1))},
    };
    const auto fits = [](QSize size, QRect room) {
        return size.width() <= room.width() && size.height() <= room.height();
    };
    // Clamping to the side's room instead of the whole area keeps the list from sliding back over
    // the panel; it can shift along the panel's edge. With the list as its own minimum, nothing
    // shrinks.
    for (const Side& side : sides)
        if (fits(list, side.room)) return PlaceInside({side.preferred, list}, side.room, list);
    const Side* best = nullptr;
    QSize bestSize;
    for (const Side& side : sides) {
        // Sides compete by the area the list would keep: a 400 x 600 list gets 300 x 600 in a 300
        // x 1000 room and 400 x 300 in a 1900 x 300 one, so the first wins. On a tie the earlier
        // side stays.
        const QSize size = list.boundedTo(side.room.size());
        if (!fits(minimum, side.room) || size.width() < minimum.width() ||
            size.height() < minimum.height())
            continue;
        if (!best || size.width() * size.height() > bestSize.width() * bestSize.height()) {
            best = &side;
            bestSize = size;
        }
    }
    if (!best) return {right, list};
    return PlaceInside({best->preferred, bestSize}, best->room, bestSize);
}

QRect PlaceClearOf(QRect panel, QSize window, QRect available, int gap) {
    const QPoint corners[] = {
        {panel.right() + 1 + gap, panel.top()},
        {panel.left() - gap - window.width(), panel.top()},
        {panel.left(), panel.bottom() + 1 + gap},
        {panel.left(), panel.top() - gap - window.height()},
    };
    QRect best;
    qint64 bestCovered = -1;
    for (const QPoint& corner : corners) {
        // The clamp can push the window back over the panel: with a panel at x 600, 300 wide, in
        // an area 1000 wide, a 200-wide window wanted at 910 lands at 800 and covers 100 columns.
        // That is why the overlap is measured after it.
        const QRect place = PlaceInside({corner, window}, available, window);
        const QRect covered = place & panel;
        const qint64 area = qint64(covered.width()) * covered.height();
        // The -1 start accepts the first corner whatever it covers; the strict comparison then
        // keeps the earlier corner on a tie.
        if (bestCovered < 0 || area < bestCovered) {
            best = place;
            bestCovered = area;
        }
        if (area == 0) break;
    }
    return best;
}

QRect AvailableAreaOf(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    // The empty rectangle makes PlaceInside hand its frame back unchanged, so without a screen the
    // window stays put.
    return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameMarginsOf(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect told = window.frameGeometry();
    const QMargins frame(inner.left() - told.left(), inner.top() - told.top(),
                         told.right() - inner.right(), told.bottom() - inner.bottom());
    // Until the window manager tells its frame, room for a title bar and
    // borders is kept, so that the frame it adds cannot pass the area's edge.
    if (frame.isNull() && !window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return kAssumedFrame;
    return frame;
}

QRect FrameOf(const QWidget& window) {
    // For a top-level window pos() is already the frame's corner while size() leaves the frame
    // out, so just the size grows: 400 x 300 with the assumed frame gives 408 x 332.
    return {window.pos(), window.size().grownBy(FrameMarginsOf(window))};
}

void KeepInsideAvailableArea(QWidget& window) {
    if (!window.isWindow() || !CanPlaceWindows()) return;
    // Full screen, maximised and minimised windows are the window manager's.
    if (window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    const QRect available = AvailableAreaOf(window);
    const QMargins frame = FrameMarginsOf(window);
    const QRect outer = FrameOf(window);
    // The minimum must include the frame to be comparable with the outer rectangle. Qt's default
    // minimum of 0 x 0 is raised to one pixel first.
    const QSize minimum = window.minimumSize().expandedTo(QSize(1, 1)).grownBy(frame);
    const QRect placed = PlaceInside(outer, available, minimum);
    const bool fixedSize = window.minimumSize() == window.maximumSize();
    // resize() takes the client size, so the frame comes off, while move() takes the frame's
    // corner as it is. Skipping unchanged values makes repeated checks, such as the delayed ones
    // after a show, harmless to a window already in place.
    if (!fixedSize && placed.size() != outer.size()) window.resize(placed.size().shrunkBy(frame));
    if (placed.topLeft() != outer.topLeft()) window.move(placed.topLeft());
}

}  // namespace zel
