#pragma once
// Window places and sizes are kept in twips (stored settings, the forms' design);
// Qt works in device-independent pixels. 15 twips make one pixel everywhere.

#include <QRect>
#include <QRegion>
#include <QSize>

class QWidget;

namespace zel {

inline constexpr int kTwipsPerPixel = 15;

// Beyond any desktop, yet far from the ends of an int once turned into twips:
// conversions clamp to it, so a stored 1e308 or -99999999999 stays a number.
inline constexpr int kPixelLimit = 1000000;

int TwipsToPixels(double twips);  // rounded to the nearest pixel, clamped
int PixelsToTwips(int pixels);    // 64-bit product, clamped to the int range

// Place (frame corner) and size (client area) of a window, or place and size of
// a control inside its parent, in twips. Where the window system lets no
// program place its windows, the setters leave a window's place alone.
int FormLeft(const QWidget& w);
int FormTop(const QWidget& w);
int FormWidth(const QWidget& w);
int FormHeight(const QWidget& w);
void SetFormLeft(QWidget& w, double twips);
void SetFormTop(QWidget& w, double twips);
void SetFormWidth(QWidget& w, double twips);
void SetFormHeight(QWidget& w, double twips);
void SetFormPlace(QWidget& w, double left, double top, double width, double height);

// The primary screen's size in twips.
int ScreenWidthTwips();
int ScreenHeightTwips();

// Whether the window system lets a program place its top-level windows (X11
// does; a native Wayland session does not).
bool CanPlaceWindows();

// The whole desktop: every screen's area together, in pixels.
QRegion DesktopRegion();

// Whether enough of a window with this frame lies on the desktop to be seen and
// taken hold of: a grip of 32 pixels each way, or all of a smaller window.
bool IsOnDesktop(const QRect& frame, const QRegion& desktop);

// `wanted`, each side brought within `minimum` and `maximum` (the minimum wins
// where they cross).
QSize SizeWithin(QSize wanted, QSize minimum, QSize maximum);

}  // namespace zel
