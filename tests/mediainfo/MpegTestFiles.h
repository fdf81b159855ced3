#pragma once
// MPEG audio test files made with GStreamer at test time: VBR sound whose bit
// rate changes a lot along the file, and whose sound tells where it is.

#include <QString>

namespace zel::test {

// A gst-launch description (every `%1` is the output file) of `seconds` of
// 44.1 kHz stereo sound through `encoder` and `muxers`: loud white noise for
// the first `noiseSeconds` (a high bit rate), then a quiet steady tone a
// second (a low bit rate), second k sounding at StepToneHz(k).
QString SteppedSoundPipeline(int seconds, int noiseSeconds, const QString& encoder,
                             const QString& muxers);

// The tone of second `second` of SteppedSoundPipeline's sound.
inline double StepToneHz(int second) {
    return 200.0 + 50.0 * second;
}

// The second of SteppedSoundPipeline's sound whose tone is nearest `hz`.
inline double StepSecond(double hz) {
    return (hz - 200.0) / 50.0;
}

// Whether "Xing", "Info" or "VBRI" appears anywhere in the file.
bool ContainsVbrHeaderTag(const QString& path);

// The audio samples per channel GStreamer decodes from an MPEG audio file, or
// -1 when it cannot decode it.
qint64 DecodedSamples(const QString& path);

}  // namespace zel::test
