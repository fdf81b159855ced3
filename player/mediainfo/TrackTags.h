#pragma once
// What a media file's tags say about it, read before playback starts: title,
// artists, album, track number and the cover picture. The file's own tags
// (ID3 version 2, Vorbis comments, APE, MP4, ASF) come first, the ID3
// version 1 tag fills what they leave blank, and the file name is the title
// of last resort.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zel {

// Longer texts are cut here; a title of a megabyte is garbage, not a title.
inline constexpr qsizetype kMaxTagTextLength = 1024;
// More artists than this are dropped.
inline constexpr qsizetype kMaxTagArtists = 16;
// Pictures larger than this are ignored (a cover is rarely over a few MB).
inline constexpr qsizetype kMaxTagPictureBytes = 16 * 1024 * 1024;

struct TagPicture {
    QByteArray bytes;  // empty when the file has no usable picture
    QString mimeType;  // as the bytes show it, else as the tag states it
};

struct MediaTags {
    QString title;  // never empty for a path with a file name
    QStringList artists;
    QString album;
    int trackNumber = 0;  // 0 when unknown
    TagPicture cover;     // the front cover, else the first picture
};

// Reads the tags of `path`. Anything but a plain file (folder, FIFO, device,
// socket) is never opened and gives the file name alone; so does a file
// without tags or one that cannot be read. Texts are trimmed, valid Unicode
// and at most kMaxTagTextLength long.
MediaTags ReadMediaTags(const QString& path);

// The MIME type the picture's first bytes show (JPEG, PNG, GIF, BMP, WebP);
// empty when they show none of those.
QString PictureMimeType(const QByteArray& bytes);

}  // namespace zel
