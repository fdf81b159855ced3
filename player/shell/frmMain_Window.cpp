// The main window's own buttons and its minimising: the playlist and settings
// buttons, and the resize handling that sends the player into the tray with
// its playlist window and brings both back, the playlist docked again.
#include <QEvent>
#include <QMetaObject>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/desktop/TrayMenu.h"
#include "player/desktop/frmOptions.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

void ToggleVisible(QWidget& window) {
    window.setVisible(!window.isVisible());
}

// Only a shown window is minimised or restored: a hidden one stays hidden and
// keeps its state.
void SetMinimised(QWidget& window, bool minimised) {
    if (!window.isVisible()) return;
    const Qt::WindowStates state = window.windowState();
    if (bool(state & Qt::WindowMinimized) == minimised) return;
    window.setWindowState(minimised ? state | Qt::WindowMinimized : state & ~Qt::WindowMinimized);
}

}  // namespace

void frmMain::ConnectWindowCommands() {
    connect(imgPlayList, &PictureButton::Click, this,
            [this] { RunCommand([this] { imgPlayList_Click(); }); });
    // The double click comes after a click: the playlist is toggled once more.
    connect(imgPlayList, &PictureButton::DblClick, this,
            [this] { RunCommand([this] { imgPlayList_Click(); }); });
    connect(imgAbout, &PictureButton::Click, this,
            [this] { RunCommand([this] { imgAbout_Click(); }); });
}

void frmMain::ConnectTray() {
    if (!gSysTray) return;
    if (!trayMenu_) {
        TrayMenu::PanelCommands panel;
        panel.shown = [this] { return isVisible() && !isMinimized(); };
        panel.toggle = [this] {
            if (!gSysTray) return;
            if (isVisible() && !isMinimized())
                setWindowState(windowState() | Qt::WindowMinimized);
            else
                gSysTray->Restore();
        };
        panel.quit = [this] {
            QMetaObject::invokeMethod(
                this, [this] { Unload(); }, Qt::QueuedConnection);
        };
        trayMenu_ = std::make_unique<TrayMenu>(playback_, std::move(panel));
    }
    gSysTray->SetContextMenu(trayMenu_.get());
    connect(gSysTray.get(), &clsSysTray::MButtonUp, this,
            [this] { RunCommand([this] { playback_.PauseUnpause(); }); });
    connect(gSysTray.get(), &clsSysTray::Wheeled, this, [this](int angleDelta) {
        const int units = trayWheel_.Take(angleDelta);
        if (units != 0) RunCommand([&] { playback_.SetVolume(int(SldVolume->Value()) + units); });
    });
}

void frmMain::imgPlayList_Click() {
    PrepareEngine();
    ToggleVisible(forms::frmPlayList());
}

void frmMain::imgAbout_Click() {
    ToggleOptionsBelowMain();
}

// The handling runs once the state change is complete: a window that is being
// minimised by showMinimized() is shown again after the change, which would
// undo hiding it into the tray.
void frmMain::changeEvent(QEvent* event) {
    ZelForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) QueueForm_Resize();
}

// Coming back from the tray may bring no state change with it (the window
// manager may already have reported the hidden window normal), so being shown
// is handled as well.
void frmMain::showEvent(QShowEvent* event) {
    ZelForm::showEvent(event);
    QueueForm_Resize();
}

void frmMain::QueueForm_Resize() {
    QMetaObject::invokeMethod(
        this, [this] { Form_Resize(); }, Qt::QueuedConnection);
}

// Each failing step is skipped and the next one runs. While the window is
// hidden in the tray, what the window manager reports of it changes nothing:
// the playlist comes back only with the main window.
void frmMain::Form_Resize() {
    if (!isVisible()) return;
    if (isMinimized()) {
        RunSkipping({
            [this] {
                if (!gSysTray) throw PlatformError("no tray object");
                gSysTray->MinToSysTray();
            },
            [this] {
                if (!gSysTray) throw PlatformError("no tray object");
                gSysTray->ChangeIcon(windowIcon());
            },
            [] { SetMinimised(forms::frmPlayList(), true); },
        });
        return;
    }
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    RunSkipping({
        [] { SetMinimised(forms::frmPlayList(), false); },
        [this] {
            if (playerState().DockingPlayList) DockPlayListAtLeft();
        },
    });
}

// The playlist window goes against the main window's left edge, at its top;
// the main window's place is recorded as the place the docking follows from.
void frmMain::DockPlayListAtLeft() {
    PlayerState& s = playerState();
    s.intMainTop = FormTop(*this);
    s.intMainLeft = FormLeft(*this);
    frmPlayList& list = forms::frmPlayList();
    SetFormLeft(list, FormLeft(*this) - FormWidth(list));
    SetFormTop(list, FormTop(*this));
}

}  // namespace zel
