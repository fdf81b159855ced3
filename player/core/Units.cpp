#include "player/core/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zel {
namespace {

QScreen* screenOf() {
    return QGuiApplication::primaryScreen();
}

// A top-level window whose place the window system ignores keeps it untouched.
bool mayMove(const QWidget& w) {
    return !w.isWindow() || CanPlaceWindows();
}

constexpr int kGripPixels = 32;

}  // namespace

// A window's place is its frame's top-left corner (what move() sets); its size is
// the client area's. Both read back exactly what was set, so a place saved and
// restored never drifts by the width of a frame the window manager adds.

int TwipsToPixels(double twips) {
    if (std::isnan(twips)) return 0;
    const double pixels =
        std::clamp(twips / kTwipsPerPixel, -double(kPixelLimit), double(kPixelLimit));
    return static_cast<int>(std::lround(pixels));
}

int PixelsToTwips(int pixels) {
    const long long twips = static_cast<long long>(pixels) * kTwipsPerPixel;
    return static_cast<int>(std::clamp<long long>(twips, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

int FormLeft(const QWidget& w) {
    return PixelsToTwips(w.x());
}
int FormTop(const QWidget& w) {
    return PixelsToTwips(w.y());
}
int FormWidth(const QWidget& w) {
    return PixelsToTwips(w.width());
}
int FormHeight(const QWidget& w) {
    return PixelsToTwips(w.height());
}

void SetFormLeft(QWidget& w, double twips) {
    if (mayMove(w)) w.move(TwipsToPixels(twips), w.y());
}
void SetFormTop(QWidget& w, double twips) {
    if (mayMove(w)) w.move(w.x(), TwipsToPixels(twips));
}

void SetFormWidth(QWidget& w, double twips) {
    w.resize(std::max(0, TwipsToPixels(twips)), w.height());
}

void SetFormHeight(QWidget& w, double twips) {
    w.resize(w.width(), std::max(0, TwipsToPixels(twips)));
}

void SetFormPlace(QWidget& w, double left, double top, double width, double height) {
    if (mayMove(w)) w.move(TwipsToPixels(left), TwipsToPixels(top));
    SetFormWidth(w, width);
    SetFormHeight(w, height);
}

int ScreenWidthTwips() {
    QScreen* s = screenOf();
    return s ? PixelsToTwips(s->geometry().width()) : 0;
}

int ScreenHeightTwips() {
    QScreen* s = screenOf();
    return s ? PixelsToTwips(s->geometry().height()) : 0;
}

bool CanPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QRegion DesktopRegion() {
    QRegion desktop;
    for (const QScreen* screen : QGuiApplication::screens()) desktop += screen->geometry();
    return desktop;
}

bool IsOnDesktop(const QRect& frame, const QRegion& desktop) {
    if (frame.isEmpty()) return false;
    const QRect seen = desktop.intersected(frame).boundingRect();
    return seen.width() >= std::min(frame.width(), kGripPixels) &&
           seen.height() >= std::min(frame.height(), kGripPixels);
}

QSize SizeWithin(QSize wanted, QSize minimum, QSize maximum) {
    return wanted.boundedTo(maximum).expandedTo(minimum);
}

}  // namespace zel
