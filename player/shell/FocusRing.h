#pragma once
// A visible frame around whichever control of a window holds the keyboard
// focus, one pixel outside the control, so that it covers none of it and none
// of its neighbours (the panel leaves at least two pixels between controls).
// The panel's picture buttons, sliders and labels draw no focus of their own.

#include <QFocusFrame>

namespace zel {

class FocusRing : public QFocusFrame {
    Q_OBJECT
  public:
    // Follows the focus among the direct children of `window`.
    explicit FocusRing(QWidget* window);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Follow(QWidget* focused);
};

}  // namespace zel
