/*
 * A timer drives Step, which works out the offset from the time since the text was set and
 * repaints only when it changed. UpdateMotion alone starts and stops that timer, so whatever
 * alters one of its conditions (text, size, visibility, window state, playing) has to call it.
 * `measured_` holds the text that the clock and the offset belong to.
 */
#include "player/shell/ScrollingCaption.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>

namespace zel {
namespace {

// 25 frames a second moves the text about a pixel a frame: smooth without
// more wake-ups than it needs.
constexpr int kFrameMs = 40;

}  // namespace

// A text of 300 pixels in a box of 150 has a gap of 50 and a lap of 350. After 14 seconds, 12 of
// them moving, it has run 360 pixels, which gives an offset of 10. Counting from time rather than
// frames keeps the speed steady when a frame comes late.
int CaptionScroll::OffsetAt(int textWidth, int boxWidth, qint64 elapsedMs) {
    if (Fits(textWidth, boxWidth) || elapsedMs <= kRestMs) return 0;
    const qint64 lap = qint64(textWidth) + GapFor(boxWidth);
    const qint64 moved = (elapsedMs - kRestMs) * kPixelsPerSecond / 1000;
    return int(moved % lap);
}

ScrollingCaption::ScrollingCaption(QWidget* parent) : QLabel(parent) {
    frame_.setTimerType(Qt::PreciseTimer);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, &ScrollingCaption::Step);
}

void ScrollingCaption::setText(const QString& text) {
    QLabel::setText(text);
    // Setting the same text again must not send a running caption back to its start.
    if (text == measured_) return;
    Restart();
    UpdateMotion();
}

void ScrollingCaption::SetPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    UpdateMotion();
}

int ScrollingCaption::TextWidth() const {
    return fontMetrics().horizontalAdvance(text());
}

void ScrollingCaption::Restart() {
    measured_ = text();
    since_.start();
    offset_ = 0;
}

void ScrollingCaption::UpdateMotion() {
    const QWidget* top = window();
    const bool minimised = top && top->isMinimized();
    const bool move = CaptionScroll::ShouldMove(CaptionScroll::Fits(TextWidth(), width()),
                                                isVisible(), minimised, playing_);
    if (move && !frame_.isActive()) {
        if (!since_.isValid()) since_.start();
        frame_.start();
    } else if (!move && frame_.isActive()) {
        frame_.stop();
    }
    // A caption that stops while it is still too wide keeps its offset; only one that now fits
    // goes back to its start.
    if (!move && offset_ != 0 && CaptionScroll::Fits(TextWidth(), width())) {
        offset_ = 0;
        update();
    }
}

void ScrollingCaption::Step() {
    const int offset = CaptionScroll::OffsetAt(TextWidth(), width(), since_.elapsed());
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

void ScrollingCaption::paintEvent(QPaintEvent* event) {
    // A text set through the base class bypasses setText, so the change is noticed here, before
    // anything is measured or drawn.
    if (text() != measured_) {
        Restart();
        UpdateMotion();
    }
    const int textWidth = TextWidth();
    if (CaptionScroll::Fits(textWidth, width())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // This draws the style sheet's background and border, which QLabel's own painting is not there
    // to do on this path.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect box = contentsRect();
    const int lap = textWidth + CaptionScroll::GapFor(width());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Copies stand one lap apart. When the offset wraps to 0, the first copy lands where the
    // second would have been, so no jump shows.
    for (int x = box.left() - offset_; x < box.right(); x += lap)
        painter.drawText(QRect(x, box.top(), textWidth, box.height()), flags, text());
}

void ScrollingCaption::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // Minimising is reported to the top-level window, not to the label, so that window is watched.
    // The label may have moved to another window since it was last shown.
    if (window() != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    UpdateMotion();
}

void ScrollingCaption::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    UpdateMotion();
}

void ScrollingCaption::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateMotion();
}

bool ScrollingCaption::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ &&
        (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Hide ||
         event->type() == QEvent::Show))
        UpdateMotion();
    return QLabel::eventFilter(watched, event);
}

}  // namespace zel
