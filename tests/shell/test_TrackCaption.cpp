// The caption's words from what is known of the track.
#include <gtest/gtest.h>

#include "player/shell/TrackCaption.h"

namespace zel {
namespace {

// One row of the table: `why` is printed when the row fails, `facts` goes in, and `expected` must
// come out exactly.
struct CaptionCase {
    const char* why;
    CaptionFacts facts;
    const char* expected;
};

// The facts stand in the order file name, title, artist, stream title, and whether the user keeps
// the file name. The rows fix the precedence: that choice beats a stream's title, which beats the
// tags, and the tags count only with a title.
const CaptionCase kCaptionCases[] = {
    {"nothing from the tags: the file name", {"a b.flac", "", "", "", false}, "a b.flac"},
    {"title and artist", {"01.flac", "Song", "Band", "", false}, "Band - Song"},
    {"a title alone", {"01.flac", "Song", "", "", false}, "Song"},
    {"an artist alone is not enough", {"01.flac", "", "Band", "", false}, "01.flac"},
    {"blank tags count as none", {"01.flac", "  ", " \t", "", false}, "01.flac"},
    {"spaces around the tags go", {"01.flac", " Song ", " Band ", "", false}, "Band - Song"},
    {"the user keeps the file name", {"01.flac", "Song", "Band", "", true}, "01.flac"},
    {"a stream's title comes first", {"radio", "Song", "Band", "Now On", false}, "Now On"},
    {"the file name choice holds for streams too", {"radio", "", "", "Now On", true}, "radio"},
    {"non-Latin tags", {"x.ogg", "\u66f2", "\u6b4c\u624b", "", false}, "\u6b4c\u624b - \u66f2"},
};

TEST(TrackCaption, TextFollowsWhatIsKnown) {
    // EXPECT_EQ lets the remaining rows run after one fails.
    for (const CaptionCase& c : kCaptionCases)
        EXPECT_EQ(TrackCaptionText(c.facts).toStdString(), c.expected) << c.why;
}

}  // namespace
}  // namespace zel
