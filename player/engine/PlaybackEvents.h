#pragma once
// What the media engine tells about playback, once for every change and from
// one place: the panel, the video window's caption, the tray's tooltip and the
// desktop's remote control follow these announcements instead of asking the
// graph or each other.

#include <QObject>
#include <QString>

namespace zel {

// The playback state as users know it. A file played to its end is stopped.
enum class PlaybackStatus { Stopped, Paused, Playing };

// Why the playing speed changed: only a reset moves the speed control, since
// a value the user set (and its snap to normal speed) starts at that control.
enum class RateChange {
    Set,      // a speed was asked for and taken
    Reset,    // back to normal speed for a new start; the speed can be adjusted
    Refused,  // the file cannot change speed: normal speed, no adjustment
};

// How a stream from the network stands while it is open.
enum class StreamCondition { Connecting, Buffering, Playing, Retrying };

class PlaybackEvents : public QObject {
    Q_OBJECT
  Q_SIGNALS:
    // A file began to play from a standing start (a new file, or the same one
    // again after Stop, its end or a rewind).
    void Started(const QString& path, bool video);
    void Paused();
    void Resumed();
    // The user stopped playback (the file stays open at its start).
    void Stopped();
    // The file played to its end.
    void Ended();
    // The file could not be started.
    void Failed(const QString& path);
    // The position moved other than by playing: a seek, a rewind at a restart.
    void PositionJumped(double seconds);
    void RateChanged(double rate, zel::RateChange why);
    // The volume as the volume control gives it (0..100).
    void VolumeChanged(long sliderValue);
    // The file's length became known or changed while it plays.
    void DurationChanged(double seconds);
    // A stream connects, buffers, plays or waits to try again.
    void StreamConditionChanged(zel::StreamCondition condition);
    // What the stream says it plays now; empty when it has said nothing yet.
    void StreamTitleChanged(const QString& title);
    // The stream was given up (after its retries); told once, with why.
    void StreamFailed(const QString& address, const QString& reason);
};

}  // namespace zel
