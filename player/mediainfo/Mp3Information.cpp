#include "player/mediainfo/Mp3Information.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "player/mediainfo/MediaFile.h"
#include "player/mediainfo/MpegFrames.h"
#include "player/core/Failure.h"

namespace zel {
namespace {

using mpeg::FoundFrame;
using mpeg::FrameHeader;
using mpeg::SamplesPerFrame;
using mpeg::VbrHeader;
using mpeg::VbrKind;
using mpeg::Version;
using mpeg::Window;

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
    FillLengthAndBitrate(h, mpeg::ReadVbrHeader(window, frame), audioBytes, info);
    info.Copyright = YesNo(h.b4 & 0x08);
    info.Original = YesNo(h.b4 & 0x04);
    info.Emphasis = EmphasisText(h.b4);
    info.Channels = ChannelsText(h.b4);
}

}  // namespace

void ReadMpegInfo(const QString& path, MpegAudioInfo& info, HeaderSearch& search) {
    search = HeaderSearch::NotRun;
    MediaFile file(path);
    const Window window = mpeg::ReadWindow(file);
    const std::optional<FoundFrame> frame = mpeg::FindFirstFrame(window);
    search = frame ? HeaderSearch::Found : HeaderSearch::NotFound;
    if (frame) FillFromFrame(window, *frame, info);
    info.Size = QString::number(file.Length()) + QStringLiteral(" bytes");
}

}  // namespace zel
