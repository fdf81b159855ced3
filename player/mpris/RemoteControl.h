#pragma once
// The desktop's remote control for the running player (media keys, the
// desktop's media widget, playerctl, a phone): the main window offered on the
// D-Bus session bus. Without a session bus the player runs as before and
// nothing is reported.

#include <QObject>
#include <functional>
#include <memory>

namespace zel {
class frmMain;
}

namespace zel::mpris {

class MainWindowPlayer;
class MprisService;

class RemoteControl : public QObject {
    Q_OBJECT
  public:
    RemoteControl(frmMain& main, std::function<void()> quit);
    ~RemoteControl() override;

    // The bus name taken; empty while none is (no bus, not yet registered).
    QString BusName() const;

  private:
    void Register();
    void FollowThePlayer(frmMain& main);
    // One announcement on the bus for what changed in this turn of the event
    // loop; `seeked` adds the position's jump.
    void AnnounceSoon(bool seeked);

    std::unique_ptr<MainWindowPlayer> player_;
    std::unique_ptr<MprisService> service_;
    bool announcePending_ = false;
    bool seekedPending_ = false;
};

// Whether this session has a bus to connect to: its address is known, or the
// per-user bus socket exists. Never starts a bus.
bool SessionBusAvailable();

// Offers the main window on the session bus once the event loop runs, so the
// start of the window never waits for the bus. `quit` closes the player the
// normal way. The result lives as long as the main window's run.
std::unique_ptr<RemoteControl> StartRemoteControl(frmMain& main, std::function<void()> quit);

}  // namespace zel::mpris
