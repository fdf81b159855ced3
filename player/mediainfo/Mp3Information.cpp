#include "player/mediainfo/Mp3Information.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "player/mediainfo/MediaFile.h"
#include "player/shell/Failure.h"

namespace zel {
namespace {

constexpr int kId3v2HeaderSize = 10;
constexpr int kId3v2FooterSize = 10;
// Files carrying more tags than this in a row are not worth searching further.
constexpr int kMostTagsInARow = 16;
constexpr int kId3v1Size = 128;
// Read past the search window so that the frame after a candidate found near
// its end can still be checked: no frame is longer than 2881 bytes, and a
// free-format frame is looked for no further than this either.
constexpr qint64 kFrameSlack = 4096;
constexpr qint64 kShortestFreeFormatFrame = 24;
constexpr int kHeaderSize = 4;

// ---------------------------------------------------------------- the bytes

// The bytes read from the file: a window starting at `start`, and where the
// audio ends (before an ID3 version 1 tag).
struct Window {
    QByteArray bytes;
    qint64 start = 0;
    qint64 audioEnd = 0;

    // The `count` bytes at file offset `at`, or null when they were not read.
    const quint8* At(qint64 at, qint64 count) const {
        const qint64 from = at - start;
        if (from < 0 || from + count > bytes.size()) return nullptr;
        return reinterpret_cast<const quint8*>(bytes.constData()) + from;
    }
};

quint32 BigEndian32(const quint8* p) {
    return quint32{p[0]} << 24 | quint32{p[1]} << 16 | quint32{p[2]} << 8 | p[3];
}

// Length of an ID3 version 2 tag starting at `at` (header, body and footer),
// or 0 when no valid tag header is there.
qint64 Id3v2TagLength(MediaFile& file, qint64 at) {
    std::array<quint8, kId3v2HeaderSize> h{};
    if (file.ReadAt(at, reinterpret_cast<char*>(h.data()), kId3v2HeaderSize) < kId3v2HeaderSize)
        return 0;
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3' || h[3] == 0xFF || h[4] == 0xFF) return 0;
    qint64 body = 0;
    for (int i = 6; i < 10; ++i) {
        if (h[i] & 0x80) return 0;  // the size is syncsafe: seven bits a byte
        body = body << 7 | h[i];
    }
    const bool footer = h[5] & 0x10;
    return kId3v2HeaderSize + body + (footer ? kId3v2FooterSize : 0);
}

// Where the audio starts: after the ID3 version 2 tags in front, if any.
qint64 SkipId3v2Tags(MediaFile& file) {
    qint64 at = 0;
    for (int tags = 0; tags < kMostTagsInARow && at < file.Length(); ++tags) {
        const qint64 tag = Id3v2TagLength(file, at);
        if (tag == 0) break;
        at += tag;
    }
    return std::min(at, file.Length());
}

bool EndsWithId3v1Tag(MediaFile& file, qint64 audioStart) {
    const qint64 at = file.Length() - kId3v1Size;
    if (at < audioStart) return false;
    char marker[3] = {};
    return file.ReadAt(at, marker, 3) == 3 && marker[0] == 'T' && marker[1] == 'A' &&
           marker[2] == 'G';
}

Window ReadWindow(MediaFile& file) {
    Window window;
    window.start = SkipId3v2Tags(file);
    window.audioEnd =
        EndsWithId3v1Tag(file, window.start) ? file.Length() - kId3v1Size : file.Length();
    const qint64 wanted = std::min(file.Length() - window.start, kMpegSearchWindow + kFrameSlack);
    window.bytes.resize(wanted);
    window.bytes.resize(file.ReadAt(window.start, window.bytes.data(), wanted));
    return window;
}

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

int BitrateKbit(Version version, int layer, int index) {
    static constexpr int kMpeg1[3][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    };
    static constexpr int kLowRates[2][15] = {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    if (version == Version::Mpeg1) return kMpeg1[layer - 1][index];
    return kLowRates[layer == 1 ? 0 : 1][index];
}

int SampleRate(Version version, int index) {
    static constexpr int kMpeg1[3] = {44100, 48000, 32000};
    const int divisor = version == Version::Mpeg1 ? 1 : version == Version::Mpeg2 ? 2 : 4;
    return kMpeg1[index] / divisor;
}

int SamplesPerFrame(const FrameHeader& h) {
    if (h.layer == 1) return 384;
    if (h.layer == 3 && h.version != Version::Mpeg1) return 576;
    return 1152;
}

// Frame bytes = bit rate × samples per frame ÷ 8 ÷ sample rate, plus the padding
// slot (4 bytes in layer I, 1 otherwise).
int FrameBytes(const FrameHeader& h, int kbit) {
    const qint64 bitsPerSecond = qint64{kbit} * 1000;
    if (h.layer == 1) return static_cast<int>((12 * bitsPerSecond / h.sampleRate + h.padded) * 4);
    const int perSlot = SamplesPerFrame(h) / 8;
    return static_cast<int>(perSlot * bitsPerSecond / h.sampleRate + h.padded);
}

// The bit rate a free-format frame of `frameBytes` bytes stands for.
int FreeFormatKbit(const FrameHeader& h, qint64 frameBytes) {
    const double slots = h.layer == 1 ? frameBytes / 4.0 - h.padded : double(frameBytes - h.padded);
    const double bytesPerSlot = h.layer == 1 ? 12.0 : SamplesPerFrame(h) / 8.0;
    return static_cast<int>(std::lround(slots * h.sampleRate / bytesPerSlot / 1000.0));
}

std::optional<FrameHeader> ParseHeader(const quint8* b) {
    if (!b || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b[1] >> 3) & 0x03;
    const int layerBits = (b[1] >> 1) & 0x03;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 0x03;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    FrameHeader h;
    h.version = versionBits == 3   ? Version::Mpeg1
                : versionBits == 2 ? Version::Mpeg2
                                   : Version::Mpeg25;
    h.layer = 4 - layerBits;
    h.bitrateIndex = bitrateIndex;
    h.sampleRate = SampleRate(h.version, rateIndex);
    h.padded = (b[2] >> 1) & 0x01;
    h.crc = !(b[1] & 0x01);
    h.b4 = b[3];
    if (bitrateIndex != 0) {
        h.kbit = BitrateKbit(h.version, h.layer, bitrateIndex);
        h.frameBytes = FrameBytes(h, h.kbit);
    }
    return h;
}

// Frames of one stream keep their version, layer, sample rate and free format.
bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate &&
           (a.bitrateIndex == 0) == (b.bitrateIndex == 0);
}

// ---------------------------------------------------------------- the search

// A free-format frame counts when another one of the same stream follows it
// within reach; their distance gives the frame length and the bit rate.
bool CompleteFreeFormat(const Window& window, qint64 at, FrameHeader& h) {
    for (qint64 next = at + kShortestFreeFormatFrame; next <= at + kFrameSlack; ++next) {
        const auto following = ParseHeader(window.At(next, kHeaderSize));
        if (following && SameStream(h, *following)) {
            h.frameBytes = static_cast<int>(next - at);
            h.kbit = FreeFormatKbit(h, h.frameBytes);
            return h.kbit > 0;
        }
    }
    return false;
}

// A frame counts when the next frame, where this header says it starts, has a
// header of the same stream, or when the audio ends right there.
bool FollowedByFrame(const Window& window, qint64 at, const FrameHeader& h) {
    const qint64 next = at + h.frameBytes;
    if (next <= window.audioEnd && next + kHeaderSize > window.audioEnd) return true;
    const auto following = ParseHeader(window.At(next, kHeaderSize));
    return following && SameStream(h, *following);
}

struct FoundFrame {
    qint64 at = 0;
    FrameHeader header;
};

std::optional<FoundFrame> FindFirstFrame(const Window& window) {
    const qint64 last = window.start + kMpegSearchWindow;
    for (qint64 at = window.start; at < last; ++at) {
        const quint8* bytes = window.At(at, kHeaderSize);
        if (!bytes) break;
        if (bytes[0] != 0xFF) continue;
        auto h = ParseHeader(bytes);
        if (!h) continue;
        const bool counts = h->bitrateIndex == 0 ? CompleteFreeFormat(window, at, *h)
                                                 : FollowedByFrame(window, at, *h);
        if (counts) return FoundFrame{at, *h};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- VBR headers

enum class VbrKind { None, Xing, Info, Vbri };

struct VbrHeader {
    VbrKind kind = VbrKind::None;
    std::optional<quint32> frames;
};

bool Tagged(const quint8* p, const char (&tag)[5]) {
    return p && p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

// The Xing or Info header follows the side information, whose size depends on
// the version and on mono or not.
int XingOffset(const FrameHeader& h) {
    const bool mono = (h.b4 >> 6) == 3;
    if (h.version == Version::Mpeg1) return mono ? 21 : 36;
    return mono ? 13 : 21;
}

constexpr int kVbriOffset = 36;
constexpr int kVbriFramesOffset = 14;  // after tag, version, delay, quality and byte count

VbrHeader ReadVbrHeader(const Window& window, const FoundFrame& frame) {
    VbrHeader vbr;
    if (frame.header.layer != 3) return vbr;
    const qint64 xing = frame.at + XingOffset(frame.header);
    if (const quint8* p = window.At(xing, 8); Tagged(p, "Xing") || Tagged(p, "Info")) {
        vbr.kind = p[0] == 'X' ? VbrKind::Xing : VbrKind::Info;
        const quint32 flags = BigEndian32(p + 4);
        const quint8* count = window.At(xing + 8, 4);
        if ((flags & 0x01) && count) vbr.frames = BigEndian32(count);
        return vbr;
    }
    const qint64 vbri = frame.at + kVbriOffset;
    if (Tagged(window.At(vbri, 4), "VBRI")) {
        vbr.kind = VbrKind::Vbri;
        if (const quint8* count = window.At(vbri + kVbriFramesOffset, 4))
            vbr.frames = BigEndian32(count);
    }
    return vbr;
}

// ---------------------------------------------------------------- the texts

QString YesNo(bool yes) {
    return yes ? QStringLiteral(" Yes") : QStringLiteral(" No");
}

QString VersionText(Version version) {
    switch (version) {
        case Version::Mpeg1:
            return QStringLiteral("MPEG 1.0");
        case Version::Mpeg2:
            return QStringLiteral("MPEG 2.0");
        case Version::Mpeg25:
            return QStringLiteral("MPEG 2.5");
    }
    return {};
}

QString EmphasisText(quint8 b4) {
    static const std::array<QString, 4> kTexts{
        QStringLiteral(" None"), QStringLiteral(" 50/15 microsec"), QStringLiteral(" invalid"),
        QStringLiteral(" CITT j. 17")};
    return kTexts[b4 & 0x03];
}

QString ChannelsText(quint8 b4) {
    static const std::array<QString, 4> kTexts{
        QStringLiteral(" Stereo"), QStringLiteral(" Joint Stereo"), QStringLiteral(" 2 Channel"),
        QStringLiteral(" Mono")};
    return kTexts[b4 >> 6];
}

QString SecondsText(qint64 seconds) {
    return QString::number(seconds) + QStringLiteral(" seconds");
}

// Length and bit rate: from the frame count of a VBR header when there is one,
// else from the audio bytes at the constant bit rate of the first frame.
void FillLengthAndBitrate(const FrameHeader& h, const VbrHeader& vbr, qint64 audioBytes,
                          MpegAudioInfo& info) {
    const QString constant = QString::number(h.kbit) + QStringLiteral("Kbit");
    if (!vbr.frames) {
        info.Bitrate = constant;
        info.Length = SecondsText(h.kbit > 0 ? audioBytes / (qint64{h.kbit} * 125) : 0);
        return;
    }
    const qint64 samples = qint64{*vbr.frames} * SamplesPerFrame(h);
    info.Length = SecondsText(samples / h.sampleRate);
    if (vbr.kind == VbrKind::Info) {
        info.Bitrate = constant;  // a constant-bit-rate file with its exact length
        return;
    }
    // The average to the nearest kbit/s: at low rates, rounding down would be
    // off by several per cent.
    const double seconds = static_cast<double>(samples) / h.sampleRate;
    const qint64 average =
        seconds > 0 ? std::llround(static_cast<double>(audioBytes) * 8.0 / seconds / 1000.0)
                    : h.kbit;
    info.Bitrate = QString::number(average) + QStringLiteral(" Kbit (VBR)");
}

void FillFromFrame(const Window& window, const FoundFrame& frame, MpegAudioInfo& info) {
    const FrameHeader& h = frame.header;
    info.Crc = h.crc ? QStringLiteral("Yes") : QStringLiteral("No");
    info.Mpeg = VersionText(h.version);
    info.Layer = QStringLiteral("layer %1").arg(h.layer);
    info.Frequency = QString::number(h.sampleRate) + QStringLiteral(" Hz");
    const qint64 audioBytes = std::max<qint64>(window.audioEnd - frame.at, 0);
    FillLengthAndBitrate(h, ReadVbrHeader(window, frame), audioBytes, info);
    info.Copyright = YesNo(h.b4 & 0x08);
    info.Original = YesNo(h.b4 & 0x04);
    info.Emphasis = EmphasisText(h.b4);
    info.Channels = ChannelsText(h.b4);
}

}  // namespace

void ReadMpegInfo(const QString& path, MpegAudioInfo& info, HeaderSearch& search) {
    search = HeaderSearch::NotRun;
    MediaFile file(path);
    const Window window = ReadWindow(file);
    const std::optional<FoundFrame> frame = FindFirstFrame(window);
    search = frame ? HeaderSearch::Found : HeaderSearch::NotFound;
    if (frame) FillFromFrame(window, *frame, info);
    info.Size = QString::number(file.Length()) + QStringLiteral(" bytes");
}

}  // namespace zel
