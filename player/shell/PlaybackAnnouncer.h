#pragma once
// Tells assistive technology what the panel's track caption stands for: its
// name is the track (Qt announces a new text itself), its description the
// play state ("Playing", "Paused", "Stopped"), announced as it changes, so a
// screen reader can say that a track started or playback paused.

#include <QObject>
#include <QString>

class QWidget;

namespace zel {

class PlaybackEvents;

// The play state as the caption's description reads it.
QString PlayStateText(bool playing, bool paused);

class PlaybackAnnouncer : public QObject {
    Q_OBJECT
  public:
    // Follows `events` for as long as they exist (it is their child).
    PlaybackAnnouncer(PlaybackEvents& events, QWidget& caption);

  private:
    void Announce(const QString& state);

    QWidget& caption_;
};

}  // namespace zel
