#pragma once
// A file's facts as the windows show them.

#include <QString>

namespace zel {

// "3:45", "1:02:03"; empty for an unknown length (negative).
QString LengthText(qint64 milliseconds);
// "320 kbit/s"; empty for 0.
QString BitrateText(int kbit);
// "44100 Hz"; empty for 0.
QString SampleRateText(int hertz);
// "Mono", "Stereo", "6 channels"; empty for 0.
QString ChannelsText(int channels);
// "25 fps", "29.97 fps"; empty for 0.
QString FrameRateText(double framesPerSecond);
// "640"; empty for 0.
QString PixelsText(int pixels);

}  // namespace zel
