/*
 * Turns raw values from the desktop into decisions the service can carry out, and the current file
 * into the Metadata map. A refused request comes back as an empty optional, false or Ignore, so
 * the caller can drop it without touching the player. Times are whole microseconds here, while the
 * player counts in seconds. For metadata, ReadTrackTags comes first, WithCueTrackTags may then
 * override parts, and BuildMetadata leaves out most facts that are unknown.
 */
#include "player/mpris/MprisRules.h"

#include <QDBusObjectPath>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

#include "player/core/FileNames.h"
#include "player/core/MediaKinds.h"
#include "player/engine/StreamSession.h"
#include "player/mediainfo/CoverCache.h"
#include "player/mediainfo/TrackTags.h"

namespace zel::mpris {

const QStringList& SupportedMimeTypes() {
    // Built at the first call and kept, so the returned reference stays valid between calls.
    static const QStringList kTypes = KnownMimeTypes();
    return kTypes;
}

std::optional<double> VolumeRequest(double requested) {
    // This test must come first: a NaN compares false with both limits, so clamp would hand it
    // back.
    if (std::isnan(requested)) return std::nullopt;
    return std::clamp(requested, 0.0, 1.0);
}

// Zero is tested before the clamp, which would otherwise turn a pause into the slowest speed. So 0
// pauses, 0.05 becomes 0.1 and 5 becomes 2.0.
RateDecision RateRequest(double requested) {
    if (std::isnan(requested) || requested < 0) return {};
    if (requested == 0) return {RateDecision::Kind::Pause, 0.0};
    return {RateDecision::Kind::Set, std::clamp(requested, kMinimumRate, kMaximumRate)};
}

bool PositionAccepted(const QString& trackId, const QString& currentTrackId, qint64 positionUs,
                      qint64 lengthUs) {
    // The "no track" id is refused even when both ids are equal, since there is then nothing to
    // move in.
    if (currentTrackId == kNoTrack || trackId != currentTrackId) return false;
    return positionUs >= 0 && positionUs <= lengthUs;
}

// With a length of 180 s, 10 s and an offset of -15 s give the start, 170 s and +20 s give the
// next track, and 170 s and +10 s give exactly 180 s, which is still a position in this track.
SeekDecision SeekRequest(qint64 positionUs, qint64 offsetUs, qint64 lengthUs) {
    // Saturating sum: an offset near the integer limits must not wrap around.
    qint64 target = 0;
    // A sum overflows only when both parts have the same sign, so the offset's sign tells which
    // limit was passed.
    if (__builtin_add_overflow(positionUs, offsetUs, &target))
        target =
            offsetUs < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    if (target < 0) return {false, 0};
    if (target > lengthUs) return {true, lengthUs};
    return {false, target};
}

std::optional<QString> LocalFileFromUri(const QString& uri) {
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString host = url.host();
    // Another host would name a file on another machine, so only an empty host or localhost
    // passes.
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // An unescaped "#" or "?" in a file name lands here and is refused, as the path would be cut
    // at it; "#" has to arrive as %23.
    if (url.hasQuery() || url.hasFragment()) return std::nullopt;
    // "file://localhost/x" names the local "/x", as "file:///x" does.
    const QString path = LocalPathFromUrl(url);
    // A %00 escape decodes to a zero character, at which system calls would end the name early.
    if (path.isEmpty() || path.contains(QChar(0))) return std::nullopt;
    const QString canonical = CanonicalName(path);  // empty when it does not exist
    if (canonical.isEmpty() || !FactsOfName(canonical).regularFile) return std::nullopt;
    return canonical;
}

QString LoopStatusText(IMprisPlayer::Loop loop) {
    switch (loop) {
        case IMprisPlayer::Loop::Track:
            return QStringLiteral("Track");
        case IMprisPlayer::Loop::Playlist:
            return QStringLiteral("Playlist");
        case IMprisPlayer::Loop::None:
            break;
    }
    return QStringLiteral("None");
}

// The match is exact, case included: "track" gives no value.
std::optional<IMprisPlayer::Loop> LoopFromLoopStatus(const QString& text) {
    if (text == QLatin1String("None")) return IMprisPlayer::Loop::None;
    if (text == QLatin1String("Track")) return IMprisPlayer::Loop::Track;
    if (text == QLatin1String("Playlist")) return IMprisPlayer::Loop::Playlist;
    return std::nullopt;
}

QString TrackIdFor(int trackNumber) {
    return QStringLiteral("/org/zel_player/track/") + QString::number(trackNumber);
}

TrackTags ReadTrackTags(const QString& path) {
    if (IsStreamUrl(QUrl(path))) return {};  // a stream's title comes as it plays
    const MediaTags read = ReadMediaTags(path);
    TrackTags tags;
    tags.title = read.title;
    tags.artists = read.artists;
    // value(0) gives an empty string when there are no artists.
    tags.artist = read.artists.value(0);
    tags.album = read.album;
    tags.trackNumber = read.trackNumber;
    // A file without a picture of its own shows its folder's cover.
    QString cover = CachedCoverFile(read.cover);
    // The folder's cover is used only when the file holds no picture; one that is there but gave
    // no cached file leaves artUrl empty.
    if (cover.isEmpty() && read.cover.bytes.isEmpty()) cover = FolderCoverFile(path);
    if (!cover.isEmpty()) tags.artUrl = UrlFromLocalPath(cover).toString(QUrl::FullyEncoded);
    return tags;
}

void WithCueTrackTags(TrackTags& tags, const EntryStretch& track) {
    if (!track.title.isEmpty()) tags.title = track.title;
    if (!track.performer.isEmpty()) {
        tags.artist = track.performer;
        tags.artists = {track.performer};
    }
    // Unlike title and performer, the number is replaced without a test: the file's own number
    // belongs to the whole album file.
    tags.trackNumber = track.track;
}

QVariantMap BuildMetadata(const QString& trackId, const QString& path, qint64 lengthUs,
                          const TrackTags& tags) {
    QVariantMap metadata;
    if (path.isEmpty()) {
        metadata.insert(QStringLiteral("mpris:trackid"),
                        QVariant::fromValue(QDBusObjectPath(kNoTrack)));
        return metadata;
    }
    // The variant types matter to D-Bus clients: the id goes out as an object path and the length
    // as a 64-bit integer, hence the explicit conversions.
    metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId)));
    if (lengthUs > 0) metadata.insert(QStringLiteral("mpris:length"), qlonglong(lengthUs));
    const QUrl url = IsStreamUrl(QUrl(path)) ? QUrl(path) : UrlFromLocalPath(path);
    metadata.insert(QStringLiteral("xesam:url"), url.toString(QUrl::FullyEncoded));
    metadata.insert(QStringLiteral("xesam:title"), tags.title);
    // The full list wins; the single artist serves tags that were filled without one.
    const QStringList artists = !tags.artists.isEmpty() ? tags.artists
                                : tags.artist.isEmpty() ? QStringList()
                                                        : QStringList{tags.artist};
    if (!artists.isEmpty()) metadata.insert(QStringLiteral("xesam:artist"), artists);
    if (!tags.album.isEmpty()) metadata.insert(QStringLiteral("xesam:album"), tags.album);
    if (tags.trackNumber > 0)
        metadata.insert(QStringLiteral("xesam:trackNumber"), int(tags.trackNumber));
    if (!tags.artUrl.isEmpty()) metadata.insert(QStringLiteral("mpris:artUrl"), tags.artUrl);
    return metadata;
}

qint64 ToMicroseconds(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0)) return 0;
    const double us = std::round(seconds * 1e6);
    // The largest qint64 rounds up to 2^63 as a double, so equality is already too large to
    // convert. An ordinary 1.5 s gives 1500000.
    if (us >= double(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
    return qint64(us);
}

}  // namespace zel::mpris
