#pragma once
// Playlist files. The native format holds one line per entry, "name;folder",
// in the playlist's order, UTF-8 with CR LF line ends. M3U playlists (any
// player's) are read, and written as extended M3U in UTF-8. The readers and the writer are pure
// functions over bytes; the file functions around them refuse what cannot be a playlist and write
// atomically.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "player/core/Failure.h"
#include "player/playlist/PlaylistModel.h"

namespace zel {

enum class PlaylistFormat { Native, M3u };

// The reader a playlist path asks for: the extension cut or padded to three
// characters, in lower case, "m3u" for M3U (m3u, M3U, m3u8), anything else native.
PlaylistFormat FormatOfPath(const QString& path);

// Whether the player opens `path` (as the load sequence's start path, which may
// end in a closing quote) as a playlist: .zel, .m3u, .m3u8, .pls, .xspf or .cue in any case.
bool NamesPlaylistFile(const QString& path);

// A path to save a playlist to: a file name without any extension gets
// ".zel"; anything else (and an empty path) stays as it is.
QString WithPlaylistExtension(const QString& path);

// Native lines: the name ends at the first ";" that is followed by "/" (so a
// name may hold ";"); a line without such a place splits at its first ";".
// Lines without a name or holding a NUL are skipped. A file whose names hold line breaks starts
// with a marker line (it has no ";"), and under it "\\", "\n" and "\r" in
// names and folders stand for a backslash, LF and CR.
std::vector<PlaylistEntry> ReadNativePlaylist(QByteArrayView bytes);

// M3U lines: "#" lines and blank lines are skipped, a file:// URL is taken as
// its local path, other URLs (and paths holding a NUL) are skipped, a relative path lies below
// `playlistFolder` (ending in "/"). The path is split at its last "/".
std::vector<PlaylistEntry> ReadM3uPlaylist(QByteArrayView bytes, const QString& playlistFolder);

// An extended M3U file of `entries` in their order: "#EXTM3U", then for each
// entry "#EXTINF:<seconds>,<title>" (-1 while the length is not known; the
// title, or "artist - title", or the file name without its extension) and its
// absolute path. UTF-8 with LF line ends. A path that a line cannot hold as
// text (a line break, bytes that are no UTF-8) is written as a file:// URL.
// `tags` is parallel to `entries` and may be shorter; nullptr: nothing known.
QByteArray WriteM3uPlaylist(std::span<const PlaylistEntry> entries,
                            std::span<const EntryTags* const> tags = {});

// The native file of `entries`, in their order; the marker and the escapes
// only when a name or folder holds a line break. Entries holding a NUL are
// left out.
QByteArray WriteNativePlaylist(std::span<const PlaylistEntry> entries);

// Lines end at CR, LF or CR LF; the last line need not be ended. A UTF-8 byte
// order mark at the start is dropped. Each line is UTF-8, or Latin-1 when its
// bytes are not valid UTF-8.
void ForEachPlaylistLine(QByteArrayView bytes, const std::function<void(const QString&)>& take);

// A playlist file that cannot be read or written; what() is the reason in words.
class PlaylistFileError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

// Files larger than this are not taken as playlists (a 10 000-entry list is
// about 1 MB).
inline constexpr qint64 kMaxPlaylistFileSize = 64 * 1024 * 1024;

// Reads the playlist at `path` with the reader its extension asks for. Throws
// PlaylistFileError for a missing file, a folder, a FIFO or device, a file too
// large, an unreadable file, or a binary file (one holding NUL bytes).
std::vector<PlaylistEntry> ReadPlaylistFile(const QString& path);

// Called after each block written with the bytes written so far; returning
// false abandons the save (tests inject slow or failing writes with it).
using SaveProgress = std::function<bool(qint64 written)>;

// Writes `entries` in the format the name asks for (FormatOfPath: .m3u and
// .m3u8 as M3U, anything else native) through a temporary file that replaces
// `path` only once it is complete: a failure or a killed process leaves the old
// file whole. Throws PlaylistFileError when the file cannot be written.
void SavePlaylistFile(const QString& path, std::span<const PlaylistEntry> entries,
                      const SaveProgress& progress = {},
                      std::span<const EntryTags* const> tags = {});

}  // namespace zel
