// The length reader on real MP3 and MP2 files from GStreamer's encoders,
// plain and edited (tags at the end, garbage between frames, a cut last
// frame, a wrong or stale frame-count header), against the frames GStreamer
// decodes; and on files that hold no MPEG audio stream.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "MediaFiles.h"
#include "MpegTestFiles.h"
#include "player/mediainfo/MpegAudioLength.h"
#include "player/core/Failure.h"

namespace zel {
namespace {

// ---------------------------------------------------------------- the files

QString TonePipeline(int rate, int channels, const char* encoder, const char* muxers) {
    return QStringLiteral(
               "audiotestsrc num-buffers=50 samplesperbuffer=%1 freq=440 volume=0.5 ! "
               "audio/x-raw,rate=%2,channels=%3 ! audioconvert ! %4 ! %5 ! "
               "filesink location=%6")
        .arg(QString::number(rate / 10), QString::number(rate), QString::number(channels),
             QLatin1String(encoder), QLatin1String(muxers), QStringLiteral("%1"));
}

const char* const kVbr = "lamemp3enc target=quality quality=2";
const char* const kCbr128 = "lamemp3enc target=bitrate cbr=true bitrate=128";

// The encodings the cases start from, by name: 5 s of a tone, or 12 s of
// noise and then tones (a bit rate that changes along the file).
QString SourcePipeline(const std::string& name) {
    if (name == "cbr") return TonePipeline(44100, 2, kCbr128, "id3v2mux");
    if (name == "cbr-xing") return TonePipeline(44100, 2, kCbr128, "xingmux ! id3v2mux");
    // 128 kbit/s at 48 kHz needs no padding: every frame has 384 bytes.
    if (name == "cbr-48k") return TonePipeline(48000, 2, kCbr128, "id3v2mux");
    if (name == "vbr") return test::SteppedSoundPipeline(12, 3, kVbr, "id3v2mux");
    if (name == "vbr-xing") return test::SteppedSoundPipeline(12, 3, kVbr, "xingmux ! id3v2mux");
    if (name == "vbr-mpeg2-mono")
        return TonePipeline(22050, 1, "lamemp3enc target=quality quality=4", "id3v2mux");
    if (name == "mp2") return TonePipeline(44100, 2, "avenc_mp2 bitrate=192000", "id3v2mux");
    return {};
}

// Bytes of the ID3 version 2 tag at the start (0 without one).
qint64 FrontTagBytes(const QByteArray& bytes) {
    if (!bytes.startsWith("ID3") || bytes.size() < 10) return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i) size = size << 7 | (quint8(bytes[i]) & 0x7F);
    return 10 + size;
}

// A frame header of MPEG 1 layer III at 44.1 kHz, 32 kbit/s: a 104-byte frame.
const QByteArray kShortestFrameHeader("\xFF\xFB\x10\x00", 4);
constexpr int kShortestFrameBytes = 104;

// An ID3 version 1 tag whose title holds a frame header that ends exactly at
// the end of the file: counted as a frame unless the tag is left out.
QByteArray Id3v1WithFrameHeader() {
    QByteArray tag = test::Id3v1Block({"Title", "Artist", "Album", "1999", "Comment", 17});
    tag.replace(128 - kShortestFrameBytes, 4, kShortestFrameHeader);
    return tag;
}

QByteArray LittleEndian32(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char(v >> (8 * i));
    return b;
}

// An APE tag (header, one binary item, footer) whose item holds a frame header
// that ends exactly at the end of the tag.
QByteArray ApeWithFrameHeader() {
    QByteArray value(200, '\x55');
    QByteArray item = LittleEndian32(quint32(value.size())) + LittleEndian32(2u << 1) +
                      QByteArray("Cover Art (Front)", 18) + value;
    const quint32 size = quint32(item.size() + 32);  // items and footer
    auto frame = [&](quint32 flags) {
        return QByteArray("APETAGEX") + LittleEndian32(2000) + LittleEndian32(size) +
               LittleEndian32(1) + LittleEndian32(flags) + QByteArray(8, '\0');
    };
    QByteArray tag = frame(0xA0000000u) + item + frame(0x80000000u);
    tag.replace(tag.size() - kShortestFrameBytes, 4, kShortestFrameHeader);
    return tag;
}

// Garbage with bytes that look like frame headers of the same stream (MPEG 1
// layer III, 48 kHz) but are followed by no frame.
QByteArray Garbage(int size) {
    QByteArray junk(size, '\0');
    quint32 state = 99;
    for (char& c : junk) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    for (int at = 7; at + 4 < size; at += 61)
        junk.replace(at, 4, QByteArray("\xFF\xFB\x94\x00", 4));
    return junk;
}

// ---------------------------------------------------------------- the cases

enum class Truth {
    SourceFrames,  // as many frames as GStreamer decodes from the unedited file
    EditedFrames,  // as many frames as GStreamer decodes from the edited file
    HeaderCount,   // the header's count: GStreamer's xingmux counts its header frame too
};

struct LengthCase {
    const char* name;
    const char* source;
    std::function<QByteArray(QByteArray)> edit = [](QByteArray bytes) { return bytes; };
    Truth truth = Truth::SourceFrames;
    int frameDelta = 0;  // frames more than the truth
    bool walked = true;
    int samplesPerFrame = 1152;
    qint64 bytesBeforeFirstFrame = 0;  // after the ID3 version 2 tag
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

const LengthCase kCases[] = {
    {.name = "CbrWithoutHeader", .source = "cbr"},
    {.name = "CbrWithXing", .source = "cbr-xing", .truth = Truth::HeaderCount, .walked = false},
    {.name = "VbrWithXing", .source = "vbr-xing", .truth = Truth::HeaderCount, .walked = false},
    {.name = "VbrWithoutHeader", .source = "vbr"},
    {.name = "Mpeg2MonoVbrWithoutHeader", .source = "vbr-mpeg2-mono", .samplesPerFrame = 576},
    {.name = "LayerII", .source = "mp2"},
    {.name = "Id3v1TagAtTheEnd",
     .source = "vbr",
     .edit = [](QByteArray b) { return b + Id3v1WithFrameHeader(); }},
    {.name = "ApeAndId3v1TagsAtTheEnd",
     .source = "vbr",
     .edit = [](QByteArray b) { return b + ApeWithFrameHeader() + Id3v1WithFrameHeader(); }},
    {.name = "GarbageBetweenFrames",
     .source = "cbr-48k",
     .edit =
         [](QByteArray b) {
             const qint64 first = FrontTagBytes(b);
             for (int frame : {150, 60, 20}) b.insert(first + frame * 384, Garbage(700));
             return b;
         }},
    {.name = "GarbageBeforeTheFirstFrame",
     .source = "vbr",
     .edit =
         [](QByteArray b) {
             return b.insert(FrontTagBytes(b), QByteArray(300, '\0') + Garbage(40));
         },
     .bytesBeforeFirstFrame = 340},
    {.name = "LastFrameCut",
     .source = "vbr",
     .edit = [](QByteArray b) { return b.chopped(40); },
     .frameDelta = -1},
    // A count the bytes cannot hold: the frames are walked (without the
    // header frame, as GStreamer plays them).
    {.name = "XingCountTooLargeForTheFile",
     .source = "vbr-xing",
     .edit =
         [](QByteArray b) {
             return b.replace(b.indexOf("Xing") + 8, 4, QByteArray("\x00\xFF\xFF\xFF", 4));
         }},
    {.name = "XingOfAFileCutInHalf",
     .source = "vbr-xing",
     .edit = [](QByteArray b) { return b.left(b.size() / 2); },
     .truth = Truth::EditedFrames},
};

class MpegAudioLengthOfRealFiles : public ::testing::TestWithParam<LengthCase> {
  protected:
    static void SetUpTestSuite() { folder = new QTemporaryDir; }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
        Sources().clear();
    }

    // The encoded bytes of a source, made once.
    static QByteArray Source(const std::string& name) {
        auto found = Sources().find(name);
        if (found != Sources().end()) return found->second;
        const QString path = folder->filePath(QString::fromStdString(name) + ".mp3");
        QByteArray bytes;
        if (test::EncodeWithGStreamer(SourcePipeline(name), path)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        }
        return Sources()[name] = bytes;
    }
    static std::map<std::string, QByteArray>& Sources() {
        static std::map<std::string, QByteArray> sources;
        return sources;
    }
    static inline QTemporaryDir* folder = nullptr;
};

TEST_P(MpegAudioLengthOfRealFiles, CountsTheFramesGStreamerPlays) {
    const LengthCase& c = GetParam();
    const QByteArray source = Source(c.source);
    ASSERT_FALSE(source.isEmpty()) << "GStreamer could not encode " << c.source;
    const QString sourcePath = folder->filePath(c.source + QStringLiteral(".mp3"));
    ASSERT_EQ(test::ContainsVbrHeaderTag(sourcePath), QString(c.source).endsWith("xing"))
        << "only the sources from xingmux have a frame-count header";

    const QByteArray edited = c.edit(source);
    const QString path =
        test::WriteMediaFile(folder->filePath(c.name + QStringLiteral(".mp3")), edited);
    const qint64 decoded = test::DecodedSamples(c.truth == Truth::EditedFrames ? path : sourcePath);
    ASSERT_GT(decoded, 0);
    ASSERT_EQ(decoded % c.samplesPerFrame, 0);
    const qint64 frames =
        decoded / c.samplesPerFrame + c.frameDelta + (c.truth == Truth::HeaderCount ? 1 : 0);

    const std::optional<MpegAudioLength> length = ReadMpegAudioLength(path);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->frames, frames);
    EXPECT_EQ(length->walked, c.walked);
    EXPECT_EQ(length->samplesPerFrame, c.samplesPerFrame);
    EXPECT_DOUBLE_EQ(length->Seconds(), double(frames) * c.samplesPerFrame / length->sampleRate);
    EXPECT_EQ(length->firstFrame, FrontTagBytes(edited) + c.bytesBeforeFirstFrame);
}

INSTANTIATE_TEST_SUITE_P(Encoders, MpegAudioLengthOfRealFiles, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// ---------------------------------------------------------------- no length

// Files that hold no MPEG audio stream from their start have no length:
// nothing, noise, a tag claiming more than the file, and the other formats
// the player plays (two of them carry MPEG audio inside).
TEST(MpegAudioLength, OtherContentHasNoLength) {
    QTemporaryDir folder;
    QByteArray noise(64 * 1024, '\0');
    quint32 state = 7;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 length;
    } crafted[] = {
        {"empty", {}, -1},
        {"noise", noise, -1},
        {"huge tag", QByteArray("ID3\x03\x00\x00\x7F\x7F\x7F\x7F", 10) + QByteArray(2000, 'x'), -1},
        {"tag only, sparse", QByteArray("ID3\x03\x00\x00\x00\x00\x10\x00", 10), 1 << 20},
        {"one header", kShortestFrameHeader + QByteArray(50, '\0'), -1},
    };
    for (const auto& c : crafted) {
        const QString path =
            test::WriteMediaFile(folder.filePath(QLatin1String(c.name)), c.bytes, c.length);
        EXPECT_FALSE(ReadMpegAudioLength(path).has_value()) << c.name;
    }
    for (const char* name : {"tone.wav", "tone.wma", "tune.mid", "clip.avi", "clip.mpg", "clip.wmv",
                             "random.mp3", "truncated.mp3"}) {
        const QString path = QStringLiteral(ZEL_TEST_MEDIA_DIR "/") + QLatin1String(name);
        ASSERT_TRUE(QFile::exists(path)) << name;
        EXPECT_FALSE(ReadMpegAudioLength(path).has_value()) << name;
    }
}

// Only a regular file is read: a folder or a FIFO (which would block) is
// refused at once.
TEST(MpegAudioLength, RefusesWhatIsNoRegularFile) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("fifo.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {folder.path(), fifo, folder.filePath(QStringLiteral("missing"))})
        EXPECT_THROW(ReadMpegAudioLength(path), PlatformError) << path.toStdString();
}

}  // namespace
}  // namespace zel
