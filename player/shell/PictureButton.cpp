#include "player/shell/PictureButton.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "player/shell/AccessibleControls.h"

namespace zel {

PictureButton::PictureButton(Art picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    InstallAccessibleControls();
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click does not take the focus, so the window's keys
    // stay as they were for the mouse user.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::SetPicture(Art picture) {
    const bool wasOn = IsOn();
    picture_ = picture;
    update();
    if (IsOn() == wasOn) return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Space and Enter (either Return key) click a focused button; with Ctrl or Alt
// held they stay the window's keys (Alt+Enter: full screen). A held key clicks
// once.
void PictureButton::keyPressEvent(QKeyEvent* event) {
    const bool clickKey = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                          event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!clickKey || held) {
        event->ignore();
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) Press();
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
