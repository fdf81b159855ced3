/*
 * Turns a media file's numbers into the short texts the windows show; the functions share no
 * state, and each gives an empty text for a value that stands for unknown.
 */
#include "player/mediainfo/FactTexts.h"

#include <QCoreApplication>

#include <cmath>

namespace zel {

// Part seconds are cut, not rounded: 225,999 ms gives "3:45". Minutes are padded only when hours
// stand before them, so 3,723,000 ms gives "1:02:03".
QString LengthText(qint64 milliseconds) {
    if (milliseconds < 0) return {};
    const qint64 seconds = milliseconds / 1000;
    const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(twoDigits((seconds / 60) % 60), twoDigits(seconds % 60));
}

QString BitrateText(int kbit) {
    return kbit > 0 ? QStringLiteral("%1 kbit/s").arg(kbit) : QString();
}

QString SampleRateText(int hertz) {
    return hertz > 0 ? QStringLiteral("%1 Hz").arg(hertz) : QString();
}

QString ChannelsText(int channels) {
    if (channels <= 0) return {};
    if (channels == 1) return QStringLiteral("Mono");
    if (channels == 2) return QStringLiteral("Stereo");
    return QCoreApplication::translate("FactTexts", "%1 channels").arg(channels);
}

QString FrameRateText(double framesPerSecond) {
    // The negated comparison also refuses NaN, which compares false with everything; infinity
    // passes it and needs the second test.
    if (!(framesPerSecond > 0) || !std::isfinite(framesPerSecond)) return {};
    // Two decimals at most, and none for a whole number: "25 fps", "29.97 fps".
    return QStringLiteral("%1 fps").arg(std::round(framesPerSecond * 100) / 100, 0, 'g', 6);
}

QString PixelsText(int pixels) {
    return pixels > 0 ? QString::number(pixels) : QString();
}

}  // namespace zel
