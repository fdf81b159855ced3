#pragma once
// The MPEG audio frame header and the tags around the frames, shared by the
// header reader (Mp3Information) and the length reader (MpegAudioLength):
// header decoding, the search for the first frame, and the Xing, Info and
// VBRI headers. Internal to the media readers.

#include <QByteArray>
#include <QtGlobal>
#include <optional>

#include "player/mediainfo/Mp3Information.h"

namespace zel {

class MediaFile;

namespace mpeg {

inline constexpr int kHeaderSize = 4;
// No frame is longer than 2881 bytes, and a free-format frame is looked for no
// further than this either.
inline constexpr qint64 kFrameSlack = 4096;
inline constexpr int kId3v1Size = 128;

// ---------------------------------------------------------------- one header

enum class Version { Mpeg1, Mpeg2, Mpeg25 };

struct FrameHeader {
    Version version = Version::Mpeg1;
    int layer = 0;         // 1 to 3
    int bitrateIndex = 0;  // 0 is free format
    int sampleRate = 0;    // Hz
    bool padded = false;
    bool crc = false;
    quint8 b4 = 0;  // channel mode, copyright, original, emphasis
    int kbit = 0;   // for free format, worked out from the distance to the next frame
    int frameBytes = 0;
};

// The header at `b` (four bytes), or nothing when they are no valid header.
std::optional<FrameHeader> ParseHeader(const quint8* b);

int SamplesPerFrame(const FrameHeader& h);

// The bytes of a frame of this header's kind at `kbit` kbit/s (with its
// padding slot when the header says so).
int FrameBytes(const FrameHeader& h, int kbit);

// The size of the padding slot: 4 bytes in layer I, 1 otherwise.
int PaddingBytes(const FrameHeader& h);

// The bit rate a free-format frame of `frameBytes` bytes stands for.
int FreeFormatKbit(const FrameHeader& h, qint64 frameBytes);

// Frames of one stream keep their version, layer, sample rate and free format.
bool SameStream(const FrameHeader& a, const FrameHeader& b);

// ---------------------------------------------------------------- tags

// Length of an ID3 version 2 tag whose ten header bytes are at `h` (header,
// body and footer), or 0 when they are no valid tag header.
qint64 Id3v2TagLength(const quint8* h);

// Where the audio starts: after the ID3 version 2 tags in front, if any (at
// most the file's length).
qint64 SkipId3v2Tags(MediaFile& file);

bool EndsWithId3v1Tag(MediaFile& file, qint64 audioStart);

// Where the audio ends: before an ID3 version 1 tag at the end, and before the
// APE, Lyrics3 and appended ID3 version 2 tags in front of it.
qint64 AudioEnd(MediaFile& file, qint64 audioStart);

// ---------------------------------------------------------------- the search

// The bytes read from the file: a window starting at `start`, and where the
// audio ends (before the tags at the end).
struct Window {
    QByteArray bytes;
    qint64 start = 0;
    qint64 audioEnd = 0;

    // The `count` bytes at file offset `at`, or null when they were not read.
    const quint8* At(qint64 at, qint64 count) const {
        const qint64 from = at - start;
        if (from < 0 || count < 0 || from + count > bytes.size()) return nullptr;
        return reinterpret_cast<const quint8*>(bytes.constData()) + from;
    }
};

// The search window after the ID3 version 2 tags: kMpegSearchWindow bytes and
// the slack to check the frame after a candidate near its end. The audio ends
// where AudioEnd says.
Window ReadWindow(MediaFile& file);

struct FoundFrame {
    qint64 at = 0;
    FrameHeader header;
};

// The first frame in the window's search range whose next frame follows it
// (or whose end is the audio's end). A free-format frame gets its length from
// the next frame of the same stream.
std::optional<FoundFrame> FindFirstFrame(const Window& window);

// ---------------------------------------------------------------- VBR headers

enum class VbrKind { None, Xing, Info, Vbri };

struct VbrHeader {
    VbrKind kind = VbrKind::None;
    std::optional<quint32> frames;  // the frames of the stream
    std::optional<quint32> bytes;   // the bytes of the stream, this frame included
};

// The Xing, Info or VBRI header a layer III first frame carries, if any.
VbrHeader ReadVbrHeader(const Window& window, const FoundFrame& frame);

}  // namespace mpeg
}  // namespace zel
