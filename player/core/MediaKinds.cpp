/*
 * Looks up file kinds in one constant table, expanded from the .def rows. Extension lookups,
 * dialog patterns and the MIME list scan it from top to bottom, and the folder filter builds on
 * those lookups. Pointers and spans handed out refer to the table itself, so they stay valid for
 * the whole run and need no release.
 */
#include "player/core/MediaKinds.h"

#include <algorithm>
#include <array>

namespace zel {
namespace {

constexpr MediaType kTable[] = {
#define ZEL_MEDIA_KIND(extension, mimeType, kind, listName) \
    {extension, mimeType, MediaKind::kind, listName},
#include "player/core/MediaKinds.def"
#undef ZEL_MEDIA_KIND
};

// Files a music or video folder holds beside its media that are never media
// themselves: notes, rip logs and checksums, documents, archives.
constexpr std::array<const char*, 27> kPlainlyNotMedia = {
    "txt",    "nfo",  "log",     "md",   "rtf", "pdf",     "doc", "docx", "odt",
    "htm",    "html", "xml",     "json", "ini", "cfg",     "sfv", "md5",  "sha1",
    "sha256", "ffp",  "accurip", "db",   "url", "torrent", "zip", "rar",  "7z",
};

// Only a dot in the last path part counts: "album.d/track" has a slash after its last dot and
// gives an empty text, while "Song.MP3" gives "mp3".
QString extensionOf(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName.indexOf(u'/', dot) >= 0) return QString();
    return fileName.mid(dot + 1).toLower();
}

bool plainlyNotMedia(const QString& extension) {
    return std::any_of(kPlainlyNotMedia.begin(), kPlainlyNotMedia.end(),
                       [&](const char* e) { return extension == QLatin1String(e); });
}

bool playsAlongside(const MediaType* type) {
    return type && (type->kind == MediaKind::Audio || type->kind == MediaKind::Video);
}

QString patternsOf(std::initializer_list<MediaKind> kinds) {
    QStringList patterns;
    for (const MediaKind kind : kinds) {
        for (const MediaType& type : kTable) {
            if (type.kind == kind) patterns << QStringLiteral("*.") + QLatin1String(type.extension);
        }
    }
    return patterns.join(u';');
}

}  // namespace

std::span<const MediaType> MediaTypes() {
    return kTable;
}

const MediaType* MediaTypeOfExtension(const QString& extension) {
    for (const MediaType& type : kTable) {
        if (extension.compare(QLatin1String(type.extension), Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

const MediaType* MediaTypeOfFile(const QString& fileName) {
    const QString extension = extensionOf(fileName);
    return extension.isEmpty() ? nullptr : MediaTypeOfExtension(extension);
}

QStringList KnownMimeTypes() {
    QStringList types;
    for (const MediaType& type : kTable) {
        const QString name = QLatin1String(type.mimeType);
        if (!types.contains(name)) types << name;
    }
    return types;
}

QString MediaFilesDialogFilter() {
    const QString all = patternsOf({MediaKind::Audio, MediaKind::Video, MediaKind::Picture});
    const QString audio = patternsOf({MediaKind::Audio});
    const QString video = patternsOf({MediaKind::Video});
    const QString pictures = patternsOf({MediaKind::Picture});
    // Captions and patterns alternate between the bars, so each caption must keep its pattern list
    // directly behind it.
    return QStringLiteral("All Supported Types|") + all + QStringLiteral("|Audio|") + audio +
           QStringLiteral("|Movies|") + video + QStringLiteral("|Pictures|") + pictures +
           QStringLiteral("|All files|*");
}

qsizetype LeaveOutNonMedia(std::vector<QString>& fileNames, bool filetypeFilter) {
    // Settled over the complete list before names are moved or removed, since one sound or video
    // file decides the fate of each picture.
    const bool soundOrVideoHere =
        std::any_of(fileNames.begin(), fileNames.end(),
                    [](const QString& name) { return playsAlongside(MediaTypeOfFile(name)); });
    // The order of the tests matters: past the picture and playlist lines a known type can only be
    // sound or video, which stays either way. An unknown one goes when the filter is on; with it
    // off, "notes.txt" goes but a name without an extension stays.
    const auto leftOut = [&](const QString& name) {
        const MediaType* type = MediaTypeOfFile(name);
        if (type && type->kind == MediaKind::Picture) return soundOrVideoHere;
        if (type && type->kind == MediaKind::Playlist) return true;
        if (filetypeFilter) return !type;
        return !type && plainlyNotMedia(extensionOf(name));
    };
    // A stable partition keeps the order of the kept names and gathers the others at the end;
    // their number is taken before erase makes the iterator invalid.
    const auto kept = std::stable_partition(fileNames.begin(), fileNames.end(),
                                            [&](const QString& name) { return !leftOut(name); });
    const qsizetype count = fileNames.end() - kept;
    fileNames.erase(kept, fileNames.end());
    return count;
}

}  // namespace zel
