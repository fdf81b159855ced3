#include "player/shell/Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace zel {
namespace {

QScreen* screenOf() {
    return QGuiApplication::primaryScreen();
}

}  // namespace

// A window's place is its frame's top-left corner (what move() sets); its size is
// the client area's. Both read back exactly what was set, so a place saved and
// restored never drifts by the width of a frame the window manager adds.

int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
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
    w.move(TwipsToPixels(twips), w.y());
}
void SetFormTop(QWidget& w, double twips) {
    w.move(w.x(), TwipsToPixels(twips));
}

void SetFormWidth(QWidget& w, double twips) {
    w.resize(std::max(0, TwipsToPixels(twips)), w.height());
}

void SetFormHeight(QWidget& w, double twips) {
    w.resize(w.width(), std::max(0, TwipsToPixels(twips)));
}

void SetFormPlace(QWidget& w, double left, double top, double width, double height) {
    w.move(TwipsToPixels(left), TwipsToPixels(top));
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

}  // namespace zel
