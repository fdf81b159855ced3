// Tests of the ID3 version 1 reader and the genre table.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "MediaFiles.h"
#include "player/mediainfo/Id3Module.h"

namespace zel {
namespace {

using test::Id3v1Block;
using test::Id3v1Fields;

// Copies all N bytes of a field by explicit length, so zeros and blanks in the padding take part
// in comparisons instead of ending the text.
template <std::size_t N>
QByteArray Raw(const FixedText<N>& text) {
    return QByteArray(text.Bytes().data(), N);
}

// The reader fills one record shared by all tests and reached through Id3Tag(), so it is cleared
// before each test. Write reuses one file name, replacing the previous content.
class Id3Reader : public ::testing::Test {
  protected:
    void SetUp() override { ClearId3Tag(); }
    QString Write(const QByteArray& bytes) {
        return test::WriteMediaFile(dir.filePath(QStringLiteral("t.mp3")), bytes);
    }
    // Cleared text fields hold blanks, not zeros. Genre 0 is also the number of "Blues", so the
    // number alone does not tell a cleared record from a tag.
    void ExpectCleared() {
        EXPECT_EQ(Raw(Id3Tag().Title), QByteArray(30, ' '));
        EXPECT_EQ(Raw(Id3Tag().Artist), QByteArray(30, ' '));
        EXPECT_EQ(Raw(Id3Tag().Album), QByteArray(30, ' '));
        EXPECT_EQ(Raw(Id3Tag().Year), QByteArray(4, ' '));
        EXPECT_EQ(Raw(Id3Tag().Comment), QByteArray(30, ' '));
        EXPECT_EQ(Id3Tag().Genre, 0);
    }
    QTemporaryDir dir;
};

TEST_F(Id3Reader, TagFieldsAreReadByteForByteWithTheirPadding) {
    Id3v1Fields fields;
    fields.title = "Title padded with blanks      ";
    fields.artist = "Artist";  // zero bytes after it
    // E9 is é in Latin-1, which the check through Text() below expects to see decoded.
    fields.album = QByteArray("Caf\xE9 Album", 10);
    fields.year = "1999";
    // 5 + 23 + 1 + 1 fill the 30 bytes: 28 for the text, a zero, then the track number.
    fields.comment = QByteArray("Great") + QByteArray(23, '\0') + '\0' + '\x05';  // track 5 (v1.1)
    fields.genre = 17;
    ReadId3Tag(Write(QByteArray(5000, 'a') + Id3v1Block(fields)));

    EXPECT_EQ(Raw(Id3Tag().Title), fields.title);
    EXPECT_EQ(Raw(Id3Tag().Artist), QByteArray("Artist") + QByteArray(24, '\0'));
    EXPECT_EQ(Id3Tag().Album.Text().left(10), QStringLiteral("Caf\u00E9 Album"));
    EXPECT_EQ(Raw(Id3Tag().Year), "1999");
    EXPECT_EQ(Raw(Id3Tag().Comment), fields.comment);  // the track byte stays in the comment
    EXPECT_EQ(Id3Tag().Genre, 17);
}

// The title and genre are set so that a wrongly accepted tag would show in the record. "TAX" makes
// sure that the third letter is compared too.
TEST_F(Id3Reader, MarkerMustBeUpperCase) {
    for (const char* marker : {"tag", "Tag", "TAg", "TAX"}) {
        Id3v1Fields fields;
        fields.marker = marker;
        fields.title = "Not a tag";
        fields.genre = 3;
        ReadId3Tag(Write(QByteArray(300, 'a') + Id3v1Block(fields)));
        ExpectCleared();
    }
}

// The smallest file that can hold a tag: the marker sits at offset 0. 147 is the last genre in the
// table.
TEST_F(Id3Reader, FileOfExactlyOneTagIsRead) {
    Id3v1Fields fields;
    fields.title = "Whole file";
    fields.genre = 147;
    ReadId3Tag(Write(Id3v1Block(fields)));
    EXPECT_EQ(Id3Tag().Title.Text().left(10), QStringLiteral("Whole file"));
    EXPECT_EQ(Id3Tag().Genre, 147);
}

TEST_F(Id3Reader, FilesShorterThanATagHaveNone) {
    // The first case starts with a proper marker and lacks just one byte, so only its length rules
    // it out. The full block after the loop is the counterpart: one byte more, and the result is
    // true.
    for (const QByteArray& bytes : {Id3v1Block({}).left(127), QByteArray("TAG", 3), QByteArray()}) {
        EXPECT_FALSE(ReadId3Tag(Write(bytes))) << bytes.size();
        ExpectCleared();
    }
    EXPECT_TRUE(ReadId3Tag(Write(Id3v1Block({}))));
}

// Failing to open is reported by an exception, unlike a short file, which just gives false.
TEST_F(Id3Reader, MissingFilesAndFoldersAreFailuresThatLeaveTheRecordCleared) {
    EXPECT_THROW(ReadId3Tag(dir.filePath(QStringLiteral("missing.mp3"))), std::exception);
    EXPECT_THROW(ReadId3Tag(dir.path()), std::exception);
    ExpectCleared();
}

// Clearing is the caller's task: the reader changes nothing when it finds no marker. Assign fills
// up with blanks, 4 + 26 = 30 characters.
TEST_F(Id3Reader, FileWithoutTagLeavesTheRecordAsTheCallerSetIt) {
    Id3Tag().Title.Assign(QStringLiteral("kept"));
    ReadId3Tag(Write(QByteArray(1000, '\0')));
    EXPECT_EQ(Id3Tag().Title.Text(), QStringLiteral("kept") + QString(26, u' '));
}

TEST(GenreTable, HoldsTheStoredNamesInOrder) {
    ASSERT_EQ(GenreNames().size(), 148);
    // The 147 separators leave 1189 characters of names, so a changed spelling that alters the
    // length is noticed even outside the landmarks.
    EXPECT_EQ(GenreNames().join(u'|').size(), 1336);
    const struct {
        int genre;
        const char* name;
    } landmarks[] = {{0, "Blues"},          {12, "Other"},       {17, "Rock"},
                     {31, "Trance"},        {67, "Phychedelic"}, {79, "Hard Rock"},
                     {117, "power Ballad"}, {131, "indie"},      {147, "Synth Pop"}};
    // The names are compared exactly as stored, odd spellings and small letters included;
    // correcting one in the table breaks this test.
    for (const auto& l : landmarks) EXPECT_EQ(GenreName(l.genre), QString::fromLatin1(l.name));
}

TEST(GenreTable, BytesPastTheTableHaveNoName) {
    // A tag can hold any byte up to 255, while the table ends at 147.
    for (int genre : {148, 200, 255}) EXPECT_FALSE(GenreName(genre).has_value()) << genre;
}

}  // namespace
}  // namespace zel
