#pragma once
// The ID3 version 1 tag in a file's last 128 bytes, read into one shared
// record, and the genre names its genre byte refers to.

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace zel {

// A text of exactly N characters, one Latin-1 byte each, kept as stored:
// padding blanks and zero bytes included.
template <std::size_t N>
class FixedText {
  public:
    FixedText() { bytes_.fill(' '); }

    static constexpr std::size_t Width() { return N; }

    void FillWithBlanks() { bytes_.fill(' '); }
    // Copies exactly N bytes.
    void Assign(const char* bytes) { std::copy_n(bytes, N, bytes_.begin()); }
    // Takes a text as a fixed-width field does: cut at N, padded with blanks.
    void Assign(const QString& text) {
        const QByteArray latin1 = text.toLatin1();
        bytes_.fill(' ');
        std::copy_n(latin1.constData(), std::min<std::size_t>(N, latin1.size()), bytes_.begin());
    }

    QString Text() const { return QString::fromLatin1(bytes_.data(), N); }
    const std::array<char, N>& Bytes() const { return bytes_; }

  private:
    std::array<char, N> bytes_;
};

// The fields of an ID3 version 1 tag, in their on-disk order after "TAG".
struct Id3TagRecord {
    FixedText<30> Title;
    FixedText<30> Artist;
    FixedText<30> Album;
    FixedText<4> Year;
    FixedText<30> Comment;  // all 30 bytes; a version 1.1 track number stays part of it
    quint8 Genre = 0;
};

// The one tag record of the program.
Id3TagRecord& Id3Tag();

// The cleared state: every text all blanks, genre 0.
void ClearId3Tag();

// Fills Id3Tag() when the file's last 128 bytes begin with "TAG" (exactly, in
// upper case) and returns true; leaves it untouched and returns false
// otherwise (a file shorter than 128 bytes holds no tag). Throws PlatformError
// when the file cannot be read; the record is then untouched as well.
bool ReadId3Tag(const QString& path);

// The same tag as a record of its own, leaving the shared one alone; none when
// the file ends without a tag. Throws PlatformError like ReadId3Tag.
std::optional<Id3TagRecord> ReadId3TagRecord(const QString& path);

// The genre table: 148 names numbered from 0, spelled as stored.
const QStringList& GenreNames();

// The name of a genre byte, trailing blanks removed; none for 148 to 255.
std::optional<QString> GenreName(int genre);

}  // namespace zel
