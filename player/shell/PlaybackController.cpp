#include "player/shell/PlaybackController.h"

#include <algorithm>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/engine/clsDShowControl.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/Hotkeys.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

constexpr double kSeekStep = 5;  // seconds
constexpr int kVolumeStep = 10;
// The missing files a message names before it only counts the rest.
constexpr qsizetype kMissingNamed = 5;

void TellMissing(const QStringList& missing) {
    QStringList lines = missing.mid(0, kMissingNamed);
    if (missing.size() > kMissingNamed)
        lines << QStringLiteral("... and %1 more").arg(missing.size() - kMissingNamed);
    MsgBox(
        QStringLiteral("These files could not be found and were not added:\n") + lines.join(u'\n'),
        vbExclamation);
}

}  // namespace

clsDShowControl* PlaybackController::Engine() const {
    return main_.clDShow.get();
}

PlaybackStatus PlaybackController::Status() const {
    const clsDShowControl* engine = Engine();
    return engine ? engine->Status() : PlaybackStatus::Stopped;
}

// ---- Opening ----------------------------------------------------------------------

void PlaybackController::OpenAndPlay(const QString& path) {
    if (path.isEmpty() || !Engine()) return;
    PlayerState& s = playerState();
    s.strCurrentFilePath = path;
    s.strCurrentFileName = FileNameFromPath(path);
    main_.failedInARow_ = 0;
    if (IsPictureName(s.strCurrentFileName)) {
        main_.ShowPicture(path);
    } else {
        main_.OpenInEngine(path, [this, path] { main_.PlayFile(path); });
    }
}

// Names that lead nowhere are left out and told in one message, after the
// others were added.
void PlaybackController::OpenAll(const QStringList& paths) {
    if (paths.size() == 1) return OpenAndPlay(paths.front());
    QStringList found;
    QStringList missing;
    for (const QString& path : paths) {
        const NameFacts item = FactsOfName(path);
        (item.regularFile || item.folder ? found : missing) << path;
    }
    frmPlayList& list = forms::frmPlayList();
    PlaylistSlots& table = playerState().playlist;
    const int firstSlot = table.lngNextEntry();
    list.AddDroppedPaths(found);
    if (!missing.isEmpty()) TellMissing(missing);
    if (!table.IsLive(firstSlot)) return;
    table.SetCurrentSlot(firstSlot);
    list.ShowCurrentEntry();
    PlayEntry(table.CurrentRow());
}

// ---- Play, pause, stop -----------------------------------------------------------

void PlaybackController::Play() {
    clsDShowControl* engine = Engine();
    if (!engine) return;
    main_.failedInARow_ = 0;
    if (forms::frmMovie().isVisible()) {
        engine->Pause_Unpause();
        return;
    }
    const QString path = playerState().strCurrentFilePath;
    if (playerState().strCurrentFileName.isEmpty() || path.isEmpty()) return;
    main_.OpenInEngine(path,
                       [this, path] { main_.StartOpenedFile(path, frmMain::StartKind::Replay); });
}

void PlaybackController::PauseUnpause() {
    if (clsDShowControl* engine = Engine()) engine->Pause_Unpause();
}

void PlaybackController::PlayPause() {
    Status() == PlaybackStatus::Playing ? Pause() : Resume();
}

void PlaybackController::Pause() {
    if (Status() == PlaybackStatus::Playing) PauseUnpause();
}

// A paused file goes on; a stopped one starts again like the Play button.
void PlaybackController::Resume() {
    switch (Status()) {
        case PlaybackStatus::Playing:
            return;
        case PlaybackStatus::Paused:
            return PauseUnpause();
        case PlaybackStatus::Stopped:
            return Play();
    }
}

// Stops and rewinds; the tick goes on.
void PlaybackController::Stop() {
    if (clsDShowControl* engine = Engine()) engine->DS_Stop();
}

void PlaybackController::Next() {
    main_.failedInARow_ = 0;
    const PlaylistSlots& table = playerState().playlist;
    main_.TakeButtonStep(
        NextButtonStep(table.LiveCount(), table.CurrentRow(), playerState().RandomPlay));
}

void PlaybackController::Previous() {
    main_.failedInARow_ = 0;
    const PlaylistSlots& table = playerState().playlist;
    main_.TakeButtonStep(
        PreviousButtonStep(table.LiveCount(), table.CurrentRow(), playerState().RandomPlay));
}

void PlaybackController::PlayEntry(int row) {
    if (row < 0 || !Engine()) return;
    main_.PlayRow(row);
}

// ---- Position, volume, balance, speed ----------------------------------------------

void PlaybackController::SeekBy(double seconds) {
    if (clsDShowControl* engine = Engine()) engine->DS_Seek(seconds);
}

void PlaybackController::SeekTo(double seconds) {
    if (clsDShowControl* engine = Engine()) engine->DS_SetPosition(seconds);
}

// The volume, balance and speed controls hand their values to the engine
// themselves, so a value set here reaches the engine exactly as a drag does.
void PlaybackController::SetVolume(int percent) {
    main_.SldVolume->SetValue(std::clamp(percent, 0, 100));
}

void PlaybackController::VolumeUp() {
    const int value = main_.SldVolume->Value();
    SetVolume(value > 100 - kVolumeStep ? 100 : value + kVolumeStep);
    if (clsDShowControl* engine = Engine()) engine->DS_SetVolume(main_.SldVolume->Value());
}

void PlaybackController::VolumeDown() {
    const int value = main_.SldVolume->Value();
    SetVolume(value < kVolumeStep ? 0 : value - kVolumeStep);
    if (clsDShowControl* engine = Engine()) engine->DS_SetVolume(main_.SldVolume->Value());
}

void PlaybackController::SetBalance(int balance) {
    main_.sldBalance->SetValue(balance);
}

void PlaybackController::SetSpeed(int percent) {
    main_.sldRate->SetValue(percent);
}

// ---- Video --------------------------------------------------------------------------

void PlaybackController::Zoom(int size) {
    if (clsDShowControl* engine = Engine()) engine->HotkeyResize(size);
}

void PlaybackController::ToggleFullScreen() {
    if (clsDShowControl* engine = Engine()) engine->FullScreen();
}

// ---- Keys -----------------------------------------------------------------------------

void PlaybackController::RunKey(KeyCommand command) {
    switch (command) {
        case KeyCommand::FastForward:
            return SeekBy(kSeekStep);
        case KeyCommand::Rewind:
            return SeekBy(-kSeekStep);
        case KeyCommand::VolumeUp:
            return VolumeUp();
        case KeyCommand::VolumeDown:
            return VolumeDown();
        case KeyCommand::PauseUnpause:
            return PauseUnpause();
        case KeyCommand::Zoom50:
            return Zoom(1);
        case KeyCommand::Zoom100:
            return Zoom(2);
        case KeyCommand::Zoom200:
            return Zoom(3);
        case KeyCommand::FullScreen:
            return ToggleFullScreen();
        case KeyCommand::SpeedNormal:
            return SetSpeed(100);
        case KeyCommand::VolumeHalf:
            return SetVolume(50);
        case KeyCommand::BalanceCentre:
            return SetBalance(0);
        case KeyCommand::Previous:
            return Previous();
        case KeyCommand::Play:
            return Play();
        case KeyCommand::Pause:
            return PauseUnpause();
        case KeyCommand::Stop:
            return Stop();
        case KeyCommand::Next:
            return Next();
        case KeyCommand::LeaveFullScreen:
            if (playerState().blnFullScreen) ToggleFullScreen();
            return;
        // The window's own keys: frmMain::RunKey.
        case KeyCommand::OpenFile:
        case KeyCommand::Quit:
        case KeyCommand::Options:
        case KeyCommand::None:
            return;
    }
}

}  // namespace zel
