#pragma once
// Tells assistive technology what the panel's track caption stands for: its
// name is the track (Qt announces a new text itself), its description the
// play state ("Playing", "Paused", "Stopped"), announced as it changes. Every
// start, pause, resume and stop by the user is also said as a notice
// ("Playing: <track>") that a screen reader speaks wherever the focus is.

#include <QObject>
#include <QString>

class QLabel;

namespace zel {

class PlaybackEvents;

// The play state as the caption's description reads it.
QString PlayStateText(bool playing, bool paused);

class PlaybackAnnouncer : public QObject {
    Q_OBJECT
  public:
    // Follows `events` for as long as they exist (it is their child).
    PlaybackAnnouncer(PlaybackEvents& events, QLabel& caption);

  private:
    void Announce(const QString& state, bool aloud = true);

    QLabel& caption_;
    class Announcement* notice_;
};

}  // namespace zel
