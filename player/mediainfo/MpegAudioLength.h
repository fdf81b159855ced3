#pragma once
// The exact playing length of an MPEG audio file (layers I to III). The frame
// count of a Xing, Info or VBRI header in the first frame gives it when there
// is one; otherwise every frame header from the first frame to the end of the
// audio is read, since the bit rate of the first frames says little about the
// rest of a VBR file. ID3 version 2 tags in front and ID3 version 1, APE and
// appended ID3 version 2 tags at the end are no frames; a little garbage
// between frames is stepped over. A file whose frames do not fill its audio
// bytes (a video container carrying MPEG audio) has no length here.

#include <QString>
#include <optional>

namespace zel {

struct MpegAudioLength {
    // The audio frames. A walk leaves a Xing, Info or VBRI header frame out;
    // a header's own count is taken as it stands (LAME leaves its header frame
    // out, GStreamer's xingmux counts it: one frame more).
    qint64 frames = 0;
    int samplesPerFrame = 0;
    int sampleRate = 0;     // Hz
    qint64 firstFrame = 0;  // file offset of the first frame
    bool walked = false;    // counted frame by frame rather than read from a header
    // The bytes of the frames: the header's own count when it states one, the
    // walked frames' bytes, or else the audio bytes from the first frame on.
    qint64 bytes = 0;
    // A Xing or VBRI header says so, or the walked frames' bit rates differ.
    bool variableBitrate = false;

    double Seconds() const {
        return sampleRate > 0 ? double(frames) * samplesPerFrame / sampleRate : 0.0;
    }
};

// The length of the MPEG audio in the file at `path`, or nothing when the file
// does not hold an MPEG audio stream from its start (no content makes it
// fail). Reads the file in large blocks, once.
// Throws PlatformError when the path is not a regular file that can be read.
std::optional<MpegAudioLength> ReadMpegAudioLength(const QString& path);

class MediaFile;
namespace mpeg {
struct Window;
struct FoundFrame;
}  // namespace mpeg

// The same for a file whose search window (MpegFrames.h) has been read and
// whose first frame has been found: the header reader's way in.
std::optional<MpegAudioLength> MeasureMpegAudio(MediaFile& file, const mpeg::Window& window,
                                                const mpeg::FoundFrame& first);

}  // namespace zel
