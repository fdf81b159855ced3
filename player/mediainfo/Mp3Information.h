#pragma once
// Finds the first MPEG audio frame of a file and turns its header into
// ready-made display texts. ID3 version 2 tags in front are skipped and a
// candidate header counts only when the next frame follows it. The length is
// the one MpegAudioLength measures: a Xing, Info or VBRI header's frame count,
// or else every frame counted; the first frame is looked for only in a
// bounded window after the tags.

#include <QString>

namespace zel {

// Eleven display texts; a field the reader does not reach keeps its value.
struct MpegAudioInfo {
    QString Bitrate;    // "128Kbit", or the average "131 Kbit (VBR)" of a variable bit rate
    QString Channels;   // " Stereo", " Joint Stereo", " 2 Channel", " Mono"
    QString Copyright;  // " Yes" / " No"
    QString Crc;        // "Yes" / "No" (protection by CRC)
    QString Emphasis;   // " None", " 50/15 microsec", " invalid", " CITT j. 17"
    QString Frequency;  // "44100 Hz"
    QString Layer;      // "layer 1" .. "layer 3"
    QString Length;     // "312 seconds"
    QString Mpeg;       // "MPEG 1.0" / "MPEG 2.0" / "MPEG 2.5"
    QString Original;   // " Yes" / " No"
    QString Size;       // "5000000 bytes"
};

// The outcome of the header search. It is set before any later step can fail,
// so the caller still knows whether a header was found when reading failed.
enum class HeaderSearch { NotRun, NotFound, Found };

// How far past the ID3 version 2 tags the first frame is looked for.
inline constexpr qint64 kMpegSearchWindow = 64 * 1024;

// Fills `info` from the file at `path`. Size is set in every successful case;
// the other ten fields only when a frame is found.
// Throws PlatformError only when the file cannot be opened or read; no content
// makes it fail.
void ReadMpegInfo(const QString& path, MpegAudioInfo& info, HeaderSearch& search);

}  // namespace zel
