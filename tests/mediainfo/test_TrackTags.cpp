// The tag reader and the cover cache on files made here: audio encoded by
// GStreamer, tags and pictures written by GStreamer's muxers or by TagLib,
// some bytes patched afterwards to break them.
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/xiphcomment.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "MediaFiles.h"
#include "player/mediainfo/CoverCache.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/TrackTags.h"

namespace zel::test {
namespace {

// ---- Making files ----------------------------------------------------------

enum class Kind { Mp3, Mp3Id3v2, Flac, OggVorbis, M4a };

// A second of tone, then the encoder and container of `kind`; with `tagged`,
// a tag writer named "tags" before the encoder.
QString PipelineFor(Kind kind, bool tagged) {
    // Ten buffers of 4410 samples make 44100 samples, one second at 44100 Hz. The %1 in the text
    // returned below stays open until the output path is put in.
    const QString source = QStringLiteral(
                               "audiotestsrc num-buffers=10 samplesperbuffer=4410 ! "
                               "audio/x-raw,rate=44100,channels=2 ! audioconvert ! ") +
                           (tagged ? QStringLiteral("taginject name=tags ! ") : QString());
    switch (kind) {
        case Kind::Mp3:
            return source + QStringLiteral("lamemp3enc ! filesink location=%1");
        case Kind::Mp3Id3v2:
            return source + QStringLiteral("lamemp3enc ! id3v2mux name=id3 ! filesink location=%1");
        case Kind::Flac:
            return source + QStringLiteral("flacenc ! filesink location=%1");
        case Kind::OggVorbis:
            return source + QStringLiteral("vorbisenc ! oggmux ! filesink location=%1");
        // There is no M4A pipeline here: the case falls out to the empty string below, and Encode
        // takes M4A another way before it ever calls this. With no default label, compilers can
        // warn when a new Kind lacks a case.
        case Kind::M4a:
            break;
    }
    return {};
}

// mp4mux files the tags that pass through the stream under the track, where
// tag readers do not look; the tags given to the muxer itself describe the
// file. Runs the pipeline with `tags` set on the element named "mux".
bool EncodeWithMuxerTags(const QString& pipeline, const QString& path, const QString& tags) {
    // Calling gst_init again after the first time does nothing, so this can run for each encoder
    // that is tried.
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    // A parse can give a graph and an error together, for example when only part of the
    // description could be built. Either sign counts as failure, and whichever of the two exists
    // must be released.
    GstElement* graph = gst_parse_launch(pipeline.arg(path).toUtf8().constData(), &error);
    if (!graph || error) {
        if (error) g_error_free(error);
        if (graph) gst_object_unref(graph);
        return false;
    }
    // The lookup returns a reference of its own, or null when no element has that name, so it is
    // released below separately from the graph.
    GstElement* mux = gst_bin_get_by_name(GST_BIN(graph), "mux");
    GstTagList* list =
        gst_tag_list_new_from_string((QStringLiteral("taglist,") + tags).toUtf8().constData());
    // The tags must be on the muxer before the pipeline runs, since the muxer writes them into the
    // file while it runs. Merging does not take over the list, so the list is still released here.
    if (mux && list && GST_IS_TAG_SETTER(mux))
        gst_tag_setter_merge_tags(GST_TAG_SETTER(mux), list, GST_TAG_MERGE_REPLACE);
    if (list) gst_tag_list_unref(list);
    if (mux) gst_object_unref(mux);
    return RunToEnd(graph);
}

// MP3, FLAC and Ogg go through PipelineFor, where empty `tags` mean that no tag element is put in.
// M4A takes its tags on the muxer and makes no use of `jpeg`.
bool Encode(Kind kind, const QString& path, const QString& tags = QString(),
            const QByteArray& jpeg = QByteArray()) {
    if (kind != Kind::M4a)
        return EncodeWithGStreamer(PipelineFor(kind, !tags.isEmpty()), path, tags, jpeg);
    // Which AAC encoder is installed differs between machines, so they are tried in turn and the
    // first whose pipeline runs to its end wins. False after both lets the M4A row skip itself
    // instead of failing.
    for (const char* encoder : {"voaacenc", "avenc_aac"}) {
        // The two-argument arg() fills both places in one pass: %2 becomes the encoder and %1 is
        // replaced by the text "%1" itself. The path placeholder thus survives for
        // EncodeWithMuxerTags to fill.
        const QString pipeline = QStringLiteral(
                                     "audiotestsrc num-buffers=10 samplesperbuffer=4410 ! "
                                     "audio/x-raw,rate=44100,channels=2 ! audioconvert ! %2 ! "
                                     "mp4mux name=mux ! filesink location=%1")
                                     .arg(QStringLiteral("%1"), QLatin1String(encoder));
        if (EncodeWithMuxerTags(pipeline, path, tags)) return true;
    }
    return false;
}

// Used to put an ID3 version 1 block behind the audio, so it has to come after encoding. A short
// write counts as failure.
bool Append(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// An unreadable file and an empty one both give an empty array, so a caller that needs the content
// must check for that itself.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites the first `from` in the file with `to` (same length), so the
// tag's sizes stay right while its text goes bad.
bool Patch(const QString& path, const QByteArray& from, const QByteArray& to) {
    // An unreadable file gives empty bytes, in which the text is not found, so that also returns
    // false. "BadXXTitle" and "Bad\xFF\xFETitle" are both ten bytes: the two X are there to be
    // overwritten one for one.
    QByteArray bytes = ReadAll(path);
    const qsizetype at = bytes.indexOf(from);
    if (at < 0 || from.size() != to.size()) return false;
    bytes.replace(at, to.size(), to);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

TagLib::ByteVector Bytes(const QByteArray& bytes) {
    // The byte vector makes its own copy, so the array may go away while a frame still holds the
    // result.
    return TagLib::ByteVector(bytes.constData(), TagLib::uint(bytes.size()));
}

// A JPEG by its first bytes, then `size` bytes in all of pseudo-random filler;
// `seed` makes different pictures.
QByteArray FakeJpeg(qsizetype size, quint32 seed = 1) {
    // The filler goes in as whole 32-bit words, so up to three bytes at the end stay zero when
    // `size` is no multiple of four. The signature is written last, over the filler, and `size`
    // must be at least 4 or the result comes out longer. The same size and seed give the same
    // bytes each time, which lets tests build a picture again and compare it.
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    bytes.replace(0, 4, "\xFF\xD8\xFF\xE0");
    return bytes;
}

QByteArray FakePng(qsizetype size, quint32 seed = 1) {
    // The eight bytes of the PNG signature cover the four JPEG bytes and four of filler, so the
    // length stays `size` as long as that is at least 8.
    QByteArray bytes = FakeJpeg(size, seed);
    bytes.replace(0, 8, "\x89PNG\r\n\x1A\n");
    return bytes;
}

// Adds ID3 version 2 frames to an MP3 with TagLib (any other tag goes).
bool AddId3v2Frames(const QString& path,
                    const std::function<void(TagLib::ID3v2::Tag&)>& addFrames) {
    // The false leaves out reading the audio properties, which editing tags does not need.
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid()) return false;
    // Passing true creates the tag when the file has none, so the pointer can be dereferenced.
    addFrames(*file.ID3v2Tag(true));
    // DoNotDuplicate stops TagLib from copying values between version 1 and version 2 on saving,
    // so the file holds what `addFrames` put there and no copies in a second tag.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                     TagLib::File::DoNotDuplicate);
}

void AddText(TagLib::ID3v2::Tag& tag, const char* id, const TagLib::String& text,
             TagLib::String::Type encoding = TagLib::String::UTF8) {
    // The tag owns the frame once it is added and deletes it, hence the bare new. `encoding` is
    // how the text is stored in the file, whatever encoding `text` was built from.
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(text);
    tag.addFrame(frame);
}

using PictureKind = TagLib::ID3v2::AttachedPictureFrame::Type;

void AddPicture(TagLib::ID3v2::Tag& tag, PictureKind kind, const QByteArray& bytes,
                const char* mimeType = "image/jpeg") {
    // Frames keep the order in which they are added, which the tests on the first picture depend
    // on. The tag takes ownership here too.
    auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setType(kind);
    frame->setMimeType(mimeType);
    frame->setPicture(Bytes(bytes));
    tag.addFrame(frame);
}

bool EditFlac(const QString& path, const std::function<void(TagLib::FLAC::File&)>& edit) {
    TagLib::FLAC::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid()) return false;
    // The edit works on TagLib's objects in memory; nothing reaches the file until save(). The
    // file is closed on return, so it can be read by path straight after.
    edit(file);
    return file.save();
}

// Valid UTF-16, no control characters, nothing to trim.
bool IsCleanText(const QString& text) {
    // The UTF-16 check catches lone surrogates, which the loop below would let through. U+FFFE
    // needs its own test there, as it is a noncharacter and not in the control category. An empty
    // text passes, so callers check the expected content separately.
    if (!QStringView(text).isValidUtf16() || text != text.trimmed()) return false;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.unicode() == 0xFFFE) return false;
    return true;
}

// Every test gets its own folder and its own cache folder.
class TrackTagFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The old value has to be read before it is overwritten. The variable belongs to the whole
        // process, so TearDown puts it back for whatever test runs next.
        savedCache_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", dir_.filePath("cache").toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", savedCache_); }

    QString PathOf(const QString& name) const { return dir_.filePath(name); }
    QStringList CachedFiles() const {
        // Hidden files are listed too, so a leftover whose name starts with a dot would also show
        // up in the counts. A folder that does not exist yet gives an empty list.
        return QDir(CoverCacheFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir_;
    QByteArray savedCache_;
};

// ---- One row per kind of tag -------------------------------------------------

struct FormatCase {
    const char* name;  // the file name, its ending picks the format
    Kind kind;
    const char* tags;                     // for GStreamer's tag writer; empty for none
    std::optional<Id3v1Fields> version1;  // appended to the file when given
    // From here on come the values the reader must give back. Where no tag holds a title, the file
    // name is expected in its place.
    const char* title;
    QStringList artists;
    const char* album;
    int trackNumber;
};

// GoogleTest finds this by the type's namespace and uses it to show the row in messages; without
// it the struct would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

Id3v1Fields Version1(const char* title, const char* artist, const char* album, quint8 track) {
    Id3v1Fields fields;
    fields.title = title;
    fields.artist = artist;
    fields.album = album;
    // Version 1.1 takes the last two bytes of the 30-byte comment: a zero, then the track as one
    // binary byte. For track 7 that is 28 zeros, one more zero, then the byte 7, not the digit
    // "7".
    fields.comment = QByteArray(28, '\0') + '\0' + char(track);  // version 1.1
    return fields;
}

// Adding the parameter interface to the fixture gives each row its own folder and cache folder as
// well.
class TagsByFormat : public TrackTagFiles, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(TagsByFormat, ReaderGivesTheFilesTags) {
    const FormatCase& c = GetParam();
    const QString path = PathOf(QString::fromUtf8(c.name));
    if (!Encode(c.kind, path, QString::fromUtf8(c.tags))) {
        // Only M4A may be missing, because its encoder is optional; for the other kinds a failed
        // encode is a real failure.
        if (c.kind == Kind::M4a) GTEST_SKIP() << "no AAC encoder for mp4mux in this GStreamer";
        FAIL() << "could not encode " << c.name;
    }
    if (c.version1) {
        ASSERT_TRUE(Append(path, Id3v1Block(*c.version1)));
    }
    // The record behind Id3Tag() is shared, so it gets a title here that no row uses. The last
    // check then shows whether ReadMediaTags left the record as it found it.
    ClearId3Tag();
    Id3Tag().Title.Assign(QStringLiteral("shown elsewhere"));

    const MediaTags tags = ReadMediaTags(path);
    EXPECT_EQ(tags.title, QString::fromUtf8(c.title));
    EXPECT_EQ(tags.artists, c.artists);
    EXPECT_EQ(tags.album, QString::fromUtf8(c.album));
    EXPECT_EQ(tags.trackNumber, c.trackNumber);
    EXPECT_TRUE(tags.cover.bytes.isEmpty());
    EXPECT_EQ(Id3Tag().Title.Text().trimmed(), "shown elsewhere") << "shared record restored";
}

// This is GStreamer's text form of a structure: values with spaces need quotes, and the track
// number needs the (uint) cast, since a bare number would be read as a signed int.
const char* const kFullTags =
    "title=\"A Title\",artist=\"An Artist\",album=\"An Album\",track-number=(uint)4";

// Besides the plain rows, these fix two edge cases: an untagged file shows its own name as the
// title, and an artist made only of blanks gives an empty list, not one blank artist.
INSTANTIATE_TEST_SUITE_P(
    Rows, TagsByFormat,
    ::testing::Values(
        FormatCase{
            "id3v2.mp3", Kind::Mp3Id3v2, kFullTags, {}, "A Title", {"An Artist"}, "An Album", 4},
        FormatCase{"id3v1.mp3",
                   Kind::Mp3,
                   "",
                   Version1("Old Title", "Old Artist", "Old", 7),
                   "Old Title",
                   {"Old Artist"},
                   "Old",
                   7},
        // Version 2 wins; version 1 fills only what version 2 leaves out.
        FormatCase{"both.mp3",
                   Kind::Mp3Id3v2,
                   "title=\"New Title\",artist=\"New Artist\"",
                   Version1("Old Title", "Old Artist", "Album of v1", 9),
                   "New Title",
                   {"New Artist"},
                   "Album of v1",
                   9},
        FormatCase{
            "vorbis.flac", Kind::Flac, kFullTags, {}, "A Title", {"An Artist"}, "An Album", 4},
        FormatCase{
            "vorbis.ogg", Kind::OggVorbis, kFullTags, {}, "A Title", {"An Artist"}, "An Album", 4},
        FormatCase{"aac.m4a", Kind::M4a, kFullTags, {}, "A Title", {"An Artist"}, "An Album", 4},
        FormatCase{"untagged.mp3", Kind::Mp3, "", {}, "untagged.mp3", {}, "", 0},
        FormatCase{"untagged.flac", Kind::Flac, "", {}, "untagged.flac", {}, "", 0},
        FormatCase{"spaces.ogg",
                   Kind::OggVorbis,
                   "title=\"  Padded  \",artist=\"   \"",
                   {},
                   "Padded",
                   {},
                   "",
                   0}),
    [](const ::testing::TestParamInfo<FormatCase>& row) {
        // Test names may hold only letters, digits and underscores and must be unique, so
        // "id3v2.mp3" becomes "id3v2_mp3".
        return QString::fromUtf8(row.param.name)
            .replace(QLatin1Char('.'), QLatin1Char('_'))
            .toStdString();
    });

// ---- Cover pictures ------------------------------------------------------------

TEST_F(TrackTagFiles, EmbeddedCoverIsCachedOnceAndReused) {
    QByteArray jpeg;
    const QString jpegPath = PathOf("cover.jpg");
    // One video frame gives a real JPEG here, where the other picture tests use filler, because
    // this picture passes through GStreamer's own tag writer.
    ASSERT_TRUE(EncodeWithGStreamer(
        QStringLiteral("videotestsrc num-buffers=1 ! video/x-raw,width=64,height=64 ! jpegenc ! "
                       "filesink location=%1"),
        jpegPath));
    jpeg = ReadAll(jpegPath);
    ASSERT_FALSE(jpeg.isEmpty());
    const QString first = PathOf("one.mp3");
    const QString second = PathOf("two.mp3");
    ASSERT_TRUE(Encode(Kind::Mp3Id3v2, first, "title=One", jpeg));
    ASSERT_TRUE(Encode(Kind::Mp3Id3v2, second, "title=Two", jpeg));

    const MediaTags tags = ReadMediaTags(first);
    EXPECT_EQ(tags.title, "One");
    // This stops the test on a mismatch, as the cache checks below compare against these bytes.
    ASSERT_EQ(tags.cover.bytes, jpeg);
    EXPECT_EQ(tags.cover.mimeType, "image/jpeg");

    const QString cached = CachedCoverFile(tags.cover);
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(QFileInfo(cached).absolutePath(), QDir(PathOf("cache/zel_player/covers")).path());
    EXPECT_TRUE(cached.endsWith(".jpg"));
    EXPECT_EQ(ReadAll(cached), jpeg);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(cached).constData(), &before), 0);

    // The second track of the album shares the file, which is not written again.
    EXPECT_EQ(CachedCoverFile(ReadMediaTags(second).cover), cached);
    EXPECT_EQ(CachedCoverFile(tags.cover), cached);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(cached).constData(), &after), 0);
    // An equal inode means the name still leads to the same file. Writing a new file and renaming
    // it over the old one would give a different number, even with equal content.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(CachedFiles().size(), 1);
}

// Which of several pictures is the cover, in ID3 version 2 and in FLAC.
TEST_F(TrackTagFiles, FrontCoverIsPreferredElseTheFirstPicture) {
    using Type = TagLib::ID3v2::AttachedPictureFrame::Type;
    // The three differ in size as well as content, so a wrong choice shows at once. Only `b`
    // begins with PNG bytes.
    const QByteArray a = FakeJpeg(3000, 1), b = FakePng(2000, 2), c = FakeJpeg(1000, 3);
    const struct {
        const char* name;
        std::vector<std::pair<Type, QByteArray>> pictures;
        QByteArray cover;
    } cases[] = {
        {"front second", {{Type::Other, a}, {Type::FrontCover, b}}, b},
        {"no front", {{Type::BackCover, a}, {Type::Artist, c}}, a},
        {"two fronts", {{Type::FrontCover, c}, {Type::FrontCover, a}}, c},
        {"none", {}, {}},
    };
    // Each format is encoded once, and every row works on fresh copies, so pictures from one row
    // cannot pile up in the next.
    ASSERT_TRUE(Encode(Kind::Mp3, PathOf("plain.mp3")));
    ASSERT_TRUE(Encode(Kind::Flac, PathOf("plain.flac")));
    int n = 0;
    for (const auto& row : cases) {
        // The counter goes up here and is reused on the next line, so the order matters: the first
        // row gets pictures1.mp3 and pictures1.flac.
        const QString mp3 = PathOf(QStringLiteral("pictures%1.mp3").arg(++n));
        const QString flac = PathOf(QStringLiteral("pictures%1.flac").arg(n));
        ASSERT_TRUE(QFile::copy(PathOf("plain.mp3"), mp3));
        ASSERT_TRUE(QFile::copy(PathOf("plain.flac"), flac));
        ASSERT_TRUE(AddId3v2Frames(mp3, [&](TagLib::ID3v2::Tag& tag) {
            for (const auto& [type, bytes] : row.pictures) AddPicture(tag, type, bytes);
        }));
        ASSERT_TRUE(EditFlac(flac, [&](TagLib::FLAC::File& file) {
            for (const auto& [type, bytes] : row.pictures) {
                auto* picture = new TagLib::FLAC::Picture;
                // FLAC took over the picture type numbers of ID3 version 2, so the cast keeps the
                // meaning: a front cover is 3 in both.
                picture->setType(TagLib::FLAC::Picture::Type(type));
                // This label is given to `b` as well, although its bytes are PNG, which is what
                // makes the type check below mean something.
                picture->setMimeType("image/jpeg");
                picture->setData(Bytes(bytes));
                // The file takes ownership of the picture.
                file.addPicture(picture);
            }
        }));
        for (const QString& path : {mp3, flac}) {
            const TagPicture cover = ReadMediaTags(path).cover;
            EXPECT_EQ(cover.bytes, row.cover) << row.name << " in " << path.toStdString();
            // The bytes say what the picture is, whatever the tag claims.
            if (!row.cover.isEmpty()) {
                EXPECT_EQ(cover.mimeType, PictureMimeType(row.cover)) << row.name;
            }
        }
    }
}

// ---- Hostile and heavy tags ------------------------------------------------------

TEST_F(TrackTagFiles, BrokenOrAbsurdTextsComeOutAsCleanBoundedText) {
    // `spoil` breaks a file that was encoded in good order and says whether it managed to;
    // `titleOk` then judges the title that is read back.
    const struct {
        const char* name;
        Kind kind;
        std::function<bool(const QString&)> spoil;
        std::function<bool(const QString&)> titleOk;
    } cases[] = {
        // TagLib gives an empty text for bytes that are no UTF-8, so the file
        // name stands in; the other fields stay.
        {"bad-utf8.flac", Kind::Flac,
         [](const QString& p) { return Patch(p, "BadXXTitle", "Bad\xFF\xFETitle"); },
         [](const QString& t) { return t == "bad-utf8.flac"; }},
        {"bad-utf8.mp3", Kind::Mp3Id3v2,
         [](const QString& p) { return Patch(p, "BadXXTitle", "Bad\xC3\x28Title"); },
         [](const QString& t) { return t == "bad-utf8.mp3"; }},
        // A lone UTF-16 surrogate becomes the replacement character.
        {"surrogate.mp3", Kind::Mp3,
         [](const QString& p) {
             return AddId3v2Frames(p, [](TagLib::ID3v2::Tag& tag) {
                 // The length must be given because the text contains zero bytes. The ten bytes
                 // are five little-endian units: B, a, d, 0xD800 and T. 0xD800 opens a surrogate
                 // pair, but T cannot close it.
                 const TagLib::ByteVector units("B\0a\0d\0\x00\xD8T\0", 10);
                 AddText(tag, "TIT2", TagLib::String(units, TagLib::String::UTF16LE),
                         TagLib::String::UTF16);
                 // Saving these frames replaces the tag, and the loop below expects this artist in
                 // every row, so it has to be written again.
                 AddText(tag, "TPE1", "Someone");
             });
         },
         [](const QString& t) { return t == QStringLiteral("Bad\uFFFDT"); }},
        {"controls.mp3", Kind::Mp3,
         [](const QString& p) {
             return AddId3v2Frames(p, [](TagLib::ID3v2::Tag& tag) {
                 // The tab in front and the line end behind are trimmed away, while the control
                 // character inside becomes a space, giving "A Title".
                 AddText(tag, "TIT2", "\tA\x01Title\r\n");
                 AddText(tag, "TPE1", "Someone");
             });
         },
         [](const QString& t) { return t == "A Title"; }},
        {"megabyte.mp3", Kind::Mp3,
         [](const QString& p) {
             return AddId3v2Frames(p, [](TagLib::ID3v2::Tag& tag) {
                 // That is 1,048,576 characters, of which the reader must keep only the first
                 // kMaxTagTextLength.
                 AddText(tag, "TIT2", TagLib::String(std::string(1 << 20, 'x')));
                 AddText(tag, "TPE1", "Someone");
             });
         },
         [](const QString& t) { return t == QString(kMaxTagTextLength, QLatin1Char('x')); }},
    };
    for (const auto& c : cases) {
        const QString path = PathOf(QString::fromUtf8(c.name));
        // "BadXXTitle" is the text that Patch searches for, so it must stay the same here and in
        // the rows. The title and album also carry accented letters in UTF-8.
        ASSERT_TRUE(
            Encode(c.kind, path,
                   "title=\"BadXXTitle\xC3\xA9\",artist=Someone,album=\"\xC3\xA9t\xC3\xA9\""))
            << c.name;
        ASSERT_TRUE(c.spoil(path)) << c.name;
        const MediaTags tags = ReadMediaTags(path);
        EXPECT_TRUE(c.titleOk(tags.title)) << c.name << ": " << tags.title.toStdString();
        EXPECT_TRUE(IsCleanText(tags.title)) << c.name;
        // A spoiled title must not cost the track its other fields.
        EXPECT_EQ(tags.artists, QStringList{"Someone"}) << c.name;
        EXPECT_TRUE(IsCleanText(tags.album)) << c.name;
    }
}

TEST_F(TrackTagFiles, ThousandsOfFramesOrArtistsAreReadAndCapped) {
    const QString mp3 = PathOf("frames.mp3");
    ASSERT_TRUE(Encode(Kind::Mp3, mp3));
    ASSERT_TRUE(AddId3v2Frames(mp3, [](TagLib::ID3v2::Tag& tag) {
        for (int i = 0; i < 1000; ++i) {
            // User text frames are told apart by their description, so each gets its own number.
            // They are added before the title, which the reader must still find behind all 1000.
            auto* note = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
            note->setDescription(TagLib::String::number(i));
            note->setText("filler");
            tag.addFrame(note);
        }
        AddText(tag, "TIT2", "After the filler");
        // The frame holds "number/total"; only the 12 is the track number.
        AddText(tag, "TRCK", "12/20");
    }));
    const MediaTags fromMp3 = ReadMediaTags(mp3);
    EXPECT_EQ(fromMp3.title, "After the filler");
    EXPECT_EQ(fromMp3.trackNumber, 12);

    const QString flac = PathOf("artists.flac");
    ASSERT_TRUE(Encode(Kind::Flac, flac, "title=Crowd"));
    ASSERT_TRUE(EditFlac(flac, [](TagLib::FLAC::File& file) {
        // The false at the end adds another ARTIST field; true would replace the earlier ones and
        // leave a single artist.
        for (int i = 0; i < 1000; ++i)
            file.xiphComment(true)->addField("ARTIST", "Artist " + TagLib::String::number(i),
                                             false);
    }));
    const MediaTags fromFlac = ReadMediaTags(flac);
    EXPECT_EQ(fromFlac.title, "Crowd");
    // The size is asserted first because front() and back() need a list that is not empty. The cap
    // keeps the earliest artists in file order, so the last one kept has the number kMaxTagArtists
    // - 1.
    ASSERT_EQ(fromFlac.artists.size(), kMaxTagArtists);
    EXPECT_EQ(fromFlac.artists.front(), "Artist 0");
    EXPECT_EQ(fromFlac.artists.back(), QStringLiteral("Artist %1").arg(kMaxTagArtists - 1));
}

// A 10 MB cover is read and cached whole; one beyond the cap is left out
// while the texts are still read.
TEST_F(TrackTagFiles, LargeCoversAreTakenUpToTheCap) {
    ASSERT_TRUE(Encode(Kind::Mp3, PathOf("plain.mp3")));
    // The second size is one byte past the cap, the smallest that must be refused. The first is
    // 10,485,760 bytes, so lowering the cap below that would break its row.
    const struct {
        const char* name;
        qsizetype size;
        bool taken;
    } cases[] = {
        {"ten-mb.mp3", 10 * 1024 * 1024, true},
        {"over-cap.mp3", kMaxTagPictureBytes + 1, false},
    };
    for (const auto& c : cases) {
        const QString path = PathOf(c.name);
        ASSERT_TRUE(QFile::copy(PathOf("plain.mp3"), path));
        const QByteArray picture = FakeJpeg(c.size);
        ASSERT_TRUE(AddId3v2Frames(path, [&](TagLib::ID3v2::Tag& tag) {
            AddPicture(tag, PictureKind::FrontCover, picture);
            // The title is added behind the picture, so the reader has to get past a refused
            // picture to find it.
            AddText(tag, "TIT2", "Big picture");
        }));
        const MediaTags tags = ReadMediaTags(path);
        EXPECT_EQ(tags.title, "Big picture") << c.name;
        EXPECT_EQ(tags.cover.bytes.size(), c.taken ? c.size : 0) << c.name;
        if (c.taken) {
            EXPECT_EQ(tags.cover.bytes, picture) << c.name;
            const QString cached = CachedCoverFile(tags.cover);
            EXPECT_EQ(QFileInfo(cached).size(), c.size) << c.name;
        }
    }
}

TEST_F(TrackTagFiles, PathOfFourThousandCharactersIsRead) {
    // Each pass adds a slash and 100 letters, 101 characters, and the loop stops before passing
    // 3850, so the folder ends between 3750 and 3850 long. At 3800, the name gets 194 letters and
    // ".flac"; with the slash that makes 4000.
    QString folder = dir_.path();
    while (folder.size() + 101 <= 3850) folder += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A name of 150 to 250 characters, under the 255 a name may have.
    const QString name = QString(4000 - folder.size() - 1 - 5, QLatin1Char('f')) + ".flac";
    const QString path = folder + QLatin1Char('/') + name;
    // The total stays below the 4096 bytes that Linux allows for a path.
    ASSERT_EQ(path.size(), 4000);
    // The file is encoded under a short name and then copied, so the encoder never has to handle
    // the long path.
    ASSERT_TRUE(Encode(Kind::Flac, PathOf("short.flac"), kFullTags));
    ASSERT_TRUE(QFile::copy(PathOf("short.flac"), path));

    const MediaTags tags = ReadMediaTags(path);
    EXPECT_EQ(tags.title, "A Title");
    EXPECT_EQ(tags.artists, QStringList{"An Artist"});
}

// Nothing but a plain file is opened: a FIFO would block the reader until
// some writer came, a device might never end.
TEST_F(TrackTagFiles, OnlyPlainFilesAreOpened) {
    const QString fifo = PathOf("pipe.mp3");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = PathOf("folder.mp3");
    ASSERT_TRUE(QDir().mkpath(folder));
    QLocalServer server;
    // A full path as the server name makes Qt create the socket file right there. Socket paths may
    // hold only about 108 bytes, so the temporary folder's own path must be short.
    const QString socket = PathOf("socket.mp3");
    ASSERT_TRUE(server.listen(socket));
    const QString link = PathOf("link-to-pipe.mp3");
    // The link itself is neither pipe nor folder; only following it shows what would be opened.
    ASSERT_TRUE(QFile::link(fifo, link));

    for (const QString& path :
         {fifo, folder, socket, link, QStringLiteral("/dev/zero"), PathOf("missing.mp3")}) {
        // A reader that opened the pipe would hang here rather than fail an expectation.
        const MediaTags tags = ReadMediaTags(path);
        EXPECT_EQ(tags.title, QFileInfo(path).fileName());
        EXPECT_TRUE(tags.artists.isEmpty());
        EXPECT_TRUE(tags.cover.bytes.isEmpty());
    }
    EXPECT_EQ(ReadMediaTags(QString()).title, "");
}

// ---- The cache -------------------------------------------------------------------

TEST_F(TrackTagFiles, CacheNamesPicturesByTheirBytesAndRefusesTheRest) {
    // The rows set the order of evidence: known first bytes decide the ending, the stated type
    // counts only when the bytes say nothing, and with neither the picture is not cached.
    const struct {
        const char* name;
        TagPicture picture;
        const char* ending;  // empty: not cached
    } cases[] = {
        {"jpeg", {FakeJpeg(500), "image/jpeg"}, ".jpg"},
        {"png stated as jpeg", {FakePng(500), "image/jpeg"}, ".png"},
        {"unknown bytes stated as png", {QByteArray(500, 'z'), "image/png"}, ".png"},
        {"gif", {QByteArray("GIF89a") + QByteArray(100, '\0'), ""}, ".gif"},
        {"unknown bytes and type", {QByteArray(500, 'z'), "application/octet-stream"}, ""},
        {"empty", {QByteArray(), "image/jpeg"}, ""},
        {"over the cap", {FakeJpeg(kMaxTagPictureBytes + 1), "image/jpeg"}, ""},
    };
    for (const auto& c : cases) {
        const QString cached = CachedCoverFile(c.picture);
        if (*c.ending == '\0') {
            EXPECT_TRUE(cached.isEmpty()) << c.name;
            continue;
        }
        EXPECT_TRUE(cached.endsWith(QLatin1String(c.ending))) << c.name;
        EXPECT_EQ(ReadAll(cached), c.picture.bytes) << c.name;
    }
    // Four of the seven rows have an ending, and their bytes all differ, so four files remain; the
    // refused rows must leave nothing behind.
    EXPECT_EQ(CachedFiles().size(), 4);
}

TEST_F(TrackTagFiles, CacheDropsThePicturesUsedLongestAgo) {
    // Opening for reading and writing keeps the content, and the file has to be open for its time
    // to be set. Hours count backwards from now, so a negative number puts the stamp in the
    // future.
    const auto age = [](const QString& path, int hours) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hours),
                         QFileDevice::FileModificationTime);
    };
    // At most three files and a million bytes: with pictures of 1000 bytes only the count can be
    // exceeded.
    const CoverCacheLimits limits{3, 1'000'000};
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files.append(CachedCoverFile({FakeJpeg(1000, quint32(i)), "image/jpeg"}, limits));
        // The files become 10, 9 and 8 hours old, far enough apart that the order does not hang on
        // how fast the test runs.
        age(files.back(), 10 - i);  // the first is the oldest
    }
    // Using the oldest again makes it the newest.
    EXPECT_EQ(CachedCoverFile({FakeJpeg(1000, 0), "image/jpeg"}, limits), files[0]);
    // After that reuse the order from oldest is files[1] at 9 hours, files[2] at 8, then files[0].
    // A fourth file exceeds the limit of three by one, so just files[1] has to go.
    const QString fourth = CachedCoverFile({FakeJpeg(1000, 3), "image/jpeg"}, limits);
    EXPECT_TRUE(QFile::exists(files[0]));
    EXPECT_FALSE(QFile::exists(files[1])) << "used longest ago";
    EXPECT_TRUE(QFile::exists(files[2]));
    EXPECT_TRUE(QFile::exists(fourth));

    // By size: pictures of 1000 bytes in a cache of 2500 bytes; the new one
    // stays even when it alone is over the limit, and counts as the newest
    // even when another file's stamp is later (a write is stamped by a coarse
    // clock, so a touch a moment earlier can look newer).
    age(fourth, -1);
    // Three files of 1000 bytes and the new 4000 make 7000 against 2500. Dropping the three older
    // ones still leaves 4000, yet the new file must stay. The count limit of 100 plays no part.
    const CoverCacheLimits small{100, 2500};
    const QString big = CachedCoverFile({FakeJpeg(4000, 9), "image/jpeg"}, small);
    EXPECT_EQ(CachedFiles(), QStringList{QFileInfo(big).fileName()});
}

TEST_F(TrackTagFiles, UnwritableCacheGivesNoPicture) {
    // A plain file stands where the cache folder should be, so no folder can be created below it.
    // Unlike removed write permission, this also stops a test run as root.
    QFile blocker(PathOf("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // This replaces the value from SetUp for this test only; TearDown still restores the one saved
    // before.
    qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
    EXPECT_EQ(CachedCoverFile({FakeJpeg(500), "image/jpeg"}), "");
}

}  // namespace
}  // namespace zel::test
