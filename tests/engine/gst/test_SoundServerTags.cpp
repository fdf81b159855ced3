// What the sound server hears of a stream's tags: short texts, a few values,
// no pictures; and a file with a title of megabytes and a large picture plays
// through a real sound server while its volume and balance are set on the UI
// thread as it starts.
#include <gtest/gtest.h>
#include <taglib/flacpicture.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "GstTestSupport.h"
#include "player/engine/gst/GstSupport.h"
#include "player/engine/gst/SoundServerTags.h"
#include "support/NullSink.h"

namespace zel::test {
namespace {

using media::gst::kLongestStreamText;
using media::gst::kMostStreamTagBytes;
using media::gst::kMostStreamTagValues;
using media::gst::TagListPtr;
using media::gst::TagsForSoundServer;

// Tag lists and samples need GStreamer initialised first. The fatal assertion in SetUp keeps a
// test's body from running when that fails.
class SoundServerTags : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(media::gst::EnsureGstInitialised()); }
};

// Returns a sample whose single reference belongs to the caller. The buffer's bytes are never
// written: its size and the caps are all that count here.
GstSample* Picture(gsize bytes) {
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, bytes, nullptr);
    GstCaps* caps = gst_caps_new_empty_simple("image/png");
    GstSample* sample = gst_sample_new(buffer, caps, nullptr, nullptr);
    // The sample holds its own references to the buffer and the caps. Without these two calls both
    // would leak, megabytes at a time.
    gst_buffer_unref(buffer);
    gst_caps_unref(caps);
    return sample;
}

// Copies the text out, because the peeked pointer belongs to the list and dies with it. A missing
// tag or index gives "", so a comparison fails instead of reading a null pointer.
std::string Text(const GstTagList* tags, const char* tag, guint index = 0) {
    const gchar* text = nullptr;
    return gst_tag_list_peek_string_index(tags, tag, index, &text) && text ? text : "";
}

TEST_F(SoundServerTags, ShortPlainTagsPassAsTheyAre) {
    // The number must be unsigned, as the variable arguments are read by the tag's registered
    // type, and the null pointer ends the list.
    TagListPtr tags(gst_tag_list_new(GST_TAG_TITLE, "A title", GST_TAG_TRACK_NUMBER, 3u, nullptr));
    // Null means that no replacement list is needed and the caller's own list can go on unchanged.
    EXPECT_EQ(TagsForSoundServer(tags.get()), nullptr);
}

TEST_F(SoundServerTags, AHugeTitleIsCutAtACharactersStart) {
    std::string title = "\xc3\xa9";  // two bytes: the cut falls inside a character
    while (title.size() < 8 * 1024 * 1024) title += "\xc3\xa9";
    // The single byte in front puts each two-byte character at an odd offset. A cut after an even
    // number of bytes, say 4, would then keep x, one whole character and half of the next.
    title.insert(0, "x");
    TagListPtr tags(
        gst_tag_list_new(GST_TAG_TITLE, title.c_str(), GST_TAG_ARTIST, "Artist", nullptr));
    // A new list has stream scope, so only a scope carried over to the cut list satisfies the last
    // check.
    gst_tag_list_set_scope(tags.get(), GST_TAG_SCOPE_GLOBAL);
    TagListPtr cut(TagsForSoundServer(tags.get()));
    ASSERT_NE(cut, nullptr);
    const std::string kept = Text(cut.get(), GST_TAG_TITLE);
    EXPECT_LE(kept.size(), kLongestStreamText);
    // Backing out of a split two-byte character costs one byte at most, so more than that missing
    // means too much was cut.
    EXPECT_GE(kept.size(), kLongestStreamText - 1);
    EXPECT_TRUE(g_utf8_validate(kept.c_str(), -1, nullptr));
    EXPECT_EQ(title.compare(0, kept.size(), kept), 0);
    EXPECT_EQ(Text(cut.get(), GST_TAG_ARTIST), "Artist");
    EXPECT_EQ(gst_tag_list_get_scope(cut.get()), GST_TAG_SCOPE_GLOBAL);
}

TEST_F(SoundServerTags, PicturesNeverPass) {
    GstSample* picture = Picture(3 * 1024 * 1024);
    TagListPtr tags(gst_tag_list_new(GST_TAG_TITLE, "T", GST_TAG_IMAGE, picture,
                                     GST_TAG_PREVIEW_IMAGE, picture, nullptr));
    // The list took references of its own for both tags, so the picture lives on until the list
    // goes.
    gst_sample_unref(picture);
    TagListPtr cut(TagsForSoundServer(tags.get()));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(gst_tag_list_get_tag_size(cut.get(), GST_TAG_IMAGE), 0u);
    EXPECT_EQ(gst_tag_list_get_tag_size(cut.get(), GST_TAG_PREVIEW_IMAGE), 0u);
    EXPECT_EQ(Text(cut.get(), GST_TAG_TITLE), "T");
}

TEST_F(SoundServerTags, ManyValuesAndManyTextsStayWithinTheirBounds) {
    TagListPtr tags(gst_tag_list_new_empty());
    // The appended number makes each text longer than the limit: with 0 by one byte, with 999 by
    // three. Both the length of a text and the count of values are thus exceeded.
    const std::string comment(kLongestStreamText, 'c');
    for (int i = 0; i < 1000; ++i) {
        gst_tag_list_add(tags.get(), GST_TAG_MERGE_APPEND, GST_TAG_COMMENT,
                         (comment + std::to_string(i)).c_str(), nullptr);
        gst_tag_list_add(tags.get(), GST_TAG_MERGE_APPEND, GST_TAG_ARTIST,
                         (comment + std::to_string(i)).c_str(), nullptr);
    }
    TagListPtr cut(TagsForSoundServer(tags.get()));
    ASSERT_NE(cut, nullptr);
    // The byte bound is for the whole list, so the texts of both tags are added up before the
    // comparison.
    std::size_t total = 0;
    for (const char* tag : {GST_TAG_COMMENT, GST_TAG_ARTIST}) {
        const guint values = gst_tag_list_get_tag_size(cut.get(), tag);
        EXPECT_LE(values, kMostStreamTagValues);
        for (guint i = 0; i < values; ++i) total += Text(cut.get(), tag, i).size();
    }
    EXPECT_LE(total, kMostStreamTagBytes);
}

// A sound file with a title of `titleBytes` and a PNG picture of
// `pictureBytes`: Vorbis in Ogg or AAC in MP4, by its extension.
QString MakeBigTaggedFile(const QTemporaryDir& dir, const QString& name, std::size_t titleBytes,
                          std::size_t pictureBytes) {
    const QString path = dir.filePath(name);
    const bool ogg = name.endsWith(QLatin1String(".ogg"));
    QProcess launch;
    // The arguments go to the program one by one without a shell, so a path with spaces stays
    // whole.
    launch.start(QStringLiteral("gst-launch-1.0"),
                 QStringList{QStringLiteral("-q"), QStringLiteral("audiotestsrc"),
                             QStringLiteral("num-buffers=200"), QStringLiteral("!"),
                             QStringLiteral("audioconvert"), QStringLiteral("!")} +
                     (ogg ? QStringList{QStringLiteral("vorbisenc"), QStringLiteral("!"),
                                        QStringLiteral("oggmux")}
                          : QStringList{QStringLiteral("avenc_aac"), QStringLiteral("!"),
                                        QStringLiteral("mp4mux")}) +
                     QStringList{QStringLiteral("!"), QStringLiteral("filesink"),
                                 QStringLiteral("location=") + path});
    // An empty path reports failure to the caller, here when the tool does not start, takes over a
    // minute or ends with an error.
    if (!launch.waitForFinished(60000) || launch.exitCode() != 0) return {};
    const TagLib::String title(std::string(titleBytes, 'T'));
    TagLib::ByteVector picture(static_cast<unsigned>(pictureBytes), '\x42');
    // Only the signature is that of a PNG; the rest is filler that no decoder could show.
    // pictureBytes must be at least 8 for this copy.
    std::memcpy(picture.data(), "\x89PNG\r\n\x1a\n", 8);
    const QByteArray native = QFile::encodeName(path);
    if (ogg) {
        TagLib::Ogg::Vorbis::File file(native.constData());
        file.tag()->setTitle(title);
        auto* cover = new TagLib::FLAC::Picture;
        cover->setMimeType("image/png");
        cover->setType(TagLib::FLAC::Picture::FrontCover);
        cover->setData(picture);
        // The tag takes ownership of the cover, so it must not be deleted here.
        file.tag()->addPicture(cover);
        return file.save() ? path : QString();
    }
    TagLib::MP4::File file(native.constData());
    file.tag()->setTitle(title);
    TagLib::MP4::CoverArtList covers;
    covers.append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::PNG, picture));
    file.tag()->setItem("covr", covers);
    return file.save() ? path : QString();
}

// The parameter is a file name, whose extension picks the format in MakeBigTaggedFile.
class HugeTagsThroughTheSoundServer : public ::testing::TestWithParam<const char*> {};

TEST_P(HugeTagsThroughTheSoundServer, PlayWhileTheUiThreadSetsVolumeAndBalance) {
    NullSink server;
    if (!server.Start()) GTEST_SKIP() << "pulseaudio cannot start here";
    QTemporaryDir dir;
    const QString path =
        MakeBigTaggedFile(dir, QString::fromLatin1(GetParam()), 6'000'000, 2'000'000);
    ASSERT_FALSE(path.isEmpty());
    // The variable holds for the whole process, so its value is kept to be put back after the
    // graph's block.
    const QByteArray before = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", server.Address());
    {
        // The graph lives in this inner block so that it is gone before the server's address
        // changes back.
        media::GstGraphOptions options;
        options.videoSink = QStringLiteral("fakesink");
        auto graph = NewGraph(options);
        bool ready = false;
        graph->BeginRender(path, [&] { ready = true; });
        // The engine sets the volume and balance as the file opens and starts.
        long step = 0;
        ASSERT_TRUE(WaitHandlingEvents(
            [&] {
                // Passes count only once the graph is ready. Volume then runs 0, -100, down to
                // -900 and round again, balance -1000, 0, 1000.
                if (!ready) return false;
                graph->SetVolume(-(step % 10) * 100);
                graph->SetBalance((step % 3 - 1) * 1000);
                // The fifth pass starts playback, after five settings on a graph not yet running;
                // later passes go on changing both while it plays.
                if (++step == 5) graph->Run();
                return step > 5 && graph->CurrentPosition() > 0.5;
            },
            8000));
        // Asked before Stop, while the stream is still listed by the server.
        const QByteArray streams = server.Run(
            QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        EXPECT_TRUE(streams.contains("media.title")) << streams.left(2000).constData();
        // The title alone has 6,000,000 bytes, so a listing this small shows that it arrived cut.
        EXPECT_LT(streams.size(), 64 * 1024);
        graph->Stop();
    }
    // qgetenv returns the same empty array for an unset and an empty variable; both end up unset.
    if (before.isEmpty()) {
        qunsetenv("PULSE_SERVER");
    } else {
        qputenv("PULSE_SERVER", before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HugeTagsThroughTheSoundServer,
                         ::testing::Values("big.ogg", "big.m4a"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             // Drops the four characters "big.", so "big.ogg" gives "ogg": test
                             // names may not contain a dot. Another file needs a prefix of the
                             // same length and an ending of its own.
                             return std::string(row.param).substr(4);
                         });

}  // namespace
}  // namespace zel::test
