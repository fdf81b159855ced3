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

// Walks the frames of one stream, from a frame known to be one, to the end of
// the audio.
class FrameWalk {
  public:
    FrameWalk(Pages& pages, qint64 audioEnd, const FrameHeader& first)
        : pages_(pages), end_(audioEnd), stream_(first) {
        if (first.bitrateIndex == 0)
            freeFormatBytes_ = first.frameBytes - (first.padded ? mpeg::PaddingBytes(first) : 0);
    }

    struct Counted {
        qint64 frames = 0;
        qint64 bytes = 0;       // of the frames, without the garbage between them
        bool variable = false;  // not every frame has the first one's bit rate
    };

    // Counts the frames from `at` on; nothing when the garbage between them
    // exceeds what an MPEG audio file carries.
    std::optional<Counted> Count(qint64 at, qint64 garbage) {
        Counted counted;
        while (at < end_) {
            const int length = FrameLength(at);
            if (length > 0 && at + length <= end_) {
                ++counted.frames;
                counted.bytes += length;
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
            if (garbage > kGarbageAllowance + counted.bytes / 16) return std::nullopt;
            at = next;
        }
        counted.variable = variable_;
        return counted;
    }

  private:
    // The length of the stream's frame at `at`, or 0 when no frame of this
    // stream starts there.
    int FrameLength(qint64 at) {
        const auto h = mpeg::ParseHeader(pages_.At(at, kHeaderSize));
        if (!h || !mpeg::SameStream(stream_, *h)) return 0;
        if (h->bitrateIndex != stream_.bitrateIndex) variable_ = true;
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
    bool variable_ = false;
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

// A Xing or VBRI header marks a stream of variable bit rate (an Info header
// one of constant rate), even when its counts are of no use.
bool SaysVariable(const mpeg::VbrHeader& vbr) {
    return vbr.kind == mpeg::VbrKind::Xing || vbr.kind == mpeg::VbrKind::Vbri;
}

}  // namespace

std::optional<MpegAudioLength> MeasureMpegAudio(MediaFile& file, const mpeg::Window& window,
                                                const mpeg::FoundFrame& first) {
    if (first.at >= window.audioEnd) return std::nullopt;
    MpegAudioLength length;
    length.firstFrame = first.at;
    length.samplesPerFrame = mpeg::SamplesPerFrame(first.header);
    length.sampleRate = first.header.sampleRate;

    const mpeg::VbrHeader vbr = mpeg::ReadVbrHeader(window, first);
    const qint64 audioBytes = window.audioEnd - first.at;
    if (BelievableCount(first.header, vbr, audioBytes)) {
        length.frames = *vbr.frames;
        length.bytes = vbr.bytes ? qint64{*vbr.bytes} : audioBytes;
        length.variableBitrate = SaysVariable(vbr);
        return length;
    }
    // A header frame without a usable count holds no audio.
    const qint64 audio = first.at + (vbr.kind != mpeg::VbrKind::None ? first.header.frameBytes : 0);
    Pages pages(file, window.audioEnd);
    FrameWalk walk(pages, window.audioEnd, first.header);
    const auto counted = walk.Count(audio, first.at - window.start);
    if (!counted || counted->frames == 0) return std::nullopt;
    length.frames = counted->frames;
    length.bytes = counted->bytes;
    length.variableBitrate = counted->variable || SaysVariable(vbr);
    length.walked = true;
    return length;
}

std::optional<MpegAudioLength> ReadMpegAudioLength(const QString& path) {
    MediaFile file(path);
    const mpeg::Window window = mpeg::ReadWindow(file);
    const std::optional<mpeg::FoundFrame> first = mpeg::FindFirstFrame(window);
    if (!first) return std::nullopt;
    return MeasureMpegAudio(file, window, *first);
}

}  // namespace zel
