#pragma once
// What the desktop's remote control may ask of the player, and nothing more.
// The D-Bus side talks to the player only through this interface: the main
// window provides one implementation (MainWindowPlayer), tests a fake.
//
// Times are in seconds, the volume from 0.0 to 1.0, the rate as a factor
// (1.0 is normal speed). Every command may fail with PlatformError; the
// remote control then ignores it, as a failing user command is ignored.

#include <QString>

#include "player/engine/PlaybackEvents.h"
#include "player/playlist/PlaylistEntry.h"

namespace zel::mpris {

using zel::PlaybackStatus;

class IMprisPlayer {
  public:
    virtual ~IMprisPlayer() = default;

    // Commands, as the picture buttons and keys give them.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void PlayPause() = 0;
    virtual void Stop() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    // Moves the position to `seconds` (already checked against the length).
    virtual void SetPosition(double seconds) = 0;
    // Plays a local file the way a file dropped on the main window plays.
    virtual void OpenFile(const QString& path) = 0;
    // Brings the main window back to the front, from the tray or minimised.
    virtual void Raise() = 0;
    // The normal shut-down: everything saved, the process ends.
    virtual void Quit() = 0;

    // The current file; empty when none was opened.
    virtual QString CurrentFilePath() const = 0;
    // The stretch of that file the current entry plays (a CUE track, with its
    // own title and performer); none for a whole file.
    virtual std::optional<EntryStretch> CurrentStretch() const { return std::nullopt; }
    // What the current stream says it plays now; empty for a file, or a
    // stream that has said nothing yet.
    virtual QString StreamTitle() const { return {}; }
    virtual PlaybackStatus Status() const = 0;
    // Length and position of the current file; 0 without one.
    virtual double Length() const = 0;
    virtual double Position() const = 0;
    // Whether there are entries for Next and Previous to walk.
    virtual bool HasPlaylistEntries() const = 0;
    // Whether the Previous and Next buttons would move to another entry now.
    virtual bool PreviousMoves() const = 0;
    virtual bool NextMoves() const = 0;

    virtual double Volume() const = 0;
    virtual void SetVolume(double volume) = 0;  // already clamped to 0..1
    virtual double Rate() const = 0;
    virtual void SetRate(double rate) = 0;  // already clamped to the speed slider's range
    virtual bool Shuffle() const = 0;
    virtual void SetShuffle(bool on) = 0;
    // What happens at the end: the list starts again ("Playlist"), one file
    // plays again ("Track"), or playback stops ("None").
    enum class Loop { None, Track, Playlist };
    virtual Loop LoopStatus() const = 0;
    virtual void SetLoopStatus(Loop loop) = 0;
};

}  // namespace zel::mpris
