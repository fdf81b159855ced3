#pragma once
// The pressed look of a picture button: while a mouse button is held on it,
// the picture stands 2 pixels lower and `shrink` pixels less high. Where the
// window system reports the second press of a double click only as the double
// click, that lowers the picture until the release that follows; where it
// reports the press as well (Qt does), the double click changes nothing.

#include <QRect>

namespace zel {

class PressedLook {
  public:
    // `shrink` is how many pixels less high the pressed picture is; 0 gives a
    // button with no pressed look.
    explicit PressedLook(int shrink = 0) : shrink_(shrink) {}

    int Shrink() const { return shrink_; }
    bool Pressed() const { return held_ > 0; }

    // A press or a double click while the picture stands at `current`.
    // True when the picture has to move (it went down).
    bool Press(const QRect& current);
    bool DoubleClick(const QRect& current) { return Pressed() ? false : Press(current); }
    // A release. True when the picture has to move (it came back up); a
    // release without a press before it changes nothing.
    bool Release();

    // Where the picture stands now: lowered while a button is held, otherwise
    // where it stood before the press.
    QRect Place() const;

  private:
    int shrink_;
    int held_ = 0;
    QRect rest_;
};

// The lowered place of a picture standing at `rest`.
QRect PressedPlace(const QRect& rest, int shrink);

}  // namespace zel
