#pragma once
// The picture window of a graph: shows the latest video frame (keeping the
// picture's aspect ratio, black bars around it) and hands every mouse and key
// event to the message drain, so clicks and keys on the video arrive as the
// drain's own events.
//
// Two ways to show the frames. Painted: the widget paints each frame that
// reaches the graph's appsink (works on every platform). Overlay (X11): an X
// image sink draws each frame straight into a native child window, the
// surface, and Qt paints the surface only when it is exposed or grabbed.

#include <gst/gst.h>

#include <QObject>
#include <QPointer>
#include <QWidget>

class QPainter;
#include <atomic>
#include <memory>
#include <mutex>

namespace zel::media::gst {

// The latest decoded frame, written by a streaming thread and read by the UI
// thread. Older frames are dropped, and at most one repaint notice is queued
// at a time, so a slow UI never makes frames pile up.
class FrameSlot final : public QObject {
    Q_OBJECT
  public:
    FrameSlot() = default;
    ~FrameSlot() override;

    // Any thread; takes over the caller's reference (nullptr empties the slot).
    void Offer(GstSample* sample);
    // UI thread: a new reference to the latest frame, or nullptr.
    GstSample* Latest() const;
    // Frames offered so far, empty offers left out (for tests and measurements).
    quint64 FramesOffered() const { return offered_.load(); }
    // The display aspect ratio (width : height) of the latest frame, 0 without one.
    double DisplayAspect() const;

  Q_SIGNALS:
    void FrameArrived();

  private:
    mutable std::mutex mutex_;
    GstSample* latest_ = nullptr;
    std::atomic<bool> noticePending_{false};
    std::atomic<quint64> offered_{0};
};

class PictureSurface;

class GstPictureWidget final : public QWidget {
    Q_OBJECT
  public:
    enum class Path { Painted, Overlay };
    GstPictureWidget(std::shared_ptr<FrameSlot> frames, Path path);
    ~GstPictureWidget() override;

    Path PicturePath() const { return path_; }
    // Overlay: the surface's native window (created on the first call); 0 when painted.
    WId SurfaceWindow();
    // Overlay: the widget's size in device pixels, the room the picture has.
    QSize SurfacePixels() const;
    // Overlay: the surface takes this size in device pixels, centred on the
    // widget, which cuts off what lies beyond its edges; empty: the surface
    // fills the widget.
    void SetSurfaceSize(QSize pixels);

    void SetDrain(QWidget* drain) { drain_ = drain; }
    QWidget* Drain() const { return drain_; }
    // True while an event of this widget is being handed on.
    bool IsDispatching() const { return dispatching_ > 0; }

  Q_SIGNALS:
    // Overlay: the surface got a new native window, or a new size.
    void SurfaceWindowChanged(WId window);
    void SurfaceResized();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool ForwardToDrain(QEvent* event);
    void PlaceSurface();

    std::shared_ptr<FrameSlot> frames_;
    Path path_;
    PictureSurface* surface_ = nullptr;
    QSize surfacePixels_;
    QPointer<QWidget> drain_;
    int dispatching_ = 0;
};

// The rectangle of `widget` the picture fills when it keeps its aspect ratio
// (display width : height), centred.
QRect FittedPictureRect(const QRect& widget, double displayAspect);

// The size a picture of `natural` display pixels is drawn at when it is
// fitted to `fitted`: its own size when fitting would shrink it by no more
// than a window frame's worth (the few pixels beyond the room are cut off,
// and no frame is scaled), else `fitted`.
QSize ShownPictureSize(QSize natural, QSize fitted);

// Paints the latest frame of `frames` into `area` (black without a frame).
void PaintLatestFrame(QPainter& painter, const FrameSlot& frames, const QRect& area);

}  // namespace zel::media::gst
