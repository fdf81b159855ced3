#pragma once
// A picture that acts as a button: shows one piece of artwork and reports
// clicks, double clicks and presses.

#include <QWidget>

#include "player/shell/Artwork.h"

namespace zel {

class PictureButton : public QWidget {
    Q_OBJECT
  public:
    explicit PictureButton(Art picture = Art::None, QWidget* parent = nullptr);

    Art Picture() const { return picture_; }
    void SetPicture(Art picture);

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

  private:
    Art picture_;
};

}  // namespace zel
