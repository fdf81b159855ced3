/*
 * Stands in for the real player behind the remote control's interface. Tests set the public fields
 * to decide what the getters answer, and read the log to see which commands arrived and in what
 * order. The setters log first and then store the value, so a later getter returns it. Most plain
 * commands only log and leave the state to the test.
 */
#pragma once
// A scripted player for the remote control's tests: it answers from its
// fields and logs every command it receives ("Play", "SetVolume(0.5)", ...).

#include <QString>
#include <QStringList>

#include "player/core/Failure.h"
#include "player/mpris/IMprisPlayer.h"

namespace zel::test {

class FakeMprisPlayer final : public mpris::IMprisPlayer {
  public:
    void Play() override { Log("Play"); }
    void Pause() override { Log("Pause"); }
    // The one command that changes the status: Playing becomes Paused, while both Paused and
    // Stopped become Playing. Play, Pause and Stop leave the field alone, so a test must set it
    // itself.
    void PlayPause() override {
        Log("PlayPause");
        status = status == mpris::PlaybackStatus::Playing ? mpris::PlaybackStatus::Paused
                                                          : mpris::PlaybackStatus::Playing;
    }
    void Stop() override { Log("Stop"); }
    void Next() override { Log("Next"); }
    void Previous() override { Log("Previous"); }
    void SetPosition(double seconds) override {
        Log(QStringLiteral("SetPosition(%1)").arg(seconds));
        position = seconds;
    }
    void OpenFile(const QString& file) override { Log(QStringLiteral("OpenFile(%1)").arg(file)); }
    void Raise() override { Log("Raise"); }
    void Quit() override { Log("Quit"); }

    QString CurrentFilePath() const override { return path; }
    mpris::PlaybackStatus Status() const override {
        // Only Status and Position throw when failReads is set; the other getters keep answering,
        // so a failure can strike partway through reading the player.
        if (failReads) throw PlatformError("reads fail");
        return status;
    }
    double Length() const override { return length; }
    double Position() const override {
        if (failReads) throw PlatformError("reads fail");
        return position;
    }
    bool HasPlaylistEntries() const override { return entries; }
    // Without entries neither direction moves, whatever the flags say. Both flags start true, so
    // setting entries alone enables both.
    bool PreviousMoves() const override { return entries && previousMoves; }
    bool NextMoves() const override { return entries && nextMoves; }
    double Volume() const override { return volume; }
    void SetVolume(double v) override {
        Log(QStringLiteral("SetVolume(%1)").arg(v));
        volume = v;
    }
    double Rate() const override { return rate; }
    void SetRate(double r) override {
        Log(QStringLiteral("SetRate(%1)").arg(r));
        rate = r;
    }
    bool Shuffle() const override { return shuffle; }
    void SetShuffle(bool on) override {
        Log(QStringLiteral("SetShuffle(%1)").arg(on));
        shuffle = on;
    }
    Loop LoopStatus() const override { return loop; }
    void SetLoopStatus(Loop l) override {
        // The loop mode is logged as the number of its enum value, not as its name.
        Log(QStringLiteral("SetLoopStatus(%1)").arg(int(l)));
        loop = l;
    }

    QString path;
    mpris::PlaybackStatus status = mpris::PlaybackStatus::Stopped;
    double length = 0;
    double position = 0;
    bool entries = false;
    // What the buttons would do with the entries (on the first row Previous
    // does nothing).
    bool previousMoves = true;
    bool nextMoves = true;
    double volume = 1.0;
    double rate = 1.0;
    bool shuffle = false;
    Loop loop = Loop::None;
    bool failReads = false;
    // Grows with each command and is never emptied here; a test interested only in later commands
    // clears it itself.
    QStringList log;

  private:
    void Log(const QString& entry) { log << entry; }
    // Takes the plain literals, while the overload above takes the texts built with arg.
    void Log(const char* entry) { log << QString::fromLatin1(entry); }
};

}  // namespace zel::test
