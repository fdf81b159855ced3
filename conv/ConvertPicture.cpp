/*
 * Turns one "source;target" argument into a picture conversion and carries it out. SplitArgument
 * checks each possible split against the file system and yields either one request or a refusal.
 * Convert takes such a request, settles everything about the target first, and only then reads the
 * picture and writes it. Problems travel back as text for the user, and an empty text from Convert
 * means success.
 */
#include "conv/ConvertPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "player/video/PictureFile.h"

namespace zel::conv {

namespace {

const QString kUsage = QStringLiteral("Usage: Conv \"source;target\"");

bool TargetFolderExists(const QString& target) {
    // absoluteDir resolves a bare name such as "out.png" against the current directory, so a
    // target without a path still has a folder to test.
    return !target.isEmpty() && QFileInfo(target).absoluteDir().exists();
}

}  // namespace

ArgumentSplit SplitArgument(const QString& argument) {
    std::vector<ConversionRequest> splits;
    // Each ";" gives one candidate: "a;b;c" yields "a" with "b;c", then "a;b" with "c".
    for (qsizetype at = argument.indexOf(u';'); at >= 0; at = argument.indexOf(u';', at + 1))
        splits.push_back({argument.left(at), argument.mid(at + 1)});
    if (splits.empty()) return {std::nullopt, kUsage, {}};

    // The best kind of split the argument allows, best first.
    const std::function<bool(const ConversionRequest&)> kinds[] = {
        [](const ConversionRequest& split) {
            return QFileInfo(split.source).isFile() && TargetFolderExists(split.target);
        },
        [](const ConversionRequest& split) { return QFileInfo(split.source).isFile(); },
    };
    // The first kind that any split fits decides the outcome. A tie there is refused at once,
    // because the looser second test would accept those same splits again.
    for (const auto& fits : kinds) {
        std::vector<ConversionRequest> fitting;
        std::copy_if(splits.begin(), splits.end(), std::back_inserter(fitting), fits);
        if (fitting.empty()) continue;
        if (fitting.size() > 1) {
            QStringList readings;
            for (const ConversionRequest& split : fitting)
                readings << QStringLiteral("\"%1\" to \"%2\"").arg(split.source, split.target);
            return {std::nullopt,
                    QStringLiteral("The argument can be read as more than one conversion (%1); "
                                   "rename the picture so that one reading is left.")
                        .arg(readings.join(QStringLiteral(" or "))),
                    {}};
        }
        QString choice;
        // With a single ";" there was nothing to choose, so the note stays empty.
        if (splits.size() > 1)
            choice = QStringLiteral("Read \"%1\" as the picture \"%2\", to be written as \"%3\".")
                         .arg(argument, fitting.front().source, fitting.front().target);
        return {fitting.front(), {}, choice};
    }
    return {splits.front(), {}, {}};
}

QByteArray TargetFormat(const QString& target) {
    const QString extension = QFileInfo(target).suffix().toLower();
    if (extension == QLatin1String("bmp")) return "bmp";
    // Both spellings map to the one name that is later looked up among Qt's writer formats.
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
    // canonicalFilePath resolves symbolic links, but is empty for a missing file. Without the
    // exists() tests, two different missing files would compare as equal.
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

    // QSaveFile collects the data in a temporary file and replaces the target only in commit(), so
    // an earlier failure leaves an existing target as it was.
    QSaveFile file(request.target);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write %1: %2").arg(request.target, file.errorString());
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return QStringLiteral("Cannot write %1: %2").arg(request.target, writer.errorString());
    }
    // Buffered data may reach the disk only here, so a write error can still surface after the
    // writer reported success.
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(request.target, file.errorString());
    return {};
}

}  // namespace zel::conv
