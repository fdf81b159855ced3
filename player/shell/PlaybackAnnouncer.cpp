#include "player/shell/PlaybackAnnouncer.h"

#include <QCoreApplication>
#include <QLabel>

#include "player/engine/PlaybackEvents.h"
#include "player/shell/AccessibleControls.h"

namespace zel {

QString PlayStateText(bool playing, bool paused) {
    if (paused) return QCoreApplication::translate("PlaybackAnnouncer", "Paused");
    return playing ? QCoreApplication::translate("PlaybackAnnouncer", "Playing")
                   : QCoreApplication::translate("PlaybackAnnouncer", "Stopped");
}

PlaybackAnnouncer::PlaybackAnnouncer(PlaybackEvents& events, QLabel& caption)
    : QObject(&events), caption_(caption), notice_(new Announcement(caption.parentWidget())) {
    const QString playing = PlayStateText(true, false);
    const QString paused = PlayStateText(true, true);
    const QString stopped = PlayStateText(false, false);
    connect(&events, &PlaybackEvents::Started, this, [this, playing] { Announce(playing); });
    connect(&events, &PlaybackEvents::Resumed, this, [this, playing] { Announce(playing); });
    connect(&events, &PlaybackEvents::Paused, this, [this, paused] { Announce(paused); });
    connect(&events, &PlaybackEvents::Stopped, this, [this, stopped] { Announce(stopped); });
    // Quietly: the next entry's start follows at once, and a failure's box
    // speaks for itself.
    connect(&events, &PlaybackEvents::Ended, this, [this, stopped] { Announce(stopped, false); });
    connect(&events, &PlaybackEvents::Failed, this, [this, stopped] { Announce(stopped, false); });
    caption_.setAccessibleDescription(stopped);
}

// Qt announces the new description itself (once, and only on a change). A
// track started again after Stop has the same name: the description's change
// is what tells that it plays.
void PlaybackAnnouncer::Announce(const QString& state, bool aloud) {
    caption_.setAccessibleDescription(state);
    if (aloud)
        notice_->Say(
            QCoreApplication::translate("PlaybackAnnouncer", "%1: %2").arg(state, caption_.text()));
}

}  // namespace zel
