#pragma once
// Reads the first MPEG audio frame header near the start of a file and turns it
// into ready-made display texts. Only the first 4096 bytes and the file's
// length are looked at; tags are not skipped and frames are not followed.

#include <QString>

namespace zel {

// Eleven display texts; a field the reader does not reach keeps its value.
struct MpegAudioInfo {
    QString Bitrate;    // "128Kbit", or the average "131 Kbit (VBR)" with a Xing header
    QString Channels;   // " Stereo", " Joint Stereo", " 2 Channel", " Mono"
    QString Copyright;  // " Yes" / " No"
    QString Crc;        // "Yes" / "No" (protection by CRC)
    QString Emphasis;   // " None", " 50/15 microsec", " invalid", " CITT j. 17"
    QString Frequency;  // "44100 Hz"
    QString Layer;      // "layer 1" .. "layer 3"
    QString Length;     // "312 seconds"
    QString Mpeg;       // "MPEG 1.0" / "MPEG 2.0"
    QString Original;   // " Yes" / " No"
    QString Size;       // "5000000 bytes"
};

// The outcome of the header search. It is set before any later step can fail,
// so the caller still knows whether a header was found when reading failed.
enum class HeaderSearch { NotRun, NotFound, Found };

// Fills `info` from the file at `path`. Size is set in every successful case;
// the other ten fields only when a header is found.
// Throws PlatformError when the file cannot be read, when the header gives a
// bit rate of 0, when a Xing frame count gives no length, or when the Xing
// frame count would lie outside the first 4096 bytes. Fields written before
// the failure keep their new texts.
void ReadMpegInfo(const QString& path, MpegAudioInfo& info, HeaderSearch& search);

// Length and average bit rate of a variable-bit-rate file from its Xing frame
// count: 38 frames a second, 39 in every third second, after 57 lead frames.
// Throws PlatformError when the count gives 0 seconds.
void XingLength(qint64 fileLength, qint64 frameCount, MpegAudioInfo& info);

}  // namespace zel
