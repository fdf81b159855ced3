/*
 * Turns playback requests into calls on the engine, the main window's sliders and the playlist.
 * The engine belongs to the main window and is fetched anew for each request; without one, engine
 * requests do nothing. Opening sorts the given paths into held, new and missing ones before a row
 * is started through the main window. The current file's path in the shared player state ties the
 * parts together: opening writes it, Play starts it again and the stream choices are kept under
 * it.
 */
#include "player/shell/PlaybackController.h"

#include <QCoreApplication>
#include <algorithm>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/desktop/frmEqualizer.h"
#include "player/engine/StreamSession.h"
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

// With seven missing files the message names five and ends with "... and 2 more".
void TellMissing(const QStringList& missing) {
    QStringList lines = missing.mid(0, kMissingNamed);
    if (missing.size() > kMissingNamed)
        lines << QCoreApplication::translate("PlaybackController", "... and %1 more")
                     .arg(missing.size() - kMissingNamed);
    MsgBox(QCoreApplication::translate("PlaybackController",
                                       "These files could not be found and were not added:\n") +
               lines.join(u'\n'),
           vbExclamation);
}

}  // namespace

clsDShowControl* PlaybackController::Engine() const {
    return main_.clDShow.get();
}

// No engine reads as Stopped, so callers need no null check of their own.
PlaybackStatus PlaybackController::Status() const {
    const clsDShowControl* engine = Engine();
    return engine ? engine->Status() : PlaybackStatus::Stopped;
}

// ---- Opening ----------------------------------------------------------------------

void PlaybackController::OpenAndPlay(const QString& path) {
    if (path.isEmpty() || !Engine()) return;
    PlayerState& s = playerState();
    // Written before the file is opened, because Play and ChooseStream take the current file from
    // here.
    s.strCurrentFilePath = path;
    s.strCurrentFileName = FileNameFromPath(path);
    main_.failedInARow_ = 0;
    if (IsPictureName(s.strCurrentFileName)) {
        main_.ShowPicture(path);
    } else {
        // The callback holds its own copy of the path, so it does not depend on the caller's
        // string.
        main_.OpenInEngine(path, [this, path] { main_.PlayFile(path); });
    }
}

void PlaybackController::Open(const QStringList& paths, OpenAction action, int row) {
    if (paths.isEmpty() || !Engine()) return;
    PlayerState& s = playerState();
    const QString& only = paths.front();
    // This shortcut comes before the list is cleared, so looking at one picture leaves the
    // playlist as it was. The file must exist; a stream address or a folder with a picture's name
    // takes the playlist way.
    if (paths.size() == 1 && action == OpenAction::Open && IsPictureName(FileNameFromPath(only)) &&
        FactsOfName(only).regularFile)
        return OpenAndPlay(only);
    PlaylistModel& list = s.playlist;
    // Cleared before the lookups below, so that no path is found in the old list and then lost
    // with it.
    if (action == OpenAction::Open && s.OpeningReplacesPlaylist) list.Clear();
    QStringList toAdd;
    QStringList missing;
    // Ids are kept instead of rows, since adding entries before a row moves the later ones. 0
    // stands for no entry yet.
    EntryId first = 0;        // a file the list held already, when it came first
    bool firstIsNew = false;  // the first one is among those added
    for (const QString& path : paths) {
        // A stream address is not looked up on disk, where it would count as missing.
        const bool stream = IsStreamUrl(QUrl(path));
        const NameFacts item = stream ? NameFacts{} : FactsOfName(path);
        if (!stream && !item.regularFile && !item.folder) {
            missing << path;
            continue;
        }
        // Folders are not looked up in the list; they go on to be added as a whole.
        const int found = item.regularFile || stream ? list.FindPath(path) : -1;
        if (found >= 0) {
            // Only the earliest usable path decides what plays. Given a held B and then a new A,
            // B's id is kept; given A first, firstIsNew is set and B no longer counts.
            if (!first && !firstIsNew) first = list.IdAt(found);
            continue;
        }
        if (!first) firstIsNew = true;
        toAdd << path;
    }
    const EntryId added = toAdd.isEmpty() ? 0 : forms::frmPlayList().AddDroppedPaths(toAdd, row);
    // The new entry's id is known only after the adding, hence the flag in the loop.
    if (firstIsNew) first = added;
    // A single missing path gets no message here.
    if (!missing.isEmpty() && paths.size() > 1) TellMissing(missing);
    // The row is asked for after the adding: an entry held at row 2 stands at row 3 once one file
    // was added before row 0. When nothing usable was given, no row is found and nothing starts.
    if (action == OpenAction::Add || list.RowOf(first) < 0) return;
    main_.failedInARow_ = 0;
    main_.PlayOpenedRow(list.RowOf(first));
}

// ---- Play, pause, stop -----------------------------------------------------------

void PlaybackController::Play() {
    clsDShowControl* engine = Engine();
    if (!engine) return;
    main_.failedInARow_ = 0;
    // The video window's visibility decides, not the play state, so here the button works as a
    // pause toggle.
    if (forms::frmMovie().isVisible()) {
        engine->Pause_Unpause();
        return;
    }
    const QString path = playerState().strCurrentFilePath;
    if (playerState().strCurrentFileName.isEmpty() || path.isEmpty()) return;
    // Replay tells the main window that the current file is started again, unlike PlayFile in
    // OpenAndPlay.
    main_.OpenInEngine(path,
                       [this, path] { main_.StartOpenedFile(path, frmMain::StartKind::Replay); });
}

void PlaybackController::PauseUnpause() {
    if (clsDShowControl* engine = Engine()) engine->Pause_Unpause();
}

void PlaybackController::PlayPause() {
    // Paused and stopped both go to Resume, which tells them apart.
    Status() == PlaybackStatus::Playing ? Pause() : Resume();
}

void PlaybackController::Pause() {
    // The engine call is a toggle; without this check, a pause request would set a paused file
    // going again.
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

void PlaybackController::SetStopAfterCurrent(bool on) {
    playerState().blnStopAfterCurrent = on;
    main_.WakeTick();
}

void PlaybackController::ToggleStopAfterCurrent() {
    SetStopAfterCurrent(!StopsAfterCurrent());
}

bool PlaybackController::StopsAfterCurrent() const {
    return playerState().blnStopAfterCurrent;
}

void PlaybackController::Next() {
    main_.failedInARow_ = 0;
    const PlaylistModel& list = playerState().playlist;
    // The step is worked out from the list's size, its current row and the random setting; the
    // main window then carries it out.
    main_.TakeButtonStep(NextButtonStep(list.Count(), list.CurrentRow(), playerState().RandomPlay));
}

void PlaybackController::Previous() {
    main_.failedInARow_ = 0;
    const PlaylistModel& list = playerState().playlist;
    main_.TakeButtonStep(
        PreviousButtonStep(list.Count(), list.CurrentRow(), playerState().RandomPlay));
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
    // Values out of range are drawn to the nearer end: 130 becomes 100, -5 becomes 0.
    main_.SldVolume->SetValue(std::clamp(percent, 0, 100));
}

void PlaybackController::VolumeUp() {
    const int value = main_.SldVolume->Value();
    // The last step is cut short: from 95 the volume goes to 100, not 105.
    SetVolume(value > 100 - kVolumeStep ? 100 : value + kVolumeStep);
    // The value is read back from the slider, so the engine gets what the slider really holds.
    if (clsDShowControl* engine = Engine()) engine->DS_SetVolume(main_.SldVolume->Value());
}

void PlaybackController::VolumeDown() {
    const int value = main_.SldVolume->Value();
    // Mirrors VolumeUp at the lower end: from 7 the volume goes to 0.
    SetVolume(value < kVolumeStep ? 0 : value - kVolumeStep);
    if (clsDShowControl* engine = Engine()) engine->DS_SetVolume(main_.SldVolume->Value());
}

void PlaybackController::SetBalance(int balance) {
    main_.sldBalance->SetValue(balance);
}

void PlaybackController::SetSpeed(int percent) {
    main_.sldRate->SetValue(percent);
}

void PlaybackController::SoundSettingsChanged() {
    if (main_.clDShow) main_.clDShow->ApplySoundShaping();
}

void PlaybackController::ShowEqualizer() {
    frmEqualizer::Show(&main_);
}

void PlaybackController::OpenUrl() {
    const QString address =
        InputBox(QCoreApplication::translate("PlaybackController",
                                             "Enter the address of a stream (http:// or https://)"),
                 QCoreApplication::translate("PlaybackController", "Open URL"))
            .trimmed();
    // The text is trimmed first, so an entry of blanks ends here as well.
    if (address.isEmpty()) return;  // cancelled
    if (!IsStreamUrl(QUrl(address))) {
        MsgBox(QCoreApplication::translate("PlaybackController",
                                           "This is not the address of a stream:\n") +
                   address,
               vbExclamation);
        return;
    }
    // Opened like a file, so the address joins the playlist, and the setting that replaces the
    // list applies to it too.
    Open({address});
}

// ---- Video --------------------------------------------------------------------------

void PlaybackController::ChooseStream(StreamKind kind, int index) {
    clsDShowControl* engine = Engine();
    if (!engine) return;
    engine->DS_SetCurrentStream(kind, index);
    // Noted only after the engine call, so a call that throws leaves the earlier choice in place.
    streamChoices_[playerState().strCurrentFilePath][kind] = index;
}

void PlaybackController::NextSubtitles() {
    clsDShowControl* engine = Engine();
    if (!engine) return;
    const int count = engine->DS_StreamCount(StreamKind::Subtitles);
    if (count == 0) return;
    const int current = engine->DS_CurrentStream(StreamKind::Subtitles);
    // -1 stands for no subtitles. With two of them the round is -1, 0, 1 and back to -1. Going
    // through ChooseStream keeps the result for the file, "none" included.
    ChooseStream(StreamKind::Subtitles, current + 1 >= count ? -1 : current + 1);
}

// A choice the file no longer offers is left alone.
void PlaybackController::ApplyStreamChoices(const QString& path) {
    // find is used because operator[] would add an empty record for each file started.
    const auto kept = streamChoices_.find(path);
    clsDShowControl* engine = Engine();
    if (kept == streamChoices_.end() || !engine) return;
    // Each choice is a step of its own. The init captures are needed because C++17 lambdas cannot
    // capture structured bindings directly.
    for (const auto& [kind, index] : kept->second)
        TryStep([&, kind = kind, index = index] { engine->DS_SetCurrentStream(kind, index); });
}

void PlaybackController::Zoom(int size) {
    if (clsDShowControl* engine = Engine()) engine->HotkeyResize(size);
}

void PlaybackController::ToggleFullScreen() {
    if (clsDShowControl* engine = Engine()) engine->FullScreen();
}

// ---- Keys -----------------------------------------------------------------------------

void PlaybackController::RunKey(KeyCommand command) {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // command not handled here.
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
        case KeyCommand::Equalizer:
            return ShowEqualizer();
        case KeyCommand::OpenUrl:
            return OpenUrl();
        case KeyCommand::Previous:
            return Previous();
        case KeyCommand::Play:
            return Play();
        case KeyCommand::Pause:
            // The Pause key toggles, unlike Pause(), so a second press resumes.
            return PauseUnpause();
        case KeyCommand::Stop:
            return Stop();
        case KeyCommand::Next:
            return Next();
        case KeyCommand::LeaveFullScreen:
            // The engine call only toggles; without the check, this key would enter full screen
            // from the window.
            if (playerState().blnFullScreen) ToggleFullScreen();
            return;
        case KeyCommand::StopAfterCurrent:
            return ToggleStopAfterCurrent();
        case KeyCommand::NextSubtitles:
            return NextSubtitles();
        // The window's own keys: frmMain::RunKey.
        case KeyCommand::OpenFile:
        case KeyCommand::Quit:
        case KeyCommand::Options:
        case KeyCommand::None:
            return;
    }
}

}  // namespace zel
