#include "player/engine/TagBounds.h"

#include <optional>

#include "player/core/Failure.h"
#include "player/mediainfo/MediaFile.h"

namespace zel {
namespace {

constexpr qint64 kId3v1Bytes = 128;
constexpr qint64 kId3v2FrameBytes = 10;  // its header, and again its footer
constexpr qint64 kApeFrameBytes = 32;    // its header, and again its footer
constexpr quint32 kApeHasHeader = 0x80000000u;
// A Lyrics3 v2 tag ends with six digits (the size of what lies before them,
// from its start marker on) and its end marker.
constexpr qint64 kLyrics3SizeDigits = 6;
constexpr QByteArrayView kLyrics3Start = "LYRICSBEGIN";
constexpr QByteArrayView kLyrics3End = "LYRICS200";
// Tags at the end are walked at most this often: a chain longer than that is
// no file's, and every step needs a tag that fits.
constexpr int kMostTrailingTags = 16;

quint32 LittleEndian32(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return quint32(quint8(bytes[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// An ID3v2 size: four bytes of seven bits each; nothing when a byte uses the eighth.
std::optional<qint64> SyncSafe(const QByteArray& bytes, qsizetype at) {
    qint64 value = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const quint8 byte = quint8(bytes[at + i]);
        if (byte & 0x80) return std::nullopt;
        value = value << 7 | byte;
    }
    return value;
}

bool StartsWith(const QByteArray& bytes, QByteArrayView marker) {
    return bytes.size() >= marker.size() && QByteArrayView(bytes).first(marker.size()) == marker;
}

// The tags in front of the audio: an ID3v2 tag, or an APE tag with its header.
TagSizeFault CheckLeadingTag(qint64 length, const ReadBytesAt& read) {
    const QByteArray head = read(0, kApeFrameBytes);
    if (head.size() >= kId3v2FrameBytes && StartsWith(head, "ID3")) {
        const std::optional<qint64> size = SyncSafe(head, 6);
        const bool hasFooter = quint8(head[5]) & 0x10;
        if (size && kId3v2FrameBytes + *size + (hasFooter ? kId3v2FrameBytes : 0) > length)
            return TagSizeFault::Id3v2Header;
    }
    // GStreamer reads any APE frame at the start as a header, whatever its flags say.
    if (head.size() >= kApeFrameBytes && StartsWith(head, "APETAGEX")) {
        const qint64 size = LittleEndian32(head, 12);  // items and footer
        if (size < kApeFrameBytes || kApeFrameBytes + size > length) return TagSizeFault::ApeHeader;
    }
    return TagSizeFault::None;
}

// One tag that ends at `end`: its first byte, or nothing when none ends there.
struct TrailingTag {
    TagSizeFault fault = TagSizeFault::None;
    std::optional<qint64> start;
};

TrailingTag ApeFooterBefore(qint64 end, const ReadBytesAt& read) {
    if (end < kApeFrameBytes) return {};
    const QByteArray footer = read(end - kApeFrameBytes, kApeFrameBytes);
    if (footer.size() < kApeFrameBytes || !StartsWith(footer, "APETAGEX")) return {};
    // Taken as a footer whatever its flags and version say, as GStreamer does.
    const quint32 flags = LittleEndian32(footer, 20);
    const qint64 size = LittleEndian32(footer, 12);
    const qint64 whole = size + ((flags & kApeHasHeader) ? kApeFrameBytes : 0);
    if (size < kApeFrameBytes || whole > end) return {TagSizeFault::ApeFooter, {}};
    return {TagSizeFault::None, end - whole};
}

TrailingTag Lyrics3Before(qint64 end, const ReadBytesAt& read) {
    const qint64 trailer = kLyrics3SizeDigits + kLyrics3End.size();
    if (end < trailer) return {};
    const QByteArray tail = read(end - trailer, trailer);
    if (tail.size() < trailer || QByteArrayView(tail).sliced(kLyrics3SizeDigits) != kLyrics3End)
        return {};
    qint64 size = 0;
    for (qsizetype i = 0; i < kLyrics3SizeDigits; ++i) {
        const char digit = tail[i];
        if (digit < '0' || digit > '9') return {TagSizeFault::Lyrics3, {}};
        size = size * 10 + (digit - '0');
    }
    const qint64 whole = size + trailer;
    if (size < kLyrics3Start.size() || whole > end) return {TagSizeFault::Lyrics3, {}};
    if (!StartsWith(read(end - whole, kLyrics3Start.size()), kLyrics3Start))
        return {TagSizeFault::Lyrics3, {}};
    return {TagSizeFault::None, end - whole};
}

TrailingTag Id3v2FooterBefore(qint64 end, const ReadBytesAt& read) {
    if (end < kId3v2FrameBytes) return {};
    const QByteArray footer = read(end - kId3v2FrameBytes, kId3v2FrameBytes);
    if (footer.size() < kId3v2FrameBytes || !StartsWith(footer, "3DI")) return {};
    const std::optional<qint64> size = SyncSafe(footer, 6);
    if (!size) return {};  // not a footer: bytes of the audio that happen to read so
    const qint64 whole = *size + 2 * kId3v2FrameBytes;
    if (whole > end) return {TagSizeFault::Id3v2Footer, {}};
    return {TagSizeFault::None, end - whole};
}

TagSizeFault CheckTrailingTags(qint64 length, const ReadBytesAt& read) {
    qint64 end = length;
    if (end >= kId3v1Bytes && StartsWith(read(end - kId3v1Bytes, 3), "TAG")) end -= kId3v1Bytes;
    for (int step = 0; step < kMostTrailingTags; ++step) {
        TrailingTag tag = ApeFooterBefore(end, read);
        if (tag.fault == TagSizeFault::None && !tag.start) tag = Lyrics3Before(end, read);
        if (tag.fault == TagSizeFault::None && !tag.start) tag = Id3v2FooterBefore(end, read);
        if (tag.fault != TagSizeFault::None) return tag.fault;
        if (!tag.start || *tag.start >= end) break;
        end = *tag.start;
    }
    return TagSizeFault::None;
}

}  // namespace

TagSizeFault FindTagSizeFault(qint64 length, const ReadBytesAt& read) {
    if (length <= 0) return TagSizeFault::None;
    const TagSizeFault leading = CheckLeadingTag(length, read);
    if (leading != TagSizeFault::None) return leading;
    return CheckTrailingTags(length, read);
}

TagSizeFault FindTagSizeFaultInFile(const QString& path) {
    try {
        MediaFile file(path);
        const auto read = [&file](qint64 offset, qint64 count) {
            QByteArray bytes(qsizetype(count), '\0');
            bytes.resize(qsizetype(file.ReadAt(offset, bytes.data(), count)));
            return bytes;
        };
        return FindTagSizeFault(file.Length(), read);
    } catch (const PlatformError&) {
        return TagSizeFault::None;
    }
}

QString DescribeTagSizeFault(TagSizeFault fault) {
    switch (fault) {
        case TagSizeFault::None:
            return {};
        case TagSizeFault::Id3v2Header:
            return QStringLiteral("its ID3v2 tag claims more bytes than the file has");
        case TagSizeFault::Id3v2Footer:
            return QStringLiteral("its appended ID3v2 tag claims more bytes than the file has");
        case TagSizeFault::ApeHeader:
        case TagSizeFault::ApeFooter:
            return QStringLiteral("its APE tag claims a size that does not fit the file");
        case TagSizeFault::Lyrics3:
            return QStringLiteral("its Lyrics3 tag claims a size that does not fit the file");
    }
    return {};
}

}  // namespace zel
