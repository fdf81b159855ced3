// Tests of the MPEG audio header reader on crafted files.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "MediaFiles.h"
#include "player/mediainfo/Mp3Information.h"

namespace zel {
namespace {

using test::BytesAt;

const QByteArray kHeader("\xFF\xFB\x90\x64",
                         4);  // MPEG 1 layer 3, 128 kbit, 44100 Hz, joint stereo

QByteArray Header(quint8 b2, quint8 b3, quint8 b4) {
    return QByteArray("\xFF", 1) + char(b2) + char(b3) + char(b4);
}

// The header at `at`, with a Xing tag 36 bytes on and its frame count at 45-47.
QByteArray XingWindow(quint32 frameCount, int at = 0, const QByteArray& header = kHeader) {
    QByteArray window = BytesAt(at, header);
    window.replace(at + 36, 4, "Xing");
    const char count[] = {char(frameCount >> 16), char(frameCount >> 8), char(frameCount)};
    window.replace(at + 45, 3, QByteArray(count, 3));
    return window.left(4096);
}

// The eleven fields in record order, as plain strings for readable failures.
std::vector<std::string> Fields(const MpegAudioInfo& i) {
    std::vector<std::string> out;
    for (const QString* f : {&i.Bitrate, &i.Channels, &i.Copyright, &i.Crc, &i.Emphasis,
                             &i.Frequency, &i.Layer, &i.Length, &i.Mpeg, &i.Original, &i.Size})
        out.push_back(f->toStdString());
    return out;
}

struct Outcome {
    MpegAudioInfo info;
    HeaderSearch search = HeaderSearch::NotRun;
    bool failed = false;
};

class MpegReader : public ::testing::Test {
  protected:
    Outcome ReadPath(const QString& path) {
        Outcome out;
        try {
            ReadMpegInfo(path, out.info, out.search);
        } catch (const std::exception&) {
            out.failed = true;
        }
        return out;
    }
    Outcome Read(const QByteArray& head, qint64 length = -1) {
        return ReadPath(test::WriteMediaFile(dir.filePath(QStringLiteral("a.mp3")), head, length));
    }
    QTemporaryDir dir;
};

TEST_F(MpegReader, ConstantBitRateHeaderGivesEveryText) {
    const Outcome out = Read(kHeader, 5'000'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.search, HeaderSearch::Found);
    EXPECT_EQ(
        Fields(out.info),
        (std::vector<std::string>{"128Kbit", " Joint Stereo", " No", "No", " None", "44100 Hz",
                                  "layer 3", "312 seconds", "MPEG 1.0", " Yes", "5000000 bytes"}));
}

TEST_F(MpegReader, XingHeaderGivesAverageBitRateAndLengthFromFrameCount) {
    const Outcome out = Read(XingWindow(9187), 3'840'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Length, "239 seconds");
    EXPECT_EQ(out.info.Bitrate, "128 Kbit (VBR)");
    EXPECT_EQ(out.info.Frequency, "44100 Hz");
    EXPECT_EQ(out.info.Size, "3840000 bytes");
}

TEST_F(MpegReader, XingLengthCountsWhileFramesRemain) {
    // 57 lead frames, then 38 a second and 39 in every third second.
    const struct {
        quint32 frames;
        const char* length;
    } cases[] = {{58, "1 seconds"},  {95, "1 seconds"},  {96, "2 seconds"},
                 {172, "3 seconds"}, {173, "4 seconds"}, {9187, "239 seconds"}};
    for (const auto& c : cases) {
        const Outcome out = Read(XingWindow(c.frames), 1'000'000);
        EXPECT_FALSE(out.failed) << c.frames;
        EXPECT_EQ(out.info.Length, c.length) << c.frames;
    }
}

TEST_F(MpegReader, LargeXingFileGetsItsAverageInsteadOfOverflowing) {
    // 300 MiB: the byte count times 8 no longer fits 32 bits.
    const Outcome out = Read(XingWindow(9187), 300LL * 1024 * 1024);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Bitrate, "10529 Kbit (VBR)");
    EXPECT_EQ(out.info.Length, "239 seconds");
}

TEST_F(MpegReader, HeaderMayStartAtTheWindowsLastSearchedByte) {
    const Outcome at4092nd = Read(BytesAt(4091, kHeader, 4095), 100'000);
    EXPECT_EQ(at4092nd.search, HeaderSearch::Found);
    EXPECT_EQ(at4092nd.info.Layer, "layer 3");

    const Outcome at4093rd = Read(BytesAt(4092, kHeader, 4096), 100'000);
    EXPECT_FALSE(at4093rd.failed);
    EXPECT_EQ(at4093rd.search, HeaderSearch::NotFound);
    EXPECT_EQ(Fields(at4093rd.info),
              (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "100000 bytes"}));
}

TEST_F(MpegReader, OnlyTheListedSecondBytesStartAHeader) {
    // FF F0, F1, F8, F9 and E7 are passed over; FF F2 is the first match.
    const QByteArray head("\xFF\xF0\xFF\xF1\xFF\xF8\xFF\xF9\xFF\xE7\xFF\xF2\x00\x00", 14);
    const Outcome out = Read(head);
    EXPECT_EQ(out.search, HeaderSearch::Found);
    EXPECT_EQ(out.info.Mpeg, "MPEG 2.0");
    EXPECT_EQ(out.info.Layer, "layer 3");
    EXPECT_EQ(out.info.Crc, "Yes");
}

TEST_F(MpegReader, VersionLayerAndCrcFromSecondByte) {
    const struct {
        quint8 b2;
        const char *mpeg, *layer, *crc;
    } cases[] = {
        {0xFA, "MPEG 1.0", "layer 3", "Yes"}, {0xFB, "MPEG 1.0", "layer 3", "No"},
        {0xFC, "MPEG 1.0", "layer 2", "Yes"}, {0xFD, "MPEG 1.0", "layer 2", "No"},
        {0xFE, "MPEG 1.0", "layer 1", "Yes"}, {0xFF, "MPEG 1.0", "layer 1", "No"},
        {0xF2, "MPEG 2.0", "layer 3", "Yes"}, {0xF3, "MPEG 2.0", "layer 3", "No"},
        {0xF4, "MPEG 2.0", "layer 2", "Yes"}, {0xF5, "MPEG 2.0", "layer 2", "No"},
        {0xF6, "MPEG 2.0", "layer 1", "Yes"}, {0xF7, "MPEG 2.0", "layer 1", "No"},
    };
    for (const auto& c : cases) {
        const Outcome out = Read(Header(c.b2, 0x90, 0x00));
        EXPECT_EQ(out.info.Mpeg, c.mpeg) << int(c.b2);
        EXPECT_EQ(out.info.Layer, c.layer) << int(c.b2);
        EXPECT_EQ(out.info.Crc, c.crc) << int(c.b2);
    }
}

TEST_F(MpegReader, BitRateTableServesEveryLayer) {
    const int mpeg1[16] = {24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 320};
    const int mpeg2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176};
    for (int m = 0; m < 16; ++m) {
        const Outcome layer2 = Read(Header(0xFD, quint8(m << 4), 0));
        EXPECT_EQ(layer2.info.Bitrate, QString::number(mpeg1[m]) + "Kbit") << m;
        if (m == 0) continue;  // MPEG 2.0 index 0 fails (below)
        const Outcome v2 = Read(Header(0xF3, quint8(m << 4), 0));
        EXPECT_EQ(v2.info.Bitrate, QString::number(mpeg2[m]) + "Kbit") << m;
    }
}

TEST_F(MpegReader, FrequencyFromLowBitsOfThirdByte) {
    const struct {
        quint8 b2, b3;
        const char* frequency;
    } cases[] = {
        {0xFB, 0x90, "44100 Hz"}, {0xFB, 0x94, "48000 Hz"}, {0xFB, 0x98, "32000 Hz"},
        {0xFB, 0x0C, "32000 Hz"}, {0xF3, 0x93, "22050 Hz"}, {0xF3, 0x97, "24000 Hz"},
        {0xF3, 0x9B, "16000 Hz"}, {0xF3, 0x1C, "16000 Hz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(Header(c.b2, c.b3, 0)).info.Frequency, c.frequency) << int(c.b3);
    }
}

TEST_F(MpegReader, FlagsEmphasisAndChannelsFromFourthByte) {
    const struct {
        quint8 b4;
        const char *channels, *copyright, *original, *emphasis;
    } cases[] = {
        {0x00, " Stereo", " No", " No", " None"},
        {0x49, " Joint Stereo", " Yes", " No", " 50/15 microsec"},
        {0x86, " 2 Channel", " No", " Yes", " invalid"},
        {0xCF, " Mono", " Yes", " Yes", " CITT j. 17"},
    };
    for (const auto& c : cases) {
        const Outcome out = Read(Header(0xFB, 0x90, c.b4));
        EXPECT_EQ(out.info.Channels, c.channels) << int(c.b4);
        EXPECT_EQ(out.info.Copyright, c.copyright) << int(c.b4);
        EXPECT_EQ(out.info.Original, c.original) << int(c.b4);
        EXPECT_EQ(out.info.Emphasis, c.emphasis) << int(c.b4);
    }
}

TEST_F(MpegReader, FileWithoutHeaderGetsOnlyItsSize) {
    const Outcome empty = Read(QByteArray());
    EXPECT_FALSE(empty.failed);
    EXPECT_EQ(empty.search, HeaderSearch::NotFound);
    EXPECT_EQ(Fields(empty.info),
              (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "0 bytes"}));

    // An ID3 version 2 tag longer than the window hides the audio behind it.
    const Outcome tagged = Read(QByteArray("ID3") + QByteArray(5000, 'x') + kHeader);
    EXPECT_EQ(tagged.search, HeaderSearch::NotFound);
    EXPECT_EQ(tagged.info.Size, "5007 bytes");
}

TEST_F(MpegReader, FreeFormatMpeg2HeaderIsAFailureWithEarlierFieldsKept) {
    const Outcome out = Read(Header(0xF3, 0x00, 0x00), 10'000);
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(out.search, HeaderSearch::Found);
    EXPECT_EQ(out.info.Bitrate, "0");
    EXPECT_EQ(out.info.Mpeg, "MPEG 2.0");
    EXPECT_EQ(out.info.Size, "");
}

TEST_F(MpegReader, XingFrameCountWithoutLengthIsAFailure) {
    const Outcome out = Read(XingWindow(57), 10'000);
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(out.info.Length, "0 seconds");
    EXPECT_EQ(out.info.Size, "");
}

TEST_F(MpegReader, XingFrameCountPastTheWindowIsAFailureNotARead) {
    // "Xing" still fits the window at 4086-4089, its frame count would not.
    QByteArray window = BytesAt(4050, kHeader);
    window.replace(4086, 4, "Xing");
    const Outcome out = Read(window.left(4096), 1'000'000);
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(out.search, HeaderSearch::Found);

    // "Xing" just past the window's end is not seen: the header counts as constant.
    const Outcome late = Read(BytesAt(4060, kHeader) + "Xing" + QByteArray(20, '\0'));
    EXPECT_FALSE(late.failed);
    EXPECT_EQ(late.info.Bitrate, "128Kbit");
}

TEST_F(MpegReader, UnreadablePathsAreFailuresBeforeTheSearch) {
    for (const QString& path :
         {dir.filePath(QStringLiteral("missing.mp3")), dir.path(), QString()}) {
        const Outcome out = ReadPath(path);
        EXPECT_TRUE(out.failed) << path.toStdString();
        EXPECT_EQ(out.search, HeaderSearch::NotRun);
        EXPECT_EQ(out.info.Size, "");
    }
}

}  // namespace
}  // namespace zel
