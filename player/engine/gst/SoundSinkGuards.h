#pragma once
// Two guards around the sound sink, plain code (the graph applies their
// answers and runs their timers).
//
// StatePacer hands PAUSED and PLAYING to a pipeline no faster than its sound sink can
// follow. PulseAudio's sink can lock up for good when the two follow each
// other within a few tens of milliseconds (its streaming thread waits for the
// sound server while the state change waits for that thread), as a burst of
// play/pause commands from the desktop makes them. A change that comes sooner
// than the gap after the last one is held; only the latest held change is
// applied once the gap has passed, and none when it would restore the state
// the pipeline already has.

#include <chrono>
#include <optional>

namespace zel::media::gst {

class StatePacer {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Target { Paused, Playing };

    explicit StatePacer(Clock::duration gap) : gap_(gap) {}

    // A change wanted at `now`. Nothing: apply it now (then call Applied).
    // A duration: it is held, and Due answers it after that long.
    std::optional<Clock::duration> Want(Target target, Clock::time_point now);

    // The held change once its time has come (it is then no longer held).
    std::optional<Target> Due(Clock::time_point now);

    // The change the pipeline is still to get.
    std::optional<Target> Held() const { return held_; }

    // How long until a held change is due (zero when it is, or none is held).
    Clock::duration Remaining(Clock::time_point now) const;

    // A change was handed to the pipeline at `now`.
    void Applied(Target target, Clock::time_point now);

    // A new file or an empty graph: nothing applied, nothing held.
    void Forget();

  private:
    Clock::duration gap_;
    std::optional<Target> applied_;
    std::optional<Clock::time_point> appliedAt_;
    std::optional<Target> held_;
};

// StallGuard notices a pipeline that says it plays while its position stands
// still: the same sink can still lose a resume that comes while its previous
// pause is on its way to the sound server, and then waits for the server for
// ever. The graph looks at the position while it plays; after this many looks
// without movement it flushes the sink (a seek to where it stands), which
// starts the stream afresh.
class StallGuard {
  public:
    explicit StallGuard(int looksBeforeKick) : looksBeforeKick_(looksBeforeKick) {}

    // One look at the position of a playing pipeline; true when it should be
    // kicked (the count then starts again).
    bool Stalled(long long positionNs);

    // Not playing, or just moved on purpose (a seek, a new file).
    void Reset();

  private:
    int looksBeforeKick_;
    int stillLooks_ = 0;
    long long lastPositionNs_ = -1;
};

// SoundClockWatch notices a sound sink whose own clock has gone wrong while
// the graph plays. After a flushing seek under heavy load, PulseAudio's sink
// can read a time from the server that lies years away; its clock then holds
// that time for good, and the sink drops every sample as late (or writes it
// far into the future), so nothing is heard while the position moves on. The
// only way out is a new stream: the graph restarts the sink. A clock that
// leaps far beyond the time that passed is wrong at once; one that stands
// still for this many looks has lost its stream.
class SoundClockWatch {
  public:
    using Clock = std::chrono::steady_clock;

    explicit SoundClockWatch(int stillLooksBeforeRestart) : stillness_(stillLooksBeforeRestart) {}

    // One look at the sink's clock (nanoseconds) while the graph stands in
    // PLAYING; true when the sink should be restarted (the watch then starts
    // afresh).
    bool Broken(unsigned long long sinkClockNs, Clock::time_point now);

    // Not playing, or the sink was just restarted or moved on purpose.
    void Reset();

  private:
    // How far the sink's clock may run ahead of the time that passed (its
    // stream starts with up to a buffer of sound in hand).
    static constexpr Clock::duration kLeapAllowance = std::chrono::seconds(2);

    StallGuard stillness_;
    std::optional<unsigned long long> lastClockNs_;
    Clock::time_point lastLook_{};
};

}  // namespace zel::media::gst
