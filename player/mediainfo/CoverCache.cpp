#include "player/mediainfo/CoverCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace zel {

namespace {

// The file name ending for a picture: by its bytes first, by the type its tag
// states when the bytes are not recognised.
QString ExtensionFor(const TagPicture& picture) {
    QString type = PictureMimeType(picture.bytes);
    if (type.isEmpty()) type = picture.mimeType.trimmed().toLower();
    if (type == QLatin1String("image/jpeg") || type == QLatin1String("image/jpg"))
        return QStringLiteral("jpg");
    if (type == QLatin1String("image/png")) return QStringLiteral("png");
    if (type == QLatin1String("image/gif")) return QStringLiteral("gif");
    if (type == QLatin1String("image/bmp")) return QStringLiteral("bmp");
    if (type == QLatin1String("image/webp")) return QStringLiteral("webp");
    return {};
}

// Removes the files used longest ago until the folder is within `limits`;
// `keep`, the picture just written, counts as the newest whatever its stamp:
// the kernel stamps a write with a coarse clock that can lag a touch made a
// moment before.
void Prune(const QDir& folder, const QString& keep, const CoverCacheLimits& limits) {
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    int count = 1;
    qint64 bytes = QFileInfo(folder.filePath(keep)).size();
    for (const QFileInfo& file : files) {  // newest first
        if (file.fileName() == keep) continue;
        if (count < limits.maxFiles && bytes + file.size() <= limits.maxBytes) {
            ++count;
            bytes += file.size();
            continue;
        }
        QFile::remove(file.filePath());
    }
}

}  // namespace

QString CoverCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return {};
    return cache + QStringLiteral("/zel_player/covers");
}

QString CachedCoverFile(const TagPicture& picture, const CoverCacheLimits& limits) {
    if (picture.bytes.isEmpty() || picture.bytes.size() > kMaxTagPictureBytes) return {};
    const QString extension = ExtensionFor(picture);
    if (extension.isEmpty()) return {};
    const QString folderPath = CoverCacheFolder();
    if (folderPath.isEmpty() || !QDir().mkpath(folderPath)) return {};
    const QDir folder(folderPath);

    // BLAKE2b: a third of the time of Qt's SHA-256 on a 10 MB picture.
    const QString name =
        QString::fromLatin1(
            QCryptographicHash::hash(picture.bytes, QCryptographicHash::Blake2b_160).toHex()) +
        QLatin1Char('.') + extension;
    const QString path = folder.filePath(name);

    // Same name, same bytes: the file already there is the picture, unless its
    // size shows it was damaged from outside.
    const QFileInfo present(path);
    if (present.isFile() && !present.isSymLink() && present.size() == picture.bytes.size()) {
        QFile file(path);
        // Marks it as used now, so pruning keeps the pictures still played.
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return path;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    if (file.write(picture.bytes) != picture.bytes.size() || !file.commit()) return {};
    Prune(folder, name, limits);
    return path;
}

}  // namespace zel
