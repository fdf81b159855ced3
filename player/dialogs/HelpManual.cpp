#include "player/dialogs/HelpManual.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zel {

namespace {
// A manual is a few pages of text; anything far larger is not one.
constexpr qint64 kMaxManualBytes = 4 * 1024 * 1024;
}  // namespace

QStringList HelpTopics() {
    return {QStringLiteral("1. Playing Files"), QStringLiteral("2. Using Playlist"),
            QStringLiteral("3. Hotkeys"), QStringLiteral("4. Tips & Tricks")};
}

std::optional<QString> ReadManual(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxManualBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0')) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    // Lines end with CR LF; the box shows one line per line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString ManualMissingNotice(const QString& path) {
    return QCoreApplication::translate("HelpManual", "The manual could not be read (%1).")
        .arg(path);
}

int TopicCursorPosition(const QString& text, const QString& heading) {
    const qsizetype found = text.indexOf(heading, 0, Qt::CaseSensitive);
    return found < 0 ? 0 : static_cast<int>(found);
}

}  // namespace zel
