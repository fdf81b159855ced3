/*
 * Decides which playlist font and size the dialog should use, returning the decision instead of
 * touching a widget. ReactToFontSizeText relies on ToInteger16, which in turn relies on
 * IsNumericText. A replaced text is fed back in until it is stable: "7.6" becomes "8", and "8" is
 * then applied.
 */
#include "player/desktop/OptionsRules.h"

#include <cmath>

namespace zel {

QString PlaylistFontFamily(const QString& stored, const FontChoices& choices) {
    auto listed = [&](const QString& family) -> QString {
        if (family.isEmpty()) return QString();
        // Returns the list's own spelling, so the result can be selected directly.
        for (const QString& installed : choices.installed)
            if (installed.compare(family, Qt::CaseInsensitive) == 0) return installed;
        return QString();
    };
    if (const QString exact = listed(stored); !exact.isEmpty()) return exact;
    for (const QString& candidate : {choices.substitute, choices.general}) {
        const QString family = listed(candidate);
        // Only the fallbacks are tested for readability; without a readable callback any listed
        // one is accepted.
        if (!family.isEmpty() && (!choices.readable || choices.readable(family))) return family;
    }
    return QString();
}

bool IsNumericText(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

std::optional<int> ToInteger16(const QString& text) {
    if (!IsNumericText(text)) return std::nullopt;
    const double rounded = std::nearbyint(text.trimmed().toDouble());  // halves to even
    // The range is checked after rounding: 32767.4 fits, 32767.5 does not.
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<int>(rounded);
}

FontSizeReaction ReactToFontSizeText(const QString& text) {
    using Kind = FontSizeReaction::Kind;
    if (text.isEmpty() || text == QLatin1String("0")) return {};
    if (!IsNumericText(text)) return {Kind::ReplaceText, QStringLiteral("10"), true, false, 0};
    const std::optional<int> value = ToInteger16(text);
    // A number too large for 16 bits is as much too long as "150".
    const QString normal = value ? QString::number(*value) : QString();
    if (!value || normal.size() > 2) {
        return {Kind::ReplaceText, QStringLiteral("99"), true, true, 0};
    }
    if (normal != text) return {Kind::ReplaceText, normal, false, false, 0};
    return {Kind::ApplySize, QString(), false, true, *value};
}

}  // namespace zel
