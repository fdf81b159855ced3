#pragma once
// The remote control's view of the real player: its playback operations, the
// engine's state and the main window's switches behind IMprisPlayer. Commands are refused
// (PlatformError) once the main window has begun its shut-down; playback
// commands also while a message box waits for an answer.

#include <functional>

#include "player/mpris/IMprisPlayer.h"

namespace zel {
class frmMain;
class PlaybackController;
}  // namespace zel

namespace zel::mpris {

class MainWindowPlayer final : public IMprisPlayer {
  public:
    // `quit` carries out a close request the way the program's other close
    // requests are carried out.
    MainWindowPlayer(frmMain& main, std::function<void()> quit);

    void Play() override;
    void Pause() override;
    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    void SetPosition(double seconds) override;
    void OpenFile(const QString& path) override;
    void Raise() override;
    void Quit() override;

    QString CurrentFilePath() const override;
    std::optional<EntryStretch> CurrentStretch() const override;
    QString StreamTitle() const override;
    PlaybackStatus Status() const override;
    double Length() const override;
    double Position() const override;
    bool HasPlaylistEntries() const override;
    bool PreviousMoves() const override;
    bool NextMoves() const override;

    double Volume() const override;
    void SetVolume(double volume) override;
    double Rate() const override;
    void SetRate(double rate) override;
    bool Shuffle() const override;
    void SetShuffle(bool on) override;
    Loop LoopStatus() const override;
    void SetLoopStatus(Loop loop) override;

  private:
    frmMain& Main() const;
    // The main window when no box is open; refuses otherwise.
    frmMain& Idle() const;
    PlaybackController& Playback() const;

    frmMain& main_;
    std::function<void()> quit_;
};

}  // namespace zel::mpris
