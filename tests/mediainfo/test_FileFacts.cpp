// What File Info and the playlist learn of a file: tags and stream facts read
// with TagLib from files GStreamer encodes here, the streams the discoverer
// finds in a video, and the texts the windows show.
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <QFile>
#include <QTemporaryDir>

#include "MediaFiles.h"
#include "player/mediainfo/FactTexts.h"
#include "player/mediainfo/FileFacts.h"
#include "player/mediainfo/StreamDiscovery.h"

namespace zel::test {
namespace {

// Encodes short sounds and a video with GStreamer, reads them back with ReadFileFacts and
// DiscoverStreams, and compares the facts with what went in. Several tests then alter the encoded
// file, by appending bytes, adding oversized tags or breaking a text, before reading it. The last
// test needs no file and checks only how facts are turned into text. This pipeline opening ends in
// a link, so an encoder and a sink must be appended, and its taginject is called "tags" because
// EncodeWithGStreamer looks for that name.
constexpr char kTone[] =
    "audiotestsrc num-buffers=10 samplesperbuffer=4410 ! audio/x-raw,rate=44100,channels=2 ! "
    "audioconvert ! taginject name=tags ! ";
// Only the fields, without the leading structure name; EncodeM4a puts "taglist," in front before
// parsing them.
constexpr char kTags[] =
    "title=\"A Title\",artist=\"An Artist\",album=\"An Album\",track-number=(uint)7,"
    "genre=Jazz,comment=\"A comment\"";

// mp4mux files the tags that pass through the stream under the track, where
// tag readers do not look; the tags given to the muxer itself describe the
// file.
bool EncodeM4a(const QString& path) {
    // Calling it again after an earlier initialisation does nothing, so this works whichever test
    // runs first.
    gst_init(nullptr, nullptr);
    const QString launch = QStringLiteral(
                               "audiotestsrc num-buffers=10 samplesperbuffer=4410 ! "
                               "audio/x-raw,rate=44100,channels=2 ! audioconvert ! voaacenc ! "
                               "mp4mux name=mux ! filesink location=%1")
                               .arg(path);
    GstElement* graph = gst_parse_launch(launch.toUtf8().constData(), nullptr);
    if (!graph) return false;
    // Returns a reference of its own, which is given back below whether or not the tags could be
    // parsed.
    GstElement* mux = gst_bin_get_by_name(GST_BIN(graph), "mux");
    GstTagList* list =
        gst_tag_list_new_from_string((QStringLiteral("taglist,") + kTags).toUtf8().constData());
    // Has to happen before the graph runs, since the muxer writes these tags into the file. If it
    // is skipped the file still encodes and the tag checks fail later.
    if (mux && list) gst_tag_setter_merge_tags(GST_TAG_SETTER(mux), list, GST_TAG_MERGE_REPLACE);
    if (list) gst_tag_list_unref(list);
    if (mux) gst_object_unref(mux);
    // RunToEnd releases the graph on success and on failure, so it must not be touched afterwards.
    return RunToEnd(graph);
}

// The folder and all files in it vanish with the fixture, so tests can reuse names.
class FileFactsTest : public ::testing::Test {
  protected:
    QString PathOf(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
};

TEST_F(FileFactsTest, EveryAudioFormatGivesItsTagsAndStream) {
    const struct {
        const char* name;
        const char* encoder;  // after the tone and the tag writer; empty: an M4A
        const char* codec;
        bool allTags;  // else title and artist only
    } cases[] = {
        {"id3v2-only.mp3", "lamemp3enc ! id3v2mux", "MP3", true},
        {"a.flac", "flacenc", "FLAC", true},
        {"a.ogg", "vorbisenc ! oggmux", "Vorbis", true},
        {"a.opus", "audioresample ! opusenc ! oggmux", "Opus", true},
        {"a.wv", "wavpackenc ! apev2mux", "WavPack", true},
        {"a.m4a", "", "AAC", true},
        {"a.wav", "wavenc", "PCM", false},  // RIFF INFO
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(c.name);
        if (*c.encoder)
            ASSERT_TRUE(EncodeWithGStreamer(QLatin1String(kTone) + QLatin1String(c.encoder) +
                                                QStringLiteral(" ! filesink location=%1"),
                                            path, QLatin1String(kTags)));
        else
            ASSERT_TRUE(EncodeM4a(path));

        const FileFacts facts = ReadFileFacts(path, LengthReading::Accurate);
        EXPECT_EQ(facts.audio.codec, c.codec);
        // Ten buffers of 4,410 samples at 44,100 Hz make one second. The margin leaves room for
        // encoders that work in whole frames and pad the ends.
        EXPECT_NEAR(double(facts.audio.lengthMs), 1000.0, 120.0);
        EXPECT_EQ(facts.audio.channels, 2);
        // Not compared with 44,100, because the Opus chain resamples.
        EXPECT_GT(facts.audio.sampleRate, 0);
        // An MP4 container can hold a picture as well as sound, so the M4A is reported as a
        // possible video although it has none.
        EXPECT_EQ(facts.mayHoldVideo, QByteArray(c.name).endsWith(".m4a"));
        EXPECT_EQ(facts.tags.title, "A Title");
        EXPECT_EQ(facts.tags.artist, "An Artist");
        if (!c.allTags) continue;
        EXPECT_EQ(facts.tags.album, "An Album");
        EXPECT_EQ(facts.tags.track, 7);
        EXPECT_EQ(facts.tags.genre, "Jazz");
        if (!QByteArray(c.name).endsWith(".m4a")) {  // mp4mux writes no comment
            EXPECT_EQ(facts.tags.comment, "A comment");
        }
    }
}

TEST_F(FileFactsTest, Id3v1FillsOnlyWhatTheOwnTagsLeaveBlank) {
    const QString path = PathOf("both.mp3");
    ASSERT_TRUE(EncodeWithGStreamer(
        QLatin1String(kTone) + QStringLiteral("lamemp3enc ! id3v2mux ! filesink location=%1"), path,
        QStringLiteral("title=\"From version 2\"")));
    Id3v1Fields old;
    old.title = "From version 1";
    old.artist = "Old artist";
    old.year = "1999";
    // 3 + 25 + 1 + 1 = 30 bytes, the full width of the comment. A zero in the 29th byte makes the
    // 30th a track number, here 4, so the comment itself must come out as "Old".
    old.comment = QByteArray("Old") + QByteArray(25, '\0') + '\0' + char(4);
    old.genre = 17;
    QFile file(path);
    // An ID3 version 1 tag is the last 128 bytes of a file, so it has to be appended after
    // everything else.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(Id3v1Block(old));
    file.close();

    const FileTagTexts tags = ReadFileFacts(path, LengthReading::Fast).tags;
    // Both tags have a title and the version 2 one wins; the fields it lacks are filled from the
    // old tag one by one.
    EXPECT_EQ(tags.title, "From version 2");
    EXPECT_EQ(tags.artist, "Old artist");
    EXPECT_EQ(tags.year, "1999");
    EXPECT_EQ(tags.genre, "Rock");
    EXPECT_EQ(tags.comment, "Old");
    EXPECT_EQ(tags.track, 4);
}

TEST_F(FileFactsTest, HugeBrokenAndCountlessTagsComeOutCleanAndCapped) {
    const QString path = PathOf("bad.mp3");
    ASSERT_TRUE(EncodeWithGStreamer(
        QLatin1String(kTone) + QStringLiteral("lamemp3enc ! filesink location=%1"), path));
    {
        // False skips reading the audio properties, which are not needed to add tags. The block
        // closes the file before it is read again below.
        TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
        ASSERT_TRUE(file.isValid());
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        auto* title = new TagLib::ID3v2::TextIdentificationFrame("TIT2", TagLib::String::UTF8);
        title->setText(TagLib::String(std::string(10 * 1024 * 1024, 'x'), TagLib::String::UTF8));
        // The tag takes ownership of the frame, so it is not deleted here; the same goes for the
        // thousand below.
        tag->addFrame(title);
        for (int i = 0; i < 1000; ++i) {
            auto* frame = new TagLib::ID3v2::TextIdentificationFrame("TPE1", TagLib::String::UTF8);
            frame->setText(TagLib::String::number(i));
            tag->addFrame(frame);
        }
        ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2));
    }
    const FileFacts facts = ReadFileFacts(path, LengthReading::Fast);
    // Ten million characters are cut to exactly the limit, not rejected.
    EXPECT_EQ(facts.tags.title.size(), kMaxFactTextLength);
    EXPECT_LE(facts.tags.artist.size(), kMaxFactTextLength);
    // Repeated artist frames are joined with " / " in file order, and the cap applies to the
    // joined text.
    EXPECT_TRUE(facts.tags.artist.startsWith("0 / 1 / 2"));
    EXPECT_EQ(facts.audio.codec, "MP3");

    // Invalid UTF-8 in a Vorbis comment: replaced, never passed on.
    const QString ogg = PathOf("bad.ogg");
    ASSERT_TRUE(EncodeWithGStreamer(
        QLatin1String(kTone) + QStringLiteral("vorbisenc ! oggmux ! filesink location=%1"), ogg,
        QStringLiteral("title=\"ABCDEFGH\"")));
    QFile file(ogg);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("ABCDEFGH");
    ASSERT_GE(at, 0);
    // Three bytes replace three, so the lengths stored in the file still hold. C3 needs a
    // continuation byte that 28 is not, and FF never occurs in UTF-8.
    bytes.replace(at + 2, 3, "\xC3\x28\xFF");
    // Reading everything left the position at the end; without the seek the bytes would be added
    // as a second copy.
    file.seek(0);
    file.write(bytes);
    file.close();
    const QString title = ReadFileFacts(ogg, LengthReading::Fast).tags.title;
    EXPECT_TRUE(QStringView(title).isValidUtf16());
    // TagLib drops a text it cannot decode; whatever is left is clean text.
    EXPECT_TRUE(title.isEmpty() || title.startsWith("AB")) << title.toStdString();
}

TEST_F(FileFactsTest, Mp3FactsComeFromItsFramesEvenBehindGarbage) {
    const QString path = PathOf("mono.mp3");
    // 44 buffers of 1,000 samples at 22,050 Hz last just under two seconds, the length expected
    // once the garbage is gone.
    ASSERT_TRUE(EncodeWithGStreamer(
        QStringLiteral("audiotestsrc num-buffers=44 samplesperbuffer=1000 ! "
                       "audio/x-raw,rate=22050,channels=1 ! lamemp3enc target=bitrate cbr=true "
                       "bitrate=32 ! filesink location=%1"),
        path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(2 * 1024 * 1024, '\x55'));  // no frame to be found backwards from the end
    file.close();
    const AudioFacts audio = ReadFileFacts(path, LengthReading::Fast).audio;
    EXPECT_EQ(audio.codec, "MP3");
    EXPECT_EQ(audio.channels, 1);
    EXPECT_EQ(audio.sampleRate, 22050);
    EXPECT_EQ(audio.bitrateKbit, 32);
    // Frames may lie beyond so long a gap: the length stays unknown, as the
    // design's "Length" does.
    EXPECT_EQ(audio.lengthMs, -1);

    // Cutting off exactly what was appended brings the length back, so it was the gap that hid it
    // and not the frames.
    ASSERT_TRUE(file.resize(file.size() - 2 * 1024 * 1024));
    EXPECT_NEAR(double(ReadFileFacts(path, LengthReading::Fast).audio.lengthMs), 2000.0, 150.0);
}

TEST_F(FileFactsTest, OnlyPlainFilesAreRead) {
    // A folder, a device that never runs out of bytes and a missing file: each has to be turned
    // down by both readers, as reading the device to its end would never finish.
    for (const QString& path : {dir.path(), QStringLiteral("/dev/zero"), PathOf("missing.flac")}) {
        const FileFacts facts = ReadFileFacts(path, LengthReading::Accurate);
        EXPECT_FALSE(facts.audio.Known()) << path.toStdString();
        EXPECT_EQ(facts.tags.title, "");
        EXPECT_FALSE(DiscoverStreams(path, std::chrono::seconds(5)).has_value());
    }
    // A plain file with a sound's name is opened, but its content decides: no frames, no known
    // audio.
    const QString text = WriteMediaFile(PathOf("readme.mp3"), "not a sound at all");
    EXPECT_FALSE(ReadFileFacts(text, LengthReading::Accurate).audio.Known());
}

TEST_F(FileFactsTest, DiscovererFindsAVideosPictureAndSound) {
    const QString path = PathOf("v.mp4");
    ASSERT_TRUE(EncodeWithGStreamer(
        QStringLiteral("videotestsrc num-buffers=50 ! video/x-raw,width=320,height=240,"
                       "framerate=25/1 ! x264enc ! mp4mux name=mux ! filesink location=%1 "
                       "audiotestsrc num-buffers=40 ! voaacenc ! mux."),
        path));
    // This reader only says that the container may hold video; size, frame rate and codec come
    // from the discoverer below.
    const FileFacts fromTags = ReadFileFacts(path, LengthReading::Accurate);
    EXPECT_TRUE(fromTags.mayHoldVideo);

    const std::optional<StreamFacts> found = DiscoverStreams(path, std::chrono::seconds(10));
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->hasVideo);
    EXPECT_EQ(found->width, 320);
    EXPECT_EQ(found->height, 240);
    EXPECT_DOUBLE_EQ(found->frameRate, 25.0);
    EXPECT_EQ(found->videoCodec, "H.264");
    EXPECT_FALSE(found->audio.codec.isEmpty());
    // 50 frames at 25 a second make two seconds. The length sits with the audio facts even for a
    // video.
    EXPECT_NEAR(double(found->audio.lengthMs), 2000.0, 100.0);
}

// Unknown is −1 for a length, where 0 is a real value, but 0 for bit rate, channels and frame
// rate. Both give an empty text.
TEST(FactTexts, ShowUnitsAndLeaveTheUnknownEmpty) {
    EXPECT_EQ(LengthText(-1), "");
    EXPECT_EQ(LengthText(0), "0:00");
    // 225 seconds are 3:45; the 999 milliseconds are dropped, not rounded up to 3:46.
    EXPECT_EQ(LengthText(225'999), "3:45");
    EXPECT_EQ(LengthText(3'600'000 + 2 * 60'000 + 3'000), "1:02:03");
    // Hours keep counting past 24, with no days.
    EXPECT_EQ(LengthText(100LL * 3'600'000), "100:00:00");
    EXPECT_EQ(BitrateText(0), "");
    EXPECT_EQ(BitrateText(320), "320 kbit/s");
    EXPECT_EQ(SampleRateText(44100), "44100 Hz");
    EXPECT_EQ(ChannelsText(0), "");
    EXPECT_EQ(ChannelsText(1), "Mono");
    EXPECT_EQ(ChannelsText(2), "Stereo");
    EXPECT_EQ(ChannelsText(6), "6 channels");
    EXPECT_EQ(FrameRateText(25), "25 fps");
    // 29.97003 is shown to two decimals, while a whole rate such as 25 has none.
    EXPECT_EQ(FrameRateText(30000.0 / 1001), "29.97 fps");
    EXPECT_EQ(FrameRateText(0), "");
    EXPECT_EQ(PixelsText(640), "640");
}

}  // namespace
}  // namespace zel::test
