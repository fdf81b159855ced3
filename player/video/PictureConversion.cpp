/*
 * Derives the save dialog's name and filter from the picture's extension, and packs source and
 * target into a launch that StartDetached hands to the replaceable starter or, when that is empty,
 * to QProcess.
 */
#include "player/video/PictureConversion.h"

#include <QCoreApplication>
#include <QProcess>

#include "player/core/Functions.h"
#include "player/core/ProgramFiles.h"

namespace zel {

QString SuggestedPictureName(const QString& currentFilePath, const QString& extension) {
    // A name without a dot keeps all of itself; only the last extension goes.
    const QString name = FileNameFromPath(currentFilePath);
    // "a.tar.gz" with ".png" gives "a.tar.png"; a name whose only dot comes first, such as
    // ".cover", gives just ".png".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + extension;
}

QString PictureSaveFilter(const QString& extension) {
    static const QString all = QStringLiteral(
        "All Pictures (*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff)|"
        "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff");
    // ".PNG" and "png" both give "PNG Pictures (*.png)|*.png|" before the general entry; an empty
    // extension or a lone dot leaves only that entry.
    const QString bare = extension.startsWith(u'.') ? extension.mid(1) : extension;
    if (bare.isEmpty()) return all;
    const QString pattern = QStringLiteral("*.") + bare.toLower();
    return QCoreApplication::translate("Cmdlg", "%1 Pictures").arg(bare.toUpper()) +
           QStringLiteral(" (") + pattern + QStringLiteral(")|") + pattern + u'|' + all;
}

ConverterLaunch ConverterLaunchFor(const QString& source, const QString& target) {
    return {CompanionPath(QStringLiteral("Conv")),
            {source + QLatin1Char(';') + target},
            QCoreApplication::applicationDirPath()};
}

namespace {
// Returned by reference, so SetConverterStarter's assignment reaches later StartDetached calls.
DetachedStarter& Starter() {
    static DetachedStarter starter;
    return starter;
}
}  // namespace

void SetConverterStarter(DetachedStarter starter) {
    Starter() = std::move(starter);
}

// With QProcess, true means the program started, not that the target was written.
bool StartDetached(const ConverterLaunch& launch) {
    if (Starter()) return Starter()(launch);
    return QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder);
}

}  // namespace zel
