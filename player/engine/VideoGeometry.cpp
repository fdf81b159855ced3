#include "player/engine/VideoGeometry.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "player/core/Units.h"
#include "player/core/WindowPlace.h"

namespace zel::video {

long ZoomedTwips(long nativePixels, long zoom) {
    const long twips = nativePixels * kTwipsPerPixel;
    if (zoom == 1) return long(std::nearbyint(double(twips) / 2.0));
    if (zoom == 3) return twips * 2;
    return twips;
}

QSize FitWithin(QSize inner, QMargins frame, QSize available) {
    inner = inner.expandedTo(QSize(1, 1));
    if (inner.width() <= available.width() && inner.height() <= available.height() - frame.top())
        return inner;
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    if (room.width() < 1 || room.height() < 1) return QSize(1, 1);
    // The smaller of the two scales keeps both sides inside.
    const double scale =
        std::min(double(room.width()) / inner.width(), double(room.height()) / inner.height());
    const int width = std::clamp(int(std::lround(inner.width() * scale)), 1, room.width());
    const int height = std::clamp(int(std::lround(inner.height() * scale)), 1, room.height());
    return {width, height};
}

QPoint KeepOnScreen(QRect frame, QRect available, QMargins margins) {
    // The part that must stay on the screen: the whole frame along a side
    // where it fits, else the inside with the title bar.
    QRect kept = frame;
    if (frame.width() > available.width()) kept.adjust(margins.left(), 0, -margins.right(), 0);
    if (frame.height() > available.height()) kept.adjust(0, 0, 0, -margins.bottom());
    const QPoint place = PlaceInside(kept, available, kept.size()).topLeft();  // never shrunk
    return place - (kept.topLeft() - frame.topLeft());
}

QMargins FrameMargins(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QSize ResizeOnScreen(QWidget& window, QSize inner) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isWindow()) {
        window.resize(inner.expandedTo(QSize(0, 0)));
        return window.size();
    }
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(window);
    const QSize size = FitWithin(inner, frame, available.size());
    window.resize(size);
    if (CanPlaceWindows()) {
        const QRect outer(window.pos(), size.grownBy(frame));
        const QPoint place = KeepOnScreen(outer, available, frame);
        if (place != outer.topLeft()) window.move(place);
    }
    return size;
}

}  // namespace zel::video
