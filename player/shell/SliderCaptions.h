#pragma once
// What the track caption shows while a slider is dragged, and the speed
// slider's tooltip.

#include <QString>

namespace zel {

// "Volume: 70%".
QString VolumeCaption(long value);
// "Balance: 35% left" for a negative value, "... right" for 0 and above.
QString BalanceCaption(long value);
// "Speed: 104%".
QString SpeedCaption(long value);
// "01:15 / 03:40": the slider's time against the length.
QString PositionCaption(long sliderSeconds, double lengthSeconds);

// "Speed = 100%" while the slider reads as normal speed (95 to 105 with the
// engine at normal speed), else "Speed = <value>%".
QString SpeedToolTip(long sliderValue, double engineRate);

// Balance and speed snap to their neutral value near the centre.
bool BalanceSnapsToCentre(long engineBalance);
bool RateSnapsToNormal(double engineRate);

}  // namespace zel
