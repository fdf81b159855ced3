#include "player/video/PictureConversion.h"

#include <QCoreApplication>
#include <QProcess>

#include "player/shell/Functions.h"
#include "player/shell/ProgramFiles.h"

namespace zel {

QString SuggestedPictureName(const QString& currentFilePath, const QString& extension) {
    const QString name = FileNameFromPath(currentFilePath);
    const qsizetype extensionLength = ExtensionFromPath(name).length();
    const qsizetype baseLength = name.length() - extensionLength - 1;
    return (baseLength < 1 ? QString() : name.left(baseLength)) + extension;
}

ConverterLaunch ConverterLaunchFor(const QString& source, const QString& target) {
    return {CompanionPath(QStringLiteral("Conv")),
            {source + QLatin1Char(';') + target},
            QCoreApplication::applicationDirPath()};
}

namespace {
DetachedStarter& Starter() {
    static DetachedStarter starter;
    return starter;
}
}  // namespace

void SetConverterStarter(DetachedStarter starter) {
    Starter() = std::move(starter);
}

bool StartDetached(const ConverterLaunch& launch) {
    if (Starter()) return Starter()(launch);
    return QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder);
}

}  // namespace zel
