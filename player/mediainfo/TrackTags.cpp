/*
 * Gathers a media file's title, artists, album, track number and cover into one Found record, then
 * turns it into MediaTags. ReadMediaTags drives it: ReadRichTags opens the file through TagLib and
 * picks the tags by the file's type, ReadId3v1Tags fills what is still blank, and the file name
 * stands in for a missing title. Found takes a text only while its own field is empty, so the
 * order of the TakeFrom calls is the order of precedence. Pictures go through Offer instead, where
 * a front cover beats an earlier picture of another kind.
 */
#include "player/mediainfo/TrackTags.h"

#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/asftag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/TagLibFile.h"

namespace zel {

// Goes by the leading bytes alone, so a picture whose tag states a wrong type is still recognised.
QString PictureMimeType(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8\xFF")) return QStringLiteral("image/jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return QStringLiteral("image/png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    // "BM" is only two letters and could begin other data, so there must also be more bytes than
    // the 14 of a bitmap's file header.
    if (bytes.startsWith("BM") && bytes.size() > 14) return QStringLiteral("image/bmp");
    // Bytes 4 to 7 of a RIFF file hold its size, so the format name is compared at offset 8. With
    // shorter data mid() returns less than four bytes and the test fails.
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP") return QStringLiteral("image/webp");
    return {};
}

namespace {

QString CleanText(const TagLib::String& text) {
    return CleanTagText(text, kMaxTagTextLength);
}

// "7", "07" or "7/12": the number before any slash; 0 when it is none.
int TrackNumberOf(const TagLib::String& text) {
    const QString clean = CleanText(text);
    bool ok = false;
    const int number = clean.section(QLatin1Char('/'), 0, 0).trimmed().toInt(&ok);
    // Accepts 1 to 999999. "A1" fails to convert and "-3" is out of range, so both count as
    // unknown and a later tag may still supply the number.
    return ok && number > 0 && number < 1'000'000 ? number : 0;
}

// Collects from several tags in turn. An empty text, an empty list or a track number of 0 means
// "not found yet", which both TakeFrom and ReadId3v1Tags test before they write.
struct Found {
    QString title, album;
    QStringList artists;
    int trackNumber = 0;
    TagPicture front, first;

    void TakeFrom(const TagLib::Tag* tag) {
        // TagLib's accessors may return null for a tag the file does not have, so callers pass
        // their results on unchecked.
        if (!tag) return;
        const TagLib::PropertyMap properties = TagProperties(tag);
        const auto textOf = [&](const char* key) {
            return FirstTagValue(properties, key, kMaxTagTextLength);
        };
        if (title.isEmpty()) title = textOf("TITLE");
        if (album.isEmpty()) album = textOf("ALBUM");
        // The list comes whole from the first tag that yields an artist; lists of different tags
        // are never merged.
        if (artists.isEmpty()) {
            const auto found = properties.find("ARTIST");
            if (found != properties.end()) {
                for (const TagLib::String& value : found->second) {
                    const QString text = CleanText(value);
                    // Compared after cleaning, so two values that differ only in what CleanText
                    // removes count once.
                    if (!text.isEmpty() && !artists.contains(text)) artists.append(text);
                    if (artists.size() == kMaxTagArtists) break;
                }
            }
        }
        if (trackNumber == 0) {
            const auto found = properties.find("TRACKNUMBER");
            if (found != properties.end() && !found->second.isEmpty())
                trackNumber = TrackNumberOf(found->second.front());
        }
    }

    // Keeps the first front cover and the first picture of any kind.
    void Offer(const TagLib::ByteVector& bytes, const TagLib::String& mimeType, bool isFront) {
        // Checked before the bytes are copied below. A picture of exactly kMaxTagPictureBytes
        // still passes.
        if (bytes.isEmpty() || bytes.size() > TagLib::uint(kMaxTagPictureBytes)) return;
        if (!front.bytes.isEmpty() && !first.bytes.isEmpty()) return;
        // Once some picture is held, only a front cover can still change the outcome.
        if (!isFront && !first.bytes.isEmpty()) return;
        TagPicture picture;
        // A deep copy: the TagLib data goes away with the opened file, while the picture outlives
        // it.
        picture.bytes = QByteArray(bytes.data(), qsizetype(bytes.size()));
        picture.mimeType = PictureMimeType(picture.bytes);
        // The stated type is used only when the bytes show no known one. It can stay empty, as MP4
        // and APE covers are offered without a type.
        if (picture.mimeType.isEmpty()) picture.mimeType = CleanText(mimeType).toLower();
        if (picture.mimeType == QLatin1String("image/jpg")) picture.mimeType = "image/jpeg";
        // A front cover met first fills both places, and later offers then stop early. With a back
        // cover followed by a front one, `first` holds the back and `front` the front.
        if (isFront && front.bytes.isEmpty()) front = picture;
        if (first.bytes.isEmpty()) first = picture;
    }

    void PicturesOf(TagLib::ID3v2::Tag* tag) {
        if (!tag) return;
        for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
            // The list holds plain Frame pointers; one that is not a picture frame casts to null
            // and is passed over.
            const auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
            if (picture)
                Offer(picture->picture(), picture->mimeType(),
                      picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        }
    }

    void PicturesOf(const TagLib::List<TagLib::FLAC::Picture*>& pictures) {
        for (const TagLib::FLAC::Picture* picture : pictures)
            Offer(picture->data(), picture->mimeType(),
                  picture->type() == TagLib::FLAC::Picture::FrontCover);
    }

    void PicturesOf(TagLib::MP4::Tag* tag) {
        if (!tag || !tag->contains("covr")) return;
        // Offered as front covers, so the first usable one wins and the rest are ignored.
        for (const TagLib::MP4::CoverArt& art : tag->item("covr").toCoverArtList())
            Offer(art.data(), TagLib::String(), true);  // MP4 names no picture kind
    }

    void PicturesOf(TagLib::ASF::Tag* tag) {
        if (!tag) return;
        for (const TagLib::ASF::Attribute& attribute : tag->attribute("WM/Picture")) {
            const TagLib::ASF::Picture picture = attribute.toPicture();
            if (picture.isValid())
                Offer(picture.picture(), picture.mimeType(),
                      picture.type() == TagLib::ASF::Picture::FrontCover);
        }
    }

    // APE keeps a picture as "file name", a zero byte, then the bytes.
    void PicturesOf(TagLib::APE::Tag* tag) {
        if (!tag) return;
        for (const auto& [key, item] : tag->itemListMap()) {
            // TagLib keeps APE keys in upper case, hence the spelling here.
            if (!key.startsWith("COVER ART") || item.type() != TagLib::APE::Item::Binary) continue;
            const TagLib::ByteVector data = item.binaryData();
            const int zero = data.find('\0');
            if (zero < 0) continue;
            // For "cover.jpg" the zero is at index 9 and the picture starts at 10. When nothing
            // follows the zero, Offer drops the empty result.
            Offer(data.mid(TagLib::uint(zero) + 1), TagLib::String(), key == "COVER ART (FRONT)");
        }
    }
};

// Tags and pictures belong to `opened`, so everything must be copied into `found` before this
// returns. The casts choose the branch by the file's actual class.
void ReadRichTags(const QString& path, Found& found) {
    const TagLibFile opened(path, false);
    TagLib::File* file = opened.file();
    if (!file) return;

    // The ID3 version 1 tag TagLib also reads is left to the program's own
    // reader below, so both agree on it with the file information window.
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        // Fields mix across tags: the title may come from ID3v2 and a track number it lacks from
        // APE.
        found.TakeFrom(mpeg->ID3v2Tag());
        found.TakeFrom(mpeg->APETag());
        found.PicturesOf(mpeg->ID3v2Tag());
        found.PicturesOf(mpeg->APETag());
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // Vorbis comments are FLAC's own tags, so they go ahead of an ID3v2 tag.
        found.TakeFrom(flac->xiphComment());
        found.TakeFrom(flac->ID3v2Tag());
        found.PicturesOf(flac->pictureList());
        found.PicturesOf(flac->ID3v2Tag());
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        found.TakeFrom(mp4->tag());
        found.PicturesOf(mp4->tag());
    } else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
        found.TakeFrom(asf->tag());
        found.PicturesOf(asf->tag());
    } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        found.TakeFrom(wav->ID3v2Tag());
        found.TakeFrom(wav->InfoTag());
        found.PicturesOf(wav->ID3v2Tag());
    } else if (auto* tta = dynamic_cast<TagLib::TrueAudio::File*>(file)) {
        found.TakeFrom(tta->ID3v2Tag());
        found.PicturesOf(tta->ID3v2Tag());
    } else if (auto* ape = dynamic_cast<TagLib::APE::File*>(file)) {
        found.TakeFrom(ape->APETag());
        found.PicturesOf(ape->APETag());
    } else if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(file)) {
        found.TakeFrom(wavPack->APETag());
        found.PicturesOf(wavPack->APETag());
    } else if (auto* mpc = dynamic_cast<TagLib::MPC::File*>(file)) {
        found.TakeFrom(mpc->APETag());
        found.PicturesOf(mpc->APETag());
    } else {
        // Ogg (Vorbis, Opus, Speex, FLAC), AIFF and the rest carry one tag.
        found.TakeFrom(file->tag());
        // Both casts give null for a null tag or one of another kind; then only texts were taken.
        if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag()))
            found.PicturesOf(xiph->pictureList());
        else if (auto* id3v2 = dynamic_cast<TagLib::ID3v2::Tag*>(file->tag()))
            found.PicturesOf(id3v2);
    }
}

// A version 1 tag field without its padding (blanks and zero bytes).
QString Id3v1Text(const QString& stored) {
    // Everything from the first zero byte on is dropped, even if letters follow it: "Abc", a zero,
    // "xyz" gives "Abc".
    QString text = stored;
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    return CleanTagText(text, kMaxTagTextLength);
}

// Fills what the file's own tags left blank from its ID3 version 1 tag. Read
// into a record of its own: this runs off the UI thread (the track caption's
// tags), while the program's shared record belongs to the file information
// window.
void ReadId3v1Tags(const QString& path, Found& found) {
    std::optional<Id3TagRecord> read;
    // Without a record `found` stays as the richer tags left it.
    if (!TryStep([&] { read = ReadId3TagRecord(path); }) || !read) return;
    const Id3TagRecord& tag = *read;
    if (found.title.isEmpty()) found.title = Id3v1Text(tag.Title.Text());
    if (found.album.isEmpty()) found.album = Id3v1Text(tag.Album.Text());
    if (found.artists.isEmpty()) {
        const QString artist = Id3v1Text(tag.Artist.Text());
        if (!artist.isEmpty()) found.artists.append(artist);
    }
    // Version 1.1 keeps the track number in the comment's last byte,
    // after a zero byte.
    const auto& comment = tag.Comment.Bytes();
    // A nonzero byte 28 means the comment's text runs to the end, so byte 29 is a letter and not a
    // track number.
    if (found.trackNumber == 0 && comment[28] == '\0' && comment[29] != '\0')
        found.trackNumber = quint8(comment[29]);
}

}  // namespace

MediaTags ReadMediaTags(const QString& path) {
    Found found;
    // Tested before any open, since opening a FIFO could block.
    if (FactsOfName(path).regularFile) {
        // The result is not looked at: fields filled before a failure are kept, and the version 1
        // tag is still tried for the others.
        TryStep([&] { ReadRichTags(path, found); });
        // A missing cover is no reason for the second read, as version 1 tags hold no pictures.
        if (found.title.isEmpty() || found.artists.isEmpty() || found.album.isEmpty() ||
            found.trackNumber == 0)
            ReadId3v1Tags(path, found);
    }
    MediaTags tags;
    tags.title = found.title.isEmpty() ? FileNameFromPath(path) : found.title;
    tags.artists = found.artists;
    tags.album = found.album;
    tags.trackNumber = found.trackNumber;
    // Without any picture both are empty, and so is the cover.
    tags.cover = found.front.bytes.isEmpty() ? found.first : found.front;
    return tags;
}

}  // namespace zel
