#include "player/engine/TrackStretch.h"

#include <algorithm>

namespace zel {

double TrackStretch::Length(double fileLength) const {
    if (!(fileLength > 0)) return end > start ? end - start : 0;
    const double last = end >= 0 ? std::min(end, fileLength) : fileLength;
    return std::max(0.0, last - start);
}

// A track to the end of a file whose length is not known yet has no bound.
double TrackStretch::FilePosition(double trackPosition, double fileLength) const {
    if (!(trackPosition >= 0)) trackPosition = 0;  // not a number too
    if (end < 0 && !(fileLength > 0)) return start + trackPosition;
    return start + std::min(trackPosition, Length(fileLength));
}

double TrackStretch::TrackPosition(double filePosition, double fileLength) const {
    if (!(filePosition >= start)) return 0;
    if (end < 0 && !(fileLength > 0)) return filePosition - start;
    return std::min(filePosition - start, Length(fileLength));
}

TrackStretch StretchOfMilliseconds(qint64 startMs, qint64 endMs) {
    return {double(std::max<qint64>(startMs, 0)) / 1000.0,
            endMs >= 0 ? double(endMs) / 1000.0 : -1.0};
}

}  // namespace zel
