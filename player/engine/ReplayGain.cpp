/*
 * Works out the gain a file plays at from its ReplayGain tags and the listener's settings, and
 * loads and saves those settings. The Plausible functions screen single tag values; ReplayGainDb
 * then picks a gain and peak pair through Choose, adds the pre-amp and applies the clipping limit,
 * and ReplayGainFactor turns the result into a multiplier. Nothing is remembered between calls.
 */
#include "player/engine/ReplayGain.h"

#include <algorithm>
#include <cmath>

#include "player/core/Failure.h"
#include "player/core/Settings.h"

namespace zel {
namespace {

const QString kModeKey = QStringLiteral("ReplayGainMode");
const QString kPreampKey = QStringLiteral("ReplayGainPreamp");
const QString kFallbackKey = QStringLiteral("ReplayGainFallback");
const QString kClippingKey = QStringLiteral("ReplayGainClipping");

// A missing, unreadable or non-finite value gives 0, while a number out of range is clamped: a
// stored 40 reads as 15.
double StoredDb(const QString& key) {
    double db = 0;
    if (!TryStep([&] { db = ToNumber(ReadSetting(kSectionSettings, key, QStringLiteral("0"))); }) ||
        !std::isfinite(db))
        return 0;
    return std::clamp(db, -kPreampRangeDb, kPreampRangeDb);
}

}  // namespace

std::optional<double> PlausibleGain(double db) {
    // An excessive gain is dropped, not clamped, so that Choose can turn to the file's other gain.
    // Exactly 60 dB still passes.
    if (!std::isfinite(db) || std::abs(db) > kLargestTaggedGainDb) return std::nullopt;
    return db;
}

std::optional<double> PlausiblePeak(double linear) {
    // Zero or less has no logarithm, which ReplayGainDb takes of the peak.
    if (!std::isfinite(linear) || linear <= 0 || linear > 100) return std::nullopt;
    return linear;
}

namespace {

// Gain and peak travel as a pair, so an album gain is never limited by a track's peak or the other
// way round.
struct Chosen {
    std::optional<double> gainDb;
    std::optional<double> peak;
};

// The gain and peak the mode takes: the album's or the track's, the other
// where the file has no such gain.
Chosen Choose(const ReplayGainTags& tags, const ReplayGainSettings& settings) {
    const bool album = settings.mode == ReplayGainMode::Album ||
                       (settings.mode == ReplayGainMode::Automatic && settings.inOrder);
    const Chosen first =
        album ? Chosen{tags.albumGainDb, tags.albumPeak} : Chosen{tags.trackGainDb, tags.trackPeak};
    // The gain alone decides. A pair with a gain but no peak is kept, and the other pair's peak is
    // not borrowed.
    if (first.gainDb) return first;
    return album ? Chosen{tags.trackGainDb, tags.trackPeak}
                 : Chosen{tags.albumGainDb, tags.albumPeak};
}

}  // namespace

double ReplayGainDb(const ReplayGainTags& tags, const ReplayGainSettings& settings) {
    if (settings.mode == ReplayGainMode::Off) return 0;
    const Chosen chosen = Choose(tags, settings);
    // The fallback is returned as it stands, with neither the pre-amp nor the clipping limit
    // applied.
    if (!chosen.gainDb) return settings.fallbackDb;
    const double db = *chosen.gainDb + settings.preampDb;
    // The limit is the gain that brings the peak to full scale. A peak of 0.5 allows about +6 dB,
    // so +8 becomes +6; a peak of 2 allows about -6 dB, so even 0 is lowered. Without a peak the
    // limit is 0: +4 becomes 0 and -7 stays.
    if (!settings.preventClipping) return db;
    // Without a peak nothing tells how far the sound may be raised.
    return std::min(db, chosen.peak ? -20 * std::log10(*chosen.peak) : 0.0);
}

double ReplayGainFactor(const ReplayGainTags& tags, const ReplayGainSettings& settings) {
    // Divides by 20 because the factor scales amplitude, not power: -20 dB gives 0.1, and 0 dB
    // gives 1.
    return std::pow(10.0, ReplayGainDb(tags, settings) / 20.0);
}

QString ReplayGainModeText(ReplayGainMode mode) {
    switch (mode) {
        case ReplayGainMode::Off:
            return QStringLiteral("Off");
        case ReplayGainMode::Track:
            return QStringLiteral("Track");
        case ReplayGainMode::Album:
            return QStringLiteral("Album");
        case ReplayGainMode::Automatic:
            return QStringLiteral("Automatic");
    }
    return QStringLiteral("Track");
}

ReplayGainMode ReplayGainModeFromText(const QString& text) {
    // Track is not tried because it is the answer when nothing matches. A new mode has to be added
    // to this list, or its saved text reads back as Track.
    for (ReplayGainMode mode :
         {ReplayGainMode::Off, ReplayGainMode::Album, ReplayGainMode::Automatic}) {
        if (text.compare(ReplayGainModeText(mode), Qt::CaseInsensitive) == 0) return mode;
    }
    return ReplayGainMode::Track;
}

ReplayGainSettings ReadReplayGainSettings() {
    // The inOrder flag has no key in the store and stays true here, so for Automatic the caller
    // has to set it from the list's real order.
    ReplayGainSettings settings;
    settings.mode = ReplayGainModeFromText(
        ReadSetting(kSectionSettings, kModeKey, ReplayGainModeText(ReplayGainMode::Track)));
    settings.preampDb = StoredDb(kPreampKey);
    settings.fallbackDb = StoredDb(kFallbackKey);
    TryStep(
        [&] { settings.preventClipping = ReadBoolSetting(kSectionSettings, kClippingKey, true); });
    return settings;
}

// Values are written without a range check; StoredDb limits them on the next read.
void SaveReplayGainSettings(const ReplayGainSettings& settings) {
    WriteSetting(kSectionSettings, kModeKey, ReplayGainModeText(settings.mode));
    WriteSetting(kSectionSettings, kPreampKey, QString::number(settings.preampDb));
    WriteSetting(kSectionSettings, kFallbackKey, QString::number(settings.fallbackDb));
    WriteSetting(kSectionSettings, kClippingKey, BooleanText(settings.preventClipping));
}

}  // namespace zel
