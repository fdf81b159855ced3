#pragma once
// One file of a playlist as the playlist files, the folder scan and the model
// hold it: the file name and the folder it lies in.

#include <QString>

namespace zel {

struct PlaylistEntry {
    QString name;    // file name without folder, e.g. song.mp3
    QString folder;  // folder ending in "/", e.g. /home/me/Music/
    bool operator==(const PlaylistEntry&) const = default;
    QString Path() const { return folder + name; }
};

}  // namespace zel
