#include "MediaFiles.h"

#include <gst/gst.h>

#include <QFile>

namespace zel::test {

QString WriteMediaFile(const QString& path, const QByteArray& head, qint64 length) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(head);
    if (length > head.size()) file.resize(length);
    return path;
}

QByteArray BytesAt(int offset, const QByteArray& bytes, int size) {
    QByteArray block(size, '\0');
    block.replace(offset, bytes.size(), bytes);
    return block.left(size);
}

namespace {

QByteArray Field(const QByteArray& text, int width) {
    QByteArray field = text.left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    return field;
}

}  // namespace

QByteArray Id3v1Block(const Id3v1Fields& fields) {
    QByteArray block = Field(fields.marker, 3);
    block += Field(fields.title, 30);
    block += Field(fields.artist, 30);
    block += Field(fields.album, 30);
    block += Field(fields.year, 4);
    block += Field(fields.comment, 30);
    block += static_cast<char>(fields.genre);
    return block;
}

namespace {

void SetCoverPicture(GstElement* graph, const QByteArray& jpeg) {
    GstElement* writer = gst_bin_get_by_name(GST_BIN(graph), "id3");
    if (!writer) return;
    GstBuffer* bytes = gst_buffer_new_memdup(jpeg.constData(), static_cast<gsize>(jpeg.size()));
    GstCaps* caps = gst_caps_new_empty_simple("image/jpeg");
    GstSample* picture = gst_sample_new(bytes, caps, nullptr, nullptr);
    gst_tag_setter_add_tags(GST_TAG_SETTER(writer), GST_TAG_MERGE_REPLACE, GST_TAG_IMAGE, picture,
                            nullptr);
    gst_sample_unref(picture);
    gst_caps_unref(caps);
    gst_buffer_unref(bytes);
    gst_object_unref(writer);
}

}  // namespace

bool EncodeWithGStreamer(const QString& pipeline, const QString& path, const QString& tags,
                         const QByteArray& jpeg) {
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    const QByteArray description = pipeline.arg(path).toUtf8();
    GstElement* graph = gst_parse_launch(description.constData(), &error);
    if (!graph || error) {
        if (error) g_error_free(error);
        if (graph) gst_object_unref(graph);
        return false;
    }
    if (GstElement* injector = gst_bin_get_by_name(GST_BIN(graph), "tags")) {
        g_object_set(injector, "tags", tags.toUtf8().constData(), nullptr);
        gst_object_unref(injector);
    }
    if (!jpeg.isEmpty()) SetCoverPicture(graph, jpeg);
    return RunToEnd(graph);
}

bool RunToEnd(GstElement* graph) {
    gst_element_set_state(graph, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(graph);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end) gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(graph, GST_STATE_NULL);
    gst_object_unref(graph);
    return ok;
}

}  // namespace zel::test
