#pragma once
// A track that is a stretch [start, end) of its file (a CUE sheet's track):
// the engine shows and takes positions and the length in the track's own
// terms, and the track ends where the stretch does. Pure arithmetic in seconds.

#include <QtGlobal>

namespace zel {

struct TrackStretch {
    double start = 0;
    double end = -1;  // below 0: to the end of the file

    // The file's position of `trackPosition`, kept inside the stretch.
    double FilePosition(double trackPosition, double fileLength) const;
    // The track's position at `filePosition`: 0 before its start, its length after its end.
    double TrackPosition(double filePosition, double fileLength) const;
    // The track's length in a file of `fileLength` (0 while that is not known).
    double Length(double fileLength) const;
    // Whether `filePosition` has reached the track's end (a track to the end
    // of its file ends with the file).
    bool Ended(double filePosition) const { return end >= 0 && filePosition >= end; }
};

// A stretch in milliseconds as playlists keep it (-1: to the end of the file).
TrackStretch StretchOfMilliseconds(qint64 startMs, qint64 endMs);

}  // namespace zel
