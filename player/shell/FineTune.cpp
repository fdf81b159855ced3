/*
 * Checks and converts typed positions and speeds, and builds the texts that state their limits.
 * The parsers return nothing for input they can't accept. The speed notice runs the speed parser
 * again, so both keep to one range, while a position is parsed without regard to the file's length
 * and compared with it separately.
 */
#include "player/shell/FineTune.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

#include "player/core/Functions.h"

namespace zel {

namespace {
// Far beyond any real file (over 11 years), small enough that no sum overflows.
constexpr long long kLargestPart = 1'000'000'000LL;

std::optional<long long> WholeNumber(const QString& text) {
    // Ten digits at most always fit in a long long, so the conversion below can't overflow.
    // Leading zeros count towards the ten.
    if (text.isEmpty() || text.size() > 10) return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const long long value = text.toLongLong();
    if (value > kLargestPart) return std::nullopt;
    return value;
}
}  // namespace

std::optional<long long> ParsePlayingPosition(const QString& answer) {
    const QStringList parts = answer.trimmed().split(QLatin1Char(':'));
    if (parts.size() > 3) return std::nullopt;
    long long seconds = 0;
    long long unit = 1;
    // Works from the right, so the last part is always seconds: "1:20:15" gives 15 + 20 * 60 + 1 *
    // 3600 = 4815. An empty part, as in "5:", rejects the whole answer.
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const std::optional<long long> part = WholeNumber(parts.at(i).trimmed());
        if (!part) return std::nullopt;
        seconds += *part * unit;
        unit *= 60;
    }
    return seconds;
}

std::optional<int> ParsePlayingSpeed(const QString& answer) {
    bool ok = false;
    const double typed = answer.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(typed)) return std::nullopt;
    const double rounded = std::nearbyint(typed);  // the default rounding: halves to even
    // The range is tested after rounding, so 9.5 becomes 10 and 200.5 becomes 200, and both are
    // accepted.
    if (rounded < 10 || rounded > 200) return std::nullopt;
    return static_cast<int>(rounded);
}

QString PlayingSpeedRangeNotice(const QString& answer) {
    bool ok = false;
    static_cast<void>(answer.trimmed().toDouble(&ok));
    if (!ok || ParsePlayingSpeed(answer)) return QString();
    return QCoreApplication::translate(
               "FineTune", "The playing speed is a percentage from 10 to 200; %1 is outside it.")
        .arg(answer.trimmed());
}

QString PlayingPositionRangeNotice(long long typed, long long maximum) {
    // The maximum itself is still a valid position.
    if (typed <= maximum) return QString();
    return QCoreApplication::translate(
               "FineTune",
               "The position for the current file is from 0 to %1 seconds (00:00 to %2); %3 "
               "seconds is beyond it.")
        .arg(maximum)
        .arg(SecondsToTime(static_cast<int>(maximum)))
        .arg(typed);
}

QString PlayingPositionPrompt(long long maximum) {
    // The arg calls bind before the +, so they fill only the last text. The maximum must fit in an
    // int for its hh:mm:ss form.
    return QCoreApplication::translate(
               "FineTune",
               "Enter the required media position in a hh:mm:ss format, or in seconds. For "
               "example '1:20:15' or '320' (without the quotes)") +
           QStringLiteral("\r\n\r\n") +
           QCoreApplication::translate(
               "FineTune", "The largest value accepted for the current file is %1 or %2")
               .arg(maximum)
               .arg(SecondsToTime(static_cast<int>(maximum)));
}

}  // namespace zel
