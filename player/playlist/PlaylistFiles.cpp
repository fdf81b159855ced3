#include "player/playlist/PlaylistFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <cmath>

#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/engine/StreamSession.h"
#include "player/playlist/PlaylistFormats.h"

namespace zel {
namespace {

// No path is this long; such a line is garbage and is skipped unread.
constexpr qsizetype kMaxLineLength = 32 * 1024;
constexpr qint64 kWriteBlock = 64 * 1024;
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

class LineDecoder {
  public:
    QString operator()(QByteArrayView line) {
        if (isAscii(line)) return QString::fromLatin1(line);
        // The decoder takes a leading U+FEFF for a byte order mark; only the
        // file's first bytes are one (taken off before the lines are split),
        // so a line's own are put back.
        qsizetype marks = 0;
        while (line.sliced(marks * 3).startsWith(kUtf8Bom)) ++marks;
        utf8_.resetState();
        QString text = utf8_(line.sliced(marks * 3));
        if (utf8_.hasError()) return QString::fromLatin1(line);
        return QString(marks, QChar(0xFEFF)) + text;
    }

  private:
    QStringDecoder utf8_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

// Splits a path at its last "/"; nothing when it names no file.
bool splitPath(const QString& path, PlaylistEntry& entry) {
    const qsizetype at = path.lastIndexOf(kPathSeparator);
    if (at < 0 || at + 1 >= path.size()) return false;
    entry.folder = path.left(at + 1);
    entry.name = path.mid(at + 1);
    return true;
}

bool isBlank(const QString& line) {
    for (const QChar c : line) {
        if (!c.isSpace()) return false;
    }
    return true;
}

// "scheme://..." where the scheme is a letter followed by letters, digits, "+", "-" or ".".
qsizetype urlSchemeLength(const QString& line) {
    const qsizetype at = line.indexOf(QLatin1String("://"));
    if (at <= 0) return -1;
    for (qsizetype i = 0; i < at; ++i) {
        const char16_t c = line.at(i).unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && !(i > 0 && other)) return -1;
    }
    return at;
}

// The local path an M3U line names; empty when it names none.
QString m3uLinePath(const QString& line, const QString& playlistFolder) {
    if (const qsizetype scheme = urlSchemeLength(line); scheme > 0) {
        if (line.left(scheme).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
            return QString();
        // file:///path and file://localhost/path name this machine's files.
        const QUrl url(line);
        const QString host = url.host();
        if (!url.isValid() || !(host.isEmpty() || host == QLatin1String("localhost")))
            return QString();
        return LocalPathFromUrl(url);
    }
    if (line.startsWith(kPathSeparator)) return line;
    return QDir::cleanPath(playlistFolder + line);
}

// The first line of a file whose names hold line breaks or bytes that are no
// UTF-8. Earlier files never hold a line without ";", so in them a backslash
// stays an ordinary character and they read as they always did; files without
// such names are unchanged.
const QString kEscapedMarker = QStringLiteral("#Zel_Player escaped names");

bool needsEscapes(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r') || HoldsKeptBytes(text);
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

// In a file under the marker: "\\" is a backslash, "\n" LF, "\r" CR, and
// "\xHH" a byte of the name that is no UTF-8 (HH from 80 to FF), so the file
// itself stays UTF-8 text.
QString escapeName(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        unsigned char kept = 0;
        if (c == u'\\') {
            out += QLatin1String("\\\\");
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (KeptByteAt(text, i, kept)) {
            out += QLatin1String("\\x") + QString::number(kept, 16).toUpper();
        } else {
            out += c;
        }
    }
    return out;
}

// A backslash before anything else stands for itself.
QString unescapeName(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == u'\\' && (next == u'\\' || next == u'n' || next == u'r')) {
            out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : QChar(u'\\');
            ++i;
            continue;
        }
        if (c == u'\\' && next == u'x' && i + 3 < text.size()) {
            const int high = hexDigit(text.at(i + 2));
            const int low = hexDigit(text.at(i + 3));
            if (high >= 8 && low >= 0) {
                out += NameFromBytes(QByteArray(1, static_cast<char>(high * 16 + low)));
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The reason is told to the user, in the user's language.
void throwFileError(const char* reason) {
    throw PlaylistFileError(QCoreApplication::translate("PlaylistFiles", reason).toStdString());
}

}  // namespace

PlaylistFormat FormatOfPath(const QString& path) {
    const QString kind = ExtensionFromPath(path).left(3).leftJustified(3, u' ').toLower();
    return kind == QLatin1String("m3u") ? PlaylistFormat::M3u : PlaylistFormat::Native;
}

bool NamesPlaylistFile(const QString& path) {
    const QString kind = ExtensionFromPath(path.endsWith(u'"') ? path.chopped(1) : path).toLower();
    return kind == QLatin1String("zel") || kind == QLatin1String("m3u") ||
           kind == QLatin1String("m3u8") || kind == QLatin1String("pls") ||
           kind == QLatin1String("xspf") || kind == QLatin1String("cue");
}

QString WithPlaylistExtension(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (name.isEmpty() || name.contains(u'.')) return path;
    return path + QStringLiteral(".zel");
}

void ForEachPlaylistLine(QByteArrayView bytes, const std::function<void(const QString&)>& take) {
    if (bytes.startsWith(kUtf8Bom)) bytes = bytes.sliced(3);
    LineDecoder decode;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        if (end - start <= kMaxLineLength) take(decode(bytes.sliced(start, end - start)));
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

std::vector<PlaylistEntry> ReadNativePlaylist(QByteArrayView bytes) {
    std::vector<PlaylistEntry> entries;
    bool first = true;
    bool escaped = false;
    ForEachPlaylistLine(bytes, [&](const QString& line) {
        if (first && line == kEscapedMarker) escaped = true;
        first = false;
        qsizetype at = line.indexOf(QLatin1String(";/"));
        if (at < 0) at = line.indexOf(u';');
        if (at <= 0 || line.contains(QChar(0))) return;
        // A stream is its address and an empty folder: "http://host/live;".
        // The address may hold ";" itself, so it is taken whole.
        if (line.endsWith(u';')) {
            const QString address = escaped ? unescapeName(line.chopped(1)) : line.chopped(1);
            if (IsStreamUrl(QUrl(address))) {
                entries.push_back({address, QString()});
                return;
            }
        }
        PlaylistEntry entry =
            escaped ? PlaylistEntry{unescapeName(line.left(at)), unescapeName(line.mid(at + 1))}
                    : PlaylistEntry{line.left(at), line.mid(at + 1)};
        // Entries of one folder share its text (a large list holds it once).
        if (!entries.empty() && entries.back().folder == entry.folder)
            entry.folder = entries.back().folder;
        entries.push_back(std::move(entry));
    });
    return entries;
}

std::vector<PlaylistEntry> ReadM3uPlaylist(QByteArrayView bytes, const QString& playlistFolder) {
    std::vector<PlaylistEntry> entries;
    ForEachPlaylistLine(bytes, [&](const QString& line) {
        if (line.startsWith(u'#') || isBlank(line)) return;
        if (const QString address = line.trimmed(); IsStreamUrl(QUrl(address))) {
            entries.push_back({address, QString()});
            return;
        }
        PlaylistEntry entry;
        const QString path = m3uLinePath(line, playlistFolder);
        // "%00" decodes to a NUL: no file has it in its name.
        if (path.contains(QChar(0))) return;
        if (!splitPath(path, entry)) return;
        // Entries of one folder share its text (a large list holds it once).
        if (!entries.empty() && entries.back().folder == entry.folder)
            entry.folder = entries.back().folder;
        entries.push_back(std::move(entry));
    });
    return entries;
}

QByteArray WriteNativePlaylist(std::span<const PlaylistEntry> entries) {
    QByteArray out;
    qsizetype size = 0;
    bool escaped = false;
    // A CUE track is kept as its sheet and number (see CueEntryName).
    std::vector<PlaylistEntry> kept(entries.begin(), entries.end());
    for (PlaylistEntry& e : kept) {
        if (e.stretch) {
            const QString& sheet = e.stretch->sheet;
            e = {CueEntryName(*e.stretch), sheet.left(sheet.lastIndexOf(u'/') + 1)};
        }
        size += (e.name.size() + e.folder.size()) * 3 + 3;
        escaped = escaped || needsEscapes(e.name) || needsEscapes(e.folder);
    }
    out.reserve(size + kEscapedMarker.size() + 2);
    if (escaped) {
        out += kEscapedMarker.toLatin1();
        out += "\r\n";
    }
    for (const PlaylistEntry& e : kept) {
        // No file's name holds a NUL, and a NUL would make the file unreadable.
        if (e.name.contains(QChar(0)) || e.folder.contains(QChar(0))) continue;
        out += (escaped ? escapeName(e.name) : e.name).toUtf8();
        out += ';';
        out += (escaped ? escapeName(e.folder) : e.folder).toUtf8();
        out += "\r\n";
    }
    // A first name that starts with U+FEFF would read as the file's byte order
    // mark: a mark of the file's own goes before it.
    if (out.startsWith(kUtf8Bom)) out.prepend(kUtf8Bom);
    return out;
}

namespace {

QString m3uTitle(const PlaylistEntry& entry, const EntryTags* tags) {
    if (tags && !tags->title.isEmpty())
        return tags->artist.isEmpty() ? tags->title
                                      : tags->artist + QStringLiteral(" - ") + tags->title;
    const qsizetype dot = entry.name.lastIndexOf(u'.');
    return dot > 0 ? entry.name.left(dot) : entry.name;
}

// A title stays on its own line.
QString oneLine(QString text) {
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

QByteArray WriteM3uPlaylist(std::span<const PlaylistEntry> entries,
                            std::span<const EntryTags* const> tags) {
    QByteArray out = "#EXTM3U\n";
    out.reserve(qsizetype(entries.size()) * 96);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PlaylistEntry& e = entries[i];
        if (e.name.isEmpty() || e.name.contains(QChar(0)) || e.folder.contains(QChar(0))) continue;
        const EntryTags* known = i < tags.size() ? tags[i] : nullptr;
        const long seconds =
            known && known->lengthSeconds > 0 ? std::lround(known->lengthSeconds) : -1;
        out += "#EXTINF:" + QByteArray::number(qlonglong(seconds)) + ',' +
               oneLine(m3uTitle(e, known)).toUtf8() + '\n';
        const QString path = e.Path();
        if (IsStreamUrl(QUrl(path)))
            out += QUrl(path).toEncoded();
        else if (needsEscapes(path) || path.startsWith(u'#') || !path.startsWith(u'/'))
            out += UrlFromLocalPath(path).toEncoded();
        else
            out += path.toUtf8();
        out += '\n';
    }
    return out;
}

std::vector<PlaylistEntry> ReadPlaylistFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "the file cannot be found"));
    if (info.isDir()) throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "it is a folder"));
    if (!info.isFile())
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "it is not an ordinary file"));
    if (info.size() > kMaxPlaylistFileSize)
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "the file is too large for a playlist"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "the file cannot be read"));
    const QByteArray bytes = file.read(kMaxPlaylistFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "the file cannot be read"));
    if (bytes.size() > kMaxPlaylistFileSize)
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "the file is too large for a playlist"));
    if (bytes.contains('\0'))
        throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "it is not a playlist file"));
    if (auto other = ReadOtherPlaylistFormat(path, bytes)) return std::move(*other);  // PLS, XSPF
    if (FormatOfPath(path) == PlaylistFormat::M3u)
        return ReadM3uPlaylist(bytes, FolderFromPath(info.absoluteFilePath()));
    std::vector<PlaylistEntry> entries = ReadNativePlaylist(bytes);
    ResolveCueEntries(entries);
    return entries;
}

void SavePlaylistFile(const QString& path, std::span<const PlaylistEntry> entries,
                      const SaveProgress& progress, std::span<const EntryTags* const> tags) {
    const QByteArray bytes = FormatOfPath(path) == PlaylistFormat::M3u
                                 ? WriteM3uPlaylist(entries, tags)
                                 : WriteNativePlaylist(entries);
    QSaveFile file(path);
    // The system's own reason goes with each failure: a full disk, a folder
    // that cannot be written to, a missing folder.
    const auto failed = [&](const char* what) {
        const QString why = file.errorString();
        file.cancelWriting();
        throw PlaylistFileError((QCoreApplication::translate("PlaylistFiles", what) +
                                 (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'))
                                    .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly))
        failed(QT_TRANSLATE_NOOP("PlaylistFiles", "the file cannot be created"));
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 block = std::min(kWriteBlock, bytes.size() - written);
        if (file.write(bytes.constData() + written, block) != block)
            failed(QT_TRANSLATE_NOOP("PlaylistFiles", "the file cannot be written"));
        written += block;
        if (progress && !progress(written)) {
            file.cancelWriting();
            throwFileError(QT_TRANSLATE_NOOP("PlaylistFiles", "the save was abandoned"));
        }
    }
    if (!file.commit()) failed(QT_TRANSLATE_NOOP("PlaylistFiles", "the file cannot be written"));
}

}  // namespace zel
