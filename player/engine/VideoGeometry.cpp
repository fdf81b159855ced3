/*
 * Computes zoomed picture sizes and keeps a window within its screen's free area. ResizeOnScreen
 * ties the fitting rules together: it measures the frame, shrinks the inner size with FitWithin,
 * resizes, and only then corrects the place for the new size. ZoomedTwips stands apart and works
 * in twips, while the rest uses pixels.
 */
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
    // At least 1 by 1, so the divisions for the scale never meet a zero.
    inner = inner.expandedTo(QSize(1, 1));
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    if (inner.width() <= room.width() && inner.height() <= room.height()) return inner;
    // The clamps below need an upper bound of at least 1.
    if (room.width() < 1 || room.height() < 1) return QSize(1, 1);
    // The smaller of the two scales keeps both sides inside.
    const double scale =
        std::min(double(room.width()) / inner.width(), double(room.height()) / inner.height());
    // For 1920 by 1080 in a room of 1280 by 1000 the scale is 2/3, giving 1280 by 720. The clamp
    // keeps a very flat picture's height from rounding to 0.
    const int width = std::clamp(int(std::lround(inner.width() * scale)), 1, room.width());
    const int height = std::clamp(int(std::lround(inner.height() * scale)), 1, room.height());
    return {width, height};
}

QPoint KeepOnScreen(QRect frame, QRect available) {
    return PlaceInside(frame, available, frame.size()).topLeft();  // moved, never shrunk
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
        // A child widget or a window without a screen is not fitted, only kept from negative
        // sizes.
        window.resize(inner.expandedTo(QSize(0, 0)));
        return window.size();
    }
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(window);
    const QSize size = FitWithin(inner, frame, available.size());
    window.resize(size);
    if (CanPlaceWindows()) {
        // Computed from the new size, because the window manager may apply the resize later.
        const QRect outer(window.pos(), size.grownBy(frame));
        const QPoint place = KeepOnScreen(outer, available);
        if (place != outer.topLeft()) window.move(place);
    }
    return size;
}

}  // namespace zel::video
