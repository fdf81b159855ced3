#include "player/shell/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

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
    if (look_.Press(geometry())) setGeometry(look_.Place());
    Q_EMIT MouseDown(event->button());
    event->accept();
}

// A click is a release over the button as it stands at rest, so a press near
// its lower edge still clicks although the pressed picture is less high. The
// release that ends a double click is no click of its own: a double click is
// one click and one double click.
void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint where = geometry().topLeft() + event->position().toPoint();
    const bool endsDoubleClick = std::exchange(inDoubleClick_, false);
    if (look_.Release()) setGeometry(look_.Place());
    Q_EMIT MouseUp(event->button());
    if (!endsDoubleClick && geometry().contains(where)) Q_EMIT Click();
    event->accept();
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (look_.DoubleClick(geometry())) setGeometry(look_.Place());
    inDoubleClick_ = true;
    Q_EMIT DblClick();
    event->accept();
}

}  // namespace zel
