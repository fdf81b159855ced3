/*
 * Turns slider and engine values into display text and tells whether balance or speed is close
 * enough to neutral to snap, keeping no state and moving no slider itself.
 */
#include "player/shell/SliderCaptions.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

#include "player/core/Functions.h"

namespace zel {

QString VolumeCaption(long value) {
    return QCoreApplication::translate("SliderCaptions", "Volume: %1%").arg(value);
}

QString BalanceCaption(long value) {
    // Whole division drops the remainder: -3599 gives 35, and -50 still reads "0% left".
    const long percent = std::labs(value) / 100;
    return value < 0
               ? QCoreApplication::translate("SliderCaptions", "Balance: %1% left").arg(percent)
               : QCoreApplication::translate("SliderCaptions", "Balance: %1% right").arg(percent);
}

QString SpeedCaption(long value) {
    return QCoreApplication::translate("SliderCaptions", "Speed: %1%").arg(value);
}

QString PositionCaption(long sliderSeconds, double lengthSeconds) {
    // An infinite or NaN length counts as 0, as converting it to int would be undefined.
    const double length = std::isfinite(lengthSeconds) ? std::nearbyint(lengthSeconds) : 0.0;
    return SecondsToTime(int(sliderSeconds)) + QStringLiteral(" / ") + SecondsToTime(int(length));
}

QString SpeedToolTip(long sliderValue, double engineRate) {
    // Both tests must hold: at engine rate 1.0, slider 105 reads 100% but 106 shows as itself.
    if (double(sliderValue) / 100.0 < 1.06 && engineRate > 0.94)
        return QCoreApplication::translate("SliderCaptions", "Speed = %1%").arg(100);
    return QCoreApplication::translate("SliderCaptions", "Speed = %1%").arg(sliderValue);
}

bool BalanceSnapsToCentre(long engineBalance) {
    // Both bounds are exclusive: 999 snaps, 1000 does not.
    return engineBalance > -1000 && engineBalance < 1000;
}

bool RateSnapsToNormal(double engineRate) {
    return engineRate > 0.94 && engineRate < 1.06;
}

}  // namespace zel
