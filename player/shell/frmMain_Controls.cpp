// The four sliders and the keys of the main window. Each slider hands its value
// to the engine as it moves; while the user drags one, the track caption shows
// what is being set and the tick leaves the position slider alone.
#include <QKeyEvent>
#include <QMetaObject>
#include <cmath>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/desktop/frmOptions.h"
#include "player/engine/clsDShowControl.h"
#include "player/shell/Hotkeys.h"
#include "player/shell/SliderCaptions.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

bool Sliding() {
    return playerState().blnSliding;
}

}  // namespace

void frmMain::ConnectSliders() {
    for (cpvSlider* slider : {SldSeeker, SldVolume, sldBalance, sldRate}) {
        connect(slider, &cpvSlider::DragStarted, this, [] { playerState().blnSliding = true; });
        connect(slider, &cpvSlider::DragEnded, this, [this, slider] {
            if (slider == SldSeeker)
                RunCommand([this] { playback_.SeekTo(double(SldSeeker->Value())); });
            playerState().blnSliding = false;
            lblCurrentTrack->setText(playerState().strCurrentCaption.isEmpty()
                                         ? playerState().strCurrentFileName
                                         : playerState().strCurrentCaption);
        });
    }
    // The position reaches the engine only when the drag ends, or at once
    // when a key moved the focused slider.
    connect(SldSeeker, &cpvSlider::KeyMoved, this,
            [this](int value) { RunCommand([&] { playback_.SeekTo(double(value)); }); });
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
    ConnectSliderWheels();
}

// One wheel notch: the position 5 seconds, the volume and the speed 5 percent,
// the balance 5 percent of its range. The wheel moves the sliders as the keys
// do, through the playback operations.
void frmMain::ConnectSliderWheels() {
    constexpr double kSeekPerNotch = 5;        // seconds
    constexpr double kVolumePerNotch = 5;      // of 100
    constexpr double kBalancePerNotch = 1000;  // of -10000..10000
    constexpr double kSpeedPerNotch = 5;       // percent points
    SldSeeker->SetWheelStep(kSeekPerNotch);
    SldVolume->SetWheelStep(kVolumePerNotch);
    sldBalance->SetWheelStep(kBalancePerNotch);
    sldRate->SetWheelStep(kSpeedPerNotch);
    connect(SldSeeker, &cpvSlider::Wheeled, this, [this](int seconds) {
        if (!Sliding()) RunCommand([&] { playback_.SeekBy(seconds); });
    });
    connect(SldVolume, &cpvSlider::Wheeled, this, [this](int units) {
        RunCommand([&] { playback_.SetVolume(int(SldVolume->Value()) + units); });
    });
    connect(sldBalance, &cpvSlider::Wheeled, this, [this](int units) {
        RunCommand([&] { playback_.SetBalance(int(sldBalance->Value()) + units); });
    });
    connect(sldRate, &cpvSlider::Wheeled, this, [this](int units) {
        RunCommand([&] { playback_.SetSpeed(int(sldRate->Value()) + units); });
    });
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
    RunKey(MainWindowKey(key, modifiers));
}

void frmMain::RunKey(KeyCommand command) {
    switch (command) {
        case KeyCommand::OpenFile:
            return imgOpenFile_Click();
        case KeyCommand::Options:
            return ToggleOptionsBelowMain();
        case KeyCommand::Quit:
            // After the key's own handling: the window that took the key
            // goes away with the others.
            QMetaObject::invokeMethod(
                this, [this] { Unload(); }, Qt::QueuedConnection);
            return;
        default:
            return playback_.RunKey(command);
    }
}

}  // namespace zel
