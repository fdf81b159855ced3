// The four sliders and the keys of the main window. Each slider hands its value
// to the engine as it moves; while the user drags one, the track caption shows
// what is being set and the tick leaves the position slider alone.
#include <QKeyEvent>
#include <cmath>

#include "player/engine/clsDShowControl.h"
#include "player/shell/Failure.h"
#include "player/shell/Hotkeys.h"
#include "player/shell/PlayerState.h"
#include "player/shell/SliderCaptions.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

constexpr double kSeekStep = 5;  // seconds
constexpr long kVolumeStep = 10;

bool Sliding() {
    return playerState().blnSliding;
}

}  // namespace

void frmMain::ConnectSliders() {
    for (cpvSlider* slider : {SldSeeker, SldVolume, sldBalance, sldRate}) {
        connect(slider, &cpvSlider::DragStarted, this, [] { playerState().blnSliding = true; });
        connect(slider, &cpvSlider::DragEnded, this, [this, slider] {
            if (slider == SldSeeker)
                RunCommand([this] { clDShow->DS_SetPosition(double(SldSeeker->Value())); });
            lblCurrentTrack->setText(playerState().strCurrentFileName);
            playerState().blnSliding = false;
        });
    }
    // The position reaches the engine only when the drag ends.
    connect(SldSeeker, &cpvSlider::ValueChanged, this, [this](int value) {
        if (!Sliding()) return;
        RunCommand(
            [&] { lblCurrentTrack->setText(PositionCaption(value, clDShow->DS_GetDuration())); });
    });
    connect(SldVolume, &cpvSlider::ValueChanged, this, [this](int value) {
        RunCommand([&] { clDShow->DS_SetVolume(value); });
        if (Sliding()) lblCurrentTrack->setText(VolumeCaption(value));
    });
    // Only the sound snaps to the centre; the slider stays where it was put.
    connect(sldBalance, &cpvSlider::ValueChanged, this, [this](int value) {
        RunCommand([&] {
            clDShow->DS_SetBalance(value);
            if (BalanceSnapsToCentre(clDShow->DS_GetBalance())) clDShow->DS_SetBalance(0);
        });
        if (Sliding()) lblCurrentTrack->setText(BalanceCaption(value));
    });
    connect(sldRate, &cpvSlider::ValueChanged, this, [this](int value) {
        RunCommand([&] {
            clDShow->DS_SetRate(double(value) / 100.0);
            if (RateSnapsToNormal(clDShow->DS_GetRate())) clDShow->DS_SetRate(1.0);
        });
        if (Sliding()) lblCurrentTrack->setText(SpeedCaption(value));
        double rate = 0;
        TryStep([&] { rate = clDShow->DS_GetRate(); });
        sldRate->setToolTip(SpeedToolTip(value, rate));
    });
}

void frmMain::FastForward_key() {
    clDShow->DS_Seek(kSeekStep);
}

void frmMain::Rewind_key() {
    clDShow->DS_Seek(-kSeekStep);
}

void frmMain::VolumeUp_key() {
    const long value = SldVolume->Value();
    SldVolume->SetValue(value > 100 - kVolumeStep ? 100 : value + kVolumeStep);
    clDShow->DS_SetVolume(SldVolume->Value());
}

void frmMain::VolumeDown_key() {
    const long value = SldVolume->Value();
    SldVolume->SetValue(value < kVolumeStep ? 0 : value - kVolumeStep);
    clDShow->DS_SetVolume(SldVolume->Value());
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    if (MainWindowKey(event->key(), event->modifiers()) == KeyCommand::None) {
        ZelForm::keyPressEvent(event);
        return;
    }
    event->accept();
    RunCommand([&] { Form_KeyDown(event->key(), event->modifiers()); });
}

void frmMain::Form_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!clDShow) return;
    switch (MainWindowKey(key, modifiers)) {
        case KeyCommand::FastForward:
            return FastForward_key();
        case KeyCommand::Rewind:
            return Rewind_key();
        case KeyCommand::VolumeUp:
            return VolumeUp_key();
        case KeyCommand::VolumeDown:
            return VolumeDown_key();
        case KeyCommand::PauseUnpause:
            return clDShow->Pause_Unpause();
        case KeyCommand::Zoom50:
            return clDShow->HotkeyResize(1);
        case KeyCommand::Zoom100:
            return clDShow->HotkeyResize(2);
        case KeyCommand::Zoom200:
            return clDShow->HotkeyResize(3);
        case KeyCommand::FullScreen:
            return clDShow->FullScreen();
        case KeyCommand::SpeedNormal:
            return sldRate->SetValue(100);
        case KeyCommand::VolumeHalf:
            return SldVolume->SetValue(50);
        case KeyCommand::BalanceCentre:
            return sldBalance->SetValue(0);
        case KeyCommand::None:
            return;
    }
}

}  // namespace zel
