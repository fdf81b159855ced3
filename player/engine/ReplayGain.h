#pragma once
// ReplayGain: how loud a file plays, from the gains and peaks its tags state
// and the listener's choices. Plain rules; the graph applies the factor.

#include <QString>
#include <optional>

namespace zel {

enum class ReplayGainMode {
    Off,
    Track,      // each file at its own loudness
    Album,      // the album's loudness (the track's where no album gain is tagged)
    Automatic,  // album while the list plays in order, track otherwise
};

struct ReplayGainSettings {
    ReplayGainMode mode = ReplayGainMode::Track;
    double preampDb = 0;    // added to every tagged gain, -15..+15
    double fallbackDb = 0;  // the gain of a file without gain tags, -15..+15
    // The peak limits a tagged gain (the loudest sample stays whole); without a
    // peak a tagged gain never raises the sound.
    bool preventClipping = true;
    bool inOrder = true;  // the list plays in order (for Automatic)
    bool operator==(const ReplayGainSettings&) const = default;
};

// What a file's tags state; a value that is not a plausible number is left out.
struct ReplayGainTags {
    std::optional<double> trackGainDb;
    std::optional<double> trackPeak;  // linear, 1.0 is full scale
    std::optional<double> albumGainDb;
    std::optional<double> albumPeak;
    bool operator==(const ReplayGainTags&) const = default;
};

inline constexpr double kLargestTaggedGainDb = 60;  // beyond this a tag is garbage
inline constexpr double kPreampRangeDb = 15;

// A gain tag's value, or nothing for NaN, infinity or more than 60 dB either way.
std::optional<double> PlausibleGain(double db);
// A peak tag's value, or nothing unless it is a positive finite number up to 100.
std::optional<double> PlausiblePeak(double linear);

// The gain in decibels the file plays at (0 with the mode off).

double ReplayGainDb(const ReplayGainTags& tags, const ReplayGainSettings& settings);
// The same as a linear factor.
double ReplayGainFactor(const ReplayGainTags& tags, const ReplayGainSettings& settings);

// The store's texts of the modes ("Off", "Track", "Album", "Automatic");
// anything else reads as Track.
QString ReplayGainModeText(ReplayGainMode mode);
ReplayGainMode ReplayGainModeFromText(const QString& text);

// The listener's choices as the settings store holds them, read in this one
// place (keys ReplayGainMode, ReplayGainPreamp, ReplayGainFallback and
// ReplayGainClipping of [Settings]); garbage reads as the default, numbers are
// kept inside their range.
ReplayGainSettings ReadReplayGainSettings();
void SaveReplayGainSettings(const ReplayGainSettings& settings);

}  // namespace zel
