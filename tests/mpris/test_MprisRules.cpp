// The remote control's checks of outside requests and its description of the
// current file, without a bus.
#include <gtest/gtest.h>

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <limits>

#include "Id3v1File.h"
#include "mediainfo/MediaFiles.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mpris/MprisRules.h"

namespace zel::test {
namespace {

using namespace zel::mpris;

// NaN compares unequal even to itself, so the tables below never list it as an expected result: a
// NaN request is expected to come back as an empty optional or as an ignored one.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// An empty optional means the request changes nothing, which differs from a request for 0. Finite
// and infinite values are pulled to the nearer end of 0 to 1, so 7.0 gives 1.0 and minus infinity
// gives 0.0. NaN has no nearer end, and a plain clamp would hand it through, so it needs a case of
// its own.
TEST(MprisRules, VolumeIsClampedToTheSliderAndNaNIsIgnored) {
    const struct {
        double asked;
        std::optional<double> taken;
    } cases[] = {
        {0.5, 0.5}, {0.0, 0.0},   {1.0, 1.0},  {-1.0, 0.0},
        {7.0, 1.0}, {-kInf, 0.0}, {kInf, 1.0}, {kNaN, std::nullopt},
    };
    // EXPECT lets the remaining rows run after a mismatch; the printed request tells which row
    // failed.
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeRequest(c.asked), c.taken) << "asked " << c.asked;
    }
}

// Zero is a pause and not a very slow rate, so it must be sorted out before clamping, or it would
// end up at kMinimumRate as 0.01 does. Minus zero compares equal to zero and pauses too, while
// -1.0 is ignored instead of being raised to the minimum.
TEST(MprisRules, RateZeroPausesNegativeOrNaNIsIgnoredTheRestIsClamped) {
    using Kind = RateDecision::Kind;
    const struct {
        double asked;
        Kind kind;
        double rate;
    } cases[] = {
        {1.0, Kind::Set, 1.0},           {0.5, Kind::Set, 0.5},
        {0.01, Kind::Set, kMinimumRate}, {9.0, Kind::Set, kMaximumRate},
        {kInf, Kind::Set, kMaximumRate}, {0.0, Kind::Pause, 0},
        {-0.0, Kind::Pause, 0},          {-1.0, Kind::Ignore, 0},
        {kNaN, Kind::Ignore, 0},
    };
    for (const auto& c : cases) {
        const RateDecision d = RateRequest(c.asked);
        EXPECT_EQ(d.kind, c.kind) << "asked " << c.asked;
        // The rate has a meaning for Kind::Set alone; the 0 in the pause and ignore rows is filler
        // and is not compared.
        if (c.kind == Kind::Set) {
            EXPECT_DOUBLE_EQ(d.rate, c.rate) << "asked " << c.asked;
        }
    }
}

// Both ends of the track count as inside: with a length of 30'000'000 microseconds, 0 and
// 30'000'000 are accepted, -1 and 30'000'001 are not. A request that names another track is
// refused even when its position would fit the current one.
TEST(MprisRules, SetPositionOnlyForTheCurrentTrackInsideItsLength) {
    const QString current = TrackIdFor(3);
    const qint64 length = 30'000'000;
    EXPECT_TRUE(PositionAccepted(current, current, 10'000'000, length));
    EXPECT_TRUE(PositionAccepted(current, current, 0, length));
    EXPECT_TRUE(PositionAccepted(current, current, length, length));
    EXPECT_FALSE(PositionAccepted(TrackIdFor(2), current, 10'000'000, length)) << "stale id";
    EXPECT_FALSE(PositionAccepted(current, current, -1, length)) << "negative";
    EXPECT_FALSE(PositionAccepted(current, current, length + 1, length)) << "past the end";
    // The two ids are equal here and 0 lies within 0 to 0, so comparing ids and range alone would
    // accept this call.
    EXPECT_FALSE(PositionAccepted(kNoTrack, kNoTrack, 0, 0)) << "no track at all";
}

// The end itself still belongs to the track: from 29'000'000 an offset of 1'000'000 lands on
// 30'000'000 and stays, while 2'000'000 would reach 31'000'000 and asks for the next track. A sum
// below zero becomes 0.
TEST(MprisRules, SeekStopsAtTheStartAndGoesOnToTheNextPastTheEnd) {
    // The offset comes from outside and may be any 64-bit value. 5'000'000 + kMax does not fit in
    // a qint64, and signed overflow is undefined, so the limit has to be checked without forming
    // that sum.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    const struct {
        qint64 position, offset, length;
        bool next;
        qint64 target;
    } cases[] = {
        {5'000'000, 2'000'000, 30'000'000, false, 7'000'000},
        {5'000'000, -9'000'000, 30'000'000, false, 0},
        {29'000'000, 2'000'000, 30'000'000, true, 30'000'000},
        {29'000'000, 1'000'000, 30'000'000, false, 30'000'000},
        {5'000'000, kMax, 30'000'000, true, 30'000'000},
        {5'000'000, kMin, 30'000'000, false, 0},
    };
    for (const auto& c : cases) {
        const SeekDecision d = SeekRequest(c.position, c.offset, c.length);
        EXPECT_EQ(d.next, c.next) << c.position << " + " << c.offset;
        // When the decision is to go on to the next track the target is left open, so the
        // 30'000'000 in those rows is not checked.
        if (!d.next) {
            EXPECT_EQ(d.targetUs, c.target) << c.position << " + " << c.offset;
        }
    }
}

// Gives each test a fresh temporary folder with two empty files, one of them with spaces and a
// percent sign in its path so that escaping matters. The folder goes away with the fixture.
class UriFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The subfolder has to exist before the first Touch, because opening a QFile for writing
        // creates the file but not its folders.
        QDir(dir_.path()).mkpath(QStringLiteral("sub dir"));
        Touch(QStringLiteral("sub dir/a b%.mp3"));
        Touch(QStringLiteral("song.mp3"));
    }
    // Opening for writing is enough to create the file, and the QFile closes it on leaving. A
    // failed ASSERT here returns from Touch alone, not from SetUp.
    void Touch(const QString& name) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Symbolic links are resolved, so the comparison also holds where the temporary folder is
    // reached through one. For a missing file the result is an empty string.
    QString Canonical(const QString& name) const {
        return QFileInfo(dir_.filePath(name)).canonicalFilePath();
    }
    QString Uri(const QString& name) const {
        return QUrl::fromLocalFile(dir_.filePath(name)).toString(QUrl::FullyEncoded);
    }
    QTemporaryDir dir_;
};

TEST_F(UriFiles, OnlyExistingLocalFilesAreOpened) {
    const QString base = QUrl::fromLocalFile(dir_.path()).toString(QUrl::FullyEncoded);
    EXPECT_EQ(LocalFileFromUri(Uri("song.mp3")), Canonical("song.mp3"));
    // Percent escapes are decoded, "%25" included.
    EXPECT_EQ(LocalFileFromUri(Uri("sub dir/a b%.mp3")), Canonical("sub dir/a b%.mp3"));
    // The escapes are written by hand here, so decoding is checked apart from QUrl's own encoder.
    EXPECT_EQ(LocalFileFromUri(base + "/sub%20dir/a%20b%25.mp3"), Canonical("sub dir/a b%.mp3"));
    // ".." is resolved to the file it names.
    EXPECT_EQ(LocalFileFromUri(base + "/sub%20dir/../song.mp3"), Canonical("song.mp3"));
    // The host "localhost" means this machine just as an empty host does; "otherhost" in the list
    // below does not.
    EXPECT_EQ(LocalFileFromUri("file://localhost" +
                               QUrl::fromLocalFile(Canonical("song.mp3")).path(QUrl::FullyEncoded)),
              Canonical("song.mp3"));

    // Several rows point at the existing song.mp3 and must fail for their form alone: a foreign
    // host, a query, a missing scheme. "%00" decodes to a zero byte, at which C file functions
    // would stop reading the name and so find song.mp3.
    const QString refused[] = {
        "http://example.com/song.mp3",
        "https://example.com/song.mp3",
        "ftp://example.com/song.mp3",
        base + "/missing.mp3",
        base + "/sub%20dir",  // a folder
        base + "/sub%20dir/../../no-such-folder/song.mp3",
        "file://otherhost" + QUrl::fromLocalFile(Canonical("song.mp3")).path(QUrl::FullyEncoded),
        base + "/song.mp3%00.txt",
        base + "/song.mp3?x=1",
        "song.mp3",
        "",
        "file:",
        "not a uri at all %%%",
    };
    for (const QString& uri : refused) {
        EXPECT_EQ(LocalFileFromUri(uri), std::nullopt) << uri.toStdString();
    }
}

// The round trip would pass with any three distinct texts, so one text is also compared literally.
// Matching is exact: "track" in lower case and an empty text give no mode.
TEST(MprisRules, LoopStatusTextsAreTheThreeModes) {
    using Loop = IMprisPlayer::Loop;
    for (const Loop loop : {Loop::None, Loop::Track, Loop::Playlist})
        EXPECT_EQ(LoopFromLoopStatus(LoopStatusText(loop)), loop);
    EXPECT_EQ(LoopStatusText(Loop::Playlist), "Playlist");
    EXPECT_EQ(LoopFromLoopStatus("track"), std::nullopt);
    EXPECT_EQ(LoopFromLoopStatus(""), std::nullopt);
}

// ReadTrackTags must return its findings without going through the record behind Id3Tag(), which
// other code shares. A marker title is put there first and must still be there after the read.
TEST(MprisRules, TagsComeFromId3v1AndLeaveTheSharedRecordAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tagged.mp3");
    ASSERT_TRUE(WriteWithId3v1(path, QByteArray(4096, 'x'), "A Title", "An Artist", "An Album"));
    ClearId3Tag();
    Id3Tag().Title.Assign(QStringLiteral("shown elsewhere"));

    const TrackTags tags = ReadTrackTags(path);
    EXPECT_EQ(tags.title, "A Title");
    EXPECT_EQ(tags.artist, "An Artist");
    EXPECT_EQ(tags.album, "An Album");
    EXPECT_EQ(Id3Tag().Title.Text().trimmed(), "shown elsewhere");
}

// The file name, extension included, stands in for a title that is absent or consists of spaces.
// The fallback covers the title alone: a missing artist stays empty, and "Someone" survives next
// to the blank title.
TEST(MprisRules, WithoutATagOrTitleTheFileNameIsTheTitle) {
    QTemporaryDir dir;
    const QString untagged = dir.filePath("plain song.mp3");
    QFile file(untagged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(ReadTrackTags(untagged).title, "plain song.mp3");
    EXPECT_EQ(ReadTrackTags(untagged).artist, "");

    const QString blankTitle = dir.filePath("blank.mp3");
    ASSERT_TRUE(WriteWithId3v1(blankTitle, QByteArray(200, 'x'), "   ", "Someone", ""));
    EXPECT_EQ(ReadTrackTags(blankTitle).title, "blank.mp3");
    EXPECT_EQ(ReadTrackTags(blankTitle).artist, "Someone");

    // Nothing was written under these two names, so the title can come from the path alone.
    EXPECT_EQ(ReadTrackTags(dir.filePath("missing.mp3")).title, "missing.mp3");
    EXPECT_EQ(ReadTrackTags(dir.filePath("tiny")).title, "tiny");
}

// An untagged file in a folder with a cover shows that cover; a file with a
// picture of its own keeps its own.
TEST(MprisRules, AFileWithoutAPictureShowsItsFoldersCover) {
    QTemporaryDir dir;
    const QString untagged = dir.filePath("plain song.mp3");
    QFile file(untagged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    // The same path is read before and after the cover appears, so an empty first answer must not
    // be remembered for the file.
    EXPECT_EQ(ReadTrackTags(untagged).artUrl, "");
    QFile cover(dir.filePath("cover.jpg"));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
    // What follows the first four bytes is filler and no real picture: the cover is found and
    // named without being decoded.
    cover.write(QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(200, 'j'));
    cover.close();
    EXPECT_EQ(ReadTrackTags(untagged).artUrl,
              QUrl::fromLocalFile(cover.fileName()).toString(QUrl::FullyEncoded));
}

// Qt derives the D-Bus signature from the type held in each variant, so the types matter as much
// as the values: an int length would go out as a 32-bit number where MPRIS asks for 64 bits.
TEST(MprisRules, MetadataCarriesTheProtocolTypes) {
    const QVariantMap m =
        BuildMetadata(TrackIdFor(4), "/music/a b.mp3", 123'000'000, {"Title", "Artist", "Album"});
    EXPECT_EQ(m.value("mpris:trackid").value<QDBusObjectPath>().path(), TrackIdFor(4));
    EXPECT_EQ(m.value("mpris:length").metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(m.value("mpris:length").toLongLong(), 123'000'000);
    EXPECT_EQ(m.value("xesam:url").toString(), "file:///music/a%20b.mp3");
    EXPECT_EQ(m.value("xesam:title").toString(), "Title");
    EXPECT_EQ(m.value("xesam:artist").toStringList(), QStringList{"Artist"});
    EXPECT_EQ(m.value("xesam:album").toString(), "Album");

    // Unknown values are left out instead of being sent as 0 or empty text; a length of 0 counts
    // as unknown.
    const QVariantMap unknownLength = BuildMetadata(TrackIdFor(1), "/x.wav", 0, {"x.wav", "", ""});
    EXPECT_FALSE(unknownLength.contains("mpris:length"));
    EXPECT_FALSE(unknownLength.contains("xesam:artist"));
    EXPECT_FALSE(unknownLength.contains("xesam:album"));

    // Without a track the map still holds its id, kNoTrack, and nothing else.
    const QVariantMap none = BuildMetadata(kNoTrack, QString(), 0, {});
    EXPECT_EQ(none.size(), 1);
    EXPECT_EQ(none.value("mpris:trackid").value<QDBusObjectPath>().path(), kNoTrack);
}

// When the artists list is filled it is sent whole, in its order; the single artist field serves
// when the list is empty, as in the test above.
TEST(MprisRules, MetadataCarriesArtistsTrackNumberAndCover) {
    TrackTags tags{"Title", "First", "Album"};
    tags.artists = QStringList{"First", "Second"};
    tags.trackNumber = 7;
    tags.artUrl = "file:///cache/covers/abc.jpg";
    const QVariantMap m = BuildMetadata(TrackIdFor(2), "/music/x.flac", 1, tags);
    EXPECT_EQ(m.value("xesam:artist").toStringList(), (QStringList{"First", "Second"}));
    EXPECT_EQ(m.value("xesam:trackNumber").metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(m.value("xesam:trackNumber").toInt(), 7);
    EXPECT_EQ(m.value("mpris:artUrl").toString(), "file:///cache/covers/abc.jpg");

    const QVariantMap bare = BuildMetadata(TrackIdFor(2), "/music/x.flac", 1, {"x.flac", "", ""});
    EXPECT_FALSE(bare.contains("xesam:trackNumber"));
    EXPECT_FALSE(bare.contains("mpris:artUrl"));
}

// A real file's ID3 version 2 tag and cover reach the remote control, the
// cover as a file: URL of its cached copy.
TEST(MprisRules, TagsAndCoverComeFromTheFilesOwnTag) {
    QTemporaryDir dir;
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    // Has to be set before ReadTrackTags, which stores the cover copy under this folder; the copy
    // then vanishes with the temporary folder.
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());
    const QString cover = dir.filePath("cover.jpg");
    ASSERT_TRUE(EncodeWithGStreamer(
        "videotestsrc num-buffers=1 ! video/x-raw,width=32,height=32 ! jpegenc ! "
        "filesink location=%1",
        cover));
    QFile coverFile(cover);
    ASSERT_TRUE(coverFile.open(QIODevice::ReadOnly));
    const QByteArray jpeg = coverFile.readAll();
    const QString path = dir.filePath("song.mp3");
    ASSERT_TRUE(EncodeWithGStreamer(
        "audiotestsrc num-buffers=10 ! audioconvert ! taginject name=tags ! lamemp3enc ! "
        "id3v2mux name=id3 ! filesink location=%1",
        path, "title=\"Rich Title\",artist=Someone,album=Somewhere,track-number=(uint)5", jpeg));

    const TrackTags tags = ReadTrackTags(path);
    EXPECT_EQ(tags.title, "Rich Title");
    EXPECT_EQ(tags.artist, "Someone");
    EXPECT_EQ(tags.album, "Somewhere");
    EXPECT_EQ(tags.trackNumber, 5);
    const QUrl art(tags.artUrl);
    ASSERT_TRUE(art.isLocalFile()) << tags.artUrl.toStdString();
    EXPECT_TRUE(art.toLocalFile().startsWith(dir.filePath("cache/zel_player/covers/")));
    QFile cached(art.toLocalFile());
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    // Equal byte for byte: the cached cover is the embedded picture itself, not a re-encoded one.
    EXPECT_EQ(cached.readAll(), jpeg);
    qputenv("XDG_CACHE_HOME", savedCache);
}

// Converting a NaN or an out-of-range double to an integer is undefined in C++, so these inputs
// need handling before the cast: NaN and negative seconds give 0, infinity gives the largest
// qint64.
TEST(MprisRules, MicrosecondsAreNeverNegative) {
    EXPECT_EQ(ToMicroseconds(1.5), 1'500'000);
    EXPECT_EQ(ToMicroseconds(-3), 0);
    EXPECT_EQ(ToMicroseconds(kNaN), 0);
    EXPECT_EQ(ToMicroseconds(kInf), std::numeric_limits<qint64>::max());
}

// The desktop entry offers the player the same kinds the remote control names.
TEST(MprisRules, MimeTypesMatchTheDesktopEntry) {
    // The list comparison includes the order, so a kind added or moved on one side has to be
    // changed on the other in the same place.
    const QStringList desktop = QStringLiteral(ZEL_DESKTOP_MIME_TYPES).split(u',');
    EXPECT_EQ(SupportedMimeTypes(), desktop);
}

}  // namespace
}  // namespace zel::test
