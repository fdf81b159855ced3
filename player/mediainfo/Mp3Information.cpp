#include "player/mediainfo/Mp3Information.h"

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "player/core/Failure.h"
#include "player/mediainfo/MediaFile.h"
#include "player/mediainfo/MpegAudioLength.h"
#include "player/mediainfo/MpegFrames.h"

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
    return yes ? QCoreApplication::translate("Mp3Information", " Yes")
               : QCoreApplication::translate("Mp3Information", " No");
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
    static constexpr std::array<const char*, 4> kTexts{
        QT_TRANSLATE_NOOP("Mp3Information", " None"),
        QT_TRANSLATE_NOOP("Mp3Information", " 50/15 microsec"),
        QT_TRANSLATE_NOOP("Mp3Information", " invalid"), " CITT j. 17"};
    return QCoreApplication::translate("Mp3Information", kTexts[b4 & 0x03]);
}

QString ChannelsText(quint8 b4) {
    static constexpr std::array<const char*, 4> kTexts{
        " Stereo", " Joint Stereo", QT_TRANSLATE_NOOP("Mp3Information", " 2 Channel"), " Mono"};
    return QCoreApplication::translate("Mp3Information", kTexts[b4 >> 6]);
}

QString SecondsText(qint64 seconds) {
    return QCoreApplication::translate("Mp3Information", "%1 seconds").arg(seconds);
}

qint64 RoundedKbit(double bytes, double seconds) {
    return std::llround(bytes * 8.0 / seconds / 1000.0);
}

// The average a Xing, Info or VBRI header states through its own frame and
// byte counts: the whole stream's, even when the file was cut short or carries
// other data after the audio. Nothing when it states no bytes or the two
// counts do not make an MPEG audio bit rate.
std::optional<qint64> HeaderAverageKbit(const FrameHeader& h, const VbrHeader& vbr) {
    constexpr qint64 kHighestKbit = 640;  // above every table, free format included
    if (!vbr.frames || !vbr.bytes || *vbr.frames == 0) return std::nullopt;
    const double seconds = double(*vbr.frames) * SamplesPerFrame(h) / h.sampleRate;
    const qint64 average = RoundedKbit(*vbr.bytes, seconds);
    if (average < 1 || average > kHighestKbit) return std::nullopt;
    return average;
}

// The average to the nearest kbit/s (rounding down would be off by several
// per cent at low rates); the first frame's rate for a stream of no length.
qint64 AverageKbit(const FrameHeader& h, const VbrHeader& vbr, qint64 bytes, double seconds) {
    if (const auto stated = HeaderAverageKbit(h, vbr)) return *stated;
    return seconds > 0 ? RoundedKbit(double(bytes), seconds) : h.kbit;
}

QString AverageText(qint64 kbit) {
    return QCoreApplication::translate("Mp3Information", "%1 Kbit (VBR)").arg(kbit);
}

QString ConstantText(const FrameHeader& h) {
    return QCoreApplication::translate("Mp3Information", "%1Kbit").arg(h.kbit);
}

// Length and bit rate of a stream measured by its frames (a header's count,
// or every frame counted).
void FillMeasured(const FrameHeader& h, const VbrHeader& vbr, const MpegAudioLength& measured,
                  MpegAudioInfo& info) {
    const qint64 samples = measured.frames * measured.samplesPerFrame;
    info.Length = SecondsText(samples / measured.sampleRate);
    info.Bitrate = measured.variableBitrate
                       ? AverageText(AverageKbit(h, vbr, measured.bytes, measured.Seconds()))
                       : ConstantText(h);
}

// Length and bit rate when the frames cannot be measured (they do not fill the
// audio bytes): from the frame count of a VBR header when there is one, else
// from the audio bytes at the constant bit rate of the first frame.
void FillEstimated(const FrameHeader& h, const VbrHeader& vbr, qint64 audioBytes,
                   MpegAudioInfo& info) {
    if (!vbr.frames) {
        info.Bitrate = ConstantText(h);
        info.Length = SecondsText(h.kbit > 0 ? audioBytes / (qint64{h.kbit} * 125) : 0);
        return;
    }
    const qint64 samples = qint64{*vbr.frames} * SamplesPerFrame(h);
    info.Length = SecondsText(samples / h.sampleRate);
    if (vbr.kind == VbrKind::Info) {
        info.Bitrate = ConstantText(h);  // a constant-bit-rate file with its exact length
        return;
    }
    const double seconds = static_cast<double>(samples) / h.sampleRate;
    info.Bitrate = AverageText(AverageKbit(h, vbr, audioBytes, seconds));
}

void FillFromFrame(MediaFile& file, const Window& window, const FoundFrame& frame,
                   MpegAudioInfo& info) {
    const FrameHeader& h = frame.header;
    info.Crc = h.crc ? QCoreApplication::translate("Mp3Information", "Yes")
                     : QCoreApplication::translate("Mp3Information", "No");
    info.Mpeg = VersionText(h.version);
    info.Layer = QCoreApplication::translate("Mp3Information", "layer %1").arg(h.layer);
    info.Frequency = QString::number(h.sampleRate) + QStringLiteral(" Hz");
    const VbrHeader vbr = mpeg::ReadVbrHeader(window, frame);
    // The same measure as the true length the player reports elsewhere: the
    // first frame's bit rate says little about the rest of a VBR file.
    if (const auto measured = MeasureMpegAudio(file, window, frame))
        FillMeasured(h, vbr, *measured, info);
    else
        FillEstimated(h, vbr, std::max<qint64>(window.audioEnd - frame.at, 0), info);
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
    if (frame) FillFromFrame(file, window, *frame, info);
    info.Size = QCoreApplication::translate("Mp3Information", "%1 bytes").arg(file.Length());
}

}  // namespace zel
