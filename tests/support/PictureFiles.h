#pragma once
// Picture files made by hand for tests: a PNG that states any size in its
// header without the test ever holding its pixels.

#include <QByteArray>
#include <QFile>
#include <QSize>
#include <QString>
#include <QtEndian>

namespace zel::test {

inline quint32 PngCrc(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian(PngCrc(body), crc.data());
    return chunk + crc;
}

// A grey PNG of `size` whose header and chunks are sound but whose pixel data
// stops after the first rows: readers learn its size from the header alone.
inline bool WriteTallPngHeader(const QString& path, QSize size) {
    QByteArray header(13, '\0');
    qToBigEndian(quint32(size.width()), header.data());
    qToBigEndian(quint32(size.height()), header.data() + 4);
    header[8] = 8;  // bits per sample; colour type 0 (grey), the rest 0
    // A stored (uncompressed) deflate block of two rows of zeros.
    const int rowBytes = 1 + size.width();
    const QByteArray rows(2 * rowBytes < 60000 ? 2 * rowBytes : 60000, '\0');
    QByteArray stream("\x78\x01", 2);
    stream += char(0);  // not the final block: more would follow
    QByteArray lengths(4, '\0');
    qToLittleEndian(quint16(rows.size()), lengths.data());
    qToLittleEndian(quint16(~rows.size()), lengths.data() + 2);
    stream += lengths + rows;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
                             PngChunk("IDAT", stream) + PngChunk("IEND", {});
    return file.write(bytes) == bytes.size();
}

}  // namespace zel::test
