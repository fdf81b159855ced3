// The sizes tags state for themselves, checked against the file: a tag that
// claims more than the file holds is found wherever it sits, and tags that fit
// (alone or chained) pass.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtEndian>

#include "player/engine/TagBounds.h"

namespace zel::test {
namespace {

// Builds small files in memory, audio filler with tags before or after it, and runs the size check
// on each. The first helpers encode numbers the way the tag formats do, the next ones assemble
// frames and whole tags from them, and Check hands the result to FindTagSizeFault through a read
// callback, so those cases need no disk. The table pairs each file with the one fault expected,
// and the last two tests cover the fault texts and paths that yield no fault.
QByteArray Audio(int bytes = 4000) {
    return QByteArray(bytes, '\x55');
}

// Least significant byte first, as APE stores its numbers: 2000 (0x7d0) becomes D0 07 00 00.
QByteArray Le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Seven bits to a byte, highest group first, with the top bit of each byte clear: 100 gives 00 00
// 00 64, and 0x0fffffff gives 7F 7F 7F 7F, the largest value this form can state. Bits above the
// 28th are dropped.
QByteArray SyncSafe(quint32 value) {
    QByteArray bytes;
    for (int shift : {21, 14, 7, 0}) bytes.append(char((value >> shift) & 0x7f));
    return bytes;
}

// An APE frame (header or footer): `size` counts the items and the footer.
QByteArray ApeFrame(quint32 size, quint32 flags = 0) {
    // 8 + 4 × 4 + 8 = 32 bytes, which is the 32 that ApeTag adds to its items.
    return "APETAGEX" + Le32(2000) + Le32(size) + Le32(0) + Le32(flags) + QByteArray(8, '\0');
}

// A whole APE tag with `items` bytes of items, with or without its header.
QByteArray ApeTag(int items, bool withHeader) {
    // The header is left out of the stated size: 40 bytes of items state 72 with or without a
    // header, though the tag with one takes 104 bytes.
    const quint32 size = quint32(items + 32);
    // Both frames carry the bit that announces a header; 0x20000000 goes only on the header itself
    // and tells the two frames apart.
    const quint32 has = withHeader ? 0x80000000u : 0;
    QByteArray tag;
    if (withHeader) tag += ApeFrame(size, has | 0x20000000u);
    return tag + QByteArray(items, 'i') + ApeFrame(size, has);
}

QByteArray Id3v2Header(quint32 size) {
    // The length is given because the literal holds zero bytes; without it the array would end at
    // the first one.
    return QByteArray("ID3\x04\x00\x00", 6) + SyncSafe(size);
}

QByteArray AppendedId3v2(int frames) {
    // The size counts the frames alone, so 50 bytes of them make a tag of 70 with its ten-byte
    // header and footer.
    const QByteArray header = QByteArray("ID3\x04\x00\x10", 6) + SyncSafe(quint32(frames));
    const QByteArray footer = QByteArray("3DI\x04\x00\x10", 6) + SyncSafe(quint32(frames));
    return header + QByteArray(frames, 'f') + footer;
}

QByteArray Id3v2Footer(quint32 size) {
    return QByteArray("3DI\x04\x00\x10", 6) + SyncSafe(size);
}

// The digits state the length of the body before them. The default body has 19 characters, so
// "000015" points four characters past its start.
QByteArray Lyrics3(const QByteArray& sizeDigits, const QByteArray& body = "LYRICSBEGININD00002") {
    return body + sizeDigits + "LYRICS200";
}

QByteArray Lyrics3Fitting() {
    // 21 characters, written as "000021"; the digits and the end marker are not counted.
    const QByteArray body = "LYRICSBEGININD0000211";
    return Lyrics3(QByteArray::number(body.size()).rightJustified(6, '0'), body);
}

QByteArray Id3v1() {
    return "TAG" + QByteArray(125, ' ');
}

TagSizeFault Check(const QByteArray& file) {
    // A read may start at the very end but not beyond it. A count that reaches past the end is cut
    // short by mid(), so the checker gets fewer bytes than it asked for.
    return FindTagSizeFault(file.size(), [&](qint64 offset, qint64 count) {
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, file.size());
        return file.mid(qsizetype(offset), qsizetype(count));
    });
}

struct Case {
    const char* name;
    QByteArray file;
    TagSizeFault fault;
};

class TagSizes : public ::testing::TestWithParam<Case> {};

TEST_P(TagSizes, AreCheckedAgainstTheFile) {
    EXPECT_EQ(Check(GetParam().file), GetParam().fault);
}

// The wrapping case states 0xffffffe0 and announces a header: adding 32 in 32 bits gives 0, which
// would look like a tag that fits. A zero size is a fault too, as it does not even cover the
// footer. The last rows put a bad tag in front of fitting ones, so they pass only if the search
// goes on past a good tag. The names become test names and must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, TagSizes,
    ::testing::Values(
        Case{"NoTags", Audio(), TagSizeFault::None},
        Case{"Empty", QByteArray(), TagSizeFault::None},
        Case{"ShorterThanAnyFrame", QByteArray("APETAG"), TagSizeFault::None},
        Case{"Id3v2Fits", Id3v2Header(100) + QByteArray(100, 'f') + Audio(), TagSizeFault::None},
        Case{"Id3v2LargerThanTheFile", Id3v2Header(0x0fffffff) + Audio(),
             TagSizeFault::Id3v2Header},
        Case{"ApeFooterFits", Audio() + ApeTag(40, false), TagSizeFault::None},
        Case{"ApeWithHeaderFits", Audio() + ApeTag(40, true), TagSizeFault::None},
        Case{"ApeFooterAllOnes", Audio() + ApeFrame(0xffffffffu), TagSizeFault::ApeFooter},
        Case{"ApeFooterWrapsWithItsHeader", Audio() + ApeFrame(0xffffffe0u, 0x80000000u),
             TagSizeFault::ApeFooter},
        Case{"ApeFooterZero", Audio() + ApeFrame(0), TagSizeFault::ApeFooter},
        Case{"ApeFooterFlaggedAsHeader", Audio() + ApeFrame(0xffffffffu, 0x20000000u),
             TagSizeFault::ApeFooter},
        Case{"ApeFooterLargerThanTheFile", Audio() + ApeFrame(0x7fffffffu),
             TagSizeFault::ApeFooter},
        Case{"ApeFooterBeforeId3v1", Audio() + ApeFrame(0xffffffffu) + Id3v1(),
             TagSizeFault::ApeFooter},
        Case{"ApeAtTheStartTooLarge", ApeFrame(0xffffffffu, 0xa0000000u) + Audio(),
             TagSizeFault::ApeHeader},
        Case{"Id3v1Alone", Audio() + Id3v1(), TagSizeFault::None},
        Case{"Lyrics3Fits", Audio() + Lyrics3Fitting() + Id3v1(), TagSizeFault::None},
        Case{"Lyrics3LargerThanTheFile", Audio() + Lyrics3("999999"), TagSizeFault::Lyrics3},
        Case{"Lyrics3SizeNotANumber", Audio() + Lyrics3("12x456"), TagSizeFault::Lyrics3},
        Case{"Lyrics3SizeMissesItsStart", Audio() + Lyrics3("000015"), TagSizeFault::Lyrics3},
        Case{"Lyrics3SizeZero", Audio() + Lyrics3("000000"), TagSizeFault::Lyrics3},
        Case{"AppendedId3v2Fits", Audio() + AppendedId3v2(50), TagSizeFault::None},
        Case{"AppendedId3v2LargerThanTheFile", Audio() + Id3v2Footer(0x0fffffff),
             TagSizeFault::Id3v2Footer},
        Case{"ChainThatFits", Audio() + ApeTag(20, true) + Lyrics3Fitting() + Id3v1(),
             TagSizeFault::None},
        Case{"HostileApeBehindAFittingLyrics3",
             Audio() + ApeFrame(0xffffffffu) + Lyrics3Fitting() + Id3v1(), TagSizeFault::ApeFooter},
        Case{"HostileApeBehindAFittingApe", Audio() + ApeFrame(0xffffffffu) + ApeTag(8, false),
             TagSizeFault::ApeFooter}),
    [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });

TEST(TagSizeFaults, EachHasADescription) {
    EXPECT_TRUE(DescribeTagSizeFault(TagSizeFault::None).isEmpty());
    for (TagSizeFault fault :
         {TagSizeFault::Id3v2Header, TagSizeFault::Id3v2Footer, TagSizeFault::ApeHeader,
          TagSizeFault::ApeFooter, TagSizeFault::Lyrics3})
        EXPECT_FALSE(DescribeTagSizeFault(fault).isEmpty());
}

TEST(TagSizeFaults, AFileThatCannotBeReadHasNone) {
    // A missing file and a device both give None, so None does not prove that a file was examined.
    EXPECT_EQ(FindTagSizeFaultInFile(QStringLiteral("/nonexistent/file.mp3")), TagSizeFault::None);
    EXPECT_EQ(FindTagSizeFaultInFile(QStringLiteral("/dev/null")), TagSizeFault::None);
}

}  // namespace
}  // namespace zel::test
