#include "player/video/PictureFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace zel {
namespace {

// The picture formats told by their first bytes without doubt, for files
// that may as well be sound or video.
QByteArray StillPictureFormat(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(16);
    if (head.startsWith("\x89PNG\r\n\x1A\n")) return "png";
    if (head.startsWith("\xFF\xD8\xFF")) return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "gif";
    if (head.startsWith("BM") && head.size() >= 14) return "bmp";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return "webp";
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return "tiff";
    return {};
}

// Fills in the refusal when the picture `reader` is about to read would
// take more than a picture may; true when it does.
bool RefusedForSize(const QString& path, QImageReader& reader, PictureReading& reading) {
    const QSize size = reader.size();
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limitBytes <= 0 || !size.isValid() ||
        qint64(size.width()) * size.height() * 4 <= limitBytes)
        return false;
    reading.tooLarge = true;
    reading.problem = QCoreApplication::translate(
                          "PictureFile",
                          "Cannot read the picture %1: at %2 x %3 pixels it is larger than the %4 "
                          "MB a picture may take.")
                          .arg(path)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(QImageReader::allocationLimit());
    return true;
}

}  // namespace

PictureReading ReadPictureFile(const QString& path) {
    PictureReading reading;
    // A pipe would hold the reader until something writes to it, a device
    // for good.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) {
        reading.problem =
            QStringLiteral("Cannot read the picture %1: it is not an ordinary file.").arg(path);
        return reading;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (RefusedForSize(path, reader, reading)) return reading;
    reading.picture = reader.read();
    if (reading.picture.isNull())
        reading.problem =
            QStringLiteral("Cannot read the picture %1: %2").arg(path, reader.errorString());
    return reading;
}

PictureReading CheckStillPictureSize(const QString& path) {
    PictureReading reading;
    if (!QFileInfo(path).isFile()) return reading;
    const QByteArray format = StillPictureFormat(path);
    if (format.isEmpty()) return reading;
    QImageReader reader(path, format);
    RefusedForSize(path, reader, reading);
    return reading;
}

}  // namespace zel
