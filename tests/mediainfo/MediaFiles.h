#pragma once
// Test files for the media readers: crafted bytes (sparse up to a given
// length), ID3 version 1 tags, and real files encoded by GStreamer.

#include <gst/gst.h>

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zel::test {

// Writes `head` and extends the file with zeros (sparse) to `length` bytes
// when that is longer. Returns the path.
QString WriteMediaFile(const QString& path, const QByteArray& head, qint64 length = -1);

// `bytes` placed at `offset` of a zero-filled block of `size` bytes.
QByteArray BytesAt(int offset, const QByteArray& bytes, int size = 4096);

struct Id3v1Fields {
    QByteArray title, artist, album, year, comment;  // cut or zero-padded to their widths
    quint8 genre = 0;
    QByteArray marker = "TAG";
};

// The 128 bytes of a tag.
QByteArray Id3v1Block(const Id3v1Fields& fields);

// Crafted MPEG audio: `count` frames of MPEG 1 layer III, 44100 Hz, joint
// stereo at `kbit` (a bit rate of that table), silent bodies.
QByteArray Mpeg1Layer3Frames(int kbit, int count);

// A 128 kbit/s first frame carrying a Xing header with a frame count and, when
// `bytes` is not negative, a byte count.
QByteArray XingHeaderFrame(quint32 frames, qint64 bytes = -1);

// Tags written after the audio: an APE version 2 tag of `itemBytes` bytes of
// items (footer only), a Lyrics3 block of version 2 or 1, and an ID3 version
// 2.4 tag with a footer.
QByteArray ApeTag(int itemBytes);
QByteArray Lyrics3v2Block(const QByteArray& lyrics);
QByteArray Lyrics3v1Block(const QByteArray& lyrics);
QByteArray AppendedId3v2Tag(int bodyBytes);

// Runs a gst-launch style pipeline to its end (every `%1` becomes `path`);
// returns false when it could not be built or failed. `tags` (a tag list in
// structure form) goes to the element named "tags", a taginject. `jpeg`, when
// given, becomes the cover picture of the tag writer named "id3".
bool EncodeWithGStreamer(const QString& pipeline, const QString& path,
                         const QString& tags = QString(), const QByteArray& jpeg = QByteArray());

// Plays a built graph to its end (60 s at most) and releases it; false when
// it ended on an error or did not end.
bool RunToEnd(GstElement* graph);

}  // namespace zel::test
