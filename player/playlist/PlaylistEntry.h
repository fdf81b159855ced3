#pragma once
// One file of a playlist as the playlist files, the folder scan and the model
// hold it: the file name and the folder it lies in, and for a track of a CUE
// sheet the stretch of that file the track covers.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace zel {

// A track of a CUE sheet: [startMs, endMs) of its entry's file. The native
// playlist keeps it as the sheet's path and the track's number.
struct EntryStretch {
    QString sheet;  // full path of the CUE sheet
    int track = 0;
    qint64 startMs = 0;
    qint64 endMs = -1;  // -1: to the end of the file
    QString title, performer;
    bool operator==(const EntryStretch&) const = default;
};

struct PlaylistEntry {
    QString name;    // file name without folder, e.g. song.mp3
    QString folder;  // folder ending in "/", e.g. /home/me/Music/
    std::optional<EntryStretch> stretch = std::nullopt;
    bool operator==(const PlaylistEntry&) const = default;
    QString Path() const { return folder + name; }
};

}  // namespace zel
