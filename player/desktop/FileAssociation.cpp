/*
 * Makes the player the default application for file types through per-user freedesktop desktop
 * entries, and gives the types back later. Each ProgID has one entry file, shared by the
 * extensions of its kind; that file is also the only record of which MIME types were taken and who
 * owned them before. Registering therefore reads the old entry, merges the new type into it,
 * writes it, and then asks DesktopAssociations() for the default; unregistering undoes this one
 * type at a time. Both end in NotifyAssociationsChanged, which an AssociationBatch holds back so
 * that many changes cost a single refresh.
 */
#include "player/desktop/FileAssociation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <string_view>

#include "player/core/Failure.h"
#include "player/core/MediaKinds.h"
#include "player/core/ProgramFiles.h"
#include "player/desktop/DesktopAssociations.h"

namespace zel {
namespace {

// Marks an entry as the player's own, so its MIME types are carried over.
const QString kProgIdKey = QStringLiteral("X-Zel-MediaPlayer-ProgID");

// Counts the AssociationBatch objects alive, so batches may nest; above zero, notifications are
// only noted in pending().
int& batchDepth() {
    static int depth = 0;
    return depth;
}
// What a batch still owes. The two flags are separate because a change that leaves the MIME types
// alone still needs a refresh: then any is true and mimeTypes false.
struct PendingNotification {
    bool any = false;
    bool mimeTypes = false;
};
PendingNotification& pending() {
    static PendingNotification p;
    return p;
}

// Escapes a value of the entry file (string rules of the Desktop Entry format).
QString escapeEntryValue(const QString& value) {
    // A single pass over the input, so the backslashes added here are never escaped a second time.
    // Only a leading space needs "\s", since readers drop blanks after the "="; spaces further on
    // stay as they are.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One argument of an Exec line in double quotes: the characters the quoting
// rules name are escaped with a backslash, and "%" is doubled because it
// starts a field code even inside quotes.
QString quoteExecArgument(const QString& argument) {
    // For example, 50%$x becomes "50%%\$x", quotes included. DesktopExecLine still has to pass the
    // result through escapeEntryValue, which doubles that backslash for the file.
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') out += u'\\';
        if (c == u'%') out += u'%';
        out += c;
    }
    return out + u'"';
}

// Neither part of the name may hold ";" or "=", the separators of the MimeType and
// previous-defaults lines, so an accepted name can be written into both without escaping.
bool isMimeTypeName(const QString& text) {
    static const QRegularExpression name(
        QStringLiteral("^[A-Za-z0-9][A-Za-z0-9!#$&.+^_-]*/[A-Za-z0-9][A-Za-z0-9!#$&.+^_-]*$"));
    return name.match(text).hasMatch();
}

// The default each type had before the player took it, as the entry keeps it.
const QString kPreviousDefaultsKey = QStringLiteral("X-Zel-MediaPlayer-PreviousDefaults");

// Admits no slash, ";" or "=", so an id read back from an entry cannot be a path and cannot break
// the previous-defaults list apart.
bool isDesktopId(const QString& text) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.+@-]*\\.desktop$"));
    return id.match(text).hasMatch();
}

// "audio/mpeg=other.desktop;video/mpeg=;" (an empty id: there was none).
QString previousDefaultsText(const PreviousDefaults& previous) {
    QString text;
    for (auto it = previous.cbegin(); it != previous.cend(); ++it)
        text += it.key() + u'=' + it.value() + u';';
    return text;
}

// Reads what previousDefaultsText writes and tolerates edited files. From
// "audio/mpeg=a.desktop;bad;video/mp4=x" it keeps audio/mpeg with a.desktop, drops "bad" because
// it is no MIME type, and keeps video/mp4 with an empty id because "x" is no desktop id. Of a
// repeated type the last item counts.
PreviousDefaults parsePreviousDefaults(const QString& text) {
    PreviousDefaults previous;
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts)) {
        const QString type = item.section(u'=', 0, 0);
        const QString id = item.section(u'=', 1);
        if (isMimeTypeName(type)) previous[type] = isDesktopId(id) ? id : QString();
    }
    return previous;
}

// The player's own earlier entry for a ProgID, as far as it is carried over
// (nothing of a foreign file of that name, which is replaced).
struct OwnEntry {
    // Set only when the file carries the ProgID line; while it is false the other members are
    // empty.
    bool ours = false;
    QByteArray text;
    QStringList types;
    PreviousDefaults previous;
};

// Entries are a few hundred bytes; anything much larger is not one of ours.
constexpr qint64 kLargestEntry = 64 * 1024;

// A missing, linked, oversized or foreign file gives the same empty result, so callers need no
// error path: registering then starts afresh and unregistering leaves the file alone.
OwnEntry readOwnEntry(const QString& path, const QString& progId) {
    OwnEntry entry;
    QFile file(path);
    if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly) ||
        file.size() > kLargestEntry)
        return entry;
    entry.text = file.read(kLargestEntry);
    QStringList types;
    for (const QByteArray& raw : entry.text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line == kProgIdKey + u'=' + progId) entry.ours = true;
        if (line.startsWith(QStringLiteral("MimeType="))) {
            // The 9 skips "MimeType=". Types from repeated lines add up, and anything that is not
            // a well-formed name is left out.
            for (const QString& type : line.mid(9).split(u';', Qt::SkipEmptyParts)) {
                if (isMimeTypeName(type)) types << type;
            }
        }
        if (line.startsWith(kPreviousDefaultsKey + u'='))
            entry.previous = parsePreviousDefaults(line.mid(kPreviousDefaultsKey.size() + 1));
    }
    // Decided only after the whole file is read, because the ProgID line may come after the lines
    // already collected.
    if (!entry.ours) return OwnEntry();
    entry.types = types;
    return entry;
}

// `text` with the line "key=value" in the place of the key's line (added at
// the end when it has none, taken out when the value is empty).
QByteArray withValue(const QByteArray& text, const QString& key, const QString& value) {
    // The value goes in unescaped, so callers pass only text made of checked MIME names and
    // desktop ids. An added line lands at the end of the file, which is in the right group because
    // DesktopEntryText writes just one.
    const QByteArray prefix = key.toUtf8() + '=';
    QList<QByteArray> lines = text.split('\n');
    // Text ending in a newline splits into a last empty piece; dropping it keeps the join below
    // from adding a blank line at every rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    bool placed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(prefix)) continue;
        if (value.isEmpty() || placed) {
            // Stepping i back makes the loop look at the line that moved into this place. This
            // also removes repeats of the key after the first one was replaced.
            lines.removeAt(i--);
        } else {
            lines[i] = prefix + value.toUtf8();
            placed = true;
        }
    }
    if (!placed && !value.isEmpty()) lines << prefix + value.toUtf8();
    return lines.join('\n') + '\n';
}

QString mimeTypesValue(const QStringList& types) {
    return types.isEmpty() ? QString() : types.join(u';') + u';';
}

// Writes a whole file at once (never half-written). A symbolic link in its
// place is removed first, so the write cannot land outside the folder.
void writeFileAtomically(const QString& path, const QByteArray& contents) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw PlatformError(("cannot create the folder of " + path).toStdString());
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        throw PlatformError("cannot replace a link");
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves the earlier entry, with its record of previous defaults, intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        throw PlatformError(
            ("cannot write " + path + " (" + file.errorString() + ')').toStdString());
}

QString desktopIconPath(const QString& iconPath) {
    // Desktops show PNG and SVG pictures; the PNG drawn beside the .ico is used.
    if (!iconPath.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive)) return iconPath;
    // Cutting four characters turns "audio.ico" into "audio", hence "audio.png". Without that
    // picture the .ico path is kept.
    const QString png = iconPath.chopped(4) + QStringLiteral(".png");
    return QFileInfo::exists(png) ? png : iconPath;
}

QByteArray playlistMimePackage() {
    // The type named here must equal kPlaylistMimeType, which MimeTypeOfExtensionKey returns for
    // "zel"; otherwise the default would be set for a type that no file has.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-zel-playlist\">\n"
        "    <comment>Zel_Player playlist</comment>\n"
        "    <sub-class-of type=\"text/plain\"/>\n"
        "    <glob pattern=\"*.zel\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

}  // namespace

const std::vector<FileKind>& FileKinds() {
    // The table's listed rows: sound, video, pictures and playlists each have
    // their ProgID; pictures carry the video description and icon, and "Wmv"
    // alone brings "Movie File".
    static const std::vector<FileKind> kinds = [] {
        // Built once on first use, so the returned reference stays valid. Rows with an empty list
        // name are left out, and a kind that is not video, picture or playlist keeps the audio
        // values.
        std::vector<FileKind> list;
        for (const MediaType& type : MediaTypes()) {
            if (!*type.listName) continue;
            FileKind kind{type.listName, "Zel_MediaPlayer.audio", "Audio File", "audio.ico"};
            if (type.kind == MediaKind::Video)
                kind = {type.listName, "Zel_MediaPlayer.video", "Video File", "video.ico"};
            if (type.kind == MediaKind::Picture)
                kind = {type.listName, "Zel_MediaPlayer.picture", "Video File", "video.ico"};
            if (type.kind == MediaKind::Playlist)
                kind = {type.listName, "Zel_MediaPlayer.playlist", "Playlist", "playlist.ico"};
            // The string_view makes this a comparison of the text; comparing the bare pointers
            // would test addresses.
            if (std::string_view(type.listName) == "Wmv") kind.description = "Movie File";
            list.push_back(kind);
        }
        return list;
    }();
    return kinds;
}

ProgramLocation ProgramLocation::Current() {
    // Needs the QCoreApplication to exist already, as Qt derives both paths from it.
    return {QCoreApplication::applicationDirPath(),
            QFileInfo(QCoreApplication::applicationFilePath()).fileName()};
}

QString ProgramLocation::ExecutablePath() const {
    // The test for a trailing slash keeps a program in the root folder at "/name" instead of
    // "//name".
    return folder.endsWith(u'/') ? folder + executableName : folder + u'/' + executableName;
}

QString KindIconPath(const FileKind& kind, const ProgramLocation& program) {
    return CompanionPathIn(program.folder, QLatin1String(kind.iconFile));
}

QString UserDataFolder() {
    // $XDG_DATA_HOME, or ~/.local/share when that is not set; the entries and the MIME package
    // both lie below it, so no administrator rights are needed.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString DesktopEntryPath(const QString& progId) {
    // The file name doubles as the desktop id: registering and unregistering pass progId +
    // ".desktop" to the desktop, so the two must change together.
    return UserDataFolder() + QStringLiteral("/applications/") + progId +
           QStringLiteral(".desktop");
}

QString PlaylistMimePackagePath() {
    return UserDataFolder() + QStringLiteral("/mime/packages/Zel_MediaPlayer.xml");
}

bool IsPlayerAssociation(const QString& value) {
    // Applied to the id of a default application. Matching by prefix recognises the entries of all
    // the player's kinds, which keeps the player from being noted as its own predecessor.
    return value.startsWith(kAssociationPrefix, Qt::CaseSensitive);
}

QString MimeTypeOfExtensionKey(const QString& extensionKey) {
    // The playlist type is answered without asking the desktop, whose database learns it only from
    // the package that RegisterFileType writes after this call. For other extensions the desktop's
    // answer comes first, and the player's own table serves when the lookup fails or finds
    // nothing. Empty means that neither knows the extension.
    const QString extension = extensionKey.startsWith(u'.') ? extensionKey.mid(1) : extensionKey;
    if (extension.compare(QStringLiteral("zel"), Qt::CaseInsensitive) == 0)
        return kPlaylistMimeType;
    QString type;
    TryStep([&] { type = DesktopAssociations().MimeTypeForExtension(extension.toLower()); });
    if (!type.isEmpty()) return type;
    const MediaType* known = MediaTypeOfExtension(extension);
    return known ? QString::fromLatin1(known->mimeType) : QString();
}

QString ReadRegistryString(const QString& extensionKey) {
    // The value is the desktop id of the type's default application. It is empty alike for an
    // unknown type, a type without a default and a failed lookup.
    QString value;
    TryStep([&] {
        const QString type = MimeTypeOfExtensionKey(extensionKey);
        if (!type.isEmpty()) value = DesktopAssociations().DefaultApplication(type);
    });
    return value;
}

QString DesktopExecLine(const QString& executable, const QString& commandArguments) {
    // Quoting comes first, then the env prefix outside the quotes, and the file's escaping last
    // over the whole line. The path /opt/a$b/zel is quoted as "/opt/a\$b/zel" and stored as
    // "/opt/a\\$b/zel" %F; readers undo the two layers in reverse order.
    QString line = quoteExecArgument(executable);
    // GIO looks for the program of an Exec line before it turns "%%" back into
    // "%", so a program path holding "%" is started through env, which it
    // finds (env would take a path with "=" for a variable, hence the test).
    if (executable.contains(u'%') && !executable.contains(u'='))
        line = QStringLiteral("env ") + line;
    const QString trimmed = commandArguments.trimmed();
    // Arguments that are not blank take the place of %F and form one quoted argument, spaces
    // included; a "%" in them is doubled and so stays literal.
    line += trimmed.isEmpty() ? QStringLiteral(" %F") : u' ' + quoteExecArgument(trimmed);
    return escapeEntryValue(line);
}

QString DesktopEntryText(const QString& progId, const QString& description, const QString& execLine,
                         const QString& iconPath, const QStringList& mimeTypes,
                         const PreviousDefaults& previousDefaults) {
    // The Exec value must arrive already escaped, as DesktopExecLine returns it; escaping it here
    // again would double its backslashes. The other free texts are escaped on the spot.
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + escapeEntryValue(description) + u'\n';
    text += QStringLiteral("Exec=") + execLine + u'\n';
    if (!iconPath.isEmpty()) text += QStringLiteral("Icon=") + escapeEntryValue(iconPath) + u'\n';
    if (!mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=") + mimeTypes.join(u';') + QStringLiteral(";\n");
    // NoDisplay keeps the entry out of the application menus while it still counts as a handler
    // for its types.
    text += QStringLiteral("Terminal=false\nNoDisplay=true\n");
    text += kProgIdKey + u'=' + escapeEntryValue(progId) + u'\n';
    if (!previousDefaults.isEmpty())
        text += kPreviousDefaultsKey + u'=' + previousDefaultsText(previousDefaults) + u'\n';
    return text;
}

QString RegisterFileType(const QString& progId, const QString& extensionKey,
                         const QString& description, const QString& iconPath,
                         const QString& commandArguments, const ProgramLocation& program) {
    if (progId.isEmpty()) return QString();
    const QString mimeType = MimeTypeOfExtensionKey(extensionKey);
    const bool ownType = mimeType == kPlaylistMimeType;
    const QString entryPath = DesktopEntryPath(progId);
    QString firstFailure;
    // Runs one part of the registration and keeps only the first error message. A failed part does
    // not stop the following ones, and an empty return value means that none of them failed.
    const auto step = [&](const std::function<void()>& write) {
        try {
            write();
        } catch (const std::exception& e) {
            if (firstFailure.isEmpty()) firstFailure = QString::fromStdString(e.what());
        }
    };
    step([&] {
        // Extensions of one kind share this entry, so the types already in it must be carried
        // over: adding audio/ogg to an entry with audio/mpeg has to list both, or the first type
        // would lose its handler.
        OwnEntry earlier = readOwnEntry(entryPath, progId);
        if (!mimeType.isEmpty() && !earlier.types.contains(mimeType)) earlier.types << mimeType;
        // The default the player takes over is kept, to be given back when the
        // user deselects the type; taking it again keeps the first one.
        // A default that cannot be read is not noted as none.
        QString current;
        const bool known = !mimeType.isEmpty() && TryStep([&] {
            current = DesktopAssociations().DefaultApplication(mimeType);
        });
        // When the player already is the default, the note from the earlier entry stays as it was.
        // An id of unusual form is noted as empty, just as the parser would read it.
        if (known && !IsPlayerAssociation(current))
            earlier.previous[mimeType] = isDesktopId(current) ? current : QString();
        const QString text = DesktopEntryText(
            progId, description, DesktopExecLine(program.ExecutablePath(), commandArguments),
            iconPath.isEmpty() ? QString() : desktopIconPath(iconPath), earlier.types,
            earlier.previous);
        writeFileAtomically(entryPath, text.toUtf8());
    });
    step([&] {
        if (ownType) writeFileAtomically(PlaylistMimePackagePath(), playlistMimePackage());
    });
    // Comes after the entry is written, because SetDefaultApplication expects the desktop id of an
    // installed entry.
    step([&] {
        if (mimeType.isEmpty()) return;
        DesktopAssociations().SetDefaultApplication(progId + QStringLiteral(".desktop"), mimeType);
    });
    TryStep([&] { NotifyAssociationsChanged(ownType); });
    return firstFailure;
}

QString UnregisterFileType(const QString& progId, const QString& extensionKey) {
    const QString mimeType = MimeTypeOfExtensionKey(extensionKey);
    if (progId.isEmpty() || mimeType.isEmpty()) return QString();
    const QString entryPath = DesktopEntryPath(progId);
    // Read before anything changes, since the previous default to give back is stored only in this
    // file.
    const OwnEntry earlier = readOwnEntry(entryPath, progId);
    QString firstFailure;
    try {
        // Only a type that the player still holds is given back; if the user has chosen another
        // application since, that choice stays. A type without a noted predecessor passes an empty
        // id, which lets the desktop's default apply.
        if (IsPlayerAssociation(DesktopAssociations().DefaultApplication(mimeType))) {
            DesktopAssociations().RestoreDefaultApplication(
                progId + QStringLiteral(".desktop"), mimeType, earlier.previous.value(mimeType));
        }
    } catch (const std::exception& e) {
        firstFailure = QString::fromStdString(e.what());
    }
    // Tidies the entry even when giving the default back failed above. With audio/mpeg and
    // audio/ogg listed, removing the first rewrites the file and removing the second deletes it.
    if (earlier.ours && (earlier.types.contains(mimeType) || earlier.previous.contains(mimeType))) {
        QStringList types = earlier.types;
        types.removeAll(mimeType);
        PreviousDefaults previous = earlier.previous;
        previous.remove(mimeType);
        try {
            if (types.isEmpty()) {
                if (!QFile::remove(entryPath))
                    throw PlatformError("cannot remove " + entryPath.toStdString());
            } else {
                // Edits the stored text instead of composing it anew, so the name, command and
                // icon lines survive unchanged.
                QByteArray text =
                    withValue(earlier.text, QStringLiteral("MimeType"), mimeTypesValue(types));
                text = withValue(text, kPreviousDefaultsKey,
                                 previous.isEmpty() ? QString() : previousDefaultsText(previous));
                writeFileAtomically(entryPath, text);
            }
        } catch (const std::exception& e) {
            if (firstFailure.isEmpty()) firstFailure = QString::fromStdString(e.what());
        }
    }
    TryStep([&] { NotifyAssociationsChanged(false); });
    return firstFailure;
}

int UpdateEarlierDesktopEntries() {
    // Matches an Exec line that ends in the single-file code, so that Exec="/opt/zel" %f becomes
    // Exec="/opt/zel" %F and several chosen files reach one start of the player.
    static const QRegularExpression singleFile(QStringLiteral("^(Exec=.*) %f$"));
    QStringList done;
    int rewritten = 0;
    for (const FileKind& kind : FileKinds()) {
        const QString progId = QLatin1String(kind.progId);
        // Many kinds share a ProgID and thus a file; each file is handled once.
        if (done.contains(progId)) continue;
        done << progId;
        const QString path = DesktopEntryPath(progId);
        if (!QFileInfo::exists(path)) continue;
        const OwnEntry entry = readOwnEntry(path, progId);
        if (!entry.ours) continue;
        QList<QByteArray> lines = entry.text.split('\n');
        bool changed = false;
        for (QByteArray& line : lines) {
            const QRegularExpressionMatch match = singleFile.match(QString::fromUtf8(line));
            if (!match.hasMatch()) continue;
            line = match.captured(1).toUtf8() + " %F";
            changed = true;
        }
        if (!changed) continue;
        // Splitting and joining at the same character keeps the final newline. An entry that
        // cannot be written is not counted and does not stop the others.
        if (TryStep([&] { writeFileAtomically(path, lines.join('\n')); })) ++rewritten;
    }
    return rewritten;
}

void NotifyAssociationsChanged(bool mimeTypesChanged) {
    // Inside a batch the flags only accumulate: an audio type (false) followed by the playlist
    // type (true) ends in one refresh with true.
    if (batchDepth() > 0) {
        pending().any = true;
        pending().mimeTypes = pending().mimeTypes || mimeTypesChanged;
        return;
    }
    DesktopAssociations().RefreshDatabases(UserDataFolder(), mimeTypesChanged);
}

AssociationBatch::AssociationBatch() {
    ++batchDepth();
}

AssociationBatch::~AssociationBatch() {
    // Only the outermost batch refreshes, and only if something was noted.
    if (--batchDepth() > 0 || !pending().any) return;
    const bool mimeTypes = pending().mimeTypes;
    // Cleared before the call so that the next batch starts empty. The depth is zero by now, so
    // the call refreshes at once; TryStep keeps a failure from leaving the destructor, which would
    // end the program.
    pending() = {};
    TryStep([&] { NotifyAssociationsChanged(mimeTypes); });
}

}  // namespace zel
