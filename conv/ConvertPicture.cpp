#include "conv/ConvertPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "player/video/PictureFile.h"

namespace zel::conv {

std::optional<ConversionRequest> SplitArgument(const QString& argument) {
    const qsizetype first = argument.indexOf(QLatin1Char(';'));
    if (first < 0) return std::nullopt;
    for (qsizetype at = first; at >= 0; at = argument.indexOf(QLatin1Char(';'), at + 1)) {
        const QString left = argument.left(at);
        if (QFileInfo(left).isFile()) return ConversionRequest{left, argument.mid(at + 1)};
    }
    return ConversionRequest{argument.left(first), argument.mid(first + 1)};
}

QByteArray TargetFormat(const QString& target) {
    const QString extension = QFileInfo(target).suffix().toLower();
    if (extension == QLatin1String("bmp")) return "bmp";
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) return "jpeg";
    if (extension == QLatin1String("png")) return "png";
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff")) return "tiff";
    return {};
}

namespace {

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo left(a);
    const QFileInfo right(b);
    if (left.absoluteFilePath() == right.absoluteFilePath()) return true;
    return left.exists() && right.exists() && left.canonicalFilePath() == right.canonicalFilePath();
}

}  // namespace

QString Convert(const ConversionRequest& request) {
    if (request.target.isEmpty()) return QStringLiteral("No target file was given.");
    if (SameFile(request.source, request.target))
        return QStringLiteral("The target is the source picture itself: %1").arg(request.target);
    const QByteArray format = TargetFormat(request.target);
    if (format.isEmpty())
        return QStringLiteral("Cannot write %1: use the extension bmp, jpg, png or tif.")
            .arg(request.target);
    if (!QImageWriter::supportedImageFormats().contains(format))
        return QStringLiteral("Writing %1 pictures is not available on this system.")
            .arg(QString::fromLatin1(format).toUpper());

    const PictureReading reading = ReadPictureFile(request.source);
    if (!reading.problem.isEmpty()) return reading.problem;
    const QImage& picture = reading.picture;

    QSaveFile file(request.target);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(request.target, file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(request.target, writer.errorString());
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(request.target, file.errorString());
    return {};
}

}  // namespace zel::conv
