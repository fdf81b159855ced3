/*
 * Works out answers from the times and readings the caller passes in. Want, Due and Remaining
 * measure the gap from the last Applied, so a change handed over without that call leaves the
 * spacing wrong. SoundClockWatch runs its own StallGuard on the clock value and adds a test for
 * leaps.
 */
#include "player/engine/gst/SoundSinkGuards.h"

namespace zel::media::gst {

std::optional<StatePacer::Clock::duration> StatePacer::Want(Target target, Clock::time_point now) {
    if (!appliedAt_ || now - *appliedAt_ >= gap_) {
        held_.reset();
        return std::nullopt;
    }
    // Back to what the pipeline has before it got anything else: no change.
    held_ = target == applied_ ? std::nullopt : std::optional<Target>(target);
    // With a gap of 100 ms, a change wanted 30 ms after the last one gets 70 ms, even when nothing
    // stays held.
    return *appliedAt_ + gap_ - now;
}

std::optional<StatePacer::Target> StatePacer::Due(Clock::time_point now) {
    if (!held_ || (appliedAt_ && now - *appliedAt_ < gap_)) return std::nullopt;
    const Target due = *held_;
    held_.reset();
    return due;
}

StatePacer::Clock::duration StatePacer::Remaining(Clock::time_point now) const {
    if (!held_ || !appliedAt_ || now - *appliedAt_ >= gap_) return Clock::duration::zero();
    return *appliedAt_ + gap_ - now;
}

void StatePacer::Applied(Target target, Clock::time_point now) {
    applied_ = target;
    appliedAt_ = now;
    held_.reset();
}

void StatePacer::Forget() {
    applied_.reset();
    appliedAt_.reset();
    held_.reset();
}

bool StallGuard::Stalled(long long positionNs) {
    if (positionNs != lastPositionNs_) {
        lastPositionNs_ = positionNs;
        stillLooks_ = 0;
        return false;
    }
    // With a limit of 3, the first reading sets the mark and its third repeat returns true.
    if (++stillLooks_ < looksBeforeKick_) return false;
    stillLooks_ = 0;
    return true;
}

void StallGuard::Reset() {
    stillLooks_ = 0;
    lastPositionNs_ = -1;
}

bool SoundClockWatch::Broken(unsigned long long sinkClockNs, Clock::time_point now) {
    const bool still = stillness_.Stalled(static_cast<long long>(sinkClockNs));
    bool leapt = false;
    if (lastClockNs_) {
        const auto passedNs = static_cast<unsigned long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastLook_ + kLeapAllowance)
                .count());
        // The first comparison keeps the unsigned subtraction from wrapping when the clock steps
        // back.
        leapt = sinkClockNs > *lastClockNs_ && sinkClockNs - *lastClockNs_ > passedNs;
    }
    lastClockNs_ = sinkClockNs;
    lastLook_ = now;
    if (!leapt && !still) return false;
    Reset();
    return true;
}

void SoundClockWatch::Reset() {
    stillness_.Reset();
    lastClockNs_.reset();
}

}  // namespace zel::media::gst
