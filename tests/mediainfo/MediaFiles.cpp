/*
 * Builds small media files for tests, either byte by byte or by running a GStreamer pipeline. The
 * byte helpers return blocks that a caller joins in file order and hands to WriteMediaFile, which
 * puts them on disk. Encoding goes through EncodeWithGStreamer, which builds the graph, sets tags
 * and picture while it is still stopped, then passes ownership to RunToEnd.
 */
#include "MediaFiles.h"

#include <gst/gst.h>

#include <QFile>

namespace zel::test {

// Gives an empty path when the file cannot be opened. The default length of -1 is below any head
// size, so the file then holds just `head`; a shorter length does not cut it.
QString WriteMediaFile(const QString& path, const QByteArray& head, qint64 length) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(head);
    if (length > head.size()) file.resize(length);
    return path;
}

QByteArray BytesAt(int offset, const QByteArray& bytes, int size) {
    QByteArray block(size, '\0');
    // Overwrites in place when the bytes fit. Bytes running past the end make the block grow, and
    // the final left() cuts it back to `size`.
    block.replace(offset, bytes.size(), bytes);
    return block.left(size);
}

namespace {

QByteArray Field(const QByteArray& text, int width) {
    QByteArray field = text.left(width);
    // left() has already limited the text to `width`, so the padding count cannot be negative:
    // "Artist" at width 30 gets 24 zeros.
    field.append(QByteArray(width - field.size(), '\0'));
    return field;
}

}  // namespace

QByteArray Id3v1Block(const Id3v1Fields& fields) {
    // The widths follow the fixed layout: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes.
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

QByteArray BigEndian32(quint32 n) {
    const char bytes[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return QByteArray(bytes, 4);
}

QByteArray LittleEndian32(quint32 n) {
    const char bytes[] = {char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    return QByteArray(bytes, 4);
}

// Seven bits go in each byte, so no size byte can look like an FF sync. 300 becomes 00 00 02 2C,
// as 2 × 128 + 44.
QByteArray Syncsafe(int n) {
    const char bytes[] = {char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F),
                          char(n & 0x7F)};
    return QByteArray(bytes, 4);
}

}  // namespace

QByteArray Mpeg1Layer3Frames(int kbit, int count) {
    static constexpr int kRates[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                     112, 128, 160, 192, 224, 256, 320};
    // A rate missing from the table ends at index 14, which means 320. For 128 the index is 9, the
    // third header byte 0x90 and the frame 417 bytes.
    int index = 1;
    while (index < 14 && kRates[index] != kbit) ++index;
    const char header[] = {'\xFF', '\xFB', char(index << 4), '\x64'};
    const int frameBytes = 144 * kRates[index] * 1000 / 44100;
    QByteArray out;
    for (int i = 0; i < count; ++i) out += BytesAt(0, QByteArray(header, 4), frameBytes);
    return out;
}

QByteArray XingHeaderFrame(quint32 frames, qint64 bytes) {
    QByteArray frame = Mpeg1Layer3Frames(128, 1);
    // The flags say which fields follow: 1 for the frame count, 2 for the byte count, so 3 for
    // both. Tag, flags and counts take 12 or 16 bytes.
    QByteArray xing = "Xing" + BigEndian32(bytes < 0 ? 0x01 : 0x03) + BigEndian32(frames);
    if (bytes >= 0) xing += BigEndian32(quint32(bytes));
    frame.replace(36, xing.size(), xing);  // after the side information of MPEG 1 stereo
    return frame;
}

QByteArray ApeTag(int itemBytes) {
    // The size counts the items and the 32-byte footer. The items are filler.
    const int size = itemBytes + 32;
    return QByteArray(itemBytes, 'a') + "APETAGEX" + LittleEndian32(2000) + LittleEndian32(size) +
           LittleEndian32(1) + LittleEndian32(0) + QByteArray(8, '\0');
}

QByteArray Lyrics3v2Block(const QByteArray& lyrics) {
    const QByteArray field =
        "LYR" + QByteArray::number(lyrics.size()).rightJustified(5, '0') + lyrics;
    const QByteArray block = "LYRICSBEGIN" + field;
    // The six digits count "LYRICSBEGIN" and the field, but neither themselves nor the end mark:
    // for "abc" that is 11 + 11, written 000022.
    return block + QByteArray::number(block.size()).rightJustified(6, '0') + "LYRICS200";
}

QByteArray Lyrics3v1Block(const QByteArray& lyrics) {
    return "LYRICSBEGIN" + lyrics + "LYRICSEND";
}

QByteArray AppendedId3v2Tag(int bodyBytes) {
    // The length 3 is needed because the literal holds a zero byte, where a plain conversion would
    // stop. The size leaves out the 10-byte header and footer.
    const QByteArray flagsAndSize = QByteArray("\x04\x00\x10", 3) + Syncsafe(bodyBytes);
    return "ID3" + flagsAndSize + QByteArray(bodyBytes, '\0') + "3DI" + flagsAndSize;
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
    // The sample holds its own references to buffer and caps, and the tag list one to the sample,
    // so the local ones are dropped here.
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
    // The parser can return a graph and still report an error; that counts as failure too, and
    // both are released.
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

// Takes over the caller's reference, so the graph must not be used after this call.
bool RunToEnd(GstElement* graph) {
    gst_element_set_state(graph, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(graph);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    // A null message means the 60 seconds ran out.
    const bool ok = end && GST_MESSAGE_TYPE(end) == GST_MESSAGE_EOS;
    if (end) gst_message_unref(end);
    gst_object_unref(bus);
    // Elements must be in the NULL state before the last reference goes; this also makes a file
    // sink close its file.
    gst_element_set_state(graph, GST_STATE_NULL);
    gst_object_unref(graph);
    return ok;
}

}  // namespace zel::test
