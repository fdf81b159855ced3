#include "player/core/Functions.h"

#include "player/core/FileNames.h"

namespace zel {
namespace {

// At least two digits, the sign in front of them.
QString twoDigits(long n) {
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, u'0');
    return n < 0 ? u'-' + digits : digits;
}

}  // namespace

QString SecondsToTime(int seconds) {
    const long n = seconds;
    if (n < 60) return QStringLiteral("00:") + twoDigits(n);
    if (n < 3600) {
        const long m = n / 60;
        return twoDigits(m) + u':' + twoDigits(n - 60 * m);
    }
    return twoDigits(n / 3600) + u':' + twoDigits((n % 3600) / 60) + u':' + twoDigits(n % 60);
}

QString FileNameFromPath(const QString& path) {
    const qsizetype at = path.lastIndexOf(kPathSeparator);
    return at < 0 ? QString() : path.mid(at + 1);
}

QString FolderFromPath(const QString& path) {
    const qsizetype at = path.lastIndexOf(kPathSeparator);
    return at < 0 ? QString() : path.left(at + 1);
}

QString ExtensionFromPath(const QString& path) {
    const qsizetype len = path.size();
    // Try a dot 2, 3, 4 and 5 characters from the end; a text shorter than the
    // distance tried has its first character tested instead.
    for (qsizetype distance = 2; distance <= 5; ++distance) {
        const qsizetype at = len >= distance ? len - distance : 0;
        if (len > 0 && path.at(at) == u'.') return path.right(distance - 1);
    }
    return QStringLiteral("Unknown");
}

bool IsPictureName(const QString& fileName) {
    const QString kind = ExtensionFromPath(fileName).toLower();
    return kind == QLatin1String("jpg") || kind == QLatin1String("gif") ||
           kind == QLatin1String("bmp");
}

// stat follows links: a link to a pipe is a pipe.
bool NamesSpecialFile(const QString& path) {
    const NameFacts facts = FactsOfName(path);
    return facts.exists && !facts.regularFile;
}

}  // namespace zel
