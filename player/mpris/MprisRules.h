#pragma once
// The decisions of the desktop remote control, as plain functions: how a
// request from outside is checked, clamped or refused, and how the current
// file is described. No D-Bus and no windows here, so they are tested alone.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "player/mpris/IMprisPlayer.h"

namespace zel::mpris {

// The speed slider's range, 10 % to 200 %.
inline constexpr double kMinimumRate = 0.1;
inline constexpr double kMaximumRate = 2.0;

// Object path of "no track" in the remote control protocol.
inline const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

// The kinds of file the player opens (every MIME type of its table of media
// kinds, once), as the desktop entry lists them too.
const QStringList& SupportedMimeTypes();

// A volume asked for from outside: below 0 gives 0, above 1 gives 1 (the
// slider ends there); a value that is not a number is ignored.
std::optional<double> VolumeRequest(double requested);

// A rate asked for from outside. 0 means pause; a value that is not a
// number or negative is ignored; the rest is clamped to the slider's range.
struct RateDecision {
    enum class Kind { Ignore, Pause, Set } kind = Kind::Ignore;
    double rate = 1.0;
};
RateDecision RateRequest(double requested);

// SetPosition: only for the current track, and only inside 0..length.
bool PositionAccepted(const QString& trackId, const QString& currentTrackId, qint64 positionUs,
                      qint64 lengthUs);

// Seek by an offset: before the start goes to the start; past the end means
// "go to the next track".
struct SeekDecision {
    bool next = false;
    qint64 targetUs = 0;
};
SeekDecision SeekRequest(qint64 positionUs, qint64 offsetUs, qint64 lengthUs);

// The local file a URI names: only "file:" URIs for this machine, percent
// escapes decoded, "." and ".." resolved, and only an existing plain file.
std::optional<QString> LocalFileFromUri(const QString& uri);

// "None" or "Track" for the repeat switch; a text other than those two is no
// request the player can follow.
QString LoopStatusText(IMprisPlayer::Loop loop);
std::optional<IMprisPlayer::Loop> LoopFromLoopStatus(const QString& text);

// Track number n as an object path of the player's own name space.
QString TrackIdFor(int trackNumber);

// What the file's tags say about it (see ReadMediaTags). The title falls back
// to the file name when no tag names one. `artist` is the first artist;
// `artists`, when set, names all of them. `artUrl` is the file: URL of the
// cover picture's cached copy.
struct TrackTags {
    QString title;
    QString artist;
    QString album;
    int trackNumber = 0;  // 0 when unknown
    QString artUrl{};
    QStringList artists{};
};
TrackTags ReadTrackTags(const QString& path);
// A CUE track's own title, performer and number over its file's tags (the
// album's stay).
void WithCueTrackTags(TrackTags& tags, const EntryStretch& track);

// The Metadata map: track id, length in microseconds, URL, title, artists,
// album, track number and cover URL (each only when known). No file gives
// the "no track" id alone.
QVariantMap BuildMetadata(const QString& trackId, const QString& path, qint64 lengthUs,
                          const TrackTags& tags);

// Seconds to whole microseconds, never negative, a non-number as 0.
qint64 ToMicroseconds(double seconds);

}  // namespace zel::mpris
