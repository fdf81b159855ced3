#include "player/shell/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace zel {

PictureButton::PictureButton(Art picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::SetPicture(Art picture) {
    picture_ = picture;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintArt(p, picture_, QRectF(rect()), isEnabled());
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    Q_EMIT MouseDown(event->button());
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT MouseUp(event->button());
    if (rect().contains(event->position().toPoint())) Q_EMIT Click();
    event->accept();
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT DblClick();
    event->accept();
}

}  // namespace zel
