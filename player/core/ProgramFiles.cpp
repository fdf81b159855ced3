#include "player/core/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Folders of the installed layout relative to the executable's folder; the
// build passes the ones of its install rules.
#ifndef ZEL_BIN_TO_LIBEXEC
#define ZEL_BIN_TO_LIBEXEC "../libexec/zel_player"
#endif
#ifndef ZEL_BIN_TO_DATA
#define ZEL_BIN_TO_DATA "../share/zel_player"
#endif

namespace zel {

QString CompanionPathIn(const QString& programFolder, const QString& name) {
    const QDir folder(programFolder);
    const QString beside = QDir::cleanPath(folder.filePath(name));
    const QString candidates[] = {
        beside,
        QDir::cleanPath(folder.filePath(QStringLiteral(ZEL_BIN_TO_LIBEXEC "/") + name)),
        QDir::cleanPath(folder.filePath(QStringLiteral(ZEL_BIN_TO_DATA "/") + name)),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return beside;
}

QString CompanionPath(const QString& name) {
    return CompanionPathIn(QCoreApplication::applicationDirPath(), name);
}

}  // namespace zel
