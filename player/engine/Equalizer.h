#pragma once
// The equalizer: ten bands of the usual octaves and a pre-amp, the built-in
// presets and the listener's own, and how they are kept. Plain data and
// rules; the graph applies them.

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace zel {

inline constexpr int kEqualizerBands = 10;
// The bands' middle frequencies in Hz.
inline constexpr std::array<double, kEqualizerBands> kEqualizerFrequencies = {
    31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
inline constexpr double kEqualizerRangeDb = 12;  // each band and the pre-amp, either way

using EqualizerBands = std::array<double, kEqualizerBands>;

struct EqualizerSettings {
    bool enabled = false;
    double preampDb = 0;
    EqualizerBands bandsDb{};
    QString preset = QStringLiteral("Flat");  // the preset last chosen (shown in the window)
    bool operator==(const EqualizerSettings&) const = default;

    // Nothing to do: off, or every band and the pre-amp at 0 dB.
    bool Flat() const;
};

struct EqualizerPreset {
    QString name;
    double preampDb = 0;
    EqualizerBands bandsDb{};
    bool operator==(const EqualizerPreset&) const = default;
};

// "Flat" first, then the usual dozen.
const std::vector<EqualizerPreset>& BuiltInEqualizerPresets();

// The listener's presets as their file holds them: one a line, "name", a tab,
// the pre-amp and the ten bands in dB separated by ";". A line that is not
// such a preset is left out; values are kept inside their range; a name is
// at most 40 characters, at most 100 presets, a later one of the same name wins.
std::vector<EqualizerPreset> ParseEqualizerPresets(const QByteArray& text);
QByteArray WriteEqualizerPresets(const std::vector<EqualizerPreset>& presets);
inline constexpr int kMostEqualizerPresets = 100;
inline constexpr int kLongestPresetName = 40;

// The choices in the settings store (EqualizerEnabled, EqualizerPreamp,
// EqualizerBands, EqualizerPreset of [Settings]), read in this one place;
// garbage reads as the default.
EqualizerSettings ReadEqualizerSettings();
void SaveEqualizerSettings(const EqualizerSettings& settings);

// The listener's presets, kept in "equalizer-presets" beside the settings file
// (written whole, never half); none when the file is missing or unreadable.
std::vector<EqualizerPreset> ReadUserEqualizerPresets();
void SaveUserEqualizerPresets(const std::vector<EqualizerPreset>& presets);

}  // namespace zel
