#pragma once
// The player's one set of playback operations. Every door calls these and
// nothing else: the panel's buttons, the keys of the main and the video
// window, clicks in the video window, the popup's fine tune, the playlist and
// the desktop's remote control. What they change leaves the engine as an
// announcement (PlaybackEvents), so every view learns of it whatever the door.

#include <QString>
#include <QStringList>
#include <map>
#include <utility>

#include "player/engine/MediaInterfaces.h"
#include "player/engine/PlaybackEvents.h"

namespace zel {

class frmMain;
class clsDShowControl;
enum class KeyCommand;

// What a door does with the files and folders it is given.
enum class OpenAction {
    Open,        // the user opened them (command line, Open, a drop on the panel, the
                 // remote control): added, the first plays; "Opening files replaces the
                 // playlist" empties the list first
    AddAndPlay,  // added and the first plays, the list kept whatever the choice
    Add,         // added only ("Add to Playlist")
};

class PlaybackController {
  public:
    explicit PlaybackController(frmMain& main) : main_(main) {}

    // Every door: files and folders go to the playlist in the order given,
    // before `row` (-1: at the end), a folder as its tree; a file already in
    // the list is found there instead of added again. The first of them then
    // plays (not for Add). One picture opened alone is shown in the video
    // window instead. Names that lead nowhere are left out, and told in one
    // message when several were given.
    void Open(const QStringList& paths, OpenAction action = OpenAction::Open, int row = -1);
    void OpenAll(const QStringList& paths) { Open(paths); }
    // Opens one file and plays it, the playlist untouched; a picture is shown
    // in the video window.
    void OpenAndPlay(const QString& path);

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
    // Playback stops once the entry playing now has ended (once; the walk
    // then goes on as usual with the next start). Calling it again takes the
    // stop back.
    void ToggleStopAfterCurrent();
    void SetStopAfterCurrent(bool on);
    bool StopsAfterCurrent() const;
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
    // Asks for a stream's address (http, https) and plays it from the playlist.
    void OpenUrl();

    // The film's sound tracks and subtitles: a choice is kept for the file
    // (for the whole run) and made again whenever it starts.
    using StreamKind = media::IStreamSelect::Kind;
    void ChooseStream(StreamKind kind, int index);
    // The next subtitles; after the last, none; from none, the first.
    void NextSubtitles();
    // The choices kept for `path`, made on the file that has just started.
    void ApplyStreamChoices(const QString& path);

    // Video zoom 1 (50 %), 2 (100 %) or 3 (200 %), and full screen.
    void Zoom(int size);
    void ToggleFullScreen();

    // A playback key of either window's key table (the window keys Open,
    // Options and Quit are frmMain::RunKey's).
    void RunKey(KeyCommand command);

    PlaybackStatus Status() const;

  private:
    clsDShowControl* Engine() const;

    frmMain& main_;
    std::map<QString, std::map<StreamKind, int>> streamChoices_;
};

}  // namespace zel
