#pragma once
// Reading the answers of the fine-tuning boxes: a playing position typed as
// seconds ("320"), minutes and seconds ("05:20") or hours, minutes and seconds
// ("1:20:15"), and a playing speed in percent.

#include <QString>
#include <optional>

namespace zel {

// The position in whole seconds, or nothing for an answer in neither form.
// Each part is a whole number of digits only (no sign, no fraction); minutes
// and seconds after a colon may exceed 59 as long as the total is sound.
std::optional<long long> ParsePlayingPosition(const QString& answer);

// The typed speed rounded to a whole percentage (halves to even), or nothing
// when the answer is not a number or lies outside 10 to 200.
std::optional<int> ParsePlayingSpeed(const QString& answer);

// What the speed box says when a number outside 10 to 200 was typed; the
// empty text for an accepted speed or an answer that is no number.
QString PlayingSpeedRangeNotice(const QString& answer);
// What the position box says about a position beyond the file's `maximum`.
QString PlayingPositionRangeNotice(long long typed, long long maximum);

// The prompt of the position box for a file of `maximum` whole seconds.
QString PlayingPositionPrompt(long long maximum);

}  // namespace zel
