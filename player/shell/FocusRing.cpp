#include "player/shell/FocusRing.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace zel {
namespace {

// Bright against the panel's dark artwork.
const QColor kRingColour(255, 220, 80);

}  // namespace

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window) {
    setObjectName(QStringLiteral("focusRing"));
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { Follow(now); });
}

void FocusRing::Follow(QWidget* focused) {
    const bool ours = focused && focused != parentWidget() && focused != this &&
                      focused->parentWidget() == parentWidget();
    setWidget(ours ? focused : nullptr);
}

// QFocusFrame stands PM_FocusFrame*Margin outside its widget; the line goes
// in the outermost pixel next to the widget.
void FocusRing::paintEvent(QPaintEvent*) {
    if (!widget()) return;
    const int h = std::max(1, style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this));
    const int v = std::max(1, style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this));
    const QRectF control = QRectF(rect()).adjusted(h, v, -h, -v);
    QPainter p(this);
    p.setPen(QPen(kRingColour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(control.adjusted(-0.5, -0.5, 0.5, 0.5));
}

}  // namespace zel
