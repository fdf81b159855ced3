/*
 * Finds the MPEG audio inside a file and reads what its first frame tells about the stream.
 * ReadWindow steps over the tags in front, works out where the tags at the end begin and reads one
 * block of bytes; FindFirstFrame and ReadVbrHeader then work on that block alone and do not touch
 * the file again. A four-byte pattern that looks like a header is common in other data, so a
 * candidate counts when a matching frame or the audio's end follows it. ParseHeader does the
 * decoding for both the candidates and their followers, and no state is kept between calls.
 */
#include "player/mediainfo/MpegFrames.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "player/mediainfo/MediaFile.h"

namespace zel::mpeg {
namespace {

constexpr int kId3v2HeaderSize = 10;
constexpr int kId3v2FooterSize = 10;
// Files carrying more tags than this in a row are not worth searching further.
constexpr int kMostTagsInARow = 16;
// The search for the next free-format header starts this far on, so a header-like pattern inside
// the candidate's first 24 bytes is not taken for the next frame.
constexpr qint64 kShortestFreeFormatFrame = 24;

quint32 BigEndian32(const quint8* p) {
    return quint32{p[0]} << 24 | quint32{p[1]} << 16 | quint32{p[2]} << 8 | p[3];
}

// The layer must be 1 to 3 and the index 0 to 14, or the lookup leaves the tables; ParseHeader
// turns other values away first. MPEG-1 layer III with index 9 gives 128. In the lower versions
// layers II and III share one row.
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

// The lower versions use the MPEG-1 rates halved or quartered: index 0 is 44100, 22050 or 11025
// Hz. Index 3 has no entry and must be refused beforehand.
int SampleRate(Version version, int index) {
    static constexpr int kMpeg1[3] = {44100, 48000, 32000};
    const int divisor = version == Version::Mpeg1 ? 1 : version == Version::Mpeg2 ? 2 : 4;
    return kMpeg1[index] / divisor;
}

}  // namespace

// ---------------------------------------------------------------- one header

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
    // MPEG-1 layer III at 128 kbit/s and 44100 Hz: 144 × 128000 / 44100 is 417 with the fraction
    // dropped, or 418 with padding.
    return static_cast<int>(perSlot * bitsPerSecond / h.sampleRate + h.padded);
}

int PaddingBytes(const FrameHeader& h) {
    return h.layer == 1 ? 4 : 1;
}

// The reverse of FrameBytes. That function drops a fraction of a slot, so the result here falls a
// little short and is rounded: 417 unpadded bytes of MPEG-1 layer III at 44100 Hz come to 127.7,
// hence 128.
int FreeFormatKbit(const FrameHeader& h, qint64 frameBytes) {
    const double slots = h.layer == 1 ? frameBytes / 4.0 - h.padded : double(frameBytes - h.padded);
    const double bytesPerSlot = h.layer == 1 ? 12.0 : SamplesPerFrame(h) / 8.0;
    return static_cast<int>(std::lround(slots * h.sampleRate / bytesPerSlot / 1000.0));
}

// For example FF FB 90 is MPEG-1, layer III, no CRC, index 9 (128 kbit/s) and 44100 Hz without
// padding, so 417 bytes. A null pointer gives nothing, which lets callers pass on the result of
// Window::At unchecked.
std::optional<FrameHeader> ParseHeader(const quint8* b) {
    if (!b || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (b[1] >> 3) & 0x03;
    const int layerBits = (b[1] >> 1) & 0x03;
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 0x03;
    // These are the reserved or forbidden values. Refusing them here also keeps the indexes into
    // the rate tables within range.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    FrameHeader h;
    h.version = versionBits == 3   ? Version::Mpeg1
                : versionBits == 2 ? Version::Mpeg2
                                   : Version::Mpeg25;
    // The layer bits count backwards: 3 is layer I, 1 is layer III.
    h.layer = 4 - layerBits;
    h.bitrateIndex = bitrateIndex;
    h.sampleRate = SampleRate(h.version, rateIndex);
    h.padded = (b[2] >> 1) & 0x01;
    // The protection bit is inverted: a cleared bit means that a CRC follows the header.
    h.crc = !(b[1] & 0x01);
    h.b4 = b[3];
    // A free-format header states no rate, so kbit and frameBytes stay 0 until CompleteFreeFormat
    // fills them in.
    if (bitrateIndex != 0) {
        h.kbit = BitrateKbit(h.version, h.layer, bitrateIndex);
        h.frameBytes = FrameBytes(h, h.kbit);
    }
    return h;
}

// Bit rate, padding and channel mode are not compared, so the frames of a VBR stream still match
// each other.
bool SameStream(const FrameHeader& a, const FrameHeader& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate &&
           (a.bitrateIndex == 0) == (b.bitrateIndex == 0);
}

// ---------------------------------------------------------------- tags

qint64 Id3v2TagLength(const quint8* h) {
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3' || h[3] == 0xFF || h[4] == 0xFF) return 0;
    qint64 body = 0;
    for (int i = 6; i < 10; ++i) {
        if (h[i] & 0x80) return 0;  // the size is syncsafe: seven bits a byte
        // Size bytes 00 00 02 01 make 2 × 128 + 1 = 257, and the whole tag is then 267 bytes, or
        // 277 with a footer.
        body = body << 7 | h[i];
    }
    const bool footer = h[5] & 0x10;
    return kId3v2HeaderSize + body + (footer ? kId3v2FooterSize : 0);
}

// A tag is at least ten bytes long, so each round moves forward.
qint64 SkipId3v2Tags(MediaFile& file) {
    qint64 at = 0;
    for (int tags = 0; tags < kMostTagsInARow && at < file.Length(); ++tags) {
        std::array<quint8, kId3v2HeaderSize> h{};
        if (file.ReadAt(at, reinterpret_cast<char*>(h.data()), kId3v2HeaderSize) < kId3v2HeaderSize)
            break;
        const qint64 tag = Id3v2TagLength(h.data());
        if (tag == 0) break;
        at += tag;
    }
    // A tag may state a size beyond the end of the file. The limit keeps the start within the
    // file, so ReadWindow never works out a negative length.
    return std::min(at, file.Length());
}

bool EndsWithId3v1Tag(MediaFile& file, qint64 audioStart) {
    const qint64 at = file.Length() - kId3v1Size;
    // Also covers a file shorter than 128 bytes, where the offset would be negative, and a marker
    // lying inside the tags in front.
    if (at < audioStart) return false;
    char marker[3] = {};
    return file.ReadAt(at, marker, 3) == 3 && marker[0] == 'T' && marker[1] == 'A' &&
           marker[2] == 'G';
}

namespace {

constexpr int kApeFooterSize = 32;
constexpr int kMostTagsAtTheEnd = 4;
// Lyrics3: version 2 ends in a six-digit size and "LYRICS200"; version 1 ends
// in "LYRICSEND" and is at most 5100 bytes of lyrics after "LYRICSBEGIN".
constexpr char kLyricsBegin[] = "LYRICSBEGIN";
constexpr int kLyricsBeginSize = 11;
constexpr int kLyrics2TrailerSize = 6 + 9;
constexpr int kLyrics1EndSize = 9;
constexpr qint64 kLyrics1LongestBlock = kLyricsBeginSize + 5100 + kLyrics1EndSize;

quint32 LittleEndian32(const quint8* p) {
    return quint32{p[0]} | quint32{p[1]} << 8 | quint32{p[2]} << 16 | quint32{p[3]} << 24;
}

bool BeginsLyrics(MediaFile& file, qint64 at) {
    char marker[kLyricsBeginSize] = {};
    return at >= 0 && file.ReadAt(at, marker, kLyricsBeginSize) == kLyricsBeginSize &&
           std::equal(marker, marker + kLyricsBeginSize, kLyricsBegin);
}

// The length of a Lyrics3 block whose last bytes are `tail` (the 32 bytes
// before `end`), or 0.
qint64 LyricsEndingAt(MediaFile& file, qint64 end, const quint8* tail) {
    const auto* text = reinterpret_cast<const char*>(tail);
    // The last 15 bytes hold either the version 2 size and end mark or, in their last nine, the
    // version 1 end mark.
    const QByteArray last15 = QByteArray(text + kApeFooterSize - kLyrics2TrailerSize, 15);
    if (last15.endsWith("LYRICS200")) {
        bool digits = false;
        const qint64 size = last15.left(6).toLongLong(&digits);
        const qint64 block = size + kLyrics2TrailerSize;
        // The stated size covers the text from LYRICSBEGIN up to the six digits: "000211LYRICS200"
        // means a block of 211 + 15 = 226 bytes. The begin mark must be found exactly there,
        // otherwise the size is not believed.
        if (digits && size >= kLyricsBeginSize && block <= end && BeginsLyrics(file, end - block))
            return block;
        return 0;
    }
    if (!last15.endsWith("LYRICSEND")) return 0;
    // Version 1 states no size, so the longest possible block (5120 bytes) is read and searched
    // for its begin mark, the last one if there are several. With the mark at 3000 of 5120 bytes
    // the block is 2120 long.
    const qint64 from = std::max<qint64>(0, end - kLyrics1LongestBlock);
    QByteArray block(static_cast<int>(end - from), '\0');
    block.resize(file.ReadAt(from, block.data(), block.size()));
    const qsizetype begin = block.lastIndexOf(kLyricsBegin);
    return begin < 0 ? 0 : block.size() - begin;
}

// The length of the APE, Lyrics3 or footed ID3 version 2 tag that ends at
// `end`, or 0.
qint64 TagEndingAt(MediaFile& file, qint64 end) {
    quint8 tail[kApeFooterSize] = {};
    if (end < kApeFooterSize) return 0;
    if (file.ReadAt(end - kApeFooterSize, reinterpret_cast<char*>(tail), kApeFooterSize) <
        kApeFooterSize)
        return 0;
    if (std::equal(tail, tail + 8, "APETAGEX")) {
        // The stated size leaves out the optional 32-byte header, whose presence is the top flag
        // bit: 500 with that bit set makes 532 bytes. A size below the footer's own cannot be
        // right and counts as no tag.
        const qint64 size = LittleEndian32(tail + 12);  // items and footer
        const bool header = LittleEndian32(tail + 20) & 0x80000000u;
        return size >= kApeFooterSize ? size + (header ? kApeFooterSize : 0) : 0;
    }
    const quint8* footer = tail + kApeFooterSize - kId3v2FooterSize;
    if (footer[0] == '3' && footer[1] == 'D' && footer[2] == 'I') {
        // Apart from its reversed letters the footer is laid out like the header, so with the
        // letters put right Id3v2TagLength can do the sum.
        quint8 asHeader[kId3v2FooterSize];
        std::copy_n(footer, kId3v2FooterSize, asHeader);
        asHeader[0] = 'I';
        asHeader[1] = 'D';
        asHeader[2] = '3';
        return Id3v2TagLength(asHeader);
    }
    return LyricsEndingAt(file, end, tail);
}

}  // namespace

qint64 AudioEnd(MediaFile& file, qint64 audioStart) {
    qint64 end = file.Length();
    // The version 1 tag is the very last thing in a file, so it has to come off before the others
    // can be seen to end at `end`.
    if (EndsWithId3v1Tag(file, audioStart)) end -= kId3v1Size;
    for (int tags = 0; tags < kMostTagsAtTheEnd; ++tags) {
        const qint64 tag = TagEndingAt(file, end);
        // A tag that would reach back before audioStart is not taken, so the end never falls below
        // the start.
        if (tag <= 0 || tag > end - audioStart) break;
        end -= tag;
    }
    return end;
}

// ---------------------------------------------------------------- the search

Window ReadWindow(MediaFile& file) {
    Window window;
    window.start = SkipId3v2Tags(file);
    window.audioEnd = AudioEnd(file, window.start);
    // The block may run past audioEnd into the tags at the end; code that cares compares offsets
    // with audioEnd itself.
    const qint64 wanted = std::min(file.Length() - window.start, kMpegSearchWindow + kFrameSlack);
    window.bytes.resize(wanted);
    // Cut to what was really read, so that At gives null rather than filler bytes.
    window.bytes.resize(file.ReadAt(window.start, window.bytes.data(), wanted));
    return window;
}

namespace {

// A free-format frame counts when another one of the same stream follows it
// within reach; their distance gives the frame length and the bit rate.
bool CompleteFreeFormat(const Window& window, qint64 at, FrameHeader& h) {
    // Writes the length and rate into `h`. The nearest matching header decides; offsets beyond the
    // window simply parse as nothing.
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
    // Fewer than four bytes left cannot hold another header. With the audio ending at 5000, a next
    // frame due at 4997 is accepted, while one due at 4996 must show a header.
    if (next <= window.audioEnd && next + kHeaderSize > window.audioEnd) return true;
    const auto following = ParseHeader(window.At(next, kHeaderSize));
    return following && SameStream(h, *following);
}

}  // namespace

std::optional<FoundFrame> FindFirstFrame(const Window& window) {
    // Candidates stop before the slack, which is there so that the frame after a late candidate
    // can still be looked at.
    const qint64 last = window.start + kMpegSearchWindow;
    for (qint64 at = window.start; at < last; ++at) {
        const quint8* bytes = window.At(at, kHeaderSize);
        if (!bytes) break;
        if (bytes[0] != 0xFF) continue;
        auto h = ParseHeader(bytes);
        if (!h) continue;
        // Both checks get the header itself, since the free-format one completes it before it is
        // returned.
        const bool counts = h->bitrateIndex == 0 ? CompleteFreeFormat(window, at, *h)
                                                 : FollowedByFrame(window, at, *h);
        if (counts) return FoundFrame{at, *h};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- VBR headers

namespace {

// Accepts null as "no match", so the result of At can be passed in directly. The five in the array
// type is four letters and the closing zero.
bool Tagged(const quint8* p, const char (&tag)[5]) {
    return p && p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

// The Xing or Info header follows the side information, whose size depends on
// the version and on mono or not.
int XingOffset(const FrameHeader& h) {
    const bool mono = (h.b4 >> 6) == 3;
    // Each offset is the four header bytes plus the side information: 32 or 17 bytes for MPEG-1,
    // 17 or 9 (mono) for the lower versions.
    if (h.version == Version::Mpeg1) return mono ? 21 : 36;
    return mono ? 13 : 21;
}

// Unlike the Xing header, this one sits at the same place for every version and channel mode.
constexpr int kVbriOffset = 36;
constexpr int kVbriBytesOffset = 10;   // after tag, version, delay and quality
constexpr int kVbriFramesOffset = 14;  // after the byte count

}  // namespace

VbrHeader ReadVbrHeader(const Window& window, const FoundFrame& frame) {
    VbrHeader vbr;
    if (frame.header.layer != 3) return vbr;
    const qint64 xing = frame.at + XingOffset(frame.header);
    if (const quint8* p = window.At(xing, 8); Tagged(p, "Xing") || Tagged(p, "Info")) {
        vbr.kind = p[0] == 'X' ? VbrKind::Xing : VbrKind::Info;
        const quint32 flags = BigEndian32(p + 4);
        const quint8* count = window.At(xing + 8, 4);
        if ((flags & 0x01) && count) vbr.frames = BigEndian32(count);
        // A field takes up room only when its flag is set, so the byte count moves up from 12 to 8
        // when there is no frame count. A count that is absent stays unset rather than 0.
        const quint8* bytes = window.At(xing + ((flags & 0x01) ? 12 : 8), 4);
        if ((flags & 0x02) && bytes) vbr.bytes = BigEndian32(bytes);
        return vbr;
    }
    const qint64 vbri = frame.at + kVbriOffset;
    if (Tagged(window.At(vbri, 4), "VBRI")) {
        vbr.kind = VbrKind::Vbri;
        if (const quint8* count = window.At(vbri + kVbriFramesOffset, 4))
            vbr.frames = BigEndian32(count);
        if (const quint8* bytes = window.At(vbri + kVbriBytesOffset, 4))
            vbr.bytes = BigEndian32(bytes);
    }
    return vbr;
}

}  // namespace zel::mpeg
