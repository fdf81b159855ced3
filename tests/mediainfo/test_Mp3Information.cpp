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

// MPEG 1 layer 3, 128 kbit/s, 44100 Hz, joint stereo: frames of 417 bytes.
const QByteArray kHeader("\xFF\xFB\x90\x64", 4);
// 144 × 128000 ÷ 44100 is 417.96, cut to 417. The reader looks for the next header at this
// distance, so the crafted frames must match it exactly.
constexpr int kFrame = 417;

QByteArray Header(quint8 b2, quint8 b3, quint8 b4) {
    return QByteArray("\xFF", 1) + char(b2) + char(b3) + char(b4);
}

// The frame length the standard gives for a bit rate and sample rate.
int FrameLength(int layer, bool mpeg1, int kbit, int rate) {
    // Layer 1 counts in slots of 4 bytes, so the division is cut before multiplying by 4: at 288
    // kbit/s and 44100 Hz, 78 slots make 312 bytes.
    if (layer == 1) return 12 * kbit * 1000 / rate * 4;
    // Layer 3 of MPEG 2 and 2.5 has half the samples per frame, hence 72: 80 kbit/s at 22050 Hz
    // gives 261 bytes.
    const int bytesPerSlot = layer == 3 && !mpeg1 ? 72 : 144;
    return bytesPerSlot * kbit * 1000 / rate;
}

// `count` frames of `frameBytes` bytes, each starting with `header`, silent bodies.
QByteArray Frames(const QByteArray& header, int frameBytes, int count = 2) {
    QByteArray out;
    for (int i = 0; i < count; ++i) out += BytesAt(0, header, frameBytes);
    return out;
}

QByteArray BigEndian32(quint32 n) {
    const char bytes[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    return QByteArray(bytes, 4);
}

// A first frame carrying a Xing or Info header at `offset` (flags: frame count
// present), followed by one more frame of the same stream.
QByteArray XingStream(quint32 frameCount, const QByteArray& header = kHeader,
                      int frameBytes = kFrame, int offset = 36, const char* tag = "Xing") {
    QByteArray first = BytesAt(0, header, frameBytes);
    // Replaces exactly 12 bytes, which assumes a tag of four letters. Another length would shift
    // the second frame away from where it is expected.
    first.replace(offset, 12, tag + BigEndian32(1) + BigEndian32(frameCount));
    return first + Frames(header, frameBytes, 1);
}

// An ID3 version 2.3 tag around `body`; with `footer`, a version 2.4 tag with
// the footer flag and its 10-byte footer.
QByteArray Id3v2Tag(const QByteArray& body, bool footer = false) {
    // The tag's size field counts the body only, neither the header nor the footer, at 7 bits per
    // byte.
    const int size = body.size();
    const char syncsafe[] = {char((size >> 21) & 0x7F), char((size >> 14) & 0x7F),
                             char((size >> 7) & 0x7F), char(size & 0x7F)};
    // The explicit length 6 keeps the zero bytes of the literals.
    const QByteArray head =
        QByteArray(footer ? "ID3\x04\x00\x10" : "ID3\x03\x00\x00", 6) + QByteArray(syncsafe, 4);
    // The footer repeats version, flags and size behind "3DI", 10 bytes in all.
    return head + body + (footer ? "3DI" + head.mid(3) : QByteArray());
}

// A title frame in UTF-16 with its byte-order mark FF FE, as tagging tools write it.
QByteArray Utf16TitleFrame(const QString& title) {
    // The leading 01 names the encoding, and the low byte of each character comes first, as the
    // mark says. "Title" gives 13 bytes of text and a frame of 23.
    QByteArray text("\x01\xFF\xFE", 3);
    for (const QChar c : title)
        text += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
    return "TIT2" + BigEndian32(quint32(text.size())) + QByteArray(2, '\0') + text;
}

// The eleven fields in record order, as plain strings for readable failures.
std::vector<std::string> Fields(const MpegAudioInfo& i) {
    std::vector<std::string> out;
    for (const QString* f : {&i.Bitrate, &i.Channels, &i.Copyright, &i.Crc, &i.Emphasis,
                             &i.Frequency, &i.Layer, &i.Length, &i.Mpeg, &i.Original, &i.Size})
        out.push_back(f->toStdString());
    return out;
}

const std::vector<std::string> kOnlySize100000{
    "", "", "", "", "", "", "", "", "", "", "100000 bytes"};

// What one call of the reader left behind. The search starts as NotRun, so a failure before the
// search can be told from a search that found nothing.
struct Outcome {
    MpegAudioInfo info;
    HeaderSearch search = HeaderSearch::NotRun;
    bool failed = false;
};

class MpegReader : public ::testing::Test {
  protected:
    // The results are passed by reference, so whatever was filled in before an exception can still
    // be checked.
    Outcome ReadPath(const QString& path) {
        Outcome out;
        try {
            ReadMpegInfo(path, out.info, out.search);
        } catch (const std::exception&) {
            out.failed = true;
        }
        return out;
    }
    // Each call overwrites the same file. A `length` beyond the head adds zeros, which gives a
    // large file size without writing all of it.
    Outcome Read(const QByteArray& head, qint64 length = -1) {
        return ReadPath(test::WriteMediaFile(dir.filePath(QStringLiteral("a.mp3")), head, length));
    }
    QTemporaryDir dir;
};

// Only two frames are real; the length is worked out from the file size: 5,000,000 × 8 ÷ 128,000 =
// 312.5, cut to 312. The leading blanks belong to the expected texts.
TEST_F(MpegReader, ConstantBitRateHeaderGivesEveryText) {
    const Outcome out = Read(Frames(kHeader, kFrame), 5'000'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.search, HeaderSearch::Found);
    EXPECT_EQ(
        Fields(out.info),
        (std::vector<std::string>{"128Kbit", " Joint Stereo", " No", "No", " None", "44100 Hz",
                                  "layer 3", "312 seconds", "MPEG 1.0", " Yes", "5000000 bytes"}));
}

TEST_F(MpegReader, XingHeaderGivesAverageBitRateAndLengthFromFrameCount) {
    // 9187 × 1152 ÷ 44100 = 239.99 seconds, cut to 239. 3,840,000 bytes over that time are 128
    // kbit/s.
    const Outcome out = Read(XingStream(9187), 3'840'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Length, "239 seconds");
    EXPECT_EQ(out.info.Bitrate, "128 Kbit (VBR)");
    EXPECT_EQ(out.info.Frequency, "44100 Hz");
    EXPECT_EQ(out.info.Size, "3840000 bytes");
}

// The offset is the 4-byte header plus the side information: 32 bytes for MPEG 1 stereo, 17 for
// MPEG 1 mono and MPEG 2 stereo, 9 for MPEG 2 mono. The lower versions have 576 samples per frame
// instead of 1152.
TEST_F(MpegReader, XingHeaderSitsAfterTheSideInformationOfEachVersionAndMode) {
    // Length = frames × samples per frame ÷ sample rate; the average bit rate
    // follows from the file's bytes over that length.
    const struct {
        const char* what;
        QByteArray header;
        int frameBytes, offset;
        quint32 frames;
        qint64 fileLength;
        const char *mpeg, *channels, *length, *bitrate;
    } cases[] = {
        {"MPEG 1 stereo", kHeader, kFrame, 36, 9187, 3'840'000, "MPEG 1.0", " Joint Stereo",
         "239 seconds", "128 Kbit (VBR)"},
        {"MPEG 1 mono", Header(0xFB, 0x90, 0xC4), kFrame, 21, 9187, 3'840'000, "MPEG 1.0", " Mono",
         "239 seconds", "128 Kbit (VBR)"},
        {"MPEG 2 stereo", Header(0xF3, 0x90, 0x44), 261, 21, 9187, 1'920'000, "MPEG 2.0",
         " Joint Stereo", "239 seconds", "64 Kbit (VBR)"},
        {"MPEG 2 mono", Header(0xF3, 0x90, 0xC4), 261, 13, 9187, 1'920'000, "MPEG 2.0", " Mono",
         "239 seconds", "64 Kbit (VBR)"},
        {"MPEG 2.5 mono", Header(0xE3, 0x90, 0xC4), 522, 13, 4593, 960'000, "MPEG 2.5", " Mono",
         "239 seconds", "32 Kbit (VBR)"},
        {"largest count", kHeader, kFrame, 36, 0xFFFFFFFF, 3'840'000, "MPEG 1.0", " Joint Stereo",
         "112195064 seconds", "0 Kbit (VBR)"},
        {"one second", kHeader, kFrame, 36, 58, 100'000, "MPEG 1.0", " Joint Stereo", "1 seconds",
         "528 Kbit (VBR)"},
    };
    // "One second" shows that the average uses the uncut length: 58 frames last 1.515 seconds,
    // which gives 528 kbit/s, while a whole second would give 800. "Largest count" needs more than
    // 32 bits for frames × samples.
    for (const auto& c : cases) {
        const Outcome out =
            Read(XingStream(c.frames, c.header, c.frameBytes, c.offset), c.fileLength);
        EXPECT_FALSE(out.failed) << c.what;
        EXPECT_EQ(out.info.Mpeg, c.mpeg) << c.what;
        EXPECT_EQ(out.info.Channels, c.channels) << c.what;
        EXPECT_EQ(out.info.Length, c.length) << c.what;
        EXPECT_EQ(out.info.Bitrate, c.bitrate) << c.what;
    }
}

TEST_F(MpegReader, ShortVbrFilesGiveZeroSecondsInsteadOfFailing) {
    // One audio frame behind the Xing frame: 26 ms.
    const Outcome one = Read(XingStream(1));
    ASSERT_FALSE(one.failed);
    EXPECT_EQ(one.info.Length, "0 seconds");
    EXPECT_EQ(one.info.Bitrate, "255 Kbit (VBR)");

    // No frames counted: no average either, so the first frame's rate stands.
    const Outcome none = Read(XingStream(0), 10'000);
    ASSERT_FALSE(none.failed);
    EXPECT_EQ(none.info.Length, "0 seconds");
    EXPECT_EQ(none.info.Bitrate, "128 Kbit (VBR)");
}

TEST_F(MpegReader, XingFrameCountIsReadOnlyWhenItsFlagIsSet) {
    QByteArray stream = XingStream(9187);
    // Only the flags change; 9187 stays in place behind them. A reader that ignored the flag would
    // report 239 seconds instead of the 312 worked out from the file size.
    stream.replace(36 + 4, 4, BigEndian32(0x0E));  // bytes, table and quality, no frame count
    const Outcome out = Read(stream, 5'000'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Length, "312 seconds");
    EXPECT_EQ(out.info.Bitrate, "128Kbit");
}

TEST_F(MpegReader, InfoHeaderGivesTheExactLengthOfAConstantBitRateFile) {
    // From the size alone the length would be 125 seconds. "Info" marks a constant bit rate, so
    // the text has no VBR mark.
    const Outcome out = Read(XingStream(1000, kHeader, kFrame, 36, "Info"), 2'000'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Length, "26 seconds");  // 1000 × 1152 ÷ 44100, not 2 MB at 128 kbit/s
    EXPECT_EQ(out.info.Bitrate, "128Kbit");
}

TEST_F(MpegReader, VbriHeaderGivesAverageBitRateAndLength) {
    QByteArray stream = Frames(kHeader, kFrame);
    // The 18 bytes are the tag, six bytes of other fields, the byte count and then the frame
    // count. Unlike Xing, the counts come in this order and without flags.
    stream.replace(36, 18,
                   "VBRI" + QByteArray("\x00\x01\x04\x60\x00\x50", 6) + BigEndian32(3'840'000) +
                       BigEndian32(9187));
    const Outcome out = Read(stream, 3'840'000);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Length, "239 seconds");
    EXPECT_EQ(out.info.Bitrate, "128 Kbit (VBR)");
}

TEST_F(MpegReader, LargeXingFileGetsItsAverageInsteadOfOverflowing) {
    // 300 MiB: the byte count times 8 no longer fits 32 bits.
    const Outcome out = Read(XingStream(9187), 300LL * 1024 * 1024);
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Bitrate, "10486 Kbit (VBR)");
    EXPECT_EQ(out.info.Length, "239 seconds");
}

TEST_F(MpegReader, AudioBehindId3v2TagsIsFound) {
    // A UTF-16 title holds FF FE, which alone looks like a layer 1 header.
    const QByteArray utf16 = Id3v2Tag(Utf16TitleFrame(QStringLiteral("Title")) + QByteArray(64, 0));
    // Cover pictures make tags far longer than the search window.
    const QByteArray picture = Id3v2Tag(QByteArray(200 * 1024, '\x5A'));
    // Frames inside a tag are not the audio: a second tag in a row is skipped too,
    // and a tag's footer belongs to it.
    const QByteArray fakeStream = Id3v2Tag(Frames(Header(0xF3, 0x90, 0xC4), 261, 4));
    // If the 10 footer bytes were not skipped, the next tag would be looked for at "3DI" and
    // missed, and the search would run into its false frames.
    const QByteArray withFooter = Id3v2Tag(QByteArray(300, 0), true);

    const struct {
        const char* what;
        QByteArray tags;
    } cases[] = {
        {"UTF-16 title", utf16},
        {"200 KB picture", picture},
        {"two tags", picture + fakeStream},
        {"tag with footer, then another", withFooter + fakeStream},
    };
    for (const auto& c : cases) {
        const Outcome out = Read(c.tags + Frames(kHeader, kFrame, 4));
        EXPECT_EQ(out.search, HeaderSearch::Found) << c.what;
        EXPECT_EQ(out.info.Mpeg, "MPEG 1.0") << c.what;
        EXPECT_EQ(out.info.Layer, "layer 3") << c.what;
        EXPECT_EQ(out.info.Bitrate, "128Kbit") << c.what;
        EXPECT_EQ(out.info.Channels, " Joint Stereo") << c.what;
    }
}

TEST_F(MpegReader, FalseSyncsBeforeTheAudioArePassedOver) {
    // Fill bytes, a byte-order mark, and a valid header with no frame after it.
    const QByteArray junk = QByteArray(40, '\xFF') + QByteArray("\xFF\xFE\x54\x00", 4) +
                            QByteArray(20, 0) + kHeader + QByteArray(30, 0) +
                            QByteArray("\xFF\xFF\xFF", 3);
    const Outcome out = Read(junk + Frames(Header(0xF3, 0x90, 0xC4), 261, 3));
    EXPECT_EQ(out.search, HeaderSearch::Found);
    EXPECT_EQ(out.info.Mpeg, "MPEG 2.0");
    EXPECT_EQ(out.info.Channels, " Mono");
    // Bit-rate index 9 means 80 in MPEG 2 layer 3 but 128 in MPEG 1, so this also tells which
    // header was taken.
    EXPECT_EQ(out.info.Bitrate, "80Kbit");
}

TEST_F(MpegReader, ConstantBitRateLengthCountsOnlyTheAudioBytes) {
    // 1 MB of tag in front and an ID3 version 1 tag at the end; 160000 bytes of
    // audio at 128 kbit/s.
    test::Id3v1Fields v1;
    v1.title = "Tail";
    const QByteArray audio = Frames(kHeader, kFrame) + QByteArray(160'000 - 2 * kFrame, 0);
    // 160,000 × 8 ÷ 128,000 = 10 seconds; with the large tag counted it would be 72. The size text
    // still covers the whole file, including the tag's 10-byte header.
    const Outcome out = Read(Id3v2Tag(QByteArray(1'000'000, 0)) + audio + test::Id3v1Block(v1));
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.info.Length, "10 seconds");
    EXPECT_EQ(out.info.Size, QString::number(1'000'010 + 160'000 + 128) + " bytes");
}

// Pins down both sides of the limit: a header starting at the window's last position is found, one
// starting a byte later is not. The distance is counted from the end of the tag, not from the
// start of the file.
TEST_F(MpegReader, SearchStaysWithinAWindowAfterTheTags) {
    const QByteArray tag = Id3v2Tag(QByteArray(1000, 0));
    const QByteArray lastSearched = QByteArray(int(kMpegSearchWindow) - 1, 0);
    EXPECT_EQ(Read(tag + lastSearched + Frames(kHeader, kFrame)).search, HeaderSearch::Found);

    const QByteArray beyond = QByteArray(int(kMpegSearchWindow), 0);
    // The added zeros bring the file to the 100000 bytes that kOnlySize100000 expects; the size is
    // given even when no header is found.
    const Outcome out = Read(tag + beyond + Frames(kHeader, kFrame), 100'000);
    EXPECT_FALSE(out.failed);
    EXPECT_EQ(out.search, HeaderSearch::NotFound);
    EXPECT_EQ(Fields(out.info), kOnlySize100000);
}

TEST_F(MpegReader, ReservedAndForbiddenFieldsAreNoHeader) {
    // Each is followed at 417 bytes by a copy of itself, so only its fields can
    // rule it out: reserved version, reserved layer, bit-rate index 15,
    // sample-rate index 3.
    for (const QByteArray& header : {Header(0xEB, 0x90, 0x64), Header(0xF9, 0x90, 0x64),
                                     Header(0xFB, 0xF0, 0x64), Header(0xFB, 0x9C, 0x64)}) {
        // Each header differs from the valid FB 90 64 in one field only, and the copies are spaced
        // as that valid header would need.
        const Outcome out = Read(Frames(header, kFrame, 3));
        EXPECT_EQ(out.search, HeaderSearch::NotFound) << header.toHex().toStdString();
    }
}

// In the second byte a set lowest bit means no CRC. The layer bits count backwards, 11 for layer 1
// and 01 for layer 3; the version bits are 11 for MPEG 1, 10 for 2 and 00 for 2.5.
TEST_F(MpegReader, VersionLayerAndCrcFromSecondByte) {
    // Bit-rate index 9 and sample-rate index 0 in every case.
    const struct {
        quint8 b2;
        const char *mpeg, *layer, *crc;
        int kbit, rate;
    } cases[] = {
        {0xFA, "MPEG 1.0", "layer 3", "Yes", 128, 44100},
        {0xFB, "MPEG 1.0", "layer 3", "No", 128, 44100},
        {0xFC, "MPEG 1.0", "layer 2", "Yes", 160, 44100},
        {0xFD, "MPEG 1.0", "layer 2", "No", 160, 44100},
        {0xFE, "MPEG 1.0", "layer 1", "Yes", 288, 44100},
        {0xFF, "MPEG 1.0", "layer 1", "No", 288, 44100},
        {0xF2, "MPEG 2.0", "layer 3", "Yes", 80, 22050},
        {0xF3, "MPEG 2.0", "layer 3", "No", 80, 22050},
        {0xF4, "MPEG 2.0", "layer 2", "Yes", 80, 22050},
        {0xF5, "MPEG 2.0", "layer 2", "No", 80, 22050},
        {0xF6, "MPEG 2.0", "layer 1", "Yes", 144, 22050},
        {0xF7, "MPEG 2.0", "layer 1", "No", 144, 22050},
        {0xE2, "MPEG 2.5", "layer 3", "Yes", 80, 11025},
        {0xE3, "MPEG 2.5", "layer 3", "No", 80, 11025},
        {0xE4, "MPEG 2.5", "layer 2", "Yes", 80, 11025},
        {0xE7, "MPEG 2.5", "layer 1", "No", 144, 11025},
    };
    for (const auto& c : cases) {
        // Character 6 of "layer 3" is its digit.
        const int layer = c.layer[6] - '0';
        // With sample-rate index 0, 44100 Hz occurs only in MPEG 1, so the rate tells the version.
        const int bytes = FrameLength(layer, c.rate == 44100, c.kbit, c.rate);
        const Outcome out = Read(Frames(Header(c.b2, 0x90, 0x00), bytes));
        EXPECT_EQ(out.info.Mpeg, c.mpeg) << int(c.b2);
        EXPECT_EQ(out.info.Layer, c.layer) << int(c.b2);
        EXPECT_EQ(out.info.Crc, c.crc) << int(c.b2);
        EXPECT_EQ(out.info.Bitrate, QString::number(c.kbit) + "Kbit") << int(c.b2);
        EXPECT_EQ(out.info.Frequency, QString::number(c.rate) + " Hz") << int(c.b2);
    }
}

TEST_F(MpegReader, EachVersionAndLayerHasItsOwnBitRateTable) {
    const struct {
        const char* what;
        quint8 b2;
        int layer;
        bool mpeg1;
        int rate;
        // The place in the row is the bit-rate index. Entry 0 only fills its place, as index 0
        // stands for free format and has a test of its own.
        int kbit[15];
    } tables[] = {
        {"MPEG 1 layer 1",
         0xFF,
         1,
         true,
         44100,
         {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}},
        {"MPEG 1 layer 2",
         0xFD,
         2,
         true,
         44100,
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}},
        {"MPEG 1 layer 3",
         0xFB,
         3,
         true,
         44100,
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {"MPEG 2 layer 1",
         0xF7,
         1,
         false,
         22050,
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}},
        {"MPEG 2 layer 2",
         0xF5,
         2,
         false,
         22050,
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
        {"MPEG 2.5 layer 3",
         0xE3,
         3,
         false,
         11025,
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    };
    for (const auto& t : tables) {
        // The frame length is worked out from the expected rate, so a wrong entry in the reader's
        // table also sends it to the wrong place for the second header. Index 15 is forbidden and
        // tested above.
        for (int m = 1; m < 15; ++m) {
            const int bytes = FrameLength(t.layer, t.mpeg1, t.kbit[m], t.rate);
            const Outcome out = Read(Frames(Header(t.b2, quint8(m << 4), 0), bytes));
            EXPECT_EQ(out.info.Bitrate, QString::number(t.kbit[m]) + "Kbit") << t.what << " " << m;
        }
    }
}

// Bits 2 and 3 of the third byte hold the sample-rate index, so 0x90, 0x94 and 0x98 are indexes 0,
// 1 and 2. MPEG 2 halves the MPEG 1 rates and MPEG 2.5 halves them again. The frame lengths follow
// from the rates, as in 72 × 80000 ÷ 8000 = 720.
TEST_F(MpegReader, FrequencyFromVersionAndSampleRateIndex) {
    const struct {
        quint8 b2, b3;
        const char* frequency;
        int frameBytes;
    } cases[] = {
        {0xFB, 0x90, "44100 Hz", 417}, {0xFB, 0x94, "48000 Hz", 384}, {0xFB, 0x98, "32000 Hz", 576},
        {0xF3, 0x90, "22050 Hz", 261}, {0xF3, 0x94, "24000 Hz", 240}, {0xF3, 0x98, "16000 Hz", 360},
        {0xE3, 0x90, "11025 Hz", 522}, {0xE3, 0x94, "12000 Hz", 480}, {0xE3, 0x98, "8000 Hz", 720},
    };
    for (const auto& c : cases) {
        const Outcome out = Read(Frames(Header(c.b2, c.b3, 0), c.frameBytes));
        EXPECT_EQ(out.info.Frequency, c.frequency) << int(c.b2) << " " << int(c.b3);
    }
}

TEST_F(MpegReader, PaddedFramesAreOneByteLonger) {
    const QByteArray padded = Header(0xFB, 0x92, 0x64);  // padding bit set
    const Outcome out = Read(Frames(padded, kFrame + 1, 3));
    EXPECT_EQ(out.search, HeaderSearch::Found);
    // The same header with frames spaced 417 bytes apart must fail, which shows that the padding
    // bit is used and the distance is not just taken loosely.
    EXPECT_EQ(Read(Frames(padded, kFrame, 3)).search, HeaderSearch::NotFound);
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
        const Outcome out = Read(Frames(Header(0xFB, 0x90, c.b4), kFrame));
        EXPECT_EQ(out.info.Channels, c.channels) << int(c.b4);
        EXPECT_EQ(out.info.Copyright, c.copyright) << int(c.b4);
        EXPECT_EQ(out.info.Original, c.original) << int(c.b4);
        EXPECT_EQ(out.info.Emphasis, c.emphasis) << int(c.b4);
    }
}

TEST_F(MpegReader, OneFrameFileEndingWithItsFrameIsFound) {
    test::Id3v1Fields v1;
    // With no second header to confirm it, a frame counts if it ends exactly where the audio ends.
    const Outcome alone = Read(Frames(kHeader, kFrame, 1));
    EXPECT_EQ(alone.search, HeaderSearch::Found);
    // Here the audio ends where the version 1 tag begins, 128 bytes before the end of the file.
    // 417 bytes at 128 kbit/s last 26 ms, shown as 0 seconds.
    const Outcome tagged = Read(Frames(kHeader, kFrame, 1) + test::Id3v1Block(v1));
    EXPECT_EQ(tagged.search, HeaderSearch::Found);
    EXPECT_EQ(tagged.info.Length, "0 seconds");

    // Cut short: the frame runs past the end of the file.
    const Outcome cut = Read(XingStream(9187).left(60));
    EXPECT_FALSE(cut.failed);
    EXPECT_EQ(cut.search, HeaderSearch::NotFound);
}

TEST_F(MpegReader, FileWithoutHeaderGetsOnlyItsSize) {
    // An empty file is a valid answer with a size of 0 bytes, not a failure.
    const Outcome empty = Read(QByteArray());
    EXPECT_FALSE(empty.failed);
    EXPECT_EQ(empty.search, HeaderSearch::NotFound);
    EXPECT_EQ(Fields(empty.info),
              (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "0 bytes"}));

    // Skipping the tag leads straight to the end of the file, so there is nothing left to search.
    const Outcome onlyTag = Read(Id3v2Tag(QByteArray(5000, 'x')));
    EXPECT_EQ(onlyTag.search, HeaderSearch::NotFound);
    EXPECT_EQ(onlyTag.info.Size, "5010 bytes");
}

TEST_F(MpegReader, FreeFormatFramesTakeTheirBitRateFromTheirLength) {
    const QByteArray free = Header(0xF3, 0x00, 0x00);  // MPEG 2 layer 3, bit-rate index 0
    // The distance between headers gives the rate: 261 × 8 × 22050 ÷ 576 is about 79,931 bit/s,
    // shown as 80. 261,000 bytes at that rate last 26 seconds.
    const Outcome stream = Read(Frames(free, 261, 3), 261'000);
    ASSERT_FALSE(stream.failed);
    EXPECT_EQ(stream.search, HeaderSearch::Found);
    EXPECT_EQ(stream.info.Bitrate, "80Kbit");
    EXPECT_EQ(stream.info.Length, "26 seconds");

    // A lone free-format header is no frame, and no failure either.
    const Outcome lone = Read(free, 100'000);
    EXPECT_FALSE(lone.failed);
    EXPECT_EQ(Fields(lone.info), kOnlySize100000);
}

TEST_F(MpegReader, UnreadablePathsAreFailuresBeforeTheSearch) {
    for (const QString& path :
         {dir.filePath(QStringLiteral("missing.mp3")), dir.path(), QString()}) {
        const Outcome out = ReadPath(path);
        EXPECT_TRUE(out.failed) << path.toStdString();
        // The exception comes before the search starts and before the size is stored, so both keep
        // their initial values.
        EXPECT_EQ(out.search, HeaderSearch::NotRun);
        EXPECT_EQ(out.info.Size, "");
    }
}

}  // namespace
}  // namespace zel
