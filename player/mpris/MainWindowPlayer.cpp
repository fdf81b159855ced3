#include "player/mpris/MainWindowPlayer.h"

#include <QUrl>
#include <cmath>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/desktop/WindowRestore.h"
#include "player/desktop/clsSysTray.h"
#include "player/engine/StreamSession.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/PlaylistWalk.h"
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
// Each is one of the player's playback operations, the same that the buttons,
// keys and windows call.

// While a box waits for an answer, a command could only start something that
// opens another box over it: it is refused and the box keeps the floor.
PlaybackController& MainWindowPlayer::Playback() const {
    return Idle().Playback();
}

frmMain& MainWindowPlayer::Idle() const {
    frmMain& main = Main();
    if (ModalDepth() > 0) throw PlatformError("a box waits for an answer");
    return main;
}

void MainWindowPlayer::Play() {
    Playback().Resume();
}

void MainWindowPlayer::Pause() {
    Playback().Pause();
}

void MainWindowPlayer::PlayPause() {
    Playback().PauseUnpause();
}

void MainWindowPlayer::Stop() {
    Playback().Stop();
}

void MainWindowPlayer::Next() {
    Playback().Next();
}

void MainWindowPlayer::Previous() {
    Playback().Previous();
}

void MainWindowPlayer::SetPosition(double seconds) {
    Playback().SeekTo(seconds);
}

// Like a file (or a stream's address) dropped on the main window.
void MainWindowPlayer::OpenFile(const QString& path) {
    const QUrl address(path);
    Idle().DropItems({IsStreamUrl(address) ? address : UrlFromLocalPath(path)});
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

std::optional<EntryStretch> MainWindowPlayer::CurrentStretch() const {
    const PlayerState& s = playerState();
    const int row = s.playlist.CurrentRow();
    if (row < 0 || s.playlist.PathAt(row) != s.strCurrentFilePath) return std::nullopt;
    return s.playlist.EntryAt(row).stretch;
}

QString MainWindowPlayer::StreamTitle() const {
    const clsDShowControl& engine = Engine(Main());
    return engine.IsStream() ? engine.StreamTitle() : QString();
}

// The engine's own account: a file played to its end counts as stopped. A
// reading, not a command: it holds while a box waits (the next entry plays on
// behind a play-error box).
PlaybackStatus MainWindowPlayer::Status() const {
    return Main().Playback().Status();
}

double MainWindowPlayer::Length() const {
    return Engine(Main()).DS_GetDuration();
}

double MainWindowPlayer::Position() const {
    return Engine(Main()).DS_GetPosition();
}

bool MainWindowPlayer::HasPlaylistEntries() const {
    return !playerState().playlist.IsEmpty();
}

// The buttons' own rule decides, so the desktop offers what a click does.
bool MainWindowPlayer::PreviousMoves() const {
    const PlaylistModel& table = playerState().playlist;
    return PreviousButtonStep(table.Count(), table.CurrentRow(), playerState().RandomPlay).kind !=
           ButtonStep::Nothing;
}

bool MainWindowPlayer::NextMoves() const {
    const PlaylistModel& table = playerState().playlist;
    return NextButtonStep(table.Count(), table.CurrentRow(), playerState().RandomPlay).kind !=
           ButtonStep::Nothing;
}

double MainWindowPlayer::Volume() const {
    return double(Main().SldVolume->Value()) / kSliderPercent;
}

void MainWindowPlayer::SetVolume(double volume) {
    Playback().SetVolume(int(std::lround(volume * kSliderPercent)));
}

double MainWindowPlayer::Rate() const {
    return double(Main().sldRate->Value()) / kSliderPercent;
}

// As a drag of the speed control does: a value near normal speed snaps to it.
void MainWindowPlayer::SetRate(double rate) {
    Playback().SetSpeed(int(std::lround(rate * kSliderPercent)));
}

bool MainWindowPlayer::Shuffle() const {
    return playerState().RandomPlay;
}

// Through the playlist's menu item, which also saves the choice.
void MainWindowPlayer::SetShuffle(bool on) {
    Main();
    if (on != playerState().RandomPlay) forms::frmPlayList().mnuRandomPlay_Click();
}

// What the end of the file playing now leads to, by the walk's own rule.
IMprisPlayer::Loop MainWindowPlayer::LoopStatus() const {
    const PlayerState& s = playerState();
    const int entries = EntriesToWalk(s.playlist.Count(), s.playlist.CurrentRow());
    switch (LoopAtEnd(entries, main_.blnRepeat, s.RandomPlay, s.StopAtPlaylistEnd)) {
        case LoopKind::Track:
            return Loop::Track;
        case LoopKind::Playlist:
            return Loop::Playlist;
        case LoopKind::None:
            break;
    }
    return Loop::None;
}

// "Track" is the repeat button; "Playlist" and "None" the choice of what the
// end of the list does (start again or stop), saved as Options saves it.
void MainWindowPlayer::SetLoopStatus(Loop loop) {
    frmMain& main = Main();
    if ((loop == Loop::Track) != main.blnRepeat) main.imgRepeat_Click();
    if (loop != Loop::Track) forms::frmPlayList().SetStopAtPlaylistEnd(loop == Loop::None);
}

}  // namespace zel::mpris
