#include "player/mpris/MainWindowPlayer.h"

#include <cmath>

#include "player/playlist/frmPlayList.h"
#include "player/shell/Failure.h"
#include "player/shell/Forms.h"
#include "player/shell/Functions.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Units.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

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

void MainWindowPlayer::Play() {
    if (Status() != PlaybackStatus::Playing) Engine(Main()).Pause_Unpause();
}

void MainWindowPlayer::Pause() {
    if (Status() == PlaybackStatus::Playing) Engine(Main()).DS_Pause();
}

void MainWindowPlayer::PlayPause() {
    Engine(Main()).Pause_Unpause();
}

void MainWindowPlayer::Stop() {
    Engine(Main()).DS_Stop();
}

void MainWindowPlayer::Next() {
    QListWidget& list = *forms::frmPlayList().lstPlayList;
    const int count = list.count();
    if (count == 0) return;
    const int selected = list.currentRow();
    if (playerState().RandomPlay) {
        JumpToEnd();
        return;
    }
    PlayEntry(selected + 1 >= count ? 0 : selected + 1);
}

void MainWindowPlayer::Previous() {
    QListWidget& list = *forms::frmPlayList().lstPlayList;
    const int selected = list.currentRow();
    if (list.count() == 0 || selected < 0) return;
    if (playerState().RandomPlay) {
        JumpToEnd();
        return;
    }
    if (selected > 0) PlayEntry(selected - 1);
}

void MainWindowPlayer::PlayEntry(int row) {
    frmMain& main = Main();
    frmPlayList& playlist = forms::frmPlayList();
    const QString path = playlist.EntryPathAt(row);
    if (path.isEmpty()) return;
    playlist.lstPlayList->setCurrentRow(row);
    playerState().strCurrentFilePath = path;
    main.PlayListPlay(path);
}

void MainWindowPlayer::JumpToEnd() {
    Engine(Main()).DS_SetPosition(double(main_.SldSeeker->Max()));
}

void MainWindowPlayer::SetPosition(double seconds) {
    Engine(Main()).DS_SetPosition(seconds);
}

// Like a file dropped on the main window: it becomes the current file and is
// opened for playing.
void MainWindowPlayer::OpenFile(const QString& path) {
    frmMain& main = Main();
    PlayerState& s = playerState();
    s.strCurrentFilePath = path;
    s.strCurrentFileName = FileNameFromPath(path);
    QWidget& target = *forms::frmMovie().picTarget;
    Engine(main).DS_OpenFile(path, 0, 0, PixelsToTwips(target.width()),
                             PixelsToTwips(target.height()), &target);
    main.PlayFile(path);
}

void MainWindowPlayer::Raise() {
    frmMain& main = Main();
    main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
    main.show();
    main.raise();
    main.activateWindow();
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

// The volume slider takes the value, and a playing file follows it at once.
void MainWindowPlayer::SetVolume(double volume) {
    frmMain& main = Main();
    main.SldVolume->SetValue(std::lround(volume * kSliderPercent));
    Engine(main).DS_SetVolume(main.SldVolume->Value());
}

double MainWindowPlayer::Rate() const {
    return double(Main().sldRate->Value()) / kSliderPercent;
}

void MainWindowPlayer::SetRate(double rate) {
    frmMain& main = Main();
    main.sldRate->SetValue(std::lround(rate * kSliderPercent));
    Engine(main).DS_SetRate(double(main.sldRate->Value()) / kSliderPercent);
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
    if (on == main.blnRepeat) return;
    main.blnRepeat = on;
    main.SwapRepeatPictures();
}

}  // namespace zel::mpris
