#include "player/mediainfo/MpegAudioLength.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

#include "player/mediainfo/MediaFile.h"
#include "player/mediainfo/MpegFrames.h"

namespace zel {
namespace {

using mpeg::FrameHeader;
using mpeg::kHeaderSize;

// The walk reads blocks of this size; a little of what lies before each block
// is read again, so that looking back from a resync candidate never reads
// the block twice.
constexpr qint64 kBlockBytes = 256 * 1024;
constexpr qint64 kLookBehind = 8 * 1024;
// Garbage between frames: one gap may be this long, and all gaps together
// this long plus a sixteenth of the frames' bytes. More than that, and the
// frames are not the file's content but a stream inside another format.
constexpr qint64 kLongestGap = 64 * 1024;
constexpr qint64 kGarbageAllowance = 64 * 1024;
constexpr int kApeFooterSize = 32;
constexpr int kId3v2FooterSize = 10;
constexpr int kMostTagsAtTheEnd = 4;

// Forward reads of the audio bytes [0, end) through one block buffer.
class Pages {
  public:
    Pages(MediaFile& file, qint64 end) : file_(file), end_(end) {}

    // The `count` bytes at file offset `at`, or null when they lie (partly)
    // outside the audio.
    const quint8* At(qint64 at, qint64 count) {
        if (at < 0 || count < 0 || at + count > end_) return nullptr;
        if (at < start_ || at + count > start_ + bytes_.size()) Fill(at);
        if (at + count > start_ + bytes_.size()) return nullptr;
        return reinterpret_cast<const quint8*>(bytes_.constData()) + (at - start_);
    }

    // The first 0xFF byte in [from, to), or `to`.
    qint64 NextSyncByte(qint64 from, qint64 to) {
        while (from < to) {
            const qint64 inBlock = std::min(to - from, start_ + bytes_.size() - from);
            if (from < start_ || inBlock <= 0) {
                Fill(from);
                continue;
            }
            const char* base = bytes_.constData() + (from - start_);
            const void* hit = std::memchr(base, 0xFF, static_cast<size_t>(inBlock));
            if (hit) return from + (static_cast<const char*>(hit) - base);
            from += inBlock;
        }
        return to;
    }

  private:
    void Fill(qint64 at) {
        start_ = std::max<qint64>(0, at - kLookBehind);
        const qint64 wanted = std::min(kBlockBytes, end_ - start_);
        bytes_.resize(wanted);
        bytes_.resize(file_.ReadAt(start_, bytes_.data(), wanted));
        if (bytes_.isEmpty()) start_ = end_;  // the file shrank: nothing more to read
    }

    MediaFile& file_;
    qint64 end_;
    qint64 start_ = 0;
    QByteArray bytes_;
};

quint32 LittleEndian32(const quint8* p) {
    return quint32{p[0]} | quint32{p[1]} << 8 | quint32{p[2]} << 16 | quint32{p[3]} << 24;
}

// The length of an APE tag (with its header when it has one) or of an ID3
// version 2 tag with a footer that ends at `end`, or 0.
qint64 TagEndingAt(MediaFile& file, qint64 end) {
    quint8 tail[kApeFooterSize] = {};
    if (end < kApeFooterSize) return 0;
    if (file.ReadAt(end - kApeFooterSize, reinterpret_cast<char*>(tail), kApeFooterSize) <
        kApeFooterSize)
        return 0;
    if (std::memcmp(tail, "APETAGEX", 8) == 0) {
        const qint64 size = LittleEndian32(tail + 12);  // items and footer
        const bool header = LittleEndian32(tail + 20) & 0x80000000u;
        return size >= kApeFooterSize ? size + (header ? kApeFooterSize : 0) : 0;
    }
    const quint8* footer = tail + kApeFooterSize - kId3v2FooterSize;
    if (footer[0] == '3' && footer[1] == 'D' && footer[2] == 'I') {
        quint8 asHeader[kId3v2FooterSize];
        std::memcpy(asHeader, footer, kId3v2FooterSize);
        asHeader[0] = 'I';
        asHeader[1] = 'D';
        asHeader[2] = '3';
        return mpeg::Id3v2TagLength(asHeader);
    }
    return 0;
}

// Where the audio ends: before an ID3 version 1 tag, and before APE and
// appended ID3 version 2 tags in front of it.
qint64 AudioEnd(MediaFile& file, qint64 audioStart) {
    qint64 end = file.Length();
    if (mpeg::EndsWithId3v1Tag(file, audioStart)) end -= mpeg::kId3v1Size;
    for (int tags = 0; tags < kMostTagsAtTheEnd; ++tags) {
        const qint64 tag = TagEndingAt(file, end);
        if (tag <= 0 || tag > end - audioStart) break;
        end -= tag;
    }
    return end;
}

// Walks the frames of one stream, from a frame known to be one, to the end of
// the audio.
class FrameWalk {
  public:
    FrameWalk(Pages& pages, qint64 audioEnd, const FrameHeader& first)
        : pages_(pages), end_(audioEnd), stream_(first) {
        if (first.bitrateIndex == 0)
            freeFormatBytes_ = first.frameBytes - (first.padded ? mpeg::PaddingBytes(first) : 0);
    }

    // Counts the frames from `at` on; nothing when the garbage between them
    // exceeds what an MPEG audio file carries.
    std::optional<qint64> Count(qint64 at, qint64 garbage) {
        qint64 frames = 0;
        qint64 frameBytes = 0;
        while (at < end_) {
            const int length = FrameLength(at);
            if (length > 0 && at + length <= end_) {
                ++frames;
                frameBytes += length;
                at += length;
                continue;
            }
            // The last frame may be cut short; otherwise look for the next
            // frame of the stream.
            if (length > 0) break;
            const qint64 next = Resync(at + 1);
            if (next < 0) {
                if (end_ - at > kLongestGap) return std::nullopt;  // frames may lie further on
                break;
            }
            garbage += next - at;
            if (garbage > kGarbageAllowance + frameBytes / 16) return std::nullopt;
            at = next;
        }
        return frames;
    }

  private:
    // The length of the stream's frame at `at`, or 0 when no frame of this
    // stream starts there.
    int FrameLength(qint64 at) {
        const auto h = mpeg::ParseHeader(pages_.At(at, kHeaderSize));
        if (!h || !mpeg::SameStream(stream_, *h)) return 0;
        if (h->bitrateIndex != 0) return h->frameBytes;
        return freeFormatBytes_ + (h->padded ? mpeg::PaddingBytes(*h) : 0);
    }

    // The next frame after `from` (within the longest gap) that is followed
    // by another frame of the stream, or by the end of the audio; -1 when
    // there is none.
    qint64 Resync(qint64 from) {
        const qint64 to = std::min(end_, from + kLongestGap);
        for (qint64 at = pages_.NextSyncByte(from, to); at < to;
             at = pages_.NextSyncByte(at + 1, to)) {
            const int length = FrameLength(at);
            if (length == 0) continue;
            const qint64 next = at + length;
            if (next == end_ || (next < end_ && FrameLength(next) > 0)) return at;
        }
        return -1;
    }

    Pages& pages_;
    qint64 end_;
    FrameHeader stream_;
    int freeFormatBytes_ = 0;  // a free-format frame without its padding slot
};

// A frame count from a header is believed when the frames could fit the audio
// bytes (no frame of the stream is shorter than one at its lowest bit rate)
// and the file holds the bytes the header announces: a file cut short keeps
// the header of the whole stream.
bool BelievableCount(const FrameHeader& first, const mpeg::VbrHeader& vbr, qint64 audioBytes) {
    if (!vbr.frames || *vbr.frames == 0) return false;
    if (vbr.bytes && audioBytes + mpeg::kFrameSlack < qint64{*vbr.bytes}) return false;
    if (first.bitrateIndex == 0) return true;
    FrameHeader lowest = first;
    lowest.padded = false;
    const qint64 shortest = mpeg::FrameBytes(lowest, 8);  // below every table's lowest rate
    return qint64{*vbr.frames} * std::max<qint64>(shortest, 1) <= audioBytes;
}

}  // namespace

std::optional<MpegAudioLength> ReadMpegAudioLength(const QString& path) {
    MediaFile file(path);
    mpeg::Window window = mpeg::ReadWindow(file);
    const qint64 audioEnd = AudioEnd(file, window.start);
    window.audioEnd = audioEnd;
    const std::optional<mpeg::FoundFrame> first = mpeg::FindFirstFrame(window);
    if (!first || first->at >= audioEnd) return std::nullopt;

    MpegAudioLength length;
    length.firstFrame = first->at;
    length.samplesPerFrame = mpeg::SamplesPerFrame(first->header);
    length.sampleRate = first->header.sampleRate;

    const mpeg::VbrHeader vbr = mpeg::ReadVbrHeader(window, *first);
    if (BelievableCount(first->header, vbr, audioEnd - first->at)) {
        length.frames = *vbr.frames;
        return length;
    }
    // A header frame without a usable count holds no audio.
    const qint64 audio =
        first->at + (vbr.kind != mpeg::VbrKind::None ? first->header.frameBytes : 0);
    Pages pages(file, audioEnd);
    FrameWalk walk(pages, audioEnd, first->header);
    const std::optional<qint64> frames = walk.Count(audio, first->at - window.start);
    if (!frames || *frames == 0) return std::nullopt;
    length.frames = *frames;
    length.walked = true;
    return length;
}

}  // namespace zel
