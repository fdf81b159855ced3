#include "player/mpris/MainWindowPlayer.h"

#include <QUrl>
#include <cmath>

#include "player/desktop/WindowRestore.h"
#include "player/desktop/clsSysTray.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Failure.h"
#include "player/shell/Forms.h"
#include "player/shell/PlayerState.h"
#include "player/shell/frmMain.h"

namespace zel::mpris {
namespace {

constexpr double kSliderPercent = 100.0;

clsDShowControl& Engine(frmMain& main) {
    if (!main.clDShow) throw PlatformError("no media engine");
    return *main.clDShow;
}

}  // namespace

MainWindowPlayer::MainWindowPlayer(frmMain& main, std::function<void()> quit)
    : main_(main), quit_(std::move(quit)) {}

frmMain& MainWindowPlayer::Main() const {
    if (main_.IsUnloading()) throw PlatformError("the player is closing");
    return main_;
}

// ---- Commands ----------------------------------------------------------------------
// Each goes through the main window's own command, so it behaves exactly like
// the button or the drop it stands for.

// Resumes a paused file; a stopped one starts again like the Play button.
void MainWindowPlayer::Play() {
    switch (Status()) {
        case PlaybackStatus::Playing:
            return;
        case PlaybackStatus::Paused:
            Main().imgPause_Click();
            return;
        case PlaybackStatus::Stopped:
            Main().imgPlay_Click();
            return;
    }
}

void MainWindowPlayer::Pause() {
    if (Status() == PlaybackStatus::Playing) Main().imgPause_Click();
}

void MainWindowPlayer::PlayPause() {
    Main().imgPause_Click();
}

void MainWindowPlayer::Stop() {
    Main().imgStop_Click();
}

void MainWindowPlayer::Next() {
    Main().imgNext_Click();
}

void MainWindowPlayer::Previous() {
    Main().imgPrev_Click();
}

void MainWindowPlayer::SetPosition(double seconds) {
    Engine(Main()).DS_SetPosition(seconds);
}

// Like a file dropped on the main window.
void MainWindowPlayer::OpenFile(const QString& path) {
    Main().DropItems({QUrl::fromLocalFile(path)});
}

// The tray's own restore, as a click on its icon: the window also comes out
// of the tray when it waits there.
void MainWindowPlayer::Raise() {
    frmMain& main = Main();
    if (main.gSysTray) {
        main.gSysTray->Restore();
    } else {
        BringWindowBack(main);
    }
}

void MainWindowPlayer::Quit() {
    Main();
    if (quit_) quit_();
}

// ---- What the player shows ------------------------------------------------------------

QString MainWindowPlayer::CurrentFilePath() const {
    return playerState().strCurrentFilePath;
}

// The graph's own state. A file played to its end counts as stopped.
PlaybackStatus MainWindowPlayer::Status() const {
    clsDShowControl& engine = Engine(Main());
    if (!engine.objMediaControl) return PlaybackStatus::Stopped;
    switch (engine.objMediaControl->GetState(0)) {
        case 2:
            return engine.DS_StillPlaying(0) ? PlaybackStatus::Playing : PlaybackStatus::Stopped;
        case 1:
            return PlaybackStatus::Paused;
        default:
            return PlaybackStatus::Stopped;
    }
}

double MainWindowPlayer::Length() const {
    return Engine(Main()).DS_GetDuration();
}

double MainWindowPlayer::Position() const {
    return Engine(Main()).DS_GetPosition();
}

bool MainWindowPlayer::HasPlaylistEntries() const {
    if (!forms::IsLoaded<frmPlayList>()) return false;
    return forms::frmPlayList().lstPlayList->count() > 0;
}

double MainWindowPlayer::Volume() const {
    return double(Main().SldVolume->Value()) / kSliderPercent;
}

// The volume slider takes the value; its own handler tells the engine.
void MainWindowPlayer::SetVolume(double volume) {
    Main().SldVolume->SetValue(std::lround(volume * kSliderPercent));
}

double MainWindowPlayer::Rate() const {
    return double(Main().sldRate->Value()) / kSliderPercent;
}

// The speed slider takes the value; its own handler tells the engine (and
// snaps a value near normal speed to normal, as a drag does).
void MainWindowPlayer::SetRate(double rate) {
    Main().sldRate->SetValue(std::lround(rate * kSliderPercent));
}

bool MainWindowPlayer::Shuffle() const {
    return playerState().RandomPlay;
}

// Through the playlist's menu item, which also saves the choice.
void MainWindowPlayer::SetShuffle(bool on) {
    Main();
    if (on != playerState().RandomPlay) forms::frmPlayList().mnuRandomPlay_Click();
}

bool MainWindowPlayer::Repeat() const {
    return main_.blnRepeat;
}

void MainWindowPlayer::SetRepeat(bool on) {
    frmMain& main = Main();
    if (on != main.blnRepeat) main.imgRepeat_Click();
}

}  // namespace zel::mpris
