// Fuzzes the ID3 version 1 reader: the input is the whole file.
#include <cstdint>
#include <cstring>

#include "fuzz/FuzzFile.h"
#include "player/core/Failure.h"
#include "player/mediainfo/Id3Module.h"

namespace {

// N comes from the field's own type, so the full fixed width is compared, padding included.
template <std::size_t N>
bool Holds(const zel::FixedText<N>& text, const std::uint8_t* bytes) {
    return std::memcmp(text.Bytes().data(), bytes, N) == 0;
}

// With a tag the record holds its bytes; without one the cleared state stays.
void CheckRecord(const std::uint8_t* data, std::size_t size) {
    using zel::fuzz::Broken;
    const zel::Id3TagRecord& tag = zel::Id3Tag();
    // Needs at least 128 bytes; the caller returns earlier for shorter input. The tag is the
    // file's last 128 bytes, with the title at offset 3 and the genre in the final byte, 127.
    const std::uint8_t* block = data + size - 128;
    if (std::memcmp(block, "TAG", 3) == 0) {
        if (!Holds(tag.Title, block + 3) || !Holds(tag.Artist, block + 33) ||
            !Holds(tag.Album, block + 63) || !Holds(tag.Year, block + 93) ||
            !Holds(tag.Comment, block + 97) || tag.Genre != block[127])
            Broken("the record differs from the tag");
    } else if (tag.Genre != 0 || tag.Title.Text() != QString(30, u' ')) {
        Broken("a file without a tag changed the record");
    }
    // Genres 0 to 147 must have a name, and 148 to 255 must have none.
    const auto name = zel::GenreName(tag.Genre);
    if (name.has_value() != (tag.Genre < 148)) Broken("genre name range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString& path = zel::fuzz::WriteFuzzFile(data, size, static_cast<qint64>(size));
    // The record outlives a single input, so a tag read in an earlier run would otherwise fail the
    // checks for a file without one.
    zel::ClearId3Tag();
    bool found = false;
    try {
        found = zel::ReadId3Tag(path);
    } catch (const zel::PlatformError&) {
        zel::fuzz::Broken("a readable file was a failure");
    }
    if (size < 128) {
        // The cleared state is genre 0 and a title of 30 spaces.
        if (found || zel::Id3Tag().Genre != 0 || zel::Id3Tag().Title.Text() != QString(30, u' '))
            zel::fuzz::Broken("a file shorter than a tag was read");
        return 0;
    }
    if (found != (std::memcmp(data + size - 128, "TAG", 3) == 0))
        zel::fuzz::Broken("the tag's presence was misreported");
    CheckRecord(data, size);
    return 0;
}
