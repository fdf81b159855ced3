/*
 * Builds the tool's path and launches it as a detached process, which can outlive the player.
 */
#include "player/mediainfo/CodecTool.h"

#include <QProcess>

namespace zel {

QString FilterListToolPath(const QString& programFolder) {
    return programFolder + QStringLiteral("/Zel_FilterList");
}

bool StartFilterListTool(const QString& programFolder) {
    return QProcess::startDetached(FilterListToolPath(programFolder), {}, programFolder);
}

}  // namespace zel
