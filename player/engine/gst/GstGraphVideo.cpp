// The video side of the graph: the picture's native size and bit rate, and the
// picture widget's place, owner, message drain and full-screen mode.
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>

#include "player/core/FileNames.h"
#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstPictureWidget.h"

namespace zel::media::gst {

// ---- IBasicVideo -------------------------------------------------------------

// The negotiated caps of the first video stream (a new reference), or nullptr.
GstCaps* GstGraph::VideoCaps() const {
    if (asleep_) return asleepVideoCaps_ ? gst_caps_ref(asleepVideoCaps_.get()) : nullptr;
    GstPad* raw = nullptr;
    g_signal_emit_by_name(pipeline_.get(), "get-video-pad", 0, &raw);
    if (!raw) return nullptr;
    PadPtr pad(raw);
    return gst_pad_get_current_caps(raw);
}

namespace {

GstState SinkState(GstElement* sink) {
    GST_OBJECT_LOCK(sink);
    const GstState state = GST_STATE(sink);
    GST_OBJECT_UNLOCK(sink);
    return state;
}

long CapsDimension(GstCaps* raw, const char* field) {
    CapsPtr caps(raw);
    gint value = 0;
    if (!raw || gst_caps_is_empty(raw) ||
        !gst_structure_get_int(gst_caps_get_structure(raw, 0), field, &value) || value <= 0)
        throw PlatformError("the video size is not known");
    return value;
}

}  // namespace

long GstGraph::VideoWidth() {
    RequireVideo();
    return CapsDimension(VideoCaps(), "width");
}

long GstGraph::VideoHeight() {
    RequireVideo();
    return CapsDimension(VideoCaps(), "height");
}

// The video stream's bit rate from its tags; without them, the file's size
// over its duration.
long GstGraph::BitRate() {
    RequireVideo();
    GstTagList* raw = nullptr;
    g_signal_emit_by_name(pipeline_.get(), "get-video-tags", 0, &raw);
    guint bitRate = 0;
    if (raw) {
        TagListPtr tags(raw);
        if (!gst_tag_list_get_uint(raw, GST_TAG_BITRATE, &bitRate) || bitRate == 0)
            gst_tag_list_get_uint(raw, GST_TAG_NOMINAL_BITRATE, &bitRate);
    }
    if (bitRate > 0) return long(bitRate);
    const double duration = Duration();
    if (duration <= 0) throw PlatformError("the video bit rate is not known");
    return long(double(FactsOfName(fileName_).size) * 8.0 / duration);
}

// ---- IVideoWindow ------------------------------------------------------------

QWidget* GstGraph::PictureWidget() const {
    return picture_.data();
}

// The picture widget, made again when its owner took it down with itself.
GstPictureWidget& GstGraph::Picture() {
    if (!picture_) {
        picture_ = new GstPictureWidget(frames_, overlaySink_ ? GstPictureWidget::Path::Overlay
                                                              : GstPictureWidget::Path::Painted);
        picture_->SetDrain(drain_);
        if (overlaySink_) {
            QObject::connect(picture_.data(), &GstPictureWidget::SurfaceWindowChanged,
                             events_.get(), [this](WId window) { UseSurfaceWindow(window); });
            QObject::connect(picture_.data(), &GstPictureWidget::SurfaceResized, events_.get(),
                             [this] { FitOverlayToSurface(); });
            UseSurfaceWindow(picture_->SurfaceWindow());
        }
    }
    return *picture_;
}

// Deletes the picture widget (later when one of its events is being handed
// on: the drain's handler may have released this graph).
void GstGraph::DropPicture() {
    if (!picture_) return;
    picture_->hide();
    if (picture_->IsDispatching()) {
        picture_->deleteLater();
    } else {
        delete picture_.data();
    }
    picture_ = nullptr;
}

// The overlay path's window must exist before the graph first learns the
// picture's format: the X image sink asks for it then, and would open a
// window of its own without one.
void GstGraph::PrepareSurface() {
    Picture();
}

// A new native window of the surface (made, or made again when the window
// system needed it) goes to the X image sink at once when the sink is running,
// otherwise with its next request.
void GstGraph::UseSurfaceWindow(WId window) {
    surfaceWindow_.store(window);
    if (!overlaySink_ || window == 0) return;
    if (SinkState(overlaySink_.get()) >= GST_STATE_READY)
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlaySink_.get()),
                                            guintptr(window));
}

// Scales the picture in the pipeline to the rectangle it fills in the surface
// (keeping its aspect ratio), so the X image sink draws it as it comes; at the
// native size nothing is scaled. The sink then learns the surface's new size
// (the XVideo sink, which scales by itself, only that).
void GstGraph::FitOverlayToSurface() {
    if (!overlaySink_ || !picture_ || !hasVideo_) return;
    if (overlayFit_ && !ScalePictureInPipeline()) return;
    if (SinkState(overlaySink_.get()) >= GST_STATE_PAUSED)
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlaySink_.get()));
}

// False when the picture's format or the surface's size is not known yet.
bool GstGraph::ScalePictureInPipeline() {
    const QSize pixels = picture_->SurfacePixels();
    GstCaps* native = VideoCaps();
    if (!native || pixels.isEmpty()) {
        if (native) gst_caps_unref(native);
        return false;
    }
    GstVideoInfo info;
    const bool known = gst_video_info_from_caps(&info, native) && info.height > 0;
    gst_caps_unref(native);
    if (!known) return false;
    const double pixelAspect =
        info.par_n > 0 && info.par_d > 0 ? double(info.par_n) / info.par_d : 1.0;
    const QSize natural(int(std::lround(pixelAspect * info.width)), info.height);
    const QSize fitted = ShownPictureSize(
        natural,
        FittedPictureRect(QRect(QPoint(), pixels), pixelAspect * info.width / info.height).size());
    if (fitted.isEmpty()) return false;
    // A picture a little larger than the room keeps its size: the surface
    // grows past the widget's edges, which cut off the few pixels beyond.
    picture_->SetSurfaceSize(
        fitted.width() > pixels.width() || fitted.height() > pixels.height() ? fitted : QSize());
    if (fitted != fittedPixels_) {
        fittedPixels_ = fitted;
        CapsPtr caps(gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, fitted.width(),
                                         "height", G_TYPE_INT, fitted.height(),
                                         "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr));
        g_object_set(overlayFit_.get(), "caps", caps.get(), nullptr);
    }
    return true;
}

namespace {

GstPadProbeReturn OnVideoStreamEvent(GstPad*, GstPadProbeInfo* info, gpointer events) {
    if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_CAPS)
        Q_EMIT static_cast<GraphEvents*>(events)->PictureFormatChanged();
    return GST_PAD_PROBE_OK;
}

}  // namespace

// A stream may change its picture size as it plays (a new sequence in an MPEG
// stream): the X image sink's fitted size is then worked out again, so the
// picture keeps its new aspect ratio. The painted path fits every frame anyway.
void GstGraph::WatchPictureFormat() {
    StopWatchingPictureFormat();
    if (!overlaySink_) return;
    GstPad* pad = nullptr;
    g_signal_emit_by_name(pipeline_.get(), "get-video-pad", 0, &pad);
    if (!pad) return;
    watchedVideoPad_.reset(pad);
    formatProbe_ = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &OnVideoStreamEvent,
                                     events_.get(), nullptr);
}

void GstGraph::StopWatchingPictureFormat() {
    if (watchedVideoPad_ && formatProbe_ != 0)
        gst_pad_remove_probe(watchedVideoPad_.get(), formatProbe_);
    formatProbe_ = 0;
    watchedVideoPad_.reset();
}

GstGraph::SinkStatistics GstGraph::VideoSinkStatistics() const {
    GstElement* sink = overlaySink_ ? overlaySink_.get() : videoSink_;
    SinkStatistics statistics;
    if (!sink || !g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "stats"))
        return statistics;
    GstStructure* stats = nullptr;
    g_object_get(sink, "stats", &stats, nullptr);
    if (!stats) return statistics;
    guint64 value = 0;
    if (gst_structure_get_uint64(stats, "rendered", &value)) statistics.rendered = value;
    if (gst_structure_get_uint64(stats, "dropped", &value)) statistics.dropped = value;
    gst_structure_free(stats);
    return statistics;
}

// Puts the picture where the window's properties say. Full screen: the
// owner's window covers the screen and the picture fills it, so nothing of the
// window is left beside it; the window gets its old place and size back
// afterwards. Otherwise a child of the owner at its place, shown when it has
// an owner and the visible style.
void GstGraph::PlacePicture() {
    GstPictureWidget& picture = Picture();
    QWidget* owner = owner_.data();
    if (fullScreen_ && owner) {
        QWidget* window = owner->window();
        if (picture.parentWidget() != owner) picture.setParent(owner, Qt::Widget);
        if (!window->isFullScreen()) window->showFullScreen();
        ownerFullScreen_ = window;
        picture.setGeometry(owner->rect());
        FitOverlayToSurface();
        picture.show();
        picture.raise();
        window->raise();
        window->activateWindow();
        return;
    }
    LeaveOwnerFullScreen();
    if (picture.isWindow()) picture.setWindowState(Qt::WindowNoState);
    if (picture.parentWidget() != owner || (owner && picture.isWindow()))
        picture.setParent(owner, owner ? Qt::Widget : Qt::Window);
    picture.setGeometry(int(left_), int(top_), int(std::max(width_, 0L)),
                        int(std::max(height_, 0L)));
    FitOverlayToSurface();
    const bool visible = owner && (style_ & kStyleVisible);
    picture.setVisible(visible);
    if (visible) picture.raise();
}

// The window this graph made full screen goes back to its place and size.
void GstGraph::LeaveOwnerFullScreen() {
    QWidget* window = ownerFullScreen_.data();
    ownerFullScreen_ = nullptr;
    if (window && window->isFullScreen()) window->showNormal();
}

long GstGraph::WindowStyle() {
    RequireVideo();
    return style_;
}

void GstGraph::SetWindowStyle(long style) {
    RequireVideo();
    style_ = style;
    PlacePicture();
}

long GstGraph::Top() {
    RequireVideo();
    return top_;
}

void GstGraph::SetTop(long pixels) {
    RequireVideo();
    top_ = pixels;
    PlacePicture();
}

long GstGraph::Left() {
    RequireVideo();
    return left_;
}

void GstGraph::SetLeft(long pixels) {
    RequireVideo();
    left_ = pixels;
    PlacePicture();
}

long GstGraph::Width() {
    RequireVideo();
    return width_;
}

void GstGraph::SetWidth(long pixels) {
    RequireVideo();
    width_ = pixels;
    PlacePicture();
}

long GstGraph::Height() {
    RequireVideo();
    return height_;
}

void GstGraph::SetHeight(long pixels) {
    RequireVideo();
    height_ = pixels;
    PlacePicture();
}

QWidget* GstGraph::Owner() {
    RequireVideo();
    return owner_.data();
}

// Detaching always succeeds, also on a graph without video, so that a graph's
// teardown never stops at its picture.
void GstGraph::SetOwner(QWidget* owner) {
    if (owner) RequireVideo();
    owner_ = owner;
    if (hasVideo_ || picture_) PlacePicture();
}

QWidget* GstGraph::MessageDrain() {
    RequireVideo();
    return drain_.data();
}

void GstGraph::SetMessageDrain(QWidget* drain) {
    RequireVideo();
    drain_ = drain;
    Picture().SetDrain(drain);
}

bool GstGraph::FullScreenMode() {
    RequireVideo();
    return fullScreen_;
}

void GstGraph::SetFullScreenMode(bool on) {
    RequireVideo();
    fullScreen_ = on;
    PlacePicture();
}

}  // namespace zel::media::gst
