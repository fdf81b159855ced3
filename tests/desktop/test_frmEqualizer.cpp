// The equalizer window: its sliders are named by their frequency for screen
// readers, a preset sets them and is saved, a moved slider makes the setting
// the listener's own, and a garbage presets file leaves the built-in presets.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSlider>

#include "player/core/Settings.h"
#include "player/desktop/frmEqualizer.h"

namespace zel::test {
namespace {

// Builds the equalizer window without a parent, works its public widgets and reads the outcome
// back through ReadEqualizerSettings. The sliders count half decibels while the settings hold
// whole ones, so a slider value is twice the saved one. A choice in the preset box flows to
// sliders and settings; a slider moved by hand flows to the settings and turns the box to
// "Custom".
TEST(EqualizerWindow, SlidersAreNamedByTheirFrequency) {
    frmEqualizer window(nullptr);
    // An ASSERT, because the loop below indexes the sliders by band number.
    ASSERT_EQ(window.sldBands.size(), std::size_t(kEqualizerBands));
    const char* names[] = {"31 Hz", "62 Hz", "125 Hz", "250 Hz", "500 Hz",
                           "1 kHz", "2 kHz", "4 kHz",  "8 kHz",  "16 kHz"};
    for (int i = 0; i < kEqualizerBands; ++i)
        EXPECT_EQ(window.sldBands[std::size_t(i)]->accessibleName(), QLatin1String(names[i]));
    EXPECT_EQ(window.sldPreamp->accessibleName(), QStringLiteral("Pre-amp"));
    EXPECT_EQ(frmEqualizer::BandCaption(16000), QStringLiteral("16k"));
}

TEST(EqualizerWindow, APresetSetsTheSlidersAndIsSavedAndASliderMakesItCustom) {
    frmEqualizer window(nullptr);
    const int rock = window.comboPreset->findText(QStringLiteral("Rock"));
    ASSERT_GE(rock, 0);
    window.comboPreset->setCurrentIndex(rock);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it itself.
    Q_EMIT window.comboPreset->activated(rock);
    const EqualizerSettings saved = ReadEqualizerSettings();
    EXPECT_TRUE(saved.enabled);
    EXPECT_EQ(saved.preset, QStringLiteral("Rock"));
    EXPECT_EQ(saved.bandsDb.front(), 5);
    EXPECT_EQ(window.sldBands.front()->value(), 10);  // half decibels

    // Band 5 is the 1 kHz slider; -24 half decibels are saved as -12.
    window.sldBands[5]->setValue(-24);
    const EqualizerSettings custom = ReadEqualizerSettings();
    EXPECT_EQ(custom.bandsDb[5], -12);
    EXPECT_EQ(custom.preset, QStringLiteral("Custom"));
    EXPECT_EQ(window.comboPreset->currentText(), QStringLiteral("Custom"));
}

TEST(EqualizerWindow, AGarbagePresetsFileLeavesTheBuiltInOnes) {
    const QString path =
        QFileInfo(SettingsFilePath()).absolutePath() + QStringLiteral("/equalizer-presets");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The file is written and closed before the window is built, so its content is on disk by
    // then.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02 garbage\tnot;numbers\n");
    file.close();
    frmEqualizer window(nullptr);
    EXPECT_GE(window.comboPreset->count(), int(BuiltInEqualizerPresets().size()));
    EXPECT_EQ(window.comboPreset->itemText(0), QStringLiteral("Flat"));
    // Removed so that later windows do not find it; the failed EXPECTs above do not return early,
    // so this line is still reached.
    QFile::remove(path);
}

}  // namespace
}  // namespace zel::test
