// The ReplayGain rules: which gain a mode takes, the pre-amp, the gain of
// untagged files, clipping prevention from the peak, garbage tags and a
// garbage store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/core/Settings.h"
#include "player/engine/ReplayGain.h"

namespace zel::test {
namespace {

// Feeds tags and settings through the gain calculation as a table of cases, then checks the
// filters for single tag values and the reading of stored settings. Two small builders keep each
// row short, and one parameterised test runs every row through both the decibel and the factor
// function, so the two cannot drift apart. The store test depends on its order: defaults are read
// first, then a save, then garbage written over what was saved.
ReplayGainTags Tagged(std::optional<double> track, std::optional<double> trackPeak,
                      std::optional<double> album, std::optional<double> albumPeak) {
    return {track, trackPeak, album, albumPeak};
}

// The defaults describe the plainest listener: no pre-amp, no fallback gain, clipping prevention
// on and tracks played in order. A row names only what it changes, up to the last argument it
// needs.
ReplayGainSettings Mode(ReplayGainMode mode, double preamp = 0, double fallback = 0,
                        bool clipping = true, bool inOrder = true) {
    return {mode, preamp, fallback, clipping, inOrder};
}

struct Case {
    const char* name;
    ReplayGainTags tags;
    ReplayGainSettings settings;
    double db;
};

class ReplayGainRules : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayGainRules, GiveTheGain) {
    EXPECT_NEAR(ReplayGainDb(GetParam().tags, GetParam().settings), GetParam().db, 1e-9);
    // The factor is for amplitude, hence the division by 20: -6 dB gives about 0.501.
    EXPECT_NEAR(ReplayGainFactor(GetParam().tags, GetParam().settings),
                std::pow(10.0, GetParam().db / 20), 1e-9);
}

// The two gains differ so that a row shows which one was taken. The peaks leave about 12 dB and 6
// dB of room, so clipping prevention does not interfere with these rows unless the gain is raised
// far.
const ReplayGainTags kBoth = Tagged(-6, 0.25, -3, 0.5);

// With a peak of 0.5 the gain may rise by at most -20 * log10(0.5), about 6.02 dB, so a tag of 10
// dB is cut to that. A tag of 6 with a pre-amp of 3 and no peak gives 9, but prevention holds it
// at 0 because the room is unknown. The fallback escapes both rules: it takes no pre-amp and may
// raise the sound without a peak. The row names become test names, so they must be unique and hold
// no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReplayGainRules,
    ::testing::Values(
        Case{"OffIgnoresEverything", kBoth, Mode(ReplayGainMode::Off, 10, 5), 0},
        Case{"TrackTakesTheTrackGain", kBoth, Mode(ReplayGainMode::Track), -6},
        Case{"AlbumTakesTheAlbumGain", kBoth, Mode(ReplayGainMode::Album), -3},
        Case{"AlbumFallsBackToTheTrack", Tagged(-6, 0.25, {}, {}), Mode(ReplayGainMode::Album), -6},
        Case{"TrackFallsBackToTheAlbum", Tagged({}, {}, -3, 0.5), Mode(ReplayGainMode::Track), -3},
        Case{"AutomaticInOrderIsAlbum", kBoth, Mode(ReplayGainMode::Automatic, 0, 0, true, true),
             -3},
        Case{"AutomaticShuffledIsTrack", kBoth, Mode(ReplayGainMode::Automatic, 0, 0, true, false),
             -6},
        Case{"PreampAddsToTheTag", kBoth, Mode(ReplayGainMode::Track, 2.5), -3.5},
        Case{"UntaggedTakesTheFallbackWithoutPreamp", ReplayGainTags{},
             Mode(ReplayGainMode::Track, 4, -2), -2},
        Case{"ThePeakLimitsTheGain", Tagged(10, 0.5, {}, {}), Mode(ReplayGainMode::Track),
             -20 * std::log10(0.5)},
        Case{"ThePeakLimitsThePreamp", Tagged(0, 0.5, {}, {}), Mode(ReplayGainMode::Track, 15),
             -20 * std::log10(0.5)},
        Case{"WithoutPreventionThePeakSaysNothing", Tagged(10, 0.5, {}, {}),
             Mode(ReplayGainMode::Track, 0, 0, false), 10},
        Case{"APeakAboveTheGainLeavesIt", Tagged(-6, 0.9, {}, {}), Mode(ReplayGainMode::Track), -6},
        Case{"WithoutAPeakATaggedGainNeverRaises", Tagged(6, {}, {}, {}),
             Mode(ReplayGainMode::Track, 3), 0},
        Case{"WithoutAPeakNorPreventionItRaises", Tagged(6, {}, {}, {}),
             Mode(ReplayGainMode::Track, 3, 0, false), 9},
        Case{"TheFallbackIsTheListenersOwn", ReplayGainTags{}, Mode(ReplayGainMode::Track, 0, 4),
             4}),
    [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(ReplayGainTagValues, GarbageIsLeftOut) {
    EXPECT_EQ(PlausibleGain(-6.5), -6.5);
    for (double garbage : {std::nan(""), std::numeric_limits<double>::infinity(), 1000.0, -1000.0})
        EXPECT_FALSE(PlausibleGain(garbage)) << garbage;
    EXPECT_EQ(PlausiblePeak(0.98), 0.98);
    // A peak of zero or below has no usable logarithm, so it must be gone before the room above
    // the peak is worked out. EXPECT_FALSE asks whether a value is present, not whether it is
    // zero.
    for (double garbage : {0.0, -1.0, std::nan(""), 1e9}) EXPECT_FALSE(PlausiblePeak(garbage));
}

TEST(ReplayGainStore, DefaultsRoundTripAndGarbage) {
    const ReplayGainSettings defaults = ReadReplayGainSettings();
    EXPECT_EQ(defaults.mode, ReplayGainMode::Track);
    EXPECT_EQ(defaults.preampDb, 0);
    EXPECT_EQ(defaults.fallbackDb, 0);
    EXPECT_TRUE(defaults.preventClipping);

    // Every stored value here differs from its default, so a field that was not saved would show
    // up in the comparison.
    SaveReplayGainSettings(Mode(ReplayGainMode::Automatic, -4.5, 3, false));
    EXPECT_EQ(ReadReplayGainSettings(), Mode(ReplayGainMode::Automatic, -4.5, 3, false));

    WriteSetting(kSectionSettings, QStringLiteral("ReplayGainMode"), QStringLiteral("loud"));
    WriteSetting(kSectionSettings, QStringLiteral("ReplayGainPreamp"), QStringLiteral("1e300"));
    // Text that reads as NaN cannot be clamped, so it becomes the default 0, while the 1e300 above
    // is finite and ends at the edge of the range.
    WriteSetting(kSectionSettings, QStringLiteral("ReplayGainFallback"), QStringLiteral("nan"));
    // The saved value is false and the default is true, so an unreadable word has to turn
    // prevention back on.
    WriteSetting(kSectionSettings, QStringLiteral("ReplayGainClipping"), QStringLiteral("maybe"));
    const ReplayGainSettings garbage = ReadReplayGainSettings();
    EXPECT_EQ(garbage.mode, ReplayGainMode::Track);
    EXPECT_EQ(garbage.preampDb, kPreampRangeDb);
    EXPECT_EQ(garbage.fallbackDb, 0);
    EXPECT_TRUE(garbage.preventClipping);
}

}  // namespace
}  // namespace zel::test
