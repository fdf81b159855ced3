/*
 * Converts equalizer settings and presets between their structs and text, and holds the table of
 * built-in presets. The current choices go to the settings store, and the listener's presets go to
 * a file of their own. Numbers and NumbersText are the shared pair beneath both: a row is the
 * pre-amp followed by the ten bands, so a change to one must be matched in the other. Reading is
 * forgiving and falls back to defaults or skips a bad row, while a presets file that cannot be
 * written throws.
 */
#include "player/engine/Equalizer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "player/core/Failure.h"
#include "player/core/Settings.h"

namespace zel {
namespace {

const QString kEnabledKey = QStringLiteral("EqualizerEnabled");
const QString kPreampKey = QStringLiteral("EqualizerPreamp");
const QString kBandsKey = QStringLiteral("EqualizerBands");
const QString kPresetKey = QStringLiteral("EqualizerPreset");
// A presets file larger than this is no presets file.
constexpr qint64 kLargestPresetsFile = 256 * 1024;

// Limits a level to 12 dB either way, so 15 becomes 12 and -30 becomes -12. The finite test comes
// first because std::clamp would hand NaN straight back.
double InRange(double db) {
    return std::isfinite(db) ? std::clamp(db, -kEqualizerRangeDb, kEqualizerRangeDb) : 0.0;
}

// "p;b1;...;b10" as numbers; nothing unless there are exactly eleven.
std::optional<std::array<double, kEqualizerBands + 1>> Numbers(const QString& text) {
    // Empty parts are kept by the split, so an empty text gives one part and a trailing ";" gives
    // twelve; both fail the count.
    const QStringList parts = text.split(u';');
    if (parts.size() != kEqualizerBands + 1) return std::nullopt;
    std::array<double, kEqualizerBands + 1> numbers{};
    for (int i = 0; i <= kEqualizerBands; ++i) {
        bool ok = false;
        const double value = parts[i].trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) return std::nullopt;
        numbers[std::size_t(i)] = InRange(value);
    }
    return numbers;
}

// The inverse of Numbers. The preset Rock gives "-2;5;4;3;1;-1;-1;1;3;4;5". QString::number keeps
// six significant digits, so a finer value comes back rounded.
QString NumbersText(double preamp, const EqualizerBands& bands) {
    QStringList parts{QString::number(preamp)};
    for (double band : bands) parts << QString::number(band);
    return parts.join(u';');
}

QString PresetsPath() {
    return QFileInfo(SettingsFilePath()).absolutePath() + QStringLiteral("/equalizer-presets");
}

EqualizerPreset Preset(const char* name, double preamp, EqualizerBands bands) {
    return {QString::fromLatin1(name), preamp, bands};
}

}  // namespace

// Compares with exactly 0, so a band at 0.01 dB already counts as shaping. The preset's name plays
// no part.
bool EqualizerSettings::Flat() const {
    return !enabled || (preampDb == 0 && std::all_of(bandsDb.begin(), bandsDb.end(),
                                                     [](double db) { return db == 0; }));
}

const std::vector<EqualizerPreset>& BuiltInEqualizerPresets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. QT_TRANSLATE_NOOP only marks the names for translation; what is stored is the English
    // text. Each preset that raises a band has a negative pre-amp, which takes back part of the
    // boost.
    static const std::vector<EqualizerPreset> presets = {
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Flat"), 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Rock"), -2, {5, 4, 3, 1, -1, -1, 1, 3, 4, 5}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Pop"), -1, {-1, 1, 3, 4, 3, 1, -1, -1, 1, 2}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Classical"), 0,
               {0, 0, 0, 0, 0, 0, -2, -3, -3, -5}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Jazz"), -1, {3, 2, 1, 2, -1, -1, 0, 1, 2, 3}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Dance"), -3, {7, 6, 4, 1, 0, -1, -2, -2, 2, 3}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Bass"), -4, {7, 6, 5, 3, 1, 0, 0, 0, 0, 0}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Treble"), -4, {0, 0, 0, 0, 0, 1, 3, 5, 6, 7}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Bass and treble"), -4,
               {6, 5, 3, 0, -2, -2, 0, 3, 5, 6}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Vocal"), -2, {-3, -2, -1, 1, 3, 4, 3, 1, -1, -2}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Loudness"), -3, {6, 4, 1, 0, -1, 0, 0, 1, 4, 5}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Electronic"), -3,
               {5, 4, 1, 0, -2, 1, 0, 1, 4, 5}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Acoustic"), -1, {3, 3, 2, 1, 1, 1, 2, 2, 2, 1}),
        Preset(QT_TRANSLATE_NOOP("frmEqualizer", "Headphones"), -2,
               {4, 5, 3, 0, -1, 0, 1, 3, 5, 6}),
    };
    return presets;
}

std::vector<EqualizerPreset> ParseEqualizerPresets(const QByteArray& text) {
    std::vector<EqualizerPreset> presets;
    for (const QByteArray& line : text.split('\n')) {
        // Trimming removes the "\r" of Windows line ends. It also removes a leading tab, so a row
        // without a name finds no tab before its numbers and is skipped.
        const QString row = QString::fromUtf8(line).trimmed();
        const qsizetype tab = row.indexOf(u'\t');
        if (tab <= 0) continue;
        const QString name = row.left(tab).trimmed().left(kLongestPresetName);
        const auto numbers = Numbers(row.mid(tab + 1));
        if (name.isEmpty() || !numbers) continue;
        EqualizerPreset preset{name, (*numbers)[0], {}};
        std::copy(numbers->begin() + 1, numbers->end(), preset.bandsDb.begin());
        // The earlier preset goes before the count is tested, so a repeated name can still replace
        // its predecessor in a full list; the replacement moves to the end. Names are compared
        // after the cut to the longest length, so two that differ only beyond it are the same
        // preset.
        std::erase_if(presets, [&](const EqualizerPreset& p) { return p.name == name; });
        // Goes on instead of stopping, since a later row may still replace a preset already in the
        // list.
        if (int(presets.size()) == kMostEqualizerPresets) continue;
        presets.push_back(preset);
    }
    return presets;
}

QByteArray WriteEqualizerPresets(const std::vector<EqualizerPreset>& presets) {
    QByteArray text;
    for (const EqualizerPreset& preset : presets) {
        QString name = preset.name;
        // Tabs and line breaks separate fields and rows in the file, so one left inside a name
        // would split the row when it is read back.
        name.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        text += (name.trimmed().left(kLongestPresetName) + u'\t' +
                 NumbersText(preset.preampDb, preset.bandsDb) + u'\n')
                    .toUtf8();
    }
    return text;
}

EqualizerSettings ReadEqualizerSettings() {
    EqualizerSettings settings;
    // Each value is read in a step of its own, so one that fails keeps its default and the rest
    // are still read.
    TryStep([&] { settings.enabled = ReadBoolSetting(kSectionSettings, kEnabledKey, false); });
    TryStep([&] {
        settings.preampDb = InRange(ToNumber(ReadSetting(kSectionSettings, kPreampKey, "0")));
    });
    // The store holds the ten bands without a pre-amp. The "0;" in front makes up the eleven
    // values Numbers wants, and the copy skips it again. If one band is bad or missing, all ten
    // stay at 0.
    if (const auto numbers =
            Numbers(QStringLiteral("0;") + ReadSetting(kSectionSettings, kBandsKey, {})))
        std::copy(numbers->begin() + 1, numbers->end(), settings.bandsDb.begin());
    // Only a label: it is not looked up among the presets, and the bands above are not derived
    // from it.
    settings.preset =
        ReadSetting(kSectionSettings, kPresetKey, settings.preset).left(kLongestPresetName);
    return settings;
}

void SaveEqualizerSettings(const EqualizerSettings& settings) {
    WriteSetting(kSectionSettings, kEnabledKey, BooleanText(settings.enabled));
    WriteSetting(kSectionSettings, kPreampKey, QString::number(settings.preampDb));
    // NumbersText puts the pre-amp 0 in front as "0;", and mid(2) cuts those two characters off,
    // leaving "5;4;..." for the bands.
    WriteSetting(kSectionSettings, kBandsKey, NumbersText(0, settings.bandsDb).mid(2));
    WriteSetting(kSectionSettings, kPresetKey, settings.preset);
}

std::vector<EqualizerPreset> ReadUserEqualizerPresets() {
    QFile file(PresetsPath());
    const QFileInfo info(file);
    // An oversized file is ignored whole, not cut short. The read below is bounded as well, in
    // case the file grows after its size was taken.
    if (!info.isFile() || info.size() > kLargestPresetsFile || !file.open(QIODevice::ReadOnly))
        return {};
    return ParseEqualizerPresets(file.read(kLargestPresetsFile));
}

void SaveUserEqualizerPresets(const std::vector<EqualizerPreset>& presets) {
    // QSaveFile writes to a temporary file that replaces the real one only in commit(), so a
    // failure before that leaves the previous presets as they were.
    QSaveFile file(PresetsPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(WriteEqualizerPresets(presets)) < 0 ||
        !file.commit())
        throw PlatformError("the equalizer presets cannot be saved");
}

}  // namespace zel
