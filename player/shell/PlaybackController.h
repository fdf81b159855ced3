#pragma once
// The player's one set of playback operations. Every door calls these and
// nothing else: the panel's buttons, the keys of the main and the video
// window, clicks in the video window, the popup's fine tune, the playlist and
// the desktop's remote control. What they change leaves the engine as an
// announcement (PlaybackEvents), so every view learns of it whatever the door.

#include <QString>
#include <QStringList>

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
    // The sound settings in the store changed (ReplayGain): the playing file follows.
    void SoundSettingsChanged();
    void ShowEqualizer();

    // Video zoom 1 (50 %), 2 (100 %) or 3 (200 %), and full screen.
    void Zoom(int size);
    void ToggleFullScreen();

    // A key of either window's key table.
    void RunKey(KeyCommand command);

    PlaybackStatus Status() const;

  private:
    clsDShowControl* Engine() const;

    frmMain& main_;
};

}  // namespace zel
