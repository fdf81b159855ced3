/*
 * Turns slider and engine values into display texts and tests whether a balance or rate is near
 * neutral; each function depends on its arguments alone.
 */
#include "player/shell/SliderCaptions.h"

#include <cmath>
#include <cstdlib>

#include "player/core/Functions.h"

namespace zel {

QString VolumeCaption(long value) {
    return QStringLiteral("Volume: ") + QString::number(value) + u'%';
}

QString BalanceCaption(long value) {
    // Whole-number division drops the remainder, so -3550 gives "35% left"; the side comes from
    // the undivided value, so -50 still reads "0% left".
    const long percent = std::labs(value) / 100;
    return QStringLiteral("Balance: ") + QString::number(percent) +
           (value < 0 ? QStringLiteral("% left") : QStringLiteral("% right"));
}

QString SpeedCaption(long value) {
    return QStringLiteral("Speed: ") + QString::number(value) + u'%';
}

QString PositionCaption(long sliderSeconds, double lengthSeconds) {
    // An infinite or NaN length counts as 0, since converting it to int below would be undefined.
    const double length = std::isfinite(lengthSeconds) ? std::nearbyint(lengthSeconds) : 0.0;
    return SecondsToTime(int(sliderSeconds)) + QStringLiteral(" / ") + SecondsToTime(int(length));
}

QString SpeedToolTip(long sliderValue, double engineRate) {
    // The slider sets the upper limit, the engine the lower: at rate 1.0, 105 still reads as 100%,
    // while 106 shows "106%".
    if (double(sliderValue) / 100.0 < 1.06 && engineRate > 0.94)
        return QStringLiteral("Speed = 100%");
    return QStringLiteral("Speed = ") + QString::number(sliderValue) + u'%';
}

bool BalanceSnapsToCentre(long engineBalance) {
    return engineBalance > -1000 && engineBalance < 1000;
}

bool RateSnapsToNormal(double engineRate) {
    // Both limits are exclusive, and a NaN rate gives false.
    return engineRate > 0.94 && engineRate < 1.06;
}

}  // namespace zel
