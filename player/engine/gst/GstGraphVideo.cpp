// The video side of the graph: the picture's native size and bit rate, and the
// picture widget's place, owner, message drain and full-screen mode.
#include <QFileInfo>
#include <algorithm>

#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstPictureWidget.h"

namespace zel::media::gst {

// ---- IBasicVideo -------------------------------------------------------------

// The negotiated caps of the first video stream (a new reference), or nullptr.
GstCaps* GstGraph::VideoCaps() const {
    GstPad* raw = nullptr;
    g_signal_emit_by_name(pipeline_.get(), "get-video-pad", 0, &raw);
    if (!raw) return nullptr;
    PadPtr pad(raw);
    return gst_pad_get_current_caps(raw);
}

namespace {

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
    return long(double(QFileInfo(fileName_).size()) * 8.0 / duration);
}

// ---- IVideoWindow ------------------------------------------------------------

QWidget* GstGraph::PictureWidget() const {
    return picture_.data();
}

// The picture widget, made again when its owner took it down with itself.
GstPictureWidget& GstGraph::Picture() {
    if (!picture_) {
        picture_ = new GstPictureWidget(frames_);
        picture_->SetDrain(drain_);
    }
    return *picture_;
}

// Puts the picture where the window's properties say: full screen as a
// top-level window, otherwise a child of the owner at its place, shown when
// it has an owner and the visible style.
void GstGraph::PlacePicture() {
    GstPictureWidget& picture = Picture();
    if (fullScreen_) {
        if (!picture.isWindow()) picture.setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        picture.showFullScreen();
        picture.raise();
        picture.activateWindow();
        return;
    }
    if (picture.isWindow()) picture.setWindowState(Qt::WindowNoState);
    if (picture.parentWidget() != owner_.data() || (owner_ && picture.isWindow()))
        picture.setParent(owner_.data(), owner_ ? Qt::Widget : Qt::Window);
    picture.setGeometry(int(left_), int(top_), int(std::max(width_, 0L)),
                        int(std::max(height_, 0L)));
    const bool visible = owner_ && (style_ & kStyleVisible);
    picture.setVisible(visible);
    if (visible) picture.raise();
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
