#include "player/core/Functions.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "player/core/FileNames.h"
#include "player/core/MediaKinds.h"

namespace zel {
namespace {

// At least two digits, the sign in front of them.
QString twoDigits(long n) {
    const QString digits = QString::number(n < 0 ? -n : n).rightJustified(2, u'0');
    return n < 0 ? u'-' + digits : digits;
}

}  // namespace

QString FileSizeText(qint64 bytes, const QLocale& locale) {
    if (bytes < 1024) {
        const qint64 n = std::max<qint64>(bytes, 0);
        return (n == 1 ? QCoreApplication::translate("Functions", "%1 byte")
                       : QCoreApplication::translate("Functions", "%1 bytes"))
            .arg(locale.toString(n));
    }
    const double kilobytes = double(bytes) / 1024.0;
    if (std::round(kilobytes) < 1024) return locale.toString(std::round(kilobytes), 'f', 0) + " KB";
    // Megabytes and up keep one or two decimals, as long as they are below 1024.
    struct Unit {
        const char* name;
        int decimals;
    };
    static constexpr Unit units[] = {{" MB", 1}, {" GB", 2}, {" TB", 2}};
    double figure = kilobytes;
    for (const Unit& unit : units) {
        figure /= 1024.0;
        const double scale = std::pow(10.0, unit.decimals);
        const double rounded = std::round(figure * scale) / scale;
        if (rounded < 1024 || &unit == &units[std::size(units) - 1])
            return locale.toString(rounded, 'f', unit.decimals) + QLatin1String(unit.name);
    }
    return QString();
}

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
    const MediaType* type = MediaTypeOfExtension(ExtensionFromPath(fileName));
    return type && type->kind == MediaKind::Picture;
}

// stat follows links: a link to a pipe is a pipe.
bool NamesSpecialFile(const QString& path) {
    const NameFacts facts = FactsOfName(path);
    return facts.exists && !facts.regularFile;
}

}  // namespace zel
