#include "player/mpris/RemoteControl.h"

#include <QDBusConnection>
#include <QFileInfo>
#include <QTimer>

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

// The player's own events that change what the remote control shows. They
// are connected after the window's own handlers, so they see the result.
void RemoteControl::FollowThePlayer(frmMain& main) {
    MprisService* service = service_.get();
    auto changed = [service] { service->PlayerChanged(); };
    connect(&main, &frmMain::PlaybackChanged, this, changed);
    for (PictureButton* button : {main.imgPlay, main.imgPause, main.imgStop, main.imgNext,
                                  main.imgPrev, main.imgRepeat, main.imgOpenFile}) {
        connect(button, &PictureButton::Click, this, changed);
    }
    for (cpvSlider* slider : {main.SldVolume, main.sldRate}) {
        connect(slider, &cpvSlider::ValueChanged, this, changed);
    }
    connect(main.SldSeeker, &cpvSlider::DragEnded, this, [service] { service->PlayerSeeked(); });
    if (forms::IsLoaded<frmPlayList>()) {
        connect(forms::frmPlayList().mnuRandomPlay, &QAction::toggled, this, changed);
    }
}

std::unique_ptr<RemoteControl> StartRemoteControl(frmMain& main, std::function<void()> quit) {
    return std::make_unique<RemoteControl>(main, std::move(quit));
}

}  // namespace zel::mpris
