#pragma once
// Window places and sizes are kept in twips (stored settings, the forms' design);
// Qt works in device-independent pixels. 15 twips make one pixel everywhere.

#include <QRect>

class QWidget;

namespace zel {

inline constexpr int kTwipsPerPixel = 15;

int TwipsToPixels(double twips);  // rounded to the nearest pixel
inline int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Place (frame corner) and size (client area) of a window, or place and size of
// a control inside its parent, in twips.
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

}  // namespace zel
