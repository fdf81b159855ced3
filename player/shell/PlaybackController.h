#pragma once
// The player's one set of playback operations. Every door calls these and
// nothing else: the panel's buttons, the keys of the main and the video
// window, clicks in the video window, the popup's fine tune, the playlist and
// the desktop's remote control. What they change leaves the engine as an
// announcement (PlaybackEvents), so every view learns of it whatever the door.

#include <QString>
#include <QStringList>
#include <utility>

#include "player/engine/PlaybackEvents.h"

namespace zel {

class frmMain;
class clsDShowControl;
enum class KeyCommand;

class PlaybackController {
  public:
    explicit PlaybackController(frmMain& main) : main_(main) {}

    // Opens a file and plays it; a picture is shown in the video window.
    void OpenAndPlay(const QString& path);
    // Several files at once: all go to the playlist in the given order and
    // the first of them plays.
    void OpenAll(const QStringList& paths);

    // The Play button: with the video window up it pauses and resumes;
    // otherwise it starts the current file again from its beginning.
    void Play();
    void PauseUnpause();
    // Pauses what plays; otherwise plays (resuming a paused file).
    void PlayPause();
    // Only while playing; resumes only while paused.
    void Pause();
    void Resume();
    void Stop();
    void Next();
    void Previous();
    // Plays the entry shown at `row` of the playlist, as a double click does.
    void PlayEntry(int row);

    void SeekBy(double seconds);
    void SeekTo(double seconds);
    // The controls' units: volume 0..100, balance -10000..10000, speed 10..200 %.
    void SetVolume(int percent);
    void VolumeUp();
    void VolumeDown();
    void SetBalance(int balance);
    void SetSpeed(int percent);

    // Video zoom 1 (50 %), 2 (100 %) or 3 (200 %), and full screen.
    void Zoom(int size);
    void ToggleFullScreen();

    // Once set, the file playing now is the last: at its end the player
    // stops instead of moving to the next entry, and the choice is cleared.
    void ToggleStopAfterCurrent() { stopAfterCurrent_ = !stopAfterCurrent_; }
    bool StopsAfterCurrent() const { return stopAfterCurrent_; }
    // At the end of a file: whether it stops here (the choice is then used up).
    bool TakeStopAfterCurrent() { return std::exchange(stopAfterCurrent_, false); }

    // A playback key of either window's key table (the window keys Open,
    // Options and Quit are frmMain::RunKey's).
    void RunKey(KeyCommand command);

    PlaybackStatus Status() const;

  private:
    clsDShowControl* Engine() const;

    frmMain& main_;
    bool stopAfterCurrent_ = false;
};

}  // namespace zel
