#pragma once
// The tray icon's menu: the playback operations, showing or hiding the panel,
// and quitting. Every playback item calls the controller, as the panel's
// buttons do.

#include <QAction>
#include <QMenu>
#include <functional>

namespace zel {

class PlaybackController;

class TrayMenu final : public QMenu {
    Q_OBJECT
  public:
    struct PanelCommands {
        std::function<bool()> shown;   // whether the panel is on the screen
        std::function<void()> toggle;  // into the tray, or back from it
        std::function<void()> quit;    // the player's normal shut-down
    };
    TrayMenu(PlaybackController& playback, PanelCommands panel, QWidget* parent = nullptr);

    QAction* mnuTrayPlayPause = nullptr;
    QAction* mnuTrayStop = nullptr;
    QAction* mnuTrayPrevious = nullptr;
    QAction* mnuTrayNext = nullptr;
    QAction* mnuTrayStopAfterCurrent = nullptr;
    QAction* mnuTrayShowPanel = nullptr;
    QAction* mnuTrayQuit = nullptr;

    // The items' state as it is now (done before the menu opens).
    void Refresh();

  private:
    PlaybackController& playback_;
    PanelCommands panel_;
};

}  // namespace zel
