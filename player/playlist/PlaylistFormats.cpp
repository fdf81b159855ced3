/*
 * Turns the bytes of PLS, XSPF and CUE files into playlist entries, and leads native entries that
 * name a CUE track back to their sheet. ReadOtherPlaylistFormat picks the reader by the path's
 * suffix and returns nothing for other suffixes, after which ReadPlaylistFile goes on to M3U or
 * native. A PLS or XSPF location is tried first as a stream address, then as a local path, and is
 * counted as skipped when it is neither. A CUE sheet is decoded, gathered into raw tracks, settled
 * into stretches with a start and an end, and then made into entries. The readers report trouble
 * in `problem`; ReadOtherPlaylistFormat turns it into a PlaylistFileError.
 */
#include "player/playlist/PlaylistFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "player/core/Functions.h"
#include "player/engine/StreamSession.h"

namespace zel {
namespace {

// More entries than this in one PLS file are garbage (the slot table holds
// 10 000); they are not even kept in memory.
constexpr qsizetype kMaxPlsEntries = 1'000'000;
// A sheet is a few kilobytes; a title longer than this is cut.
constexpr qint64 kMaxCueSheetBytes = 1024 * 1024;
constexpr qsizetype kMaxCueText = 1024;
// No stream's address is longer; a longer one is garbage.
constexpr qsizetype kMaxStreamAddress = 8 * 1024;

// "scheme:" of a URL; empty for a plain path (a single letter is a drive
// name, "C:\Music", not a scheme).
QString SchemeOf(const QString& location) {
    const qsizetype colon = location.indexOf(u':');
    // Covers three cases at once: no colon (-1), a leading colon (0) and a drive letter (1).
    if (colon < 2) return {};
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = location.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        // A "/" or a blank before the colon also rules a scheme out, so "cd1/a:b.mp3" stays a
        // relative path.
        if (!letter && (i == 0 || !(c.isDigit() || c == u'+' || c == u'-' || c == u'.'))) return {};
    }
    return location.left(colon).toLower();
}

// A location as the path of a local file: a file: URL, an absolute path, or
// a path below `folder`; empty for every other URL. `encoded` locations
// (XSPF) are URI references with %-escapes.
QString LocalPathOf(const QString& location, const QString& folder, bool encoded) {
    const QString trimmed = location.trimmed();
    if (trimmed.isEmpty()) return {};
    const QString scheme = SchemeOf(trimmed);
    if (scheme == QLatin1String("file")) {
        const QUrl url(trimmed);
        const bool here = url.host().isEmpty() || url.host() == QLatin1String("localhost");
        const QString path = here ? url.toLocalFile() : QString();  // no other machine's share
        return path.startsWith(u'/') ? QDir::cleanPath(path) : QString();
    }
    // Stream addresses have been taken by AddStreamEntry before this is called. The empty path
    // returned for any other URL makes AddLocalEntry count it as skipped.
    if (!scheme.isEmpty()) return {};
    if (encoded) {
        // `folder` must end in "/": URL resolution replaces whatever follows the last slash of the
        // base. With "/music/", the reference "My%20Song.mp3" gives "/music/My Song.mp3"; the
        // plain branch below would keep "%20" as part of the name.
        const QUrl resolved = QUrl::fromLocalFile(folder).resolved(QUrl(trimmed));
        return resolved.isLocalFile() ? resolved.toLocalFile() : QString();
    }
    return QDir::cleanPath(trimmed.startsWith(u'/') ? trimmed : folder + trimmed);
}

// A stream's address is an entry of its own: the whole address, no folder.
bool AddStreamEntry(const QString& location, PlaylistRead& read) {
    // On false `read` is untouched, so the caller can still try the same location as a local path.
    const QString address = location.trimmed();
    if (address.size() > kMaxStreamAddress || !IsStreamUrl(QUrl(address))) return false;
    read.entries.push_back({address, QString()});
    return true;
}

// Splits at the last "/", which stays with the folder: "/music/a.mp3" becomes "a.mp3" in
// "/music/". An empty path, one ending in "/" and one holding a NUL (an XSPF "%00" decodes to it)
// name no file; they add to `skipped` and do not stop the reading.
bool AddLocalEntry(const QString& path, PlaylistRead& read) {
    const qsizetype at = path.lastIndexOf(u'/');
    if (path.isEmpty() || path.contains(QChar(0)) || at < 0 || at + 1 >= path.size()) {
        ++read.skipped;
        return false;
    }
    read.entries.push_back({path.mid(at + 1), path.left(at + 1)});
    return true;
}

// The result is built afresh, so entries gathered before the refusal are not handed out with it.
PlaylistRead Refused(const QString& problem) {
    PlaylistRead read;
    read.problem = problem;
    return read;
}

}  // namespace

// The map sorts by N, so the entries come out in the order of their numbers, whatever the order of
// the lines. "File2=" standing before "File1=" still plays second, and gaps in the numbering do no
// harm.
PlaylistRead ReadPlsPlaylist(QByteArrayView bytes, const QString& playlistFolder) {
    std::map<qint64, QString> files;  // by N, each N once (the first one)
    bool section = false;
    ForEachPlaylistLine(bytes, [&](const QString& line) {
        const QString text = line.trimmed();
        if (text.compare(QLatin1String("[playlist]"), Qt::CaseInsensitive) == 0) {
            section = true;
            return;
        }
        const qsizetype equals = text.indexOf(u'=');
        // "File" and at least one character of number put the "=" at index 5 or later. For
        // "File10=/a.mp3" it is at 6, and the two characters from index 4 on give N = 10. Title,
        // length and version lines end here too.
        if (equals < 5 || !text.startsWith(QLatin1String("file"), Qt::CaseInsensitive)) return;
        bool number = false;
        const qint64 n = QStringView(text).mid(4, equals - 4).trimmed().toLongLong(&number);
        if (!number || n < 0 || qsizetype(files.size()) >= kMaxPlsEntries) return;
        files.try_emplace(n, text.mid(equals + 1));
    });
    // A missing header is forgiven when there are File lines, and a header without File lines is a
    // valid empty playlist. The file is refused when both are absent.
    if (!section && files.empty())
        return Refused(QCoreApplication::translate("PlaylistFormats", "it is not a PLS playlist"));
    PlaylistRead read;
    read.entries.reserve(files.size());
    for (const auto& [n, location] : files)
        if (!AddStreamEntry(location, read))
            AddLocalEntry(LocalPathOf(location, playlistFolder, false), read);
    return read;
}

// Follows the elements by depth alone. In the usual nesting playlist is 1, trackList 2, track 3
// and location 4, so a location counts only as a direct child of the open track; one buried
// deeper, say in an extension, is passed over. Only a track's first location is used, even if it
// turns out to name nothing playable.
PlaylistRead ReadXspfPlaylist(QByteArrayView bytes, const QString& playlistFolder) {
    // The reader works on the caller's bytes without a copy, so they must stay alive and unchanged
    // until this function returns.
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), bytes.size()));
    xml.setEntityExpansionLimit(1024);  // an entity that grows to a gigabyte is an attack
    PlaylistRead read;
    int depth = 0;
    int trackDepth = 0;     // depth of the open <track>; 0 outside one
    int locationDepth = 0;  // depth of the <location> being read; 0 outside one
    bool trackHasLocation = false;
    QString location;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The depth is raised before the checks, so within this branch it is the depth of the
            // element just opened. The end branch lowers it last, so there it is still the depth
            // of the element being closed.
            if (++depth > kMaxXspfDepth)
                return Refused(QCoreApplication::translate("PlaylistFormats",
                                                           "its elements are nested too deeply"));
            const QStringView name = xml.name();
            if (depth == 1 && name != QLatin1String("playlist"))
                return Refused(
                    QCoreApplication::translate("PlaylistFormats", "it is not an XSPF playlist"));
            if (name == QLatin1String("track") && trackDepth == 0) {
                trackDepth = depth;
                trackHasLocation = false;
            } else if (name == QLatin1String("location") && depth == trackDepth + 1 &&
                       trackDepth > 0 && !trackHasLocation) {
                locationDepth = depth;
                location.clear();
            }
        } else if (token == QXmlStreamReader::Characters && locationDepth == depth &&
                   location.size() < 32 * 1024) {
            // The text of one location may arrive in several pieces, for instance around an entity
            // or CDATA, so it is appended and judged only at the end tag. The size is tested
            // before a piece is added, so the last piece may carry it past the limit.
            location += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == locationDepth) {
                if (!AddStreamEntry(location, read))
                    AddLocalEntry(LocalPathOf(location, playlistFolder, true), read);
                trackHasLocation = true;
                locationDepth = 0;
            }
            if (depth == trackDepth) trackDepth = 0;
            --depth;
        }
    }
    // The loop also ends at the first XML error. A file that is cut short or malformed is refused
    // as a whole, including the tracks read before the error.
    if (xml.hasError())
        return Refused(
            QCoreApplication::translate("PlaylistFormats", "it is not an XSPF playlist (%1)")
                .arg(xml.errorString()));
    return read;
}

namespace {

// The sheet as text: UTF-8 or UTF-16 by its byte order mark, UTF-16 without
// one by its zero bytes, else UTF-8 when it is valid and Latin-1 when not.
QString DecodeSheet(QByteArrayView bytes) {
    // The encoding is settled for the whole sheet before it is split into lines, since in UTF-16 a
    // line break is more than a single byte.
    const auto decode = [](QStringDecoder::Encoding encoding, QByteArrayView text) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder(text));
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) return decode(QStringDecoder::Utf8, bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE")) return decode(QStringDecoder::Utf16LE, bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF")) return decode(QStringDecoder::Utf16BE, bytes.sliced(2));
    if (bytes.contains('\0')) {
        qsizetype evenZeros = 0, oddZeros = 0;
        // Plain Latin letters in UTF-16 have a zero high byte. In little endian "F" is 46 00,
        // which puts the zeros at odd offsets; in big endian they fall at even ones. The majority
        // decides, and a tie goes to little endian.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\0') ++(i % 2 ? oddZeros : evenZeros);
        return decode(oddZeros >= evenZeros ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                      bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// The words of a sheet's line: a quoted word may hold blanks, an unclosed
// quote runs to the end of the line.
QStringList WordsOf(QStringView line) {
    QStringList words;
    qsizetype at = 0;
    // The commands read here use at most three words, so the limit of eight loses nothing they
    // need and keeps a long garbage line from growing the list.
    while (at < line.size() && words.size() < 8) {
        while (at < line.size() && line.at(at).isSpace()) ++at;
        if (at >= line.size()) break;
        qsizetype end = at;
        if (line.at(at) == u'"') {
            end = line.indexOf(u'"', at + 1);
            if (end < 0) end = line.size();
            words.append(line.mid(at + 1, end - at - 1).toString());
            // Steps over the closing quote. After an unclosed quote this lies one past the end of
            // the line, which the loop condition takes as finished. `FILE "My Album.flac" WAVE`
            // gives the three words FILE, My Album.flac and WAVE.
            at = end + 1;
        } else {
            while (end < line.size() && !line.at(end).isSpace()) ++end;
            words.append(line.mid(at, end - at).toString());
            at = end;
        }
    }
    return words;
}

// "mm:ss:ff" (75 frames a second) in milliseconds; -1 when it is none.
qint64 CueTime(const QString& text) {
    const QStringList parts = text.split(u':');
    if (parts.size() != 3) return -1;
    bool ok[3] = {};
    const qint64 minutes = parts[0].toLongLong(&ok[0]);
    const int seconds = parts[1].toInt(&ok[1]);
    const int frames = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2] || minutes < 0 || minutes > 99999 || seconds < 0 ||
        seconds > 59 || frames < 0 || frames > 74)
        return -1;
    // "03:25:40" gives (3 * 60 + 25) * 1000 = 205000, plus 40 * 1000 / 75 = 533, so 205533 ms. The
    // fraction of a millisecond is cut off. The bounds above keep the sum far inside 64 bits.
    return (minutes * 60 + seconds) * 1000 + frames * 1000 / 75;
}

// A track as the sheet's lines give it, before its start is chosen. An index of -1 means that no
// readable time has been seen for it yet.
struct RawTrack {
    CueTrack track;
    qint64 index0 = -1, index1 = -1;
};

// Keeps the tracks that have a start after the start of the one before in
// the same file, and ends each where the next one of its file starts.
void SettleTracks(std::vector<RawTrack>& raw, CueSheet& sheet) {
    std::map<QString, qsizetype> lastOfFile;  // index in sheet.tracks
    for (RawTrack& r : raw) {
        CueTrack& track = r.track;
        // INDEX 01 is where the track proper begins; INDEX 00, the start of the gap before it,
        // serves only when there is no usable 01.
        track.startMs = r.index1 >= 0 ? r.index1 : r.index0;
        const auto last = lastOfFile.find(track.file);
        // Starts must rise strictly within one file, so no stretch is empty or runs backwards.
        // With starts 0, 205533 and 205533 the third track is dropped and the first ends at
        // 205533. Tracks of different files are not compared.
        const bool afterPrevious =
            last == lastOfFile.end() || track.startMs > sheet.tracks[last->second].startMs;
        if (track.file.isEmpty() || track.startMs < 0 || !afterPrevious) {
            ++sheet.dropped;
            continue;
        }
        if (track.performer.isEmpty()) track.performer = sheet.performer;
        if (track.title.isEmpty())
            track.title = QStringLiteral("Track %1").arg(track.number, 2, 10, QChar(u'0'));
        // The end is set only when a later track of the same file is kept. A dropped track
        // therefore leaves no hole: the one before it runs on to the next kept start, and the last
        // of each file keeps its open end.
        if (last != lastOfFile.end()) sheet.tracks[last->second].endMs = track.startMs;
        lastOfFile[track.file] = qsizetype(sheet.tracks.size());
        sheet.tracks.push_back(track);
    }
}

}  // namespace

CueSheet ReadCueSheet(QByteArrayView bytes, const QString& sheetPath) {
    CueSheet sheet;
    const QString folder = FolderFromPath(sheetPath);
    // Cleaned in the same way as the paths from LocalPathOf, so that the comparison with `file`
    // below also matches a spelling such as "./album.cue".
    const QString self = QDir::cleanPath(sheetPath);
    QString file;
    std::vector<RawTrack> raw;
    const QString text = DecodeSheet(bytes);
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringList words = WordsOf(line);
        if (words.size() < 2) continue;
        const QString command = words[0].toUpper();
        // The last track begun, or null before the first TRACK. TITLE and PERFORMER lines use it
        // to tell the track's own text from the sheet's. The pointer is taken anew for each line
        // because push_back may move the tracks.
        RawTrack* open = raw.empty() ? nullptr : &raw.back();
        // Lines are split at LF only. The CR of a CR LF ending counts as a blank in WordsOf, and
        // trimming removes it where an unclosed quote has taken it in.
        const QString value = words[1].left(kMaxCueText).trimmed();
        if (command == QLatin1String("FILE")) {
            file = value.isEmpty() ? QString() : LocalPathOf(value, folder, false);
            if (file == self) {
                sheet.problem = QCoreApplication::translate(
                    "PlaylistFormats", "the sheet names itself as its audio file");
                // With no file name, the tracks that follow are dropped by SettleTracks until
                // another FILE line names a usable one.
                file.clear();
            }
        } else if (command == QLatin1String("TRACK")) {
            if (raw.size() >= kMaxCueTracks) {
                ++sheet.dropped;
                continue;
            }
            RawTrack track;
            track.track.number = words[1].toInt();
            track.track.file = file;
            raw.push_back(track);
        } else if (command == QLatin1String("TITLE")) {
            (open ? open->track.title : sheet.title) = value;
        } else if (command == QLatin1String("PERFORMER")) {
            (open ? open->track.performer : sheet.performer) = value;
        } else if (command == QLatin1String("INDEX") && open && words.size() >= 3) {
            const int index = words[1].toInt();
            // The first readable time wins. CueTime gives -1 for a malformed one, which leaves the
            // index open for a later line.
            if (index == 1 && open->index1 < 0) open->index1 = CueTime(words[2]);
            if (index == 0 && open->index0 < 0) open->index0 = CueTime(words[2]);
        }
    }
    SettleTracks(raw, sheet);
    if (sheet.tracks.empty() && sheet.problem.isEmpty())
        sheet.problem = QCoreApplication::translate("PlaylistFormats",
                                                    "the sheet holds no track that can be played");
    return sheet;
}

// Applies the real length of `file` once it is known; a negative length means unknown and changes
// nothing. At 200000 ms, a track from 190000 to 205533 gets the open end -1, and one starting at
// 205533 is dropped. Tracks of other files stay as they are.
void FitCueTracksToLength(CueSheet& sheet, const QString& file, qint64 lengthMs) {
    if (lengthMs < 0) return;
    std::vector<CueTrack> kept;
    for (CueTrack& track : sheet.tracks) {
        if (track.file == file && track.startMs >= lengthMs) {
            ++sheet.dropped;
            continue;
        }
        if (track.file == file && (track.endMs < 0 || track.endMs > lengthMs)) track.endMs = -1;
        kept.push_back(track);
    }
    sheet.tracks = std::move(kept);
}

CueSheet ReadCueSheetFile(const QString& path) {
    CueSheet sheet;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > kMaxCueSheetBytes || !file.open(QIODevice::ReadOnly)) {
        sheet.problem = QCoreApplication::translate("PlaylistFormats", "the sheet cannot be read");
        return sheet;
    }
    // The absolute path gives ReadCueSheet a full folder to resolve relative FILE names against.
    sheet = ReadCueSheet(file.read(kMaxCueSheetBytes), info.absoluteFilePath());
    const QString self = info.canonicalFilePath();
    std::set<QString> missing;
    std::vector<CueTrack> kept;
    for (const CueTrack& track : sheet.tracks) {
        const QFileInfo audio(track.file);
        // Canonical paths have their symbolic links resolved, so this also catches an audio file
        // that is a link back to the sheet, which the comparison by name in ReadCueSheet cannot
        // see.
        if (!audio.isFile() || audio.canonicalFilePath() == self) {
            missing.insert(track.file);
            ++sheet.dropped;
            continue;
        }
        kept.push_back(track);
    }
    sheet.tracks = std::move(kept);
    // The problem is set even when tracks of other files remain, so callers look at `tracks` to
    // tell whether anything can be played. The set is sorted, and the message names its first
    // path.
    if (!missing.empty())
        sheet.problem =
            QCoreApplication::translate("PlaylistFormats", "the audio file %1 cannot be found")
                .arg(*missing.begin());
    return sheet;
}

std::vector<PlaylistEntry> CueSheetEntries(const CueSheet& sheet, const QString& sheetPath) {
    std::vector<PlaylistEntry> entries;
    entries.reserve(sheet.tracks.size());
    for (const CueTrack& track : sheet.tracks) {
        const qsizetype slash = track.file.lastIndexOf(u'/');
        EntryStretch stretch{
            sheetPath,     track.number,
            track.startMs, track.endMs,
            track.title,   track.performer.isEmpty() ? sheet.performer : track.performer};
        entries.push_back({track.file.mid(slash + 1), track.file.left(slash + 1), stretch});
    }
    return entries;
}

// Track 7 of /music/album.cue becomes "album.cue#7". WriteNativePlaylist stores this with the
// sheet's folder, and CueTrackOfName must be able to read it back, so the two have to change
// together.
QString CueEntryName(const EntryStretch& stretch) {
    return stretch.sheet.mid(stretch.sheet.lastIndexOf(u'/') + 1) + u'#' +
           QString::number(stretch.track);
}

// Returns 0 when the name is no CUE track. The last "#" is the one that counts, so a sheet whose
// own name holds one still works: "a#b.cue#3" gives 3.
int CueTrackOfName(const QString& name) {
    const qsizetype hash = name.lastIndexOf(u'#');
    if (hash < 0 || !name.left(hash).endsWith(QLatin1String(".cue"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const int track = name.mid(hash + 1).toInt(&ok);
    return ok && track > 0 && track <= kMaxCueTracks ? track : 0;
}

void ResolveCueEntries(std::vector<PlaylistEntry>& entries) {
    std::map<QString, std::vector<PlaylistEntry>> sheets;  // read once each
    for (PlaylistEntry& entry : entries) {
        const int track = CueTrackOfName(entry.name);
        // An existing file that really bears a name like "album.cue#7" stays an ordinary entry.
        if (track == 0 || entry.stretch || QFileInfo(entry.Path()).isFile()) continue;
        const QString sheetPath = entry.folder + entry.name.left(entry.name.lastIndexOf(u'#'));
        auto [at, fresh] = sheets.try_emplace(sheetPath);
        // The result is kept even when it is empty, so a sheet that is missing or unreadable is
        // not tried again for each of its tracks. Entries without a matching track keep their
        // stored name and folder.
        if (fresh) at->second = CueSheetEntries(ReadCueSheetFile(sheetPath), sheetPath);
        for (const PlaylistEntry& cue : at->second)
            if (cue.stretch->track == track) entry = cue;
    }
}

// Looks for a sheet beside the audio file with the same base name, "album.flac" and "album.cue",
// and replaces the entry by its tracks. The result is never empty: without a fitting sheet it is
// the entry itself.
std::vector<PlaylistEntry> WithNeighbourCueSheet(const PlaylistEntry& entry) {
    const QString path = entry.Path();
    if (entry.stretch || path.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive)) return {entry};
    const QString base = path.left(path.lastIndexOf(u'.'));
    if (base.isEmpty() || base.endsWith(u'/')) return {entry};
    for (const QString& suffix : {QStringLiteral(".cue"), QStringLiteral(".CUE")}) {
        const QString sheetPath = base + suffix;
        if (!QFileInfo(sheetPath).isFile()) continue;
        std::vector<PlaylistEntry> tracks;
        // A sheet may cover several files, so only the tracks of this one are taken. If none fits,
        // the next spelling of the suffix is tried.
        for (PlaylistEntry& track : CueSheetEntries(ReadCueSheetFile(sheetPath), sheetPath))
            if (track.Path() == path) tracks.push_back(std::move(track));
        if (!tracks.empty()) return tracks;
    }
    return {entry};
}

std::optional<std::vector<PlaylistEntry>> ReadOtherPlaylistFormat(const QString& path,
                                                                  QByteArrayView bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString folder = FolderFromPath(QFileInfo(path).absoluteFilePath());
    if (suffix == QLatin1String("cue")) {
        const QString sheetPath = QFileInfo(path).absoluteFilePath();
        CueSheet sheet = ReadCueSheet(bytes, sheetPath);
        // The bytes are parsed first so that a sheet with a problem of its own is reported with
        // that reason. The second reading checks that the audio files exist, which ReadCueSheet
        // does not do.
        if (sheet.problem.isEmpty()) sheet = ReadCueSheetFile(sheetPath);  // drops missing files
        // A problem alone does not stop the loading: a sheet with some audio files missing still
        // yields its remaining tracks.
        if (sheet.tracks.empty())
            throw PlaylistFileError(
                (sheet.problem.isEmpty()
                     ? QCoreApplication::translate("PlaylistFormats", "the sheet has no tracks")
                     : sheet.problem)
                    .toStdString());
        return CueSheetEntries(sheet, sheetPath);
    }
    PlaylistRead read;
    if (suffix == QLatin1String("pls"))
        read = ReadPlsPlaylist(bytes, folder);
    else if (suffix == QLatin1String("xspf"))
        read = ReadXspfPlaylist(bytes, folder);
    else
        return std::nullopt;
    if (!read.problem.isEmpty()) throw PlaylistFileError(read.problem.toStdString());
    return std::move(read.entries);
}

}  // namespace zel
