// The MPEG audio header reader on real files from GStreamer's encoders, each
// behind an ID3 version 2 tag carrying a cover picture, compared with what
// gst-discoverer-1.0 reports for the same file.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "MediaFiles.h"
#include "player/mediainfo/Mp3Information.h"

namespace zel {
namespace {

// One row for each parameterised run. The name ends up both as the test's suffix and as the stem
// of the encoded file, so it must be unique and hold only characters GoogleTest accepts in a name.
// The encoder text is spliced into the pipeline as it stands.
struct Encoding {
    const char* name;
    int rate;
    int channels;
    const char* encoder;
    int constantKbit;  // 0 for variable bit rate
};

void PrintTo(const Encoding& e, std::ostream* out) {
    *out << e.name;
}

// The three sample rates reach the three MPEG versions: 44100 Hz is MPEG 1, 22050 Hz is MPEG 2 and
// 11025 Hz is MPEG 2.5. A constant rate has to agree with its encoder text; lamemp3enc takes
// kbit/s but avenc_mp2 takes bit/s, so 192000 there pairs with 192.
const Encoding kEncodings[] = {
    {"Mp3VbrAt44100Stereo", 44100, 2, "lamemp3enc target=quality quality=4 ! xingmux", 0},
    {"Mp3VbrAt44100Mono", 44100, 1, "lamemp3enc target=quality quality=4 ! xingmux", 0},
    {"Mp3VbrAt22050Stereo", 22050, 2, "lamemp3enc target=quality quality=4 ! xingmux", 0},
    {"Mp3VbrAt22050Mono", 22050, 1, "lamemp3enc target=quality quality=4 ! xingmux", 0},
    {"Mp3VbrAt11025Stereo", 11025, 2, "lamemp3enc target=quality quality=4 ! xingmux", 0},
    {"Mp3VbrAt11025Mono", 11025, 1, "lamemp3enc target=quality quality=4 ! xingmux", 0},
    {"Mp3CbrAt44100Stereo", 44100, 2, "lamemp3enc target=bitrate cbr=true bitrate=128", 128},
    {"Mp3CbrAt44100Mono", 44100, 1, "lamemp3enc target=bitrate cbr=true bitrate=96", 96},
    {"Mp3CbrAt22050Stereo", 22050, 2, "lamemp3enc target=bitrate cbr=true bitrate=64", 64},
    {"Mp3CbrAt22050Mono", 22050, 1, "lamemp3enc target=bitrate cbr=true bitrate=48", 48},
    {"Mp3CbrAt11025Stereo", 11025, 2, "lamemp3enc target=bitrate cbr=true bitrate=32", 32},
    {"Mp3CbrAt11025Mono", 11025, 1, "lamemp3enc target=bitrate cbr=true bitrate=24", 24},
    {"Mp2At44100Stereo", 44100, 2, "avenc_mp2 bitrate=192000", 192},
    {"Mp2At22050Mono", 22050, 1, "avenc_mp2 bitrate=64000", 64},
};

// What gst-discoverer-1.0 -v says of a file's audio stream.
struct Discovered {
    int mpegAudioVersion = 0;  // 1, 2, or 3 for MPEG 2.5
    int layer = 0;
    int rate = 0;
    int channels = 0;
    // Stays negative when no duration was read, which the test's check for more than 4 seconds
    // then catches.
    double seconds = -1;
};

// Reads one integer from a caps line, such as 3 from "layer=(int)3". A missing field gives 0,
// because the empty capture converts to 0.
int CapsField(const QString& caps, const char* field) {
    const QRegularExpression pattern(
        QStringLiteral("%1=\\(int\\)(\\d+)").arg(QLatin1String(field)));
    return pattern.match(caps).captured(1).toInt();
}

// Failures are not reported here: what could not be read keeps its default, and the caller must
// check the duration and the layer before trusting the rest.
Discovered Discover(const QString& path) {
    QProcess tool;
    tool.start(QStringLiteral("gst-discoverer-1.0"), {QStringLiteral("-v"), path});
    Discovered found;
    if (!tool.waitForFinished(180'000)) return found;
    const QString report = QString::fromUtf8(tool.readAllStandardOutput());
    const auto duration =
        QRegularExpression(QStringLiteral("Duration: (\\d+):(\\d+):([\\d.]+)")).match(report);
    // The report writes hours, minutes and seconds with a fraction: "0:00:05.020000000" becomes 0
    // * 3600 + 0 * 60 + 5.02 = 5.02.
    if (duration.hasMatch())
        found.seconds = duration.captured(1).toInt() * 3600 + duration.captured(2).toInt() * 60 +
                        duration.captured(3).toDouble();
    // Asking for mpegaudioversion on the same line passes over audio/mpeg caps of other kinds,
    // which lack that field.
    const auto caps =
        QRegularExpression(QStringLiteral("audio/mpeg,[^\\n]*mpegaudioversion[^\\n]*"))
            .match(report);
    if (caps.hasMatch()) {
        found.mpegAudioVersion = CapsField(caps.captured(0), "mpegaudioversion");
        found.layer = CapsField(caps.captured(0), "layer");
        found.rate = CapsField(caps.captured(0), "rate");
        found.channels = CapsField(caps.captured(0), "channels");
    }
    return found;
}

// Bytes of the ID3 version 2 tag at the start of the file (0 without one).
qint64 FrontTagBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray h = file.read(10);
    if (h.size() < 10 || !h.startsWith("ID3")) return 0;
    qint64 size = 0;
    // Each size byte carries seven bits, highest first. The bytes 00 08 00 00 give 8 * 128 * 128 =
    // 131072, and with the ten-byte header, which the size leaves out, the tag takes 131082 bytes.
    for (int i = 6; i < 10; ++i) size = size << 7 | (quint8(h[i]) & 0x7F);
    return 10 + size;
}

const char* VersionText(int mpegAudioVersion) {
    switch (mpegAudioVersion) {
        case 1:
            return "MPEG 1.0";
        case 2:
            return "MPEG 2.0";
        case 3:
            return "MPEG 2.5";
    }
    return "?";
}

// The folder and the cover picture are made once and shared by the whole suite; each test then
// encodes its own file into that folder.
class RealMpegFile : public ::testing::TestWithParam<Encoding> {
  protected:
    // A noisy picture makes a tag of a few hundred KB, full of bytes that look
    // like frame headers.
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        const QString path = folder->filePath(QStringLiteral("cover.jpg"));
        // If encoding or reading fails, the cover stays empty and the first assertion of each test
        // reports it.
        if (test::EncodeWithGStreamer(
                QStringLiteral("videotestsrc pattern=snow num-buffers=1 ! "
                               "video/x-raw,width=480,height=480 ! jpegenc quality=95 ! "
                               "filesink location=%1"),
                path)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) Cover() = file.readAll();
        }
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    QString Encode(const Encoding& e) {
        const QString path = folder->filePath(QLatin1String(e.name) + QStringLiteral(".mp3"));
        // The arguments are replaced in a single pass, so the "%1" put in for %1 survives as the
        // place for the path. The division drops a remainder: at 11025 Hz a buffer has 1102
        // samples, and the sound lasts 4.998 s.
        const QString pipeline =
            QStringLiteral(
                "audiotestsrc num-buffers=50 samplesperbuffer=%2 ! audio/x-raw,rate=%3,channels=%4 "
                "! %5 ! id3v2mux name=id3 ! filesink location=%1")
                .arg(QStringLiteral("%1"),
                     QString::number(e.rate / 10),  // 50 buffers of a tenth of a second: 5 s
                     QString::number(e.rate), QString::number(e.channels),
                     QString::fromLatin1(e.encoder));
        return test::EncodeWithGStreamer(
                   pipeline, path, QStringLiteral("title=\"Real file\",artist=Encoder"), Cover())
                   ? path
                   : QString();
    }

    static QByteArray& Cover() {
        static QByteArray picture;
        return picture;
    }
    static inline QTemporaryDir* folder = nullptr;
};

TEST_P(RealMpegFile, ReaderAgreesWithGStreamer) {
    const Encoding& e = GetParam();
    ASSERT_GT(Cover().size(), 100'000);
    const QString path = Encode(e);
    ASSERT_FALSE(path.isEmpty()) << "could not encode " << e.name;
    // A tag larger than the picture shows that the picture really went into it, so the reader has
    // that much to skip.
    ASSERT_GT(FrontTagBytes(path), Cover().size());

    const Discovered truth = Discover(path);
    ASSERT_GT(truth.seconds, 4.0) << "gst-discoverer-1.0 gave no duration";
    ASSERT_NE(truth.layer, 0) << "gst-discoverer-1.0 gave no MPEG audio caps";

    MpegAudioInfo info;
    // Starts at another value than the expected one, so Found can only come from the call.
    HeaderSearch search = HeaderSearch::NotRun;
    ReadMpegInfo(path, info, search);
    ASSERT_EQ(search, HeaderSearch::Found);
    EXPECT_EQ(info.Mpeg, VersionText(truth.mpegAudioVersion));
    EXPECT_EQ(info.Layer, QStringLiteral("layer %1").arg(truth.layer));
    EXPECT_EQ(info.Frequency, QStringLiteral("%1 Hz").arg(truth.rate));
    // Only mono or not mono is compared, since a channel count of 2 does not tell which stereo
    // mode the frames use. The reader's text starts with a blank.
    EXPECT_EQ(info.Channels == " Mono", truth.channels == 1) << info.Channels.toStdString();

    const int seconds = info.Length.section(u' ', 0, 0).toInt();
    EXPECT_TRUE(info.Length.endsWith(" seconds"));
    // The shown length is a whole number, so up to a second of difference is rounding.
    EXPECT_LE(std::abs(seconds - truth.seconds), 1.0) << info.Length.toStdString();

    if (e.constantKbit > 0) {
        EXPECT_EQ(info.Bitrate, QStringLiteral("%1Kbit").arg(e.constantKbit));
    } else {
        ASSERT_TRUE(info.Bitrate.endsWith(" Kbit (VBR)")) << info.Bitrate.toStdString();
        // The front tag must be left out: 100000 bytes of picture over 5 s would add 160 kbit/s to
        // the average. For 80000 audio bytes over 5 s the average is 128, and the reader may
        // differ by 2.56.
        const double audioBytes = double(QFileInfo(path).size() - FrontTagBytes(path));
        const double average = audioBytes * 8 / truth.seconds / 1000;
        EXPECT_NEAR(info.Bitrate.section(u' ', 0, 0).toDouble(), average, average * 0.02)
            << info.Bitrate.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Encoders, RealMpegFile, ::testing::ValuesIn(kEncodings),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zel
