#include "player/mpris/RemoteControl.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QTimer>
#include <utility>

#include "player/mpris/MainWindowPlayer.h"
#include "player/mpris/MprisService.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel::mpris {

bool SessionBusAvailable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    // Without an address libdbus would fall back to starting a bus of its own
    // for the X display; the per-user bus is the only other one we use.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

RemoteControl::RemoteControl(frmMain& main, std::function<void()> quit)
    : player_(std::make_unique<MainWindowPlayer>(main, std::move(quit))),
      service_(std::make_unique<MprisService>(*player_)) {
    FollowThePlayer(main);
    // The bus name goes away with the player's shut-down, not at process end.
    connect(&main, &frmMain::Unloaded, this, [this] { service_->Unregister(); });
    QTimer::singleShot(0, this, &RemoteControl::Register);
}

RemoteControl::~RemoteControl() = default;

QString RemoteControl::BusName() const {
    return service_->RegisteredName();
}

void RemoteControl::Register() {
    if (!SessionBusAvailable()) return;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    service_->Register(bus);
}

// What the remote control shows follows the engine's announcements, whatever
// door the change came through, and the two switches the panel and the
// playlist keep (repeat, random order). Announcements made in one turn of the
// event loop leave the bus as one change: a track change is not seen half done.
void RemoteControl::FollowThePlayer(frmMain& main) {
    auto changed = [this] { AnnounceSoon(false); };
    if (main.clDShow) {
        PlaybackEvents& events = main.clDShow->Events();
        for (auto signal : {&PlaybackEvents::Paused, &PlaybackEvents::Resumed,
                            &PlaybackEvents::Stopped, &PlaybackEvents::Ended}) {
            connect(&events, signal, this, changed);
        }
        connect(&events, &PlaybackEvents::Started, this, changed);
        connect(&events, &PlaybackEvents::Failed, this, changed);
        connect(&events, &PlaybackEvents::RateChanged, this, changed);
        connect(&events, &PlaybackEvents::VolumeChanged, this, changed);
        connect(&events, &PlaybackEvents::DurationChanged, this, changed);
        connect(&events, &PlaybackEvents::StreamTitleChanged, this, changed);
        connect(&events, &PlaybackEvents::PositionJumped, this, [this] { AnnounceSoon(true); });
    }
    connect(main.imgRepeat, &PictureButton::Click, this, changed);
    if (forms::IsLoaded<frmPlayList>()) {
        frmPlayList& list = forms::frmPlayList();
        connect(list.mnuRandomPlay, &QAction::toggled, this, changed);
        // The loop status follows the list (empty, one entry, more) and the end's choice.
        connect(&list, &frmPlayList::EndOfListChanged, this, changed);
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(list.Entries(), signal, this, changed);
        connect(list.Entries(), &QAbstractItemModel::modelReset, this, changed);
    }
}

void RemoteControl::AnnounceSoon(bool seeked) {
    seekedPending_ = seekedPending_ || seeked;
    if (announcePending_) return;
    announcePending_ = true;
    QTimer::singleShot(0, this, [this] {
        announcePending_ = false;
        service_->PlayerChanged();
        if (std::exchange(seekedPending_, false)) service_->PlayerSeeked();
    });
}

std::unique_ptr<RemoteControl> StartRemoteControl(frmMain& main, std::function<void()> quit) {
    return std::make_unique<RemoteControl>(main, std::move(quit));
}

}  // namespace zel::mpris
