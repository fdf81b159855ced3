#include "player/mediainfo/Mp3Information.h"

#include <array>
#include <cmath>
#include <optional>

#include "player/mediainfo/MediaFile.h"
#include "player/shell/Failure.h"

namespace zel {
namespace {

constexpr int kWindowSize = 4096;
// The header may start at the window's 4092nd byte at the latest.
constexpr int kLastHeaderStart = kWindowSize - 5;
constexpr int kXingTagOffset = 36;
constexpr int kXingFrameCountOffset = 45;  // three bytes, big-endian
constexpr qint64 kXingLeadFrames = 57;

using Window = std::array<quint8, kWindowSize>;

bool ByteInRange(quint8 value, quint8 low, quint8 high) {
    return low <= value && value <= high;
}

int ExtraFrame(qint64 n) {
    return n % 3 == 0 ? 1 : 0;
}

// The first 4096 bytes; bytes past the end of a shorter file count as zero.
Window ReadWindow(MediaFile& file) {
    Window window{};
    file.ReadAt(0, reinterpret_cast<char*>(window.data()), kWindowSize);
    return window;
}

bool IsMpeg2(quint8 b2) {
    return ByteInRange(b2, 0xF2, 0xF7);
}

bool IsHeaderSecondByte(quint8 b2) {
    return ByteInRange(b2, 0xFA, 0xFF) || IsMpeg2(b2);
}

std::optional<int> FindHeader(const Window& window) {
    for (int p = 0; p <= kLastHeaderStart; ++p) {
        if (window[p] == 0xFF && IsHeaderSecondByte(window[p + 1])) return p;
    }
    return std::nullopt;
}

QString LayerText(quint8 b2) {
    switch (b2) {
        case 0xFA:
        case 0xFB:
        case 0xF2:
        case 0xF3:
            return QStringLiteral("layer 3");
        case 0xFC:
        case 0xFD:
        case 0xF4:
        case 0xF5:
            return QStringLiteral("layer 2");
        default:
            return QStringLiteral("layer 1");
    }
}

// The version multiplier: 1 for MPEG 2.0, 2 for MPEG 1.0.
int VersionMultiplier(bool mpeg2) {
    return mpeg2 ? 1 : 2;
}

int FrequencyHz(quint8 b3, bool mpeg2) {
    // Index 3 is reserved and reads like index 2.
    static constexpr std::array<int, 4> kBaseHz{22050, 24000, 16000, 16000};
    return kBaseHz[(b3 >> 2) & 0x03] * VersionMultiplier(mpeg2);
}

// One table for all three layers (the Layer III one); index 0 and 15 included.
int BitrateKbit(quint8 b3, bool mpeg2) {
    const int m = b3 >> 4;
    if (mpeg2) return m <= 7 ? m * 8 : (m - 8) * 16 + 64;
    if (m <= 5) return (m + 3) * 8;
    if (m <= 9) return (m - 5) * 16 + 64;
    if (m <= 13) return (m - 9) * 32 + 128;
    return 320;
}

qint64 ConstantBitrateSeconds(qint64 fileLength, int kbit) {
    const qint64 bytesPerMillisecond = kbit / 8;
    if (bytesPerMillisecond == 0)
        throw PlatformError("the MPEG header gives a bit rate of 0 (free format)");
    return fileLength / bytesPerMillisecond / 1000;
}

bool HasXingTag(const Window& window, int header) {
    const int at = header + kXingTagOffset;
    if (at + 4 > kWindowSize) return false;
    return window[at] == 'X' && window[at + 1] == 'i' && window[at + 2] == 'n' &&
           window[at + 3] == 'g';
}

qint64 XingFrameCount(const Window& window, int header) {
    const int at = header + kXingFrameCountOffset;
    if (at + 3 > kWindowSize)
        throw PlatformError("the Xing frame count lies beyond the first 4096 bytes");
    return qint64{window[at]} << 16 | qint64{window[at + 1]} << 8 | window[at + 2];
}

QString YesNo(bool yes) {
    return yes ? QStringLiteral(" Yes") : QStringLiteral(" No");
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

void FillFromHeader(const Window& window, int header, qint64 fileLength, MpegAudioInfo& info) {
    const quint8 b2 = window[header + 1];
    const quint8 b3 = window[header + 2];
    const quint8 b4 = window[header + 3];
    const bool mpeg2 = IsMpeg2(b2);

    info.Crc = (b2 & 0x01) ? QStringLiteral("No") : QStringLiteral("Yes");
    info.Mpeg = mpeg2 ? QStringLiteral("MPEG 2.0") : QStringLiteral("MPEG 1.0");
    info.Layer = LayerText(b2);
    info.Frequency = QString::number(FrequencyHz(b3, mpeg2)) + QStringLiteral(" Hz");

    const int kbit = BitrateKbit(b3, mpeg2);
    info.Bitrate = QString::number(kbit);
    const qint64 seconds = ConstantBitrateSeconds(fileLength, kbit);
    if (HasXingTag(window, header)) {
        XingLength(fileLength, XingFrameCount(window, header), info);
    } else {
        info.Bitrate += QStringLiteral("Kbit");
        info.Length = QString::number(seconds) + QStringLiteral(" seconds");
    }

    info.Copyright = YesNo(b4 & 0x08);
    info.Original = YesNo(b4 & 0x04);
    info.Emphasis = EmphasisText(b4);
    info.Channels = ChannelsText(b4);
}

}  // namespace

void XingLength(qint64 fileLength, qint64 frameCount, MpegAudioInfo& info) {
    qint64 remaining = frameCount - kXingLeadFrames;
    qint64 seconds = 0;
    while (remaining > 0) {
        ++seconds;
        remaining -= 38 + ExtraFrame(seconds);
    }
    info.Length = QString::number(seconds) + QStringLiteral(" seconds");
    if (seconds == 0) throw PlatformError("the Xing frame count gives a length of 0 seconds");
    // In 64 bits and floating point: files of any size give their average.
    const double kbit =
        static_cast<double>(fileLength) * 8.0 / (static_cast<double>(seconds) * 1000.0);
    info.Bitrate =
        QString::number(static_cast<qint64>(std::floor(kbit))) + QStringLiteral(" Kbit (VBR)");
}

void ReadMpegInfo(const QString& path, MpegAudioInfo& info, HeaderSearch& search) {
    search = HeaderSearch::NotRun;
    MediaFile file(path);
    const Window window = ReadWindow(file);
    const std::optional<int> header = FindHeader(window);
    search = header ? HeaderSearch::Found : HeaderSearch::NotFound;
    if (header) FillFromHeader(window, *header, file.Length(), info);
    info.Size = QString::number(file.Length()) + QStringLiteral(" bytes");
}

}  // namespace zel
