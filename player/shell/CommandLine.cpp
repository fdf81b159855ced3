/*
 * Turns program arguments into absolute, cleaned paths, leaving stream addresses as given, and
 * takes a leading add switch off before the rest is read as paths.
 */
#include "player/shell/CommandLine.h"

#include <QDir>

#include "player/core/FileNames.h"
#include "player/engine/StreamSession.h"

namespace zel {
namespace {

QString Unquoted(const QString& path) {
    // The length test keeps a lone quote character, which both starts and ends with a quote, as a
    // name.
    if (path.size() >= 2 && path.startsWith(u'"') && path.endsWith(u'"'))
        return path.mid(1, path.size() - 2);
    return path;
}

// A stream's address is no file name: it stays as it was given.
QString Absolute(const QString& path, const QString& workingFolder) {
    const QString bare = Unquoted(path);
    if (bare.isEmpty() || IsStreamUrl(QUrl(bare))) return bare;
    return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(bare));
}

}  // namespace

QStringList StartPathsFrom(const QStringList& arguments, const QString& workingFolder) {
    if (arguments.isEmpty()) return {};
    const QString whole = Absolute(arguments.join(u' '), workingFolder);
    // In /m, the arguments "my" and "song.mp3" give the one path "/m/my song.mp3" if that file
    // exists, else two paths. A single argument is returned even when it is empty; among several,
    // empty ones are dropped.
    if (arguments.size() == 1 || FactsOfName(whole).regularFile) return {whole};
    QStringList paths;
    for (const QString& argument : arguments) {
        const QString path = Absolute(argument, workingFolder);
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

StartRequest StartRequestFrom(const QStringList& arguments, const QString& workingFolder) {
    StartRequest request;
    QStringList rest = arguments;
    if (!rest.isEmpty() && rest.front() == kAddSwitch) {
        request.addOnly = true;
        rest.removeFirst();
    }
    request.paths = StartPathsFrom(rest, workingFolder);
    return request;
}

}  // namespace zel
