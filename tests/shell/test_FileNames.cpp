// File names as bytes: every byte survives the trip to text and back, names
// that are UTF-8 read as the toolkit reads them, and the system is asked by
// the name's own bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "player/core/FileNames.h"

namespace zel {
namespace {

struct ByteCase {
    const char* why;
    QByteArray bytes;
    bool utf8;  // the bytes are well-formed UTF-8
};

// The malformed rows sit on the edges of UTF-8: C0 AF spells a slash in two bytes, ED A0 80 would
// be U+D800 and F4 90 80 80 would be U+110000. ED B2 80 would be U+DC80, the character that stands
// for a kept byte 80, so it has to count as malformed to come back as the same three bytes. F0 90
// 92 80 is the valid U+10480, in UTF-16 D801 DC80, whose second half must not be taken for a kept
// byte.
const ByteCase kByteCases[] = {
    {"plain", "/m/a b.mp3", true},
    {"two, three and four byte characters", "/m/caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", true},
    {"a Latin-1 letter", "/m/caf\xE9.mp3", false},
    {"a lone byte above 0x7F at the end", "/m/a\xFF", false},
    {"a sequence cut short", "/m/\xE2\x82.mp3", false},
    {"an overlong slash", "/m/\xC0\xAF.mp3", false},
    {"a surrogate written as UTF-8", "/m/\xED\xA0\x80.mp3", false},
    {"the UTF-8 form of a kept byte's own character", "/m/\xED\xB2\x80", false},
    {"beyond U+10FFFF", "/m/\xF4\x90\x80\x80", false},
    {"bytes no UTF-8 sequence starts with", "/m/\xF5\xFE\x80", false},
    {"a character whose second half lies among the kept ones", "/m/\xF0\x90\x92\x80", true},
};

TEST(FileNames, EveryByteSurvivesTheTripToTextAndBack) {
    for (const ByteCase& c : kByteCases) {
        const QString name = NameFromBytes(c.bytes);
        EXPECT_EQ(NameToBytes(name), c.bytes) << c.why;
        EXPECT_EQ(HoldsKeptBytes(name), !c.utf8) << c.why;
        // Only well-formed names can be compared this way, since fromUtf8 puts U+FFFD in place of
        // malformed bytes.
        if (c.utf8) {
            EXPECT_EQ(name, QString::fromUtf8(c.bytes)) << c.why;
        }
    }
}

TEST(FileNames, UrlsCarryTheNamesBytes) {
    const QString odd = NameFromBytes("/m/caf\xE9 #1.mp3");
    const QUrl url = UrlFromLocalPath(odd);
    // The lone byte E9 is escaped as it is, not as the C3 A9 of a UTF-8 letter. The # must become
    // %23, as a bare one would start the fragment and cut the path short.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), "file:///m/caf%E9%20%231.mp3");
    EXPECT_EQ(LocalPathFromUrl(url), odd);
    // %E9 and %C3%A9 are the same letter in two encodings but name different files, so their paths
    // must differ. A URL that is no local file gives an empty path.
    const std::pair<const char*, QString> cases[] = {
        {"file:///m/caf%E9.mp3", NameFromBytes("/m/caf\xE9.mp3")},
        {"file:///m/caf%C3%A9.mp3", QStringLiteral("/m/café.mp3")},
        {"file://localhost/m/a.mp3", QStringLiteral("/m/a.mp3")},
        {"http://example.org/a.mp3", QString()},
    };
    for (const auto& [text, path] : cases) {
        EXPECT_EQ(LocalPathFromUrl(QUrl(QString::fromLatin1(text))), path) << text;
    }
}

// A folder and a file whose names are no UTF-8, a link to the file, a pipe.
TEST(FileNames, TheSystemIsAskedByTheNamesOwnBytes) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string folder = root + "/sub\xE9";
    const std::string file = folder + "/a\xFF.mp3";
    std::filesystem::create_directory(folder);
    // The temporary stream closes at the end of this statement, so the five bytes are written
    // before the size is asked.
    std::ofstream(file) << "12345";
    std::filesystem::create_symlink(file, root + "/link");
    ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);

    const QString fileName = NameFromBytes(QByteArray::fromStdString(file));
    const NameFacts facts = FactsOfName(fileName);
    EXPECT_TRUE(facts.exists && facts.regularFile);
    EXPECT_EQ(facts.size, 5);
    EXPECT_TRUE(FactsOfName(NameFromBytes(QByteArray::fromStdString(folder))).folder);
    EXPECT_FALSE(FactsOfName(dir.path() + "/missing").exists);
    EXPECT_EQ(CanonicalName(dir.path() + "/link"), CanonicalName(fileName));
    EXPECT_TRUE(CanonicalName(dir.path() + "/missing").isEmpty());

    const int fd = OpenRegularFileForReading(fileName);
    ASSERT_GE(fd, 0);
    char read[8] = {};
    EXPECT_EQ(::read(fd, read, sizeof read), 5);
    ::close(fd);
    EXPECT_EQ(OpenRegularFileForReading(dir.path() + "/pipe"), -1) << "a pipe is never opened";
    // The system itself lets a folder be opened for reading, so the refusal must come from a check
    // of what the name stands for.
    EXPECT_EQ(OpenRegularFileForReading(NameFromBytes(QByteArray::fromStdString(folder))), -1);
    std::filesystem::remove_all(folder);  // the toolkit cannot remove what it cannot name
}

}  // namespace
}  // namespace zel
