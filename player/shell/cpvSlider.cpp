#include "player/shell/cpvSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

namespace zel {
namespace {
constexpr double kDeltaPerNotch = 120.0;
}  // namespace

void WheelSteps::SetUnitsPerNotch(double units) {
    unitsPerNotch_ = units;
    pending_ = 0;
}

int WheelSteps::Take(int angleDelta) {
    if (unitsPerNotch_ <= 0) return 0;
    // A turn the other way drops what was left over from this way.
    if ((pending_ > 0 && angleDelta < 0) || (pending_ < 0 && angleDelta > 0)) pending_ = 0;
    pending_ += angleDelta / kDeltaPerNotch * unitsPerNotch_;
    // A hair below a whole unit from rounding still counts as the unit.
    const double whole = std::trunc(pending_ + (pending_ < 0 ? -1e-9 : 1e-9));
    pending_ -= whole;
    return static_cast<int>(whole);
}

cpvSlider::cpvSlider(QWidget* parent) : QAbstractSlider(parent) {
    setOrientation(Qt::Horizontal);
    // Tab reaches it; a click does not take the focus, so the window's keys
    // (the arrows seek) stay as they were for the mouse user.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // QAbstractSlider emits valueChanged synchronously inside setValue.
    connect(this, &QAbstractSlider::valueChanged, this, &cpvSlider::ValueChanged);
}

// The rail is inset by half a thumb at each end, so the thumb stays inside the widget: 120 by 10
// pixels gives a rail from x 5 to 115.
QRectF cpvSlider::railRect() const {
    const double thumb = height();
    const double railH = std::max(2.0, height() / 3.0);
    return {thumb / 2.0, (height() - railH) / 2.0, std::max(0.0, width() - thumb), railH};
}

double cpvSlider::thumbCentre() const {
    const QRectF rail = railRect();
    const double span = double(maximum()) - double(minimum());
    // An empty range puts the thumb at the left end instead of dividing by zero.
    const double t = span > 0 ? (double(value()) - minimum()) / span : 0.0;
    return rail.left() + t * rail.width();
}

int cpvSlider::valueAt(double x) const {
    const QRectF rail = railRect();
    // Positions beyond the rail clamp to its ends. With range 10 to 200, the middle gives 10 + 0.5
    // * 190 = 105.
    const double t = rail.width() > 0 ? std::clamp((x - rail.left()) / rail.width(), 0.0, 1.0) : 0;
    return static_cast<int>(std::lround(minimum() + t * (double(maximum()) - minimum())));
}

void cpvSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rail = railRect();
    const double r = rail.height() / 2.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 48, 56));
    p.drawRoundedRect(rail, r, r);

    const double cx = thumbCentre();
    const QColor accent = isEnabled() ? QColor(0, 200, 210) : QColor(90, 100, 108);
    QRectF filled(rail.left(), rail.top(), cx - rail.left(), rail.height());
    p.setBrush(accent.darker(150));
    p.drawRoundedRect(filled, r, r);

    // One pixel less than the height leaves room for the outline.
    const double d = height() - 1.0;
    QRadialGradient glow(QPointF(cx - d / 6, height() / 2.0 - d / 6), d / 1.5);
    glow.setColorAt(0, accent.lighter(160));
    glow.setColorAt(1, accent.darker(110));
    p.setBrush(glow);
    p.setPen(QPen(QColor(10, 14, 18), 1));
    p.drawEllipse(QPointF(cx, height() / 2.0), d / 2.0, d / 2.0);
}

void cpvSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        // Ignored presses pass on to the parent widget.
        event->ignore();
        return;
    }
    dragging_ = true;
    setSliderDown(true);
    Q_EMIT DragStarted();
    setValue(valueAt(event->position().x()));
    event->accept();
}

void cpvSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    setValue(valueAt(event->position().x()));
}

void cpvSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    // The final value is set before DragEnded, so its listeners can read it.
    setValue(valueAt(event->position().x()));
    dragging_ = false;
    setSliderDown(false);
    Q_EMIT DragEnded();
}

// The slider's own keys move it; every other key goes on to the window.
void cpvSlider::keyPressEvent(QKeyEvent* event) {
    const int before = value();
    QAbstractSlider::keyPressEvent(event);
    if (event->isAccepted() && value() != before) Q_EMIT KeyMoved(value());
}

// Turning the wheel away from the user is more. A sideways wheel counts where
// there is no vertical turn.
void cpvSlider::wheelEvent(QWheelEvent* event) {
    if (!isEnabled() || wheel_.UnitsPerNotch() <= 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint delta = event->angleDelta();
    const int along = delta.y() != 0 ? delta.y() : delta.x();
    const int units = wheel_.Take(along);
    if (units != 0) Q_EMIT Wheeled(units);
}

}  // namespace zel
