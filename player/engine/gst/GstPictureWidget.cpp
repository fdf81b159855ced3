#include "player/engine/gst/GstPictureWidget.h"

#include "player/core/ThreadHandOver.h"

#include <gst/video/video.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cmath>

namespace zel::media::gst {

// No lock is taken here, so no thread may still be inside Offer or Latest when the last owner lets
// the slot go.
FrameSlot::~FrameSlot() {
    if (latest_) gst_sample_unref(latest_);
}

void FrameSlot::Offer(GstSample* sample) {
    GstSample* replaced = nullptr;
    {
        std::lock_guard lock(mutex_);
        replaced = latest_;
        latest_ = sample;
    }
    if (replaced) gst_sample_unref(replaced);
    if (sample) offered_.fetch_add(1);
    // Nobody listens on the overlay path: the UI thread is not woken per frame.
    static const QMetaMethod arrived = QMetaMethod::fromSignal(&FrameSlot::FrameArrived);
    if (!isSignalConnected(arrived)) return;
    if (noticePending_.exchange(true)) return;
    // The notice travels through Qt's event queue to the UI thread.
    PostHandingOver(this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                TakeHandOver(this);
                noticePending_.store(false);
                Q_EMIT FrameArrived();
            },
            Qt::QueuedConnection);
    });
}

GstSample* FrameSlot::Latest() const {
    // The reference is taken under the lock; otherwise Offer could drop the last one between
    // reading the pointer and adding to it.
    std::lock_guard lock(mutex_);
    return latest_ ? gst_sample_ref(latest_) : nullptr;
}

double FrameSlot::DisplayAspect() const {
    GstSample* sample = Latest();
    if (!sample) return 0;
    double aspect = 0;
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    if (caps && gst_video_info_from_caps(&info, caps) && info.height > 0) {
        const double pixelAspect =
            info.par_n > 0 && info.par_d > 0 ? double(info.par_n) / info.par_d : 1.0;
        // Starting from the double keeps the division from being an integer one. A 720x576 frame
        // with 16:15 pixels gives 1.0667 * 720 / 576, about 1.333.
        aspect = pixelAspect * info.width / info.height;
    }
    gst_sample_unref(sample);
    return aspect;
}

QRect FittedPictureRect(const QRect& widget, double displayAspect) {
    // The negated test also catches NaN. An unknown aspect, such as the 0 from DisplayAspect,
    // fills the whole widget.
    if (widget.isEmpty() || !(displayAspect > 0)) return widget;
    int width = widget.width();
    int height = int(std::lround(width / displayAspect));
    // Full width is tried first. 800x600 at 16:9 gives a height of 450, which fits and starts 75
    // down; 1000x400 at 2:1 would need 500, so the height becomes 400, the width 800, and the
    // picture starts 100 in.
    if (height > widget.height()) {
        height = widget.height();
        width = int(std::lround(height * displayAspect));
    }
    return {widget.x() + (widget.width() - width) / 2, widget.y() + (widget.height() - height) / 2,
            width, height};
}

namespace {

// The share of each side of a picture that may be cut off rather than the
// picture scaled down: a window frame's worth at the usual sizes.
constexpr double kCutAllowance = 0.02;

}  // namespace

QSize ShownPictureSize(QSize natural, QSize fitted) {
    if (natural.isEmpty() || fitted.isEmpty()) return fitted;
    const bool smaller = fitted.width() < natural.width() || fitted.height() < natural.height();
    const bool little = fitted.width() >= natural.width() * (1.0 - kCutAllowance) &&
                        fitted.height() >= natural.height() * (1.0 - kCutAllowance);
    return smaller && little ? natural : fitted;
}

// The overlay path's native child window. An X image sink draws into it; Qt
// paints it only when it is exposed or grabbed, from the same latest frame.
// Mouse events pass through it to the picture widget.
class PictureSurface final : public QWidget {
  public:
    PictureSurface(const FrameSlot& frames, GstPictureWidget* picture)
        : QWidget(picture), frames_(frames), picture_(picture) {
        setObjectName(QStringLiteral("PictureSurface"));
        // Keeps the native window to this child alone; without it Qt would make the parent widgets
        // native too.
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    bool event(QEvent* event) override {
        // internalWinId() reports the current id without creating a window, as winId() would, so
        // listeners get 0 when the window is gone.
        if (event->type() == QEvent::WinIdChange)
            Q_EMIT picture_->SurfaceWindowChanged(internalWinId());
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintLatestFrame(painter, frames_, rect());
    }

  private:
    const FrameSlot& frames_;
    GstPictureWidget* picture_;
};

GstPictureWidget::GstPictureWidget(std::shared_ptr<FrameSlot> frames, Path path)
    : frames_(std::move(frames)), path_(path) {
    setObjectName(QStringLiteral("GstPictureWidget"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, moves arrive here, and so reach the drain, only while a button is held.
    setMouseTracking(false);
    if (path_ == Path::Overlay) {
        surface_ = new PictureSurface(*frames_, this);
    } else {
        // This connection is what makes Offer queue its notices at all.
        connect(frames_.get(), &FrameSlot::FrameArrived, this, qOverload<>(&QWidget::update));
    }
}

GstPictureWidget::~GstPictureWidget() = default;

WId GstPictureWidget::SurfaceWindow() {
    return surface_ ? surface_->winId() : 0;
}

// The surface always fills the widget; a hidden widget's size is already its
// new one while its resize event still waits for the widget to be shown.
QSize GstPictureWidget::SurfacePixels() const {
    // A 640x360 widget at a pixel ratio of 1.5 gives 960x540.
    return surface_ ? size() * devicePixelRatio() : QSize();
}

void GstPictureWidget::SetSurfaceSize(QSize pixels) {
    if (pixels == surfacePixels_) return;
    surfacePixels_ = pixels;
    PlaceSurface();
}

void GstPictureWidget::PlaceSurface() {
    if (!surface_) return;
    if (surfacePixels_.isEmpty()) {
        surface_->setGeometry(rect());
        return;
    }
    const QSize logical = (QSizeF(surfacePixels_) / devicePixelRatio()).toSize();
    surface_->setGeometry(
        QRect(QPoint((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical));
}

void GstPictureWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!surface_) return;
    PlaceSurface();
    Q_EMIT SurfaceResized();
}

namespace {

// Paints one BGRx frame into `area` of the painter's device (black for any
// other format).
void PaintFrame(QPainter& painter, GstSample* sample, const QRect& area) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoFrame frame;
    // Mapping comes last in the chain, so whichever test fails, nothing is left to unmap.
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps) ||
        (GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRx &&
         GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRA) ||
        !gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
        painter.fillRect(area, Qt::black);
        return;
    }
    const int width = GST_VIDEO_FRAME_WIDTH(&frame);
    const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
    // The image wraps the mapped memory without copying it, so it must be drawn before the unmap.
    // The stride is passed because rows may be padded, and Format_RGB32 ignores the fourth byte,
    // so BGRA is drawn opaque.
    const QImage image(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)), width,
                       height, GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32);
    const double pixelAspect =
        info.par_n > 0 && info.par_d > 0 ? double(info.par_n) / info.par_d : 1.0;
    const QRect target = FittedPictureRect(area, pixelAspect * width / std::max(height, 1));
    // Together the bars and the picture cover the whole area, which the widgets' opaque-paint
    // attribute relies on.
    const QRegion bars = QRegion(area).subtracted(target);
    for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
    if (target.size() != image.size()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    gst_video_frame_unmap(&frame);
}

}  // namespace

void PaintLatestFrame(QPainter& painter, const FrameSlot& frames, const QRect& area) {
    GstSample* sample = frames.Latest();
    if (!sample) {
        painter.fillRect(area, Qt::black);
        return;
    }
    PaintFrame(painter, sample, area);
    gst_sample_unref(sample);
}

// On the overlay path the surface covers the widget on screen, and this paint
// (made only when the widget is exposed, never per frame) is what a grab of
// the widget shows: Qt renders native children into no grab.
void GstPictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintLatestFrame(painter, *frames_, rect());
}

bool GstPictureWidget::event(QEvent* event) {
    // A forwarded event ends here, so QWidget's own handling, such as Tab moving the focus, does
    // not run. The guarded pointer turns null when the drain is destroyed, and events then stay
    // with this widget.
    if (drain_ && ForwardToDrain(event)) return true;
    return QWidget::event(event);
}

// Sends a copy of a mouse, wheel, key or context-menu event to the drain, with
// its coordinates mapped into the drain. Returns false for other events.
bool GstPictureWidget::ForwardToDrain(QEvent* event) {
    QWidget* drain = drain_;
    auto send = [&](QEvent& copy) {
        // A counter rather than a flag, because the drain's handler may run its own event loop and
        // a second event may be forwarded inside the first: 1, 2, back to 1, still dispatching.
        // The widget must outlive the handler, since it is used after the send.
        ++dispatching_;
        QCoreApplication::sendEvent(drain, &copy);
        --dispatching_;
        // Accepted even if the drain ignored the copy, so Qt does not pass the original on to this
        // widget's parents.
        event->accept();
        return true;
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Global coordinates are common to both widgets. A click at global (500, 300) reaches
            // a drain whose corner is at (400, 250) as (100, 50).
            const QPointF global = mouse->globalPosition();
            QMouseEvent copy(mouse->type(), drain->mapFromGlobal(global),
                             drain->window()->mapFromGlobal(global), global, mouse->button(),
                             mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            return send(copy);
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            const QPointF global = wheel->globalPosition();
            QWheelEvent copy(drain->mapFromGlobal(global), global, wheel->pixelDelta(),
                             wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                             wheel->phase(), wheel->inverted(), wheel->source(),
                             wheel->pointingDevice());
            return send(copy);
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                           key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                           key->isAutoRepeat(), quint16(key->count()), key->device());
            return send(copy);
        }
        case QEvent::ContextMenu: {
            auto* menu = static_cast<QContextMenuEvent*>(event);
            QContextMenuEvent copy(menu->reason(), drain->mapFromGlobal(menu->globalPos()),
                                   menu->globalPos(), menu->modifiers());
            return send(copy);
        }
        default:
            return false;
    }
}

}  // namespace zel::media::gst
