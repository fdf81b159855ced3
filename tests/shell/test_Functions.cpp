#include <gtest/gtest.h>

#include "player/core/Functions.h"

namespace zel {
namespace {

TEST(SecondsToTime, FormatsEveryRange) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},
        {7, "00:07"},
        {59, "00:59"},
        {60, "01:00"},
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {3661, "01:01:01"},
        {32767, "09:06:07"},
        {-1, "00:-01"},
        {-5, "00:-05"},
        {-75, "00:-75"},
        // Beyond the classic 16-bit limit the hours simply grow.
        {32768, "09:06:08"},
        {360000, "100:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(SecondsToTime(seconds), QString::fromLatin1(text)) << seconds;
    }
}

TEST(PathHelpers, SplitAtTheNativeSeparator) {
    struct Case {
        const char* path;
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/u/Music/song.mp3", "song.mp3", "/home/u/Music/"},
        {"song.mp3", "", ""},
        {"/home/u/Music/", "", "/home/u/Music/"},
        {"C:\\Music\\song.mp3", "", ""},  // a backslash is an ordinary character here
        {"", "", ""},
        {"/", "", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNameFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
        EXPECT_EQ(FolderFromPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder)) << c.path;
    }
    const QString full = QStringLiteral("/a/b/c.ogg");
    EXPECT_EQ(FolderFromPath(full) + FileNameFromPath(full), full);
}

TEST(ExtensionFromPath, LooksOnlyAtTheLastFiveCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"/music/song.mp3", "mp3"},
        {"clip.mpeg", "mpeg"},
        {"x.a", "a"},
        {"movie.abcde", "Unknown"},
        {"noextension", "Unknown"},
        {"name.", "Unknown"},
        {"\"/music/list.zel\"", "zel\""},
        {"/music/a.b/x", "b/x"},
        {".", "."},
        {"", "Unknown"},
        {"SONG.MP3", "MP3"},
        {"a.mp", "mp"},
    };
    for (const auto& [path, ext] : cases) {
        EXPECT_EQ(ExtensionFromPath(QString::fromUtf8(path)), QString::fromUtf8(ext)) << path;
    }
}

}  // namespace
}  // namespace zel
