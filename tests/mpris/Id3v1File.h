#pragma once
// Writes a file that ends in an ID3 version 1 tag.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zel::test {

inline QByteArray Id3v1Field(const QByteArray& text, int width) {
    QByteArray field = text.left(width);
    field.append(QByteArray(width - field.size(), '\0'));
    return field;
}

// The 128-byte tag: "TAG", title, artist, album, year, comment, genre.
inline QByteArray Id3v1Tag(const QByteArray& title, const QByteArray& artist,
                           const QByteArray& album) {
    return QByteArray("TAG") + Id3v1Field(title, 30) + Id3v1Field(artist, 30) +
           Id3v1Field(album, 30) + Id3v1Field("2026", 4) + Id3v1Field({}, 30) + char(12);
}

// Copies `body` to `path` and appends the tag. False when it cannot be written.
inline bool WriteWithId3v1(const QString& path, const QByteArray& body, const QByteArray& title,
                           const QByteArray& artist, const QByteArray& album) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(body + Id3v1Tag(title, artist, album)) == body.size() + 128;
}

}  // namespace zel::test
