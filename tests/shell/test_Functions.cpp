/*
 * Pins down the exact text that the helpers for sizes, times and paths give back, odd results
 * included. Each test runs a table of inputs against expected strings and names the failing input
 * in its message. The helpers are called with plain values and the tests share no state, so a row
 * can be added or moved without touching the others.
 */
#include <gtest/gtest.h>

#include "player/core/Functions.h"

namespace zel {
namespace {

// Sizes in the unit they name, with the digits of the user's locale.
TEST(FileSizeText, NamesTheUnitItsFigureIsIn) {
    struct Case {
        qint64 bytes;
        QLocale::Language language;
        const char* text;
    };
    // KB show no decimals, MB one, GB and TB two. The unit is chosen after rounding: 1024 * 1024 -
    // 1 bytes would round to 1,024 KB and so reads 1.0 MB. TB is the last unit, so larger sizes go
    // on growing in it, and a negative size reads as 0 bytes.
    const Case cases[] = {
        {0, QLocale::English, "0 bytes"},
        {1, QLocale::English, "1 byte"},
        {96, QLocale::English, "96 bytes"},
        {1023, QLocale::English, "1,023 bytes"},
        {1024, QLocale::English, "1 KB"},
        {17 * 1024 + 300, QLocale::English, "17 KB"},
        {339968, QLocale::English, "332 KB"},
        {339968, QLocale::German, "332 KB"},
        {1023 * 1024, QLocale::English, "1,023 KB"},
        {1023 * 1024, QLocale::German, "1.023 KB"},
        {1024 * 1024 - 1, QLocale::English, "1.0 MB"},  // rounds to 1024 KB: the next unit
        {55050240, QLocale::English, "52.5 MB"},
        {55050240, QLocale::German, "52,5 MB"},
        {55050240, QLocale::French, "52,5 MB"},
        {1024LL * 1024 * 1024 - 1, QLocale::English, "1.00 GB"},
        {1572864000, QLocale::English, "1.46 GB"},
        {5LL * 1024 * 1024 * 1024 * 1024, QLocale::English, "5.00 TB"},
        {5LL * 1024 * 1024 * 1024 * 1024 * 1024, QLocale::English, "5,120.00 TB"},
        {-5, QLocale::English, "0 bytes"},
    };
    for (const Case& c : cases) {
        const QLocale locale(c.language);
        EXPECT_EQ(FileSizeText(c.bytes, locale), QString::fromUtf8(c.text))
            << c.bytes << " " << locale.name().toStdString();
    }
}

TEST(SecondsToTime, FormatsEveryRange) {
    // The hours appear from 3600 on: 32767 is 9 * 3600 + 6 * 60 + 7, so 09:06:07. Negative input
    // is not split into minutes, so -75 keeps all its seconds behind 00.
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
    // A path without a slash gives an empty name as well as an empty folder, so a bare song.mp3 is
    // not returned as a name.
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
    // The folder keeps its closing slash, so the two parts join without one being added.
    EXPECT_EQ(FolderFromPath(full) + FileNameFromPath(full), full);
}

TEST(ExtensionFromPath, LooksOnlyAtTheLastFiveCharacters) {
    // The dot must lie within the last five characters: .mpeg just fits, while movie.abcde ends in
    // abcde and is Unknown. Whatever follows the dot is returned as it stands, with its case, a
    // closing quote or even a slash, as in b/x.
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
