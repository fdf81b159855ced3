#pragma once
// Other players' playlists: PLS, XSPF and CUE sheets. The readers are pure
// functions over bytes; what a file names is never opened by them.

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

#include "player/playlist/PlaylistFiles.h"  // PlaylistEntry, PlaylistFileError

namespace zel {

// What a reader made of its bytes: the entries in their order, or a problem
// in words and no entries at all (a list is never half read).
struct PlaylistRead {
    std::vector<PlaylistEntry> entries;
    QString problem;  // empty when the bytes were a playlist
    int skipped = 0;  // entries that name neither a local file nor a stream (blank ones)
};

// PLS (version 2, also without NumberOfEntries, which is ignored): the
// FileN keys in the order of N, each N once. A file: URL is taken as its
// local path, a relative path lies below `playlistFolder` (ending in "/"),
// an http or https address is a stream entry (the address, no folder), other
// URLs are skipped.
PlaylistRead ReadPlsPlaylist(QByteArrayView bytes, const QString& playlistFolder);

// XSPF: the first location of each track, a file: URL, a stream's http or
// https address or a reference relative to `playlistFolder`; other locations
// are skipped. Entities are
// never fetched and nesting deeper than kMaxXspfDepth is refused.
inline constexpr int kMaxXspfDepth = 32;
PlaylistRead ReadXspfPlaylist(QByteArrayView bytes, const QString& playlistFolder);

// One track of a CUE sheet: a stretch of one audio file.
struct CueTrack {
    int number = 0;
    QString file;  // full path
    QString title, performer;
    qint64 startMs = 0;
    qint64 endMs = -1;  // -1: to the end of the file
};

struct CueSheet {
    QString title, performer;
    std::vector<CueTrack> tracks;
    QString problem;  // empty when the bytes were a sheet with tracks
    int dropped = 0;  // tracks left out: no start, a start before the one before, beyond the end
};

// Sheets with more tracks than this are cut (a disc holds 99).
inline constexpr int kMaxCueTracks = 999;

// A CUE sheet in UTF-8, UTF-16 (with its byte order mark) or Latin-1. Files
// lie relative to the sheet's folder; a FILE that names the sheet itself is
// refused. A track ends where the next one of its file starts.
CueSheet ReadCueSheet(QByteArrayView bytes, const QString& sheetPath);

// Leaves out the tracks of `file` that start at or after `lengthMs` and ends
// its last one there (a sheet made for a longer rip).
void FitCueTracksToLength(CueSheet& sheet, const QString& file, qint64 lengthMs);

// Reads the CUE sheet at `path`: a regular file of at most 1 MB. Tracks of
// an audio file that is missing (or is no regular file) are left out and
// named in the problem.
CueSheet ReadCueSheetFile(const QString& path);

// One playlist entry per track of `sheet` (read from `sheetPath`): the
// track's file with its stretch, title and performer.
std::vector<PlaylistEntry> CueSheetEntries(const CueSheet& sheet, const QString& sheetPath);

// The native playlist keeps a CUE track as "<sheet name>#<track>" in the
// sheet's folder (older readers see one missing file there). These turn a
// track into that name and back; 0 when `name` names no track.
QString CueEntryName(const EntryStretch& stretch);
int CueTrackOfName(const QString& name);

// Puts the stretch back on entries kept as "<sheet>#<track>": each sheet is
// read once; an entry whose sheet or track is gone stays as it was (so a
// save keeps it), and so does a real file of that name.
void ResolveCueEntries(std::vector<PlaylistEntry>& entries);

// A file added by itself with a CUE sheet of the same base name beside it
// (album.flac, album.cue) becomes the sheet's tracks of that file; any other
// file stays one entry.
std::vector<PlaylistEntry> WithNeighbourCueSheet(const PlaylistEntry& entry);

// For the playlist's load path: the entries of a .pls, .xspf or .cue file (chosen
// by its extension, in any case), or nothing for any other extension.
// Throws PlaylistFileError with the reader's problem.
std::optional<std::vector<PlaylistEntry>> ReadOtherPlaylistFormat(const QString& path,
                                                                  QByteArrayView bytes);

}  // namespace zel
