#include "player/shell/PlaybackAnnouncer.h"

#include <QWidget>

#include "player/engine/PlaybackEvents.h"

namespace zel {

QString PlayStateText(bool playing, bool paused) {
    if (paused) return QStringLiteral("Paused");
    return playing ? QStringLiteral("Playing") : QStringLiteral("Stopped");
}

PlaybackAnnouncer::PlaybackAnnouncer(PlaybackEvents& events, QWidget& caption)
    : QObject(&events), caption_(caption) {
    const QString playing = PlayStateText(true, false);
    const QString paused = PlayStateText(true, true);
    const QString stopped = PlayStateText(false, false);
    connect(&events, &PlaybackEvents::Started, this, [this, playing] { Announce(playing); });
    connect(&events, &PlaybackEvents::Resumed, this, [this, playing] { Announce(playing); });
    connect(&events, &PlaybackEvents::Paused, this, [this, paused] { Announce(paused); });
    for (auto end : {&PlaybackEvents::Stopped, &PlaybackEvents::Ended})
        connect(&events, end, this, [this, stopped] { Announce(stopped); });
    connect(&events, &PlaybackEvents::Failed, this, [this, stopped] { Announce(stopped); });
    caption_.setAccessibleDescription(stopped);
}

// Qt announces the new description itself (once, and only on a change). A
// track started again after Stop has the same name: the description's change
// is what tells that it plays.
void PlaybackAnnouncer::Announce(const QString& state) {
    caption_.setAccessibleDescription(state);
}

}  // namespace zel
