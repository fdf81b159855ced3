/*
 * Gathers a file's tag texts and audio facts in two steps, TagLib's tags first and the ID3 version
 * 1 record after them. Both steps write into the same FileFacts and fill only tag fields that are
 * still blank, so the order of the calls decides which source wins. Files named as MPEG audio take
 * their stream facts from the player's own frame readers, the others from TagLib's audio
 * properties.
 */
#include "player/mediainfo/FileFacts.h"

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/mediainfo/Id3Module.h"
#include "player/mediainfo/MediaFile.h"
#include "player/mediainfo/MpegAudioLength.h"
#include "player/mediainfo/MpegFrames.h"
#include "player/mediainfo/TagLibFile.h"

namespace zel {
namespace {

constexpr qsizetype kMaxArtists = 16;

QString Clean(const TagLib::String& text) {
    return CleanTagText(text, kMaxFactTextLength);
}

// "7", "07" or "7/12": the number before any slash; 0 when it is none.
int TrackNumberOf(const QString& text) {
    bool ok = false;
    // toInt clears ok for blank text, for anything that is not purely a number and for one too
    // large for an int. Zero, negative numbers and those from a million up count as unknown too.
    const int number = text.section(QLatin1Char('/'), 0, 0).trimmed().toInt(&ok);
    return ok && number > 0 && number < 1'000'000 ? number : 0;
}

// Several artists, each once, as one text.
QString ArtistsOf(const TagLib::PropertyMap& properties) {
    const auto found = properties.find("ARTIST");
    if (found == properties.end()) return {};
    QStringList artists;
    for (const TagLib::String& value : found->second) {
        const QString text = Clean(value);
        if (!text.isEmpty() && !artists.contains(text)) artists.append(text);
        // Only different, non-blank names count towards the limit, since blanks and repeats are
        // not appended.
        if (artists.size() == kMaxArtists) break;
    }
    // Each name is already cut to the limit, but up to sixteen of them joined could be many times
    // as long, so the joined text is cut again.
    return artists.join(QStringLiteral(" / ")).left(kMaxFactTextLength);
}

// The comment without a description, else the first described one that is
// no player's bookkeeping (iTunes keeps its loudness and gaps there).
QString CommentOf(const TagLib::PropertyMap& properties) {
    QString comment = FirstTagValue(properties, "COMMENT", kMaxFactTextLength);
    // The loop ends at the first comment that has text: a described comment that turns out blank
    // leaves `comment` empty and the search goes on.
    for (auto it = properties.begin(); comment.isEmpty() && it != properties.end(); ++it) {
        if (it->first.startsWith("COMMENT:") && !it->first.startsWith("COMMENT:ITUN"))
            comment = FirstTagValue(properties, it->first.toCString(true), kMaxFactTextLength);
    }
    return comment;
}

// The first source with a text wins. A blank value leaves the field blank, so a later source can
// still fill it.
void FillBlank(QString& field, const QString& value) {
    if (field.isEmpty()) field = value;
}

// Runs once for each of the file's own tags, so an earlier tag has precedence over a later one,
// field by field: a title from one and a year from the next can end up side by side. The track
// number follows the same rule with 0 as its blank.
void TakeFrom(const TagLib::Tag& tag, FileTagTexts& texts) {
    const TagLib::PropertyMap properties = TagProperties(&tag);
    const auto value = [&](const char* key) {
        return FirstTagValue(properties, key, kMaxFactTextLength);
    };
    FillBlank(texts.title, value("TITLE"));
    FillBlank(texts.artist, ArtistsOf(properties));
    FillBlank(texts.album, value("ALBUM"));
    FillBlank(texts.year, value("DATE"));
    FillBlank(texts.genre, value("GENRE"));
    FillBlank(texts.comment, CommentOf(properties));
    if (texts.track == 0) texts.track = TrackNumberOf(value("TRACKNUMBER"));
}

// A version 1 field without its padding (blanks and zero bytes).
template <std::size_t N>
QString Id3v1Text(const FixedText<N>& field) {
    // The cut at the first zero byte comes before the cleaning, so leftover bytes behind the zero
    // never reach the text. In a version 1.1 comment this also keeps the track number's byte out
    // of the comment.
    QString text = field.Text();
    const qsizetype zero = text.indexOf(QChar(0));
    if (zero >= 0) text.truncate(zero);
    return CleanTagText(text, kMaxFactTextLength);
}

void TakeFrom(const Id3TagRecord& tag, FileTagTexts& texts) {
    FillBlank(texts.title, Id3v1Text(tag.Title));
    FillBlank(texts.artist, Id3v1Text(tag.Artist));
    FillBlank(texts.album, Id3v1Text(tag.Album));
    FillBlank(texts.year, Id3v1Text(tag.Year));
    // A number outside the genre table, such as 255, has no name and becomes an empty text, which
    // leaves the field as it was.
    FillBlank(texts.genre, GenreName(tag.Genre).value_or(QString()));
    FillBlank(texts.comment, Id3v1Text(tag.Comment));
    // Version 1.1 keeps the track number in the comment's last byte, after a
    // zero byte.
    const auto& comment = tag.Comment.Bytes();
    // Text in byte 28 means a comment that uses the full width, so byte 29 is then a letter and no
    // track number. The cast matters where char is signed: byte 0xC8 is track 200, not -56.
    if (texts.track == 0 && comment[28] == '\0' && comment[29] != '\0')
        texts.track = quint8(comment[29]);
}

QString WavCodec(const TagLib::RIFF::WAV::Properties& properties) {
    // The number is the format tag from the WAV header: 1 is integer PCM, 3 is floating point.
    // Other tags are shown as they are, for example "WAV (format 85)".
    switch (properties.format()) {
        case 1:
            return QStringLiteral("PCM");
        case 3:
            return QCoreApplication::translate("FileFacts", "PCM (float)");
        default:
            return QCoreApplication::translate("FileFacts", "WAV (format %1)")
                .arg(properties.format());
    }
}

QString Mp4Codec(const TagLib::MP4::Properties& properties) {
    switch (properties.codec()) {
        case TagLib::MP4::Properties::AAC:
            return QStringLiteral("AAC");
        case TagLib::MP4::Properties::ALAC:
            return QStringLiteral("ALAC");
        default:
            return {};
    }
}

// The codec's name by the kind of file TagLib read; and whether a file of
// that kind may carry pictures too.
QString CodecOf(TagLib::File& file, bool& mayHoldVideo) {
    // FileFacts starts with true, for files TagLib does not know. Once TagLib has opened one, the
    // answer is false unless the kind is MP4 or ASF; those set it before looking at the audio
    // properties, so a file without sound still counts as possible video.
    mayHoldVideo = false;
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(&file))
        return wav->audioProperties() ? WavCodec(*wav->audioProperties()) : QString();
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(&file)) {
        mayHoldVideo = true;
        return mp4->audioProperties() ? Mp4Codec(*mp4->audioProperties()) : QString();
    }
    if (auto* asf = dynamic_cast<TagLib::ASF::File*>(&file)) {
        mayHoldVideo = true;
        return asf->audioProperties() ? Clean(asf->audioProperties()->codecName()) : QString();
    }
    // FLAC has two classes in TagLib, one for plain files and one for FLAC inside Ogg; both get
    // the same name.
    if (dynamic_cast<TagLib::FLAC::File*>(&file) || dynamic_cast<TagLib::Ogg::FLAC::File*>(&file))
        return QStringLiteral("FLAC");
    if (dynamic_cast<TagLib::Ogg::Vorbis::File*>(&file)) return QStringLiteral("Vorbis");
    if (dynamic_cast<TagLib::Ogg::Opus::File*>(&file)) return QStringLiteral("Opus");
    if (dynamic_cast<TagLib::Ogg::Speex::File*>(&file)) return QStringLiteral("Speex");
    if (dynamic_cast<TagLib::RIFF::AIFF::File*>(&file)) return QStringLiteral("PCM");
    if (dynamic_cast<TagLib::APE::File*>(&file)) return QStringLiteral("Monkey's Audio");
    if (dynamic_cast<TagLib::WavPack::File*>(&file)) return QStringLiteral("WavPack");
    if (dynamic_cast<TagLib::MPC::File*>(&file)) return QStringLiteral("Musepack");
    if (dynamic_cast<TagLib::TrueAudio::File*>(&file)) return QStringLiteral("True Audio");
    return {};
}

AudioFacts AudioFactsOf(TagLib::File& file, bool& mayHoldVideo) {
    AudioFacts facts;
    // The codec is set before the stream is checked, so a file can have a codec name while its
    // length stays -1 and its rates 0.
    facts.codec = CodecOf(file, mayHoldVideo);
    const TagLib::AudioProperties* properties = file.audioProperties();
    // TagLib takes bytes that merely look like a header for a stream with
    // nothing in it: that is no stream.
    if (!properties || (properties->sampleRate() <= 0 && properties->lengthInMilliseconds() <= 0))
        return facts;
    facts.lengthMs = std::max(0, properties->lengthInMilliseconds());
    facts.bitrateKbit = std::max(0, properties->bitrate());
    facts.sampleRate = std::max(0, properties->sampleRate());
    facts.channels = std::max(0, properties->channels());
    return facts;
}

// MPEG audio's facts from the player's own readers, which agree with the
// design's "More Info" and stay bounded: TagLib looks for an MP3's last frame
// backwards from the end of the file, a sixth of a second per 10 MB that hold
// no frame.
AudioFacts MpegAudioFacts(const QString& path) {
    AudioFacts facts;
    MediaFile file(path);
    // Without a frame in the window the file gets no facts at all, not even a codec name, whatever
    // its ending says.
    const std::optional<mpeg::FoundFrame> frame = mpeg::FindFirstFrame(mpeg::ReadWindow(file));
    if (!frame) return facts;
    const mpeg::FrameHeader& header = frame->header;
    facts.codec =
        header.layer == 3 ? QStringLiteral("MP3")
        : header.layer == 2
            ? QStringLiteral("MP2")
            : QCoreApplication::translate("FileFacts", "MPEG audio layer %1").arg(header.layer);
    facts.sampleRate = header.sampleRate;
    // The channel mode is the top two bits of the header's fourth byte: 0xC4 >> 6 is 3, one
    // channel; 0x44 >> 6 is 1, joint stereo, two channels.
    facts.channels = (header.b4 >> 6) == 3 ? 1 : 2;  // channel mode 3 is mono
    // The first frame's bitrate holds for a file of constant bitrate; for a variable one it is
    // replaced below.
    facts.bitrateKbit = header.kbit;
    const std::optional<MpegAudioLength> length = ReadMpegAudioLength(path);
    // The test for a positive duration also protects the division below. When it fails, the length
    // stays unknown but the first frame's facts are kept.
    if (length && length->sampleRate > 0 && length->Seconds() > 0) {
        facts.lengthMs = qint64(length->Seconds() * 1000);
        // The average over the whole stream: 4,800,000 bytes in 200 seconds give 192 kbit/s.
        // Adding 0.5 makes the cast to int round to the nearest number.
        if (length->variableBitrate)
            facts.bitrateKbit = int(double(length->bytes) * 8 / length->Seconds() / 1000 + 0.5);
    }
    return facts;
}

// The names TagLib reads as MPEG audio and the player's readers know.
bool NamesMpegAudio(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("mp3") || suffix == QLatin1String("mp2") ||
           suffix == QLatin1String("mp1") || suffix == QLatin1String("mpga");
}

// `reading` reaches TagLib only; the MPEG readers work the same way for Fast and Accurate.
void ReadWithTagLib(const QString& path, LengthReading reading, FileFacts& facts) {
    const bool mpegAudio = NamesMpegAudio(path);
    const TagLibFile opened(path, !mpegAudio,
                            reading == LengthReading::Fast ? TagLib::AudioProperties::Fast
                                                           : TagLib::AudioProperties::Accurate);
    TagLib::File* file = opened.file();
    if (file) {
        for (const TagLib::Tag* tag : OwnTagsOf(*file)) TakeFrom(*tag, facts.tags);
        if (!mpegAudio) facts.audio = AudioFactsOf(*file, facts.mayHoldVideo);
    }
    // This stands outside the test for `file`, so an MP3 that TagLib cannot open still gets its
    // stream facts. mayHoldVideo is set before the readers run and so does not depend on their
    // result.
    if (mpegAudio) {
        facts.mayHoldVideo = false;
        TryStep([&] { facts.audio = MpegAudioFacts(path); });
    }
}

}  // namespace

FileFacts ReadFileFacts(const QString& path, LengthReading reading) {
    FileFacts facts;
    // The check comes before anything opens the path, because opening a FIFO can block until a
    // writer appears.
    if (!FactsOfName(path).regularFile) return facts;
    TryStep([&] { ReadWithTagLib(path, reading, facts); });
    // This must stay after the TagLib step: version 1 fields are short, and run first they would
    // keep out the longer texts. With a title but no year from TagLib, only the year comes from
    // here. ReadId3TagRecord throws when the end of the file cannot be read, so it has a step of
    // its own; what the first step found is already in `facts`.
    TryStep([&] {
        if (const auto tag = ReadId3TagRecord(path)) TakeFrom(*tag, facts.tags);
    });
    return facts;
}

}  // namespace zel
