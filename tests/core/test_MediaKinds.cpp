// The table of media kinds: its order, its MIME types against the desktop's
// database, the lookups, the dialogs' filter and what a folder scan keeps.
#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <QSet>

#include "player/core/MediaKinds.h"
#include "player/dialogs/Cmdlg.h"

namespace zel::test {
namespace {

TEST(MediaKinds, TheListKeepsTheTwelveOldKindsFirstThenTheNewOnes) {
    QStringList listed;
    for (const MediaType& type : MediaTypes())
        if (*type.listName) listed << QLatin1String(type.listName);
    // Rows without a list name were skipped above. Joining the first twelve checks their names and
    // their order in one comparison.
    EXPECT_EQ(listed.mid(0, 12).join(u','),
              QStringLiteral("Asf,Avi,Bmp,Zel,Jpg,Mid,Mp3,Mpeg,Mpg,Wav,Wma,Wmv"));
    // indexOf gives -1 for a name that is absent, so "at least 12" checks both that the kind is
    // listed and that it comes after the old ones at 0 to 11. The order among the new ones is left
    // open.
    for (const char* added :
         {"Flac", "Ogg", "Opus", "M4a",  "Aac", "Wv",  "Mka",  "Mp4", "M4v",  "Mkv",
          "Webm", "Ogv", "Png",  "Webp", "Gif", "M3u", "M3u8", "Pls", "Xspf", "Cue"})
        EXPECT_GE(listed.indexOf(QLatin1String(added)), 12) << added;
}

// Extensions go into a set as the rows are read, so a second row for the same extension fails at
// the row that repeats it.
TEST(MediaKinds, EveryExtensionIsOneRowNamedInLowerCase) {
    QSet<QString> seen;
    for (const MediaType& type : MediaTypes()) {
        const QString extension = QLatin1String(type.extension);
        EXPECT_EQ(extension, extension.toLower());
        EXPECT_FALSE(seen.contains(extension)) << type.extension;
        seen.insert(extension);
    }
}

// A typing error or an outdated alias would leave files of that type
// unassociated and unknown to the desktop's media controls.
TEST(MediaKinds, EveryMimeTypeIsOneTheDesktopsDatabaseGivesTheExtension) {
    const QMimeDatabase database;
    for (const MediaType& type : MediaTypes()) {
        if (QLatin1String(type.mimeType) == QLatin1String("application/x-zel-playlist"))
            continue;  // the player's own, installed with it
        QStringList names;
        // Only the name is looked up, so no file "x.flac" has to exist. The database may give
        // several types for one extension; the table's type has to be one of them.
        for (const QMimeType& m :
             database.mimeTypesForFileName(QStringLiteral("x.") + QLatin1String(type.extension)))
            names << m.name();
        EXPECT_TRUE(names.contains(QLatin1String(type.mimeType)))
            << type.extension << " " << type.mimeType << " " << names.join(u' ').toStdString();
    }
}

TEST(MediaKinds, FilesAreKnownByTheirLastExtensionInAnyCase) {
    // Only what follows the last dot of the file name counts: "a.b.Opus" is Opus, "archive.tar.gz"
    // is looked up as "gz", and the dot in "dotted.folder" belongs to the folder. A name that ends
    // in a dot has no known kind.
    const std::pair<const char*, const char*> cases[] = {
        {"song.flac", "audio/flac"},      {"SONG.FLAC", "audio/flac"},
        {"a.b.Opus", "audio/x-opus+ogg"}, {"/music/x.y/track.m4a", "audio/mp4"},
        {"cover.JPEG", "image/jpeg"},     {"list.m3u8", "audio/x-mpegurl"},
        {"noextension", nullptr},         {"/music/dotted.folder/noextension", nullptr},
        {"archive.tar.gz", nullptr},      {"trailingdot.", nullptr},
    };
    for (const auto& [name, type] : cases) {
        const MediaType* found = MediaTypeOfFile(QLatin1String(name));
        // An unknown file gives a null pointer. Both sides turn null into an empty string, so one
        // comparison serves known and unknown names.
        EXPECT_EQ(std::string(found ? found->mimeType : ""), std::string(type ? type : "")) << name;
    }
}

TEST(MediaKinds, EachMimeTypeIsNamedOnce) {
    const QStringList types = KnownMimeTypes();
    // A set drops repeats, so the sizes agree only when no type is named twice.
    EXPECT_EQ(QSet<QString>(types.begin(), types.end()).size(), types.size());
    EXPECT_EQ(types.first(), QStringLiteral("application/vnd.ms-asf"));
    EXPECT_TRUE(types.contains(QStringLiteral("audio/flac")));
    EXPECT_TRUE(types.contains(QStringLiteral("application/x-zel-playlist")));
}

// The Open and Add dialogs: every sound, video and picture of the table,
// then each kind alone, then every file; no playlist is offered as media.
TEST(MediaKinds, TheDialogsFilterOffersEveryMediaFileThenAllFiles) {
    const QStringList filters = QtFilterList(kMediaFilesFilter);
    // ASSERT, because the entries are read by index below: 0 is all media, 1 to 3 are the single
    // kinds and 4 is every file.
    ASSERT_EQ(filters.size(), 5);
    for (const char* pattern : {"*.flac", "*.ogg", "*.opus", "*.m4a", "*.mp3", "*.mkv", "*.png"})
        EXPECT_TRUE(filters[0].contains(QLatin1String(pattern))) << pattern;
    EXPECT_FALSE(filters[0].contains(QStringLiteral("*.m3u")));
    EXPECT_FALSE(filters[0].contains(QStringLiteral("*.cue")));
    // Only the start is compared. That fixes the old sound kinds in front of "flac" and leaves the
    // rest of the entry open to further kinds.
    EXPECT_TRUE(filters[1].startsWith(QStringLiteral("Audio (*.mid *.mp3 *.wav *.wma *.flac")))
        << filters[1].toStdString();
    EXPECT_TRUE(filters[2].startsWith(QStringLiteral("Movies (*.asf"))) << filters[2].toStdString();
    EXPECT_TRUE(filters[3].startsWith(QStringLiteral("Pictures (*.bmp *.jpg")))
        << filters[3].toStdString();
    EXPECT_EQ(filters[4], QStringLiteral("All files (*)"));
    EXPECT_EQ(kMediaOrAnyFileFilter, kMediaFilesFilter);
}

// One folder before and after the scan. `leftOut` is the number of files removed, so it equals the
// size of `files` less that of `kept`.
struct FolderCase {
    const char* name;
    std::vector<QString> files;
    bool filter;
    std::vector<QString> kept;
    qsizetype leftOut;
};

TEST(MediaKinds, AFolderScanLeavesOutWhatIsNotMedia) {
    const std::vector<QString> album = {"01 - a.flac", "cover.jpg",   "readme.txt",
                                        "album.cue",   "02 - b.FLAC", "album.m3u",
                                        "rip.log",     "notes.xyz",   "noext"};
    // With the filter off, unknown names such as "notes.xyz" and "noext" stay, while the cover,
    // text, log and playlist files go: 9 files, 5 left out. The filter removes those two as well,
    // which makes 7. Pictures are dropped beside sound or video but kept where they are the only
    // media.
    const FolderCase cases[] = {
        {"album, filter off",
         album,
         false,
         {"01 - a.flac", "02 - b.FLAC", "notes.xyz", "noext"},
         5},
        {"album, filter on", album, true, {"01 - a.flac", "02 - b.FLAC"}, 7},
        {"pictures only",
         {"a.png", "b.JPG", "c.webp", "index.txt"},
         false,
         {"a.png", "b.JPG", "c.webp"},
         1},
        {"pictures only, filter on", {"a.png", "b.gif", "x.bin"}, true, {"a.png", "b.gif"}, 1},
        {"a video beside its poster", {"film.mkv", "poster.png"}, false, {"film.mkv"}, 1},
        {"empty", {}, true, {}, 0},
    };
    for (const FolderCase& c : cases) {
        // The scan edits the list in place, so each case works on a copy of its own.
        std::vector<QString> files = c.files;
        EXPECT_EQ(LeaveOutNonMedia(files, c.filter), c.leftOut) << c.name;
        // Comparing whole lists also checks that the kept files stay in their order.
        EXPECT_EQ(files, c.kept) << c.name;
    }
}

}  // namespace
}  // namespace zel::test
