/*
 * Opens files for TagLib and turns what it finds into bounded Unicode text. A TagLibFile chains a
 * checked descriptor, a named stream and a FileRef; its file() goes to OwnTagsOf, which lists the
 * tags in order of preference. TagProperties reads one such tag as a property map, and
 * FirstTagValue picks a cleaned value from it. The tags belong to the TagLib file, so they are
 * valid only while the TagLibFile lives.
 */
#include "player/mediainfo/TagLibFile.h"

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asftag.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4tag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>

#include "player/core/FileNames.h"

namespace zel {
namespace {

// Code units of UTF-16 as valid, trimmed, bounded Unicode: an unpaired
// surrogate (a broken UTF-16 tag) becomes U+FFFD and control characters
// become blanks. TagLib keeps its texts as such units.
constexpr char32_t UnitValue(QChar unit) {
    return unit.unicode();
}
constexpr char32_t UnitValue(wchar_t unit) {
    // A wchar_t can be 32 bits wide, so a unit may exceed 0xFFFF; CleanUnits replaces such a
    // value.
    return char32_t(unit);
}

// Copies unit by unit and stops shortly after `maxLength`, so a huge text costs no more than a
// short one. Serves both TagLib's strings and QString through the UnitValue overloads.
template <typename Units>
QString CleanUnits(const Units& units, qsizetype maxLength) {
    QString out;
    const qsizetype room = maxLength + 2;  // a little more, the ends are trimmed below
    out.reserve(std::min<qsizetype>(room, qsizetype(units.size())));
    const auto end = units.end();
    for (auto it = units.begin(); it != end && out.size() < room; ++it) {
        const char32_t unit = UnitValue(*it);
        const auto next = it + 1;
        // Only a high half directly followed by a low half is kept, as two units: D83D DE00 stays,
        // while D83D followed by "a" becomes U+FFFD and "a".
        if (QChar::isHighSurrogate(unit) && next != end &&
            QChar::isLowSurrogate(UnitValue(*next))) {
            out.append(QChar(char16_t(unit)));
            out.append(QChar(char16_t(UnitValue(*next))));
            // Steps onto the low half, so the loop's increment passes it and it is not taken for
            // an unpaired one.
            it = next;
        } else if (QChar::isSurrogate(unit) || unit > 0xFFFF || unit == 0xFFFE || unit == 0xFFFF) {
            out.append(QChar::ReplacementCharacter);
        } else if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0)) {
            out.append(QLatin1Char(' '));
        } else {
            out.append(QChar(char16_t(unit)));
        }
    }
    out = out.trimmed();
    // With a maximum of 5, "abcd efgh" is collected as "abcd ef", cut to "abcd " and trimmed again
    // to "abcd".
    if (out.size() > maxLength) {
        qsizetype cut = maxLength;
        // With a maximum of 3, "ab" and a pair would end on the high half, so the cut moves to 2.
        if (cut > 0 && out.at(cut - 1).isHighSurrogate()) --cut;  // never split a pair
        out.truncate(cut);
        out = out.trimmed();
    }
    return out;
}

// A stream on an already opened descriptor that keeps the file's name, so
// that TagLib picks the format by its extension as it does for a name.
class NamedStream : public TagLib::FileStream {
  public:
    // The true opens the stream read-only; the name is a copy, so the pointer that name() returns
    // holds as long as the stream.
    NamedStream(int descriptor, QByteArray name)
        : TagLib::FileStream(descriptor, true), name_(std::move(name)) {}
    TagLib::FileName name() const override { return name_.constData(); }

  private:
    QByteArray name_;
};

}  // namespace

QString CleanTagText(const TagLib::String& text, qsizetype maxLength) {
    return CleanUnits(text, maxLength);
}

QString CleanTagText(const QString& text, qsizetype maxLength) {
    return CleanUnits(text, maxLength);
}

TagLib::PropertyMap TagProperties(const TagLib::Tag* tag) {
    // `tag` must not be null: the casts would pass it on to the call at the end. OwnTagsOf has
    // already dropped null tags.
    if (const auto* id3v2 = dynamic_cast<const TagLib::ID3v2::Tag*>(tag))
        return id3v2->properties();
    if (const auto* xiph = dynamic_cast<const TagLib::Ogg::XiphComment*>(tag))
        return xiph->properties();
    if (const auto* ape = dynamic_cast<const TagLib::APE::Tag*>(tag)) return ape->properties();
    if (const auto* mp4 = dynamic_cast<const TagLib::MP4::Tag*>(tag)) return mp4->properties();
    if (const auto* asf = dynamic_cast<const TagLib::ASF::Tag*>(tag)) return asf->properties();
    return tag->properties();
}

QString FirstTagValue(const TagLib::PropertyMap& properties, const char* key, qsizetype maxLength) {
    const auto found = properties.find(key);
    if (found == properties.end()) return {};
    // Emptiness is judged after cleaning: of the values "  " and "Rock", the second is returned.
    for (const TagLib::String& value : found->second) {
        QString text = CleanTagText(value, maxLength);
        if (!text.isEmpty()) return text;
    }
    return {};
}

std::vector<TagLib::Tag*> OwnTagsOf(TagLib::File& file) {
    std::vector<TagLib::Tag*> tags;
    // The order within each list is the preference: an MPEG file's ID3v2 tag comes before its APE
    // tag.
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(&file)) {
        tags = {mpeg->ID3v2Tag(), mpeg->APETag()};
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(&file)) {
        tags = {flac->xiphComment(), flac->ID3v2Tag()};
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(&file)) {
        tags = {wav->ID3v2Tag(), wav->InfoTag()};
    } else if (auto* tta = dynamic_cast<TagLib::TrueAudio::File*>(&file)) {
        tags = {tta->ID3v2Tag()};
    } else if (auto* ape = dynamic_cast<TagLib::APE::File*>(&file)) {
        tags = {ape->APETag()};
    } else if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(&file)) {
        tags = {wavPack->APETag()};
    } else if (auto* mpc = dynamic_cast<TagLib::MPC::File*>(&file)) {
        tags = {mpc->APETag()};
    } else {
        // MP4, ASF, Ogg (Vorbis, Opus, Speex, FLAC), AIFF and the rest carry one tag.
        tags = {file.tag()};
    }
    // A getter gives null for a tag the file lacks, so the result can be empty.
    std::erase(tags, nullptr);
    return tags;
}

TagLibFile::TagLibFile(const QString& path, bool readAudioProperties,
                       TagLib::AudioProperties::ReadStyle style) {
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0) return;
    stream_ = std::make_unique<NamedStream>(fd, NameToBytes(path));  // closes fd
    if (!stream_->isOpen()) return;
    // FileRef does not take over the stream. As the later member, ref_ is destroyed first, while
    // the stream it reads from still exists.
    ref_ = std::make_unique<TagLib::FileRef>(stream_.get(), readAudioProperties, style);
}

TagLibFile::~TagLibFile() = default;

TagLib::File* TagLibFile::file() const {
    // Null at each stage that can fail: the file was not opened, no format matched, or the content
    // is invalid.
    if (!ref_ || !ref_->file() || !ref_->file()->isValid()) return nullptr;
    return ref_->file();
}

}  // namespace zel
