// A CUE track's positions and length in its own terms, over its file's.
#include <gtest/gtest.h>

#include <cmath>

#include "player/engine/TrackStretch.h"

namespace zel {
namespace {

// Checks the arithmetic between a whole file's time and that of one track cut out of it, in
// seconds. The first test goes from file to track, the second back again, and the third covers the
// end of a track and stretches built from milliseconds.
TEST(TrackStretch, PositionsAndLengthsInTheTracksTerms) {
    const TrackStretch middle{60, 150};
    // A negative end leaves the stretch open: it runs to the end of the file.
    const TrackStretch toTheEnd{150, -1};
    const struct {
        const char* what;
        TrackStretch stretch;
        double fileLength, filePosition, trackPosition, length;
    } cases[] = {
        {"inside", middle, 300, 90, 30, 90},
        {"before its start", middle, 300, 10, 0, 90},
        {"past its end", middle, 300, 200, 90, 90},
        {"file length unknown", middle, 0, 70, 10, 90},
        {"a sheet longer than its file", middle, 120, 100, 40, 60},
        {"last track to the file's end", toTheEnd, 300, 200, 50, 150},
        {"last track, length unknown", toTheEnd, 0, 200, 50, 0},
        {"start past the file's end", toTheEnd, 100, 120, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A file length of 0 means unknown: a closed stretch keeps its 90 seconds, an open one has
        // length 0. A known length caps the end: in a file of 120 the track has 120 − 60 = 60.
        EXPECT_DOUBLE_EQ(c.stretch.Length(c.fileLength), c.length);
        EXPECT_DOUBLE_EQ(c.stretch.TrackPosition(c.filePosition, c.fileLength), c.trackPosition);
    }
}

TEST(TrackStretch, ATrackPositionStaysInsideTheStretch) {
    const TrackStretch middle{60, 150};
    EXPECT_DOUBLE_EQ(middle.FilePosition(0, 300), 60);
    EXPECT_DOUBLE_EQ(middle.FilePosition(30, 300), 90);
    EXPECT_DOUBLE_EQ(middle.FilePosition(500, 300), 150);
    EXPECT_DOUBLE_EQ(middle.FilePosition(-5, 300), 60);
    // NaN fails every ordering comparison, so a plain clamp could let it through; it has to land
    // on the start.
    EXPECT_DOUBLE_EQ(middle.FilePosition(std::nan(""), 300), 60);
}

TEST(TrackStretch, ATrackEndsWhereItsStretchDoes) {
    EXPECT_FALSE((TrackStretch{60, 150}.Ended(149.9)));
    EXPECT_TRUE((TrackStretch{60, 150}.Ended(150)));
    EXPECT_FALSE((TrackStretch{150, -1}.Ended(1e9)));  // the file's own end ends it

    const TrackStretch fromMs = StretchOfMilliseconds(61'500, 150'250);
    EXPECT_DOUBLE_EQ(fromMs.start, 61.5);
    EXPECT_DOUBLE_EQ(fromMs.end, 150.25);
    // A negative start becomes 0, while a negative end stays negative because it carries the
    // meaning "to the end of the file".
    EXPECT_DOUBLE_EQ(StretchOfMilliseconds(-3, -1).start, 0);
    EXPECT_LT(StretchOfMilliseconds(0, -1).end, 0);
}

}  // namespace
}  // namespace zel
