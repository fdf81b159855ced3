#pragma once
// The video window's geometry rules as plain functions: the inner size of a
// zoom step, a window fitted into a screen's free area keeping the picture's
// aspect ratio, and a frame kept on a screen. The window helpers at the end
// apply them to a real top-level window.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zel::video {

// The inner size in twips for zoom step 1 (50 %, halves rounded to even),
// 3 (200 %) or anything else (100 %) of a native size in pixels.
long ZoomedTwips(long nativePixels, long zoom);

// `inner` shrunk, keeping its aspect ratio, until it and the window's `frame`
// fit into `available`; a size that fits is kept. Never below 1 by 1.
QSize FitWithin(QSize inner, QMargins frame, QSize available);

// The frame's top-left moved as little as possible so that the frame lies in
// `available`; where it cannot, its top-left corner (the title bar and the
// window menu) stays on the screen.
QPoint KeepOnScreen(QRect frame, QRect available);

// The window's frame margins as the window manager reports them; none before
// the window manager has framed it.
QMargins FrameMargins(const QWidget& window);

// Gives the window the inner size `inner` (pixels), shrunk to fit the free
// area of its screen, and moves it back onto that screen when the new size
// would leave its title bar or a side beyond it. Returns the size given.
QSize ResizeOnScreen(QWidget& window, QSize inner);

}  // namespace zel::video
