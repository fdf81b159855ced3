// The PLS, XSPF and CUE readers over bytes, and PLS and XSPF files through
// the playlist's load path.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/PlaylistFormats.h"

namespace zel {
namespace {

// Relative names in a list are resolved against this folder, so "two.ogg" becomes
// "/music/lists/two.ogg" and "../up.flac" becomes "/music/up.flac". It is passed with its closing
// slash.
const QString kFolder = QStringLiteral("/music/lists/");

// Joins folder and name with nothing between them, so a local entry compares equal only if its
// folder ends in a slash. A stream is compared as the whole address, wherever the reader splits
// it.
std::vector<QString> Paths(const PlaylistRead& read) {
    std::vector<QString> paths;
    for (const PlaylistEntry& e : read.entries) paths.push_back(e.folder + e.name);
    return paths;
}

using Paths_t = std::vector<QString>;

// Entries come out by the number in their key, whatever order the lines have and whatever
// NumberOfEntries says. Gaps in the numbering are allowed: File3 before File1 with no File2 gives
// a.mp3, then c.mp3.
TEST(PlsReader, EntriesInTheOrderOfTheirNumbers) {
    const struct {
        const char* what;
        QByteArray bytes;
        Paths_t paths;
        // Counts numbered entries whose value cannot be used: in the stream case the blank File2
        // and the ftp File4 make 2. A key without a proper number (FileX, File, File-1) and a
        // second File1 are passed over uncounted.
        int skipped;
    } cases[] = {
        {"version 2",
         "[playlist]\r\nFile1=/a/one.mp3\r\nTitle1=One\r\nLength1=10\r\nFile2=two.ogg\r\n"
         "NumberOfEntries=2\r\nVersion=2\r\n",
         {"/a/one.mp3", "/music/lists/two.ogg"},
         0},
        {"no NumberOfEntries, out of order, LF ends",
         "[playlist]\nFile3=c.mp3\nFile1=a.mp3\n",
         {"/music/lists/a.mp3", "/music/lists/c.mp3"},
         0},
        {"a wrong NumberOfEntries",
         "[playlist]\nNumberOfEntries=9\nFile1=a.mp3\n",
         {"/music/lists/a.mp3"},
         0},
        {"keys in any case, blanks", "[Playlist]\n  file1 = ../up.flac \n", {"/music/up.flac"}, 0},
        {"file URL with escapes", "[playlist]\nFile1=file:///m/a%20b.mp3\n", {"/m/a b.mp3"}, 0},
        {"a stream is an entry of its own, blanks and other schemes skipped",
         "[playlist]\nFile1=http://radio.example/stream\nFile2=\nFile3=ok.mp3\n"
         "File4=ftp://radio.example/a.mp3\nFile5=https://radio.example:8443/live;x\n",
         {"http://radio.example/stream", "/music/lists/ok.mp3",
          "https://radio.example:8443/live;x"},
         2},
        {"the first of a repeated number",
         "[playlist]\nFile1=a.mp3\nFile1=b.mp3\n",
         {"/music/lists/a.mp3"},
         0},
        {"file URLs without an absolute path",
         "[playlist]\nFile1=file:.//a.mp3\nFile2=file:0//b.mp3\n",
         {},
         2},
        {"no number", "[playlist]\nFileX=a.mp3\nFile=b.mp3\nFile-1=c.mp3\n", {}, 0},
        {"Latin-1 names", "[playlist]\nFile1=caf\xE9.mp3\n", {"/music/lists/caf\u00e9.mp3"}, 0},
    };
    for (const auto& c : cases) {
        const PlaylistRead read = ReadPlsPlaylist(c.bytes, kFolder);
        // The problem stays empty even where no entry is left, as with the two bad file URLs: a
        // list that holds nothing usable is still a playlist.
        EXPECT_EQ(read.problem, "") << c.what;
        EXPECT_EQ(Paths(read), c.paths) << c.what;
        EXPECT_EQ(read.skipped, c.skipped) << c.what;
    }
}

TEST(PlsReader, NotAPlaylistAndAHundredThousandEntries) {
    // The last sample is given its length of 10 because it holds a zero byte after the first two,
    // where a plain C string would end.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("just some text\n"), QByteArray("\xFF\xFE\x00garbage", 10)}) {
        const PlaylistRead read = ReadPlsPlaylist(bytes, kFolder);
        EXPECT_FALSE(read.problem.isEmpty());
        EXPECT_TRUE(read.entries.empty());
    }
    QByteArray big = "[playlist]\n";
    // Written from the highest number down, so the reader has to sort, and by value: sorted as
    // text, the last entry would be f99999.mp3 and not f100000.mp3.
    for (int n = 100000; n >= 1; --n)
        big += "File" + QByteArray::number(n) + "=f" + QByteArray::number(n) + ".mp3\n";
    const PlaylistRead read = ReadPlsPlaylist(big, kFolder);
    // A fatal check, because front() and back() below must not be called on an empty vector.
    ASSERT_EQ(read.entries.size(), 100000u);
    EXPECT_EQ(read.entries.front().name, "f1.mp3");
    EXPECT_EQ(read.entries.back().name, "f100000.mp3");
}

// Puts track elements into a complete document with the XSPF namespace. The entity case below
// writes its own document without that namespace and is read all the same.
QByteArray Xspf(const QByteArray& tracks) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>" +
           tracks + "</trackList></playlist>";
}

TEST(XspfReader, LocalLocationsOfEachTrack) {
    const struct {
        const char* what;
        QByteArray bytes;
        Paths_t paths;
        // Counts tracks whose location cannot be used: the one on another host and the blank one
        // make 2. A track with no location directly inside it counts nothing, nor does a second
        // location in the same track.
        int skipped;
    } cases[] = {
        {"file URLs and a relative reference",
         Xspf("<track><location>file:///m/a%20b.flac</location><title>A</title></track>"
              "<track><location>sub/c%C3%A9.ogg</location></track>"
              "<track><location>../up.mp3</location></track>"),
         {"/m/a b.flac", "/music/lists/sub/c\u00e9.ogg", "/music/up.mp3"},
         0},
        {"only the first location of a track",
         Xspf("<track><location>one.mp3</location><location>two.mp3</location></track>"),
         {"/music/lists/one.mp3"},
         0},
        {"a stream, another host, empty locations",
         Xspf("<track><location>http://example.org/a.mp3</location></track>"
              "<track><location>file://otherhost/a.mp3</location></track>"
              "<track><location>  </location></track><track/>"),
         {"http://example.org/a.mp3"},
         2},
        {"locations outside a track are no entries",
         Xspf("<location>stray.mp3</location><track><meta><location>x.mp3</location></meta>"
              "</track>"),
         {},
         0},
        {"an external entity is never fetched",
         "<?xml version=\"1.0\"?><!DOCTYPE playlist [<!ENTITY secret SYSTEM "
         "\"file:///etc/passwd\">]><playlist><trackList><track><location>a&secret;.mp3"
         "</location></track></trackList></playlist>",
         {"/music/lists/a.mp3"},
         0},
    };
    // In the entity case the reference to the outside file yields no text, so "a&secret;.mp3" is
    // expected as plain "a.mp3", with neither a problem nor a skipped track.
    for (const auto& c : cases) {
        const PlaylistRead read = ReadXspfPlaylist(c.bytes, kFolder);
        EXPECT_EQ(read.problem, "") << c.what;
        EXPECT_EQ(Paths(read), c.paths) << c.what;
        EXPECT_EQ(read.skipped, c.skipped) << c.what;
    }
}

TEST(XspfReader, BadXmlIsRefusedWhole) {
    // A million elements opened and none closed. The reader has to come back with a problem; one
    // that recursed for each level could run out of stack here.
    QByteArray deep = "<playlist>";
    for (int i = 0; i < 1'000'000; ++i) deep += "<a>";
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE playlist [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity is ten references to the one before it: b is "&a;" ten times, c is "&b;" ten
    // times, and so on up to j. As a is ten characters, b grows to 100 and j to 10 to the power of
    // 10, so the reader must give up before it has expanded the single "&j;" in the location.
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY " + QByteArray(1, char('a' + i)) + " \"" +
                  QByteArray(10, '&').replace("&", "&" + QByteArray(1, char('a' + i - 1)) + ";") +
                  "\">";
    laughs +=
        "]><playlist><trackList><track><location>&j;</location></track></trackList></playlist>";
    // The cut-off sample keeps 90 bytes. The XML declaration with its line end takes 39 and the
    // playlist start tag 52, so the text stops one byte before that tag is closed.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"not XML", "[playlist]\nFile1=a.mp3\n"},
        {"cut off", Xspf("<track><location>a.mp3</location></track>").left(90)},
        {"another root", "<html><body><track><location>a.mp3</location></track></body></html>"},
        {"a million levels", deep},
        {"entities that grow without end", laughs},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        const PlaylistRead read = ReadXspfPlaylist(c.bytes, kFolder);
        EXPECT_FALSE(read.problem.isEmpty()) << c.what;
        EXPECT_TRUE(read.entries.empty()) << c.what;
    }
}

// The reader needs the sheet's full path and not just its folder: FILE names are resolved beside
// it, and a FILE that names the sheet itself must be recognised.
const QString kSheet = QStringLiteral("/music/album/album.cue");

// Track t starts at t * 3 minutes, so the first starts at 3:00 and not at 0. Numbers are padded to
// two digits but not cut, so track 100 starts at "300:00:00". Only the sheet has a performer,
// which its tracks take over.
QByteArray Sheet(int tracks, const char* file = "album.flac") {
    QByteArray bytes =
        "PERFORMER \"The Band\"\nTITLE \"The Album\"\nFILE \"" + QByteArray(file) + "\" WAVE\n";
    for (int t = 1; t <= tracks; ++t) {
        bytes += "  TRACK " + QByteArray::number(t).rightJustified(2, '0') + " AUDIO\n";
        bytes += "    TITLE \"Song " + QByteArray::number(t) + "\"\n";
        bytes += "    INDEX 01 " + QByteArray::number(t * 3).rightJustified(2, '0') + ":00:00\n";
    }
    return bytes;
}

// A track ends where the next one's INDEX 01 starts; the INDEX 00 at 03:10:00 does not shorten the
// first track. The last track has no following start, and its end is -1.
TEST(CueReader, OneEntryPerTrackWithItsStretch) {
    const QByteArray bytes =
        "REM GENRE Rock\r\nPERFORMER \"The Band\"\r\nTITLE \"The Album\"\r\n"
        "FILE \"album.flac\" WAVE\r\n"
        "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    TITLE \"Second Song\"\r\n    PERFORMER \"Guest\"\r\n"
        "    INDEX 00 03:10:00\r\n    INDEX 01 03:12:37\r\n"
        "  TRACK 03 AUDIO\r\n    INDEX 01 07:00:74\r\n";
    const CueSheet sheet = ReadCueSheet(bytes, kSheet);
    EXPECT_EQ(sheet.problem, "");
    EXPECT_EQ(sheet.title, "The Album");
    EXPECT_EQ(sheet.performer, "The Band");
    ASSERT_EQ(sheet.tracks.size(), 3u);
    // CUE times are minutes, seconds and frames, with 75 frames to a second, and the result is
    // rounded down. 03:12:37 is 192 s and 37 * 1000 / 75 = 493 ms, giving 192493; 07:00:74 is 420
    // s and 986 ms. Track 3 has neither TITLE nor PERFORMER, so it gets a title made from its
    // number and the sheet's performer.
    const struct {
        int number;
        const char *title, *performer;
        qint64 start, end;
    } expected[] = {
        {1, "Intro", "The Band", 0, 192'493},
        {2, "Second Song", "Guest", 192'493, 420'986},
        {3, "Track 03", "The Band", 420'986, -1},
    };
    for (size_t i = 0; i < 3; ++i) {
        const CueTrack& t = sheet.tracks[i];
        EXPECT_EQ(t.number, expected[i].number);
        EXPECT_EQ(t.file, "/music/album/album.flac");
        EXPECT_EQ(t.title, expected[i].title);
        EXPECT_EQ(t.performer, expected[i].performer);
        EXPECT_EQ(t.startMs, expected[i].start) << i;
        EXPECT_EQ(t.endMs, expected[i].end) << i;
    }
}

// Writes the byte order mark, then each UTF-16 unit as two bytes in the chosen order.
QByteArray Utf16(const QString& text, bool littleEndian) {
    QByteArray bytes(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        // QByteArray{1, low} means one byte with the value of low, not an array of two bytes.
        bytes += littleEndian ? QByteArray{1, low} + high : QByteArray{1, high} + low;
    }
    return bytes;
}

// Without its mark the UTF-16 sheet has to be told by its bytes alone. The Latin-1 sample is not
// valid UTF-8, since 0xE9 is followed by a plain dot, so it can't be taken for that. It has a
// title of its own because Latin-1 has no Japanese characters.
TEST(CueReader, TextInEveryEncodingASheetMayUse) {
    const QString text = QStringLiteral(
        "FILE \"caf\u00e9.wav\" WAVE\nTRACK 01 AUDIO\n"
        "TITLE \"\u00c9t\u00e9 \u65e5\u672c\"\nINDEX 01 00:00:00\n");
    const struct {
        const char* what;
        QByteArray bytes;
        const char* title;
    } cases[] = {
        {"UTF-8", text.toUtf8(), "\u00c9t\u00e9 \u65e5\u672c"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), "\u00c9t\u00e9 \u65e5\u672c"},
        {"UTF-16 LE", Utf16(text, true), "\u00c9t\u00e9 \u65e5\u672c"},
        {"UTF-16 BE", Utf16(text, false), "\u00c9t\u00e9 \u65e5\u672c"},
        {"UTF-16 LE without its mark", Utf16(text, true).mid(2), "\u00c9t\u00e9 \u65e5\u672c"},
        {"Latin-1",
         "FILE \"caf\xE9.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"\xC9t\xE9\"\nINDEX 01 00:00:00\n",
         "\u00c9t\u00e9"},
    };
    for (const auto& c : cases) {
        const CueSheet sheet = ReadCueSheet(c.bytes, kSheet);
        ASSERT_EQ(sheet.tracks.size(), 1u) << c.what;
        EXPECT_EQ(sheet.tracks[0].title, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(sheet.tracks[0].file, QString::fromUtf8("/music/album/caf\u00e9.wav")) << c.what;
    }
}

TEST(CueReader, OddSheetsGiveAClearResult) {
    const struct {
        const char* what;
        QByteArray bytes;
        size_t tracks;
        // Counts tracks that were announced but cannot be played. With starts at 5:00, 1:00 and
        // 6:00 the second lies before the first and is dropped, while the third is kept.
        int dropped;
        // ReadCueSheet reports a problem here only when no track is left. A sheet that loses some
        // of its tracks is still good, and only its dropped count tells.
        bool problem;
    } cases[] = {
        {"100 tracks", Sheet(100), 100, 0, false},
        {"a track without INDEX 01 starts at INDEX 00",
         "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 00 00:01:00\n", 1, 0, false},
        {"times running backwards",
         "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 05:00:00\nTRACK 02 AUDIO\nINDEX 01 "
         "01:00:00\nTRACK 03 AUDIO\nINDEX 01 06:00:00\n",
         2, 1, false},
        {"a track without any start", "FILE a.wav WAVE\nTRACK 01 AUDIO\nTITLE x\n", 0, 1, true},
        {"bad times",
         "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:61:00\nTRACK 02 AUDIO\nINDEX 01 x\n", 0, 2,
         true},
        {"tracks before any FILE", "TRACK 01 AUDIO\nINDEX 01 00:00:00\n", 0, 1, true},
        {"the sheet naming itself", Sheet(2, "album.cue"), 0, 2, true},
        {"not a sheet", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 0, 0, true},
        {"empty", "", 0, 0, true},
        {"unclosed quote", "FILE \"a b.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n", 1, 0, false},
    };
    for (const auto& c : cases) {
        const CueSheet sheet = ReadCueSheet(c.bytes, kSheet);
        EXPECT_EQ(sheet.tracks.size(), c.tracks) << c.what;
        EXPECT_EQ(sheet.dropped, c.dropped) << c.what;
        EXPECT_EQ(!sheet.problem.isEmpty(), c.problem)
            << c.what << " " << sheet.problem.toStdString();
    }
    // Kept and dropped tracks must add up to the 1200 written. The limit has to lie below 1200 for
    // this to show it, and at 100 or more for the 100-track sheet above to pass whole.
    QByteArray thousands = "FILE a.wav WAVE\n";
    for (int t = 1; t <= 1200; ++t)
        thousands += "TRACK " + QByteArray::number(t) + " AUDIO\nINDEX 01 " +
                     QByteArray::number(t) + ":00:00\n";
    const CueSheet capped = ReadCueSheet(thousands, kSheet);
    EXPECT_EQ(capped.tracks.size(), size_t(kMaxCueTracks));
    EXPECT_EQ(capped.dropped, 1200 - kMaxCueTracks);
}

TEST(CueReader, TracksPastTheEndOfTheFileGo) {
    CueSheet sheet = ReadCueSheet(Sheet(4), kSheet);  // tracks at 3, 6, 9 and 12 minutes
    // With ten minutes of audio the track at 12:00 starts past the end and is removed. The one at
    // 9:00 used to end at 12:00 and becomes the last, so its end must turn into -1.
    FitCueTracksToLength(sheet, QStringLiteral("/music/album/album.flac"), 10 * 60'000);
    ASSERT_EQ(sheet.tracks.size(), 3u);
    EXPECT_EQ(sheet.tracks[1].endMs, 9 * 60'000);
    EXPECT_EQ(sheet.tracks[2].endMs, -1);  // to the end, no longer to 12:00
    EXPECT_EQ(sheet.dropped, 1);
}

// Here the functions open real files. Each test gets a fresh folder, which matters because a sheet
// left beside an audio file of the same name would change how that file is read.
class PlaylistFormatFiles : public ::testing::Test {
  protected:
    // Returns the full path. The file is closed as the function returns, so the bytes are on disk
    // before the caller reads them. The check is EXPECT because a fatal ASSERT works only in
    // functions that return void.
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PlaylistFormatFiles, CueSheetFileLeavesOutTracksOfAMissingFile) {
    Write("album.flac", "not really audio, but a file");
    const QString sheet = Write("album.cue", Sheet(2) +
                                                 "FILE \"gone.wav\" WAVE\nTRACK 03 AUDIO\n"
                                                 "INDEX 01 00:00:00\n");
    // Unlike the reader over bytes, this one looks whether each FILE exists, though not whether it
    // is audio. It also names the missing file in the problem while two tracks are still usable.
    const CueSheet read = ReadCueSheetFile(sheet);
    ASSERT_EQ(read.tracks.size(), 2u);
    EXPECT_EQ(read.tracks[0].file, dir.filePath("album.flac"));
    EXPECT_EQ(read.dropped, 1);
    EXPECT_TRUE(read.problem.contains("gone.wav"));

    // A FILE that reaches the sheet through a link is the sheet too.
    const QString two = Write("two.cue", Sheet(1, "disc.wav"));
    ASSERT_TRUE(QFile::link(two, dir.filePath("disc.wav")));
    EXPECT_TRUE(ReadCueSheetFile(two).tracks.empty());
    // A path that cannot be read as a file, here a folder, is reported through the problem too.
    EXPECT_FALSE(ReadCueSheetFile(dir.path()).problem.isEmpty());
}

// The type is told from the extension in any case, as "list.PLS" and "list.XSPF" show. The
// entries' folder is the list's own with a closing slash.
TEST_F(PlaylistFormatFiles, PlsAndXspfLoadThroughThePlaylistFiles) {
    const QString pls = Write("list.PLS", "[playlist]\nFile2=b.mp3\nFile1=a.mp3\n");
    const std::vector<PlaylistEntry> fromPls = ReadPlaylistFile(pls);
    ASSERT_EQ(fromPls.size(), 2u);
    EXPECT_EQ(fromPls[0], (PlaylistEntry{"a.mp3", dir.path() + "/"}));

    const QString xspf = Write("list.xspf", Xspf("<track><location>c.ogg</location></track>"));
    const std::vector<PlaylistEntry> fromXspf = ReadPlaylistFile(xspf);
    ASSERT_EQ(fromXspf.size(), 1u);
    EXPECT_EQ(fromXspf[0], (PlaylistEntry{"c.ogg", dir.path() + "/"}));

    // What the byte readers report as a problem becomes an exception on this path, so callers of
    // ReadPlaylistFile have to catch PlaylistFileError.
    EXPECT_THROW(ReadPlaylistFile(Write("bad.xspf", "not xml")), PlaylistFileError);
    EXPECT_THROW(ReadPlaylistFile(Write("bad.pls", "nothing")), PlaylistFileError);
    EXPECT_TRUE(NamesPlaylistFile(QStringLiteral("/x/list.pls")));
    EXPECT_TRUE(NamesPlaylistFile(QStringLiteral("/x/list.XSPF")));
}

TEST_F(PlaylistFormatFiles, CueSheetLoadsAsOneEntryPerTrackAndSavesAsSheetAndNumber) {
    Write("album.flac", "audio");
    const QString sheet = Write("album.cue", Sheet(3));
    EXPECT_TRUE(NamesPlaylistFile(sheet));
    const std::vector<PlaylistEntry> tracks = ReadPlaylistFile(sheet);
    ASSERT_EQ(tracks.size(), 3u);
    for (int t = 0; t < 3; ++t) {
        // The entry's path is the audio file and not the sheet; which part of it to play is held
        // in the stretch.
        EXPECT_EQ(tracks[t].Path(), dir.filePath("album.flac"));
        ASSERT_TRUE(tracks[t].stretch);
        EXPECT_EQ(tracks[t].stretch->track, t + 1);
        EXPECT_EQ(tracks[t].stretch->title, QStringLiteral("Song %1").arg(t + 1));
        EXPECT_EQ(tracks[t].stretch->performer, QStringLiteral("The Band"));  // the sheet's
        EXPECT_EQ(tracks[t].stretch->startMs, (t + 1) * 3 * 60'000);
    }
    EXPECT_EQ(tracks[2].stretch->endMs, -1);

    // Kept as "album.cue#2;<folder>" between plain lines; read back whole.
    const std::vector<PlaylistEntry> list{{"a.mp3", "/x/"}, tracks[1], {"b.mp3", "/x/"}};
    // The line keeps only the sheet's name, track number and folder. Title, performer and times
    // are not in it, so reading the list back whole needs the sheet to be still there.
    const QByteArray bytes = WriteNativePlaylist(list);
    EXPECT_TRUE(bytes.contains("\r\nalbum.cue#2;" + (dir.path() + "/").toUtf8() + "\r\n"));
    const QString saved = Write("kept.zel", bytes);
    EXPECT_EQ(ReadPlaylistFile(saved), list);

    // A sheet gone (or its track) leaves the line as it was, so a save keeps it.
    QFile::remove(sheet);
    const std::vector<PlaylistEntry> orphan = ReadPlaylistFile(saved);
    ASSERT_EQ(orphan.size(), 3u);
    // With the sheet gone, the entry has no stretch and its name is the kept text, "#2" included.
    // That is why writing it again gives the same bytes.
    EXPECT_EQ(orphan[1], (PlaylistEntry{"album.cue#2", dir.path() + "/"}));
    EXPECT_EQ(WriteNativePlaylist(orphan), bytes);
    EXPECT_THROW(ReadPlaylistFile(Write("empty.cue", "TITLE \"x\"\n")), PlaylistFileError);
}

TEST(CueEntryNames, TrackOfAKeptName) {
    const struct {
        const char* name;
        // 0 stands for a name that is no kept track. The name needs something before ".cue", which
        // may be in any case, and a number after the "#" that is at least 1 and below 1000.
        int track;
    } cases[] = {{"album.cue#2", 2},  {"A.CUE#12", 12}, {"album.cue#0", 0}, {"album.cue#x", 0},
                 {"album.flac#2", 0}, {"album.cue", 0}, {"#3", 0},          {"a.cue#1000", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CueTrackOfName(QString::fromUtf8(c.name)), c.track) << c.name;
    // The other direction: the folder is taken off the sheet's path and the track number added, so
    // "/m/x.cue" with track 7 gives "x.cue#7".
    EXPECT_EQ(CueEntryName({"/m/x.cue", 7, 0, -1, {}, {}}), QStringLiteral("x.cue#7"));
}

TEST_F(PlaylistFormatFiles, AFileWithASheetOfItsNameBesideItBecomesItsTracks) {
    const QString flac = Write("album.flac", "audio");
    Write("album.cue", Sheet(2));
    Write("other.flac", "audio");
    Write("other.cue", Sheet(2, "elsewhere.wav"));  // names another file
    // The sheet is found by the audio file's base name, and it counts only if its tracks belong to
    // that very file.
    const std::vector<PlaylistEntry> tracks =
        WithNeighbourCueSheet({"album.flac", dir.path() + "/"});
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[1].stretch->title, QStringLiteral("Song 2"));
    EXPECT_EQ(tracks[1].Path(), flac);
    const PlaylistEntry plain{"other.flac", dir.path() + "/"};
    // An entry that no sheet applies to comes back unchanged as a list of one, so the caller can
    // add the result without checking which case it was.
    EXPECT_EQ(WithNeighbourCueSheet(plain), std::vector<PlaylistEntry>{plain});
    const PlaylistEntry noSheet{"song.mp3", dir.path() + "/"};
    EXPECT_EQ(WithNeighbourCueSheet(noSheet), std::vector<PlaylistEntry>{noSheet});
}

}  // namespace
}  // namespace zel
