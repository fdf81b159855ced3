/*
 * Reads the ID3 version 1 tag from the last 128 bytes of a file and turns genre numbers into
 * names. ReadId3TagRecord returns a record of the caller's own, while ReadId3Tag copies that
 * result into the single record that Id3Tag hands out by reference and ClearId3Tag blanks. The
 * genre names are split from one text on first use and kept.
 */
#include "player/mediainfo/Id3Module.h"

#include "player/core/Failure.h"
#include "player/mediainfo/MediaFile.h"

namespace zel {
namespace {

constexpr qint64 kTagSize = 128;

// The names as the table stores them, spellings and letter case included.
constexpr char kStoredGenreText[] =
    "Blues|Classic Rock|Country|Dance|Disco|Funk|Grunge|Hip-Hop|Jazz|Metal|New Age|Oldies|Other|"
    "Pop|R&B|Rap|Reggae|Rock|Techno|Industrial|Alternative|Ska|Death Metal|Pranks|Soundtrack|"
    "Euro-Techno|Ambient|Trip Hop|Vocal|Jazz+Funk|Fusion|Trance|Classical|Instrumental|Acid|House|"
    "Game|Sound Clip|Gospel|Noise|Alt. Rock|Bass|Soul|Punk|Space|Meditative|Instrumental Pop|"
    "Instrumental Rock|Ethnic|Gothic|Darkwave|Techno-Industrial|Electronic|Pop-Folk|Eurodance|"
    "Dream|Southern Rock|Comedy|Cult|Gangsta Rap|Top 40|Christian Rap|Pop/Punk|Jungle|"
    "Native American|Cabaret|New Wave|Phychedelic|Rave|Showtunes|Trailer|Lo-Fi|Tribal|Acid Punk|"
    "Acid Jazz|Polka|Retro|Musical|Rock & Roll|Hard Rock|Folk|Folk/Rock|National Folk|Swing|"
    "Fast-Fusion|Bebob|Latin|Revival|Celtic|Blue Grass|Avantegarde|Gothic Rock|Progressive Rock|"
    "Psychedelic Rock|Symphonic Rock|Slow Rock|Big Band|Chorus|Easy Listening|Acoustic|Humour|"
    "Speech|Chanson|Opera|Chamber Music|Sonata|Symphony|Booty Bass|Primus|Porn Groove|Satire|"
    "Slow Jam|Club|Tango|Samba|Folklore|Ballad|power Ballad|Rhythmic Soul|Freestyle|Duet|"
    "Punk Rock|Drum Solo|A Capella|Euro-House|Dance Hall|Goa|Drum & Bass|Club-House|Hardcore|"
    "Terror|indie|Brit Pop|Negerpunk|Polsk Punk|Beat|Christian Gangsta Rap|Heavy Metal|"
    "Black Metal|Crossover|Comteporary Christian|Christian Rock|Merengue|Salsa|Trash Metal|Anime|"
    "JPop|Synth Pop";

QString WithoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    text.truncate(end);
    return text;
}

// `fields` points just behind the "TAG" mark. Each step moves on by the width of the field before
// it, so the assignments must stay in the tag's own order. `at` ends on the comment, and the genre
// is the single byte after it; the cast keeps values above 127 from turning negative.
void FillRecord(const char* fields, Id3TagRecord& tag) {
    const char* at = fields;
    tag.Title.Assign(at);
    tag.Artist.Assign(at += tag.Title.Width());
    tag.Album.Assign(at += tag.Artist.Width());
    tag.Year.Assign(at += tag.Album.Width());
    tag.Comment.Assign(at += tag.Year.Width());
    tag.Genre = static_cast<quint8>(at[tag.Comment.Width()]);
}

}  // namespace

Id3TagRecord& Id3Tag() {
    static Id3TagRecord tag;
    return tag;
}

void ClearId3Tag() {
    Id3Tag() = Id3TagRecord{};
}

std::optional<Id3TagRecord> ReadId3TagRecord(const QString& path) {
    MediaFile file(path);
    if (file.Length() < kTagSize) return std::nullopt;  // too short to end with a tag
    std::array<char, kTagSize> block{};
    // A failed read is an error and throws, while a file without a tag is an ordinary result and
    // gives nullopt.
    if (file.ReadAt(file.Length() - kTagSize, block.data(), kTagSize) != kTagSize)
        throw PlatformError("the file's last 128 bytes cannot be read");
    if (block[0] != 'T' || block[1] != 'A' || block[2] != 'G') return std::nullopt;
    Id3TagRecord tag;
    FillRecord(block.data() + 3, tag);
    return tag;
}

// Without a tag the shared record keeps what an earlier file left there, so check the result or
// call ClearId3Tag first.
bool ReadId3Tag(const QString& path) {
    const std::optional<Id3TagRecord> tag = ReadId3TagRecord(path);
    if (tag) Id3Tag() = *tag;
    return tag.has_value();
}

const QStringList& GenreNames() {
    static const QStringList names = QString::fromLatin1(kStoredGenreText).split(u'|');
    return names;
}

// The genre number is the position in the table, 0 for "Blues" and 17 for "Rock", so moving or
// removing an entry renames the others. A tag's byte can exceed the table, hence the range check.
std::optional<QString> GenreName(int genre) {
    if (genre < 0 || genre >= GenreNames().size()) return std::nullopt;
    return WithoutTrailingBlanks(GenreNames().at(genre));
}

}  // namespace zel
