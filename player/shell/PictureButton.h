#pragma once
// A picture that acts as a button: shows one piece of artwork and reports
// clicks, double clicks and presses. A button may have a pressed look: while a
// mouse button is held on it, it stands lower and less high. Reached with Tab,
// Space or Enter click it; assistive technology sees a push button (a toggle
// box when one of its pictures stands for "on") that it can press.

#include <QWidget>

#include "player/shell/Artwork.h"
#include "player/shell/PressedLook.h"

namespace zel {

class PictureButton : public QWidget {
    Q_OBJECT
  public:
    explicit PictureButton(Art picture = Art::None, QWidget* parent = nullptr);

    Art Picture() const { return picture_; }
    void SetPicture(Art picture);

    // The picture that shows the button's "on" state: the button then reads
    // as a toggle, on while it shows that picture.
    void SetOnPicture(Art picture) { onPicture_ = picture; }
    bool IsToggle() const { return onPicture_ != Art::None; }
    bool IsOn() const { return IsToggle() && picture_ == onPicture_; }

    // What a click does, for the keyboard and assistive technology.
    void Press() { Q_EMIT Click(); }

    // How many pixels less high the picture is while pressed; 0 (the start)
    // gives no pressed look.
    void SetPressedShrink(int shrink) { look_ = PressedLook(shrink); }
    bool IsPressed() const { return look_.Pressed(); }

  Q_SIGNALS:
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Art picture_;
    Art onPicture_ = Art::None;
    PressedLook look_;
    bool inDoubleClick_ = false;  // until the release that ends a double click
};

}  // namespace zel
