// The equalizer's data: the built-in presets, the listener's presets file
// (garbage included), and the settings store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "player/core/Settings.h"
#include "player/engine/Equalizer.h"

namespace zel::test {
namespace {

// Drives the preset parser and the settings reader with good and broken input, and checks that bad
// values are dropped, clamped or replaced by defaults instead of passed on. Parsing tests work on
// text in memory, while the file and store tests write through the same functions the player reads
// with. Those share state on disk, so the defaults are read before anything is saved, and the
// presets file is removed at the end of its test.
TEST(EqualizerPresets, FlatComesFirstThenTheUsualDozenInRange) {
    const auto& presets = BuiltInEqualizerPresets();
    ASSERT_GE(presets.size(), 13u);
    EXPECT_EQ(presets.front().name, QStringLiteral("Flat"));
    EXPECT_EQ(presets.front().bandsDb, EqualizerBands{});
    for (const char* name :
         {"Rock", "Pop", "Classical", "Jazz", "Dance", "Bass", "Treble", "Vocal"})
        EXPECT_TRUE(std::any_of(presets.begin(), presets.end(), [&](const EqualizerPreset& p) {
            return p.name == name;
        })) << name;
    for (const EqualizerPreset& preset : presets)
        for (double db : preset.bandsDb) EXPECT_LE(std::abs(db), kEqualizerRangeDb);
}

TEST(EqualizerPresets, TheirFileRoundTrips) {
    // The extremes -12 and 12 must come back unchanged, so they have to lie within
    // kEqualizerRangeDb, or the parser would clamp them and the comparison would fail.
    const std::vector<EqualizerPreset> presets = {
        {QStringLiteral("Mine"), -1.5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {QStringLiteral("Ünïcode name"), 0, {-12, 0, 0, 0, 0, 0, 0, 0, 0, 12}}};
    EXPECT_EQ(ParseEqualizerPresets(WriteEqualizerPresets(presets)), presets);
}

TEST(EqualizerPresets, GarbageLinesAreLeftOutAndValuesKeptInRange) {
    // A valid line is a name, a tab and eleven numbers split by semicolons, the pre-amp first and
    // then the ten bands. So in "Loud" the 99 is the pre-amp, -99 the first band and 30 the last.
    const QByteArray text =
        "garbage without a tab\n"
        "\t0;0;0;0;0;0;0;0;0;0;0\n"          // no name
        "Short\t0;1;2\n"                     // too few values
        "Words\t0;a;0;0;0;0;0;0;0;0;0\n"     // not a number
        "NaN\t0;nan;0;0;0;0;0;0;0;0;0\n"     // not a finite number
        "Loud\t99;-99;0;0;0;0;0;0;0;0;30\n"  // out of range
        "Twice\t0;1;1;1;1;1;1;1;1;1;1\n"
        "Twice\t0;2;2;2;2;2;2;2;2;2;2\r\n"  // the later one wins
        "\xff\xfe\x00binary\n";
    const std::vector<EqualizerPreset> presets = ParseEqualizerPresets(text);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].name, QStringLiteral("Loud"));
    EXPECT_EQ(presets[0].preampDb, kEqualizerRangeDb);
    EXPECT_EQ(presets[0].bandsDb.front(), -kEqualizerRangeDb);
    EXPECT_EQ(presets[0].bandsDb.back(), kEqualizerRangeDb);
    EXPECT_EQ(presets[1].name, QStringLiteral("Twice"));
    // The value 2 comes from the line that ends in \r\n, so a carriage return after the last
    // number must not make the line invalid.
    EXPECT_EQ(presets[1].bandsDb.front(), 2);
}

TEST(EqualizerPresets, NamesAndCountAreBounded) {
    // An overlong name is cut, not rejected. With the 150 short names there are 151 valid presets,
    // and the surplus is dropped from the end, so the cut name is still in front.
    QByteArray text = QByteArray(200, 'n') + "\t0;0;0;0;0;0;0;0;0;0;0\n";
    for (int i = 0; i < 150; ++i) text += "p" + QByteArray::number(i) + "\t0;0;0;0;0;0;0;0;0;0;0\n";
    const std::vector<EqualizerPreset> presets = ParseEqualizerPresets(text);
    EXPECT_EQ(int(presets.size()), kMostEqualizerPresets);
    EXPECT_EQ(presets.front().name.size(), kLongestPresetName);
}

TEST(EqualizerPresets, AGarbageFileReadsAsNone) {
    QFile file(QFileInfo(SettingsFilePath()).absolutePath() + QStringLiteral("/equalizer-presets"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x01'));
    // Closing flushes the bytes, so the reader below, which opens the file by itself, sees them.
    file.close();
    EXPECT_TRUE(ReadUserEqualizerPresets().empty());
    // Saving replaces the garbage rather than adding to it, hence exactly one preset afterwards.
    SaveUserEqualizerPresets({{QStringLiteral("Kept"), 1, {}}});
    ASSERT_EQ(ReadUserEqualizerPresets().size(), 1u);
    EXPECT_EQ(ReadUserEqualizerPresets().front().name, QStringLiteral("Kept"));
    file.remove();
}

TEST(EqualizerStore, DefaultsRoundTripAndGarbage) {
    const EqualizerSettings defaults = ReadEqualizerSettings();
    EXPECT_FALSE(defaults.enabled);
    EXPECT_TRUE(defaults.Flat());
    EqualizerSettings mine;
    mine.enabled = true;
    mine.preampDb = -3;
    mine.bandsDb = {1, 2, 3, 4, 5, -6, -7, -8, -9, 0.5};
    mine.preset = QStringLiteral("Custom");
    SaveEqualizerSettings(mine);
    EXPECT_EQ(ReadEqualizerSettings(), mine);
    EXPECT_FALSE(mine.Flat());

    // These overwrite single keys of the settings saved above, so a wrong value must lead to the
    // default and not to the earlier value: enabled was true and has to read as false.
    WriteSetting(kSectionSettings, QStringLiteral("EqualizerEnabled"), QStringLiteral("perhaps"));
    // This is a real number, only too large, so it is clamped to the range instead of being
    // dropped.
    WriteSetting(kSectionSettings, QStringLiteral("EqualizerPreamp"), QStringLiteral("1e9"));
    // Two values instead of ten void the whole list: the result is all zeros, not 1, 2 and eight
    // zeros.
    WriteSetting(kSectionSettings, QStringLiteral("EqualizerBands"), QStringLiteral("1;2"));
    const EqualizerSettings garbage = ReadEqualizerSettings();
    EXPECT_FALSE(garbage.enabled);
    EXPECT_EQ(garbage.preampDb, kEqualizerRangeDb);
    EXPECT_EQ(garbage.bandsDb, EqualizerBands{});
}

TEST(EqualizerSettings, OffIsFlatWhateverTheBands) {
    EqualizerSettings settings;
    settings.bandsDb[3] = 6;
    EXPECT_TRUE(settings.Flat());
    settings.enabled = true;
    EXPECT_FALSE(settings.Flat());
}

}  // namespace
}  // namespace zel::test
