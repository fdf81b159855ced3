// Guards around the sound sink. Pacing PAUSED/PLAYING: what comes within the
// gap is held, only the last wish is applied, and a wish back to the state the
// pipeline has changes nothing. Stalls: a position that stands still while
// playing asks for a kick.
#include <gtest/gtest.h>

#include "player/engine/gst/SoundSinkGuards.h"

namespace zel::media::gst {
namespace {

using namespace std::chrono_literals;
using Target = StatePacer::Target;

constexpr auto kGap = 150ms;
const StatePacer::Clock::time_point t0{};

// A burst of commands: only the first reaches the pipeline at once, the last
// one after the gap, and a burst that ends where it began reaches it not at all.
TEST(StatePacer, ABurstEndsInTheLastCommandsStateWithFewChanges) {
    struct Step {
        std::chrono::milliseconds at;
        Target target;
        bool appliedNow;
    };
    struct Case {
        const char* why;
        std::vector<Step> steps;
        std::optional<Target> dueAfterGap;
    };
    const Case cases[] = {
        {"a lone command applies at once", {{0ms, Target::Playing, true}}, std::nullopt},
        {"pause soon after play is held",
         {{0ms, Target::Playing, true}, {40ms, Target::Paused, false}},
         Target::Paused},
        {"play, pause, play: nothing more to do",
         {{0ms, Target::Playing, true},
          {40ms, Target::Paused, false},
          {80ms, Target::Playing, false}},
         std::nullopt},
        {"an odd burst ends paused",
         {{0ms, Target::Playing, true},
          {30ms, Target::Paused, false},
          {60ms, Target::Playing, false},
          {90ms, Target::Paused, false}},
         Target::Paused},
        {"after the gap a command applies at once",
         {{0ms, Target::Playing, true}, {150ms, Target::Paused, true}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        StatePacer pacer(kGap);
        std::chrono::milliseconds last{};
        for (const Step& step : c.steps) {
            const auto now = t0 + step.at;
            const auto wait = pacer.Want(step.target, now);
            EXPECT_EQ(!wait.has_value(), step.appliedNow) << c.why << " at " << step.at.count();
            if (!wait) pacer.Applied(step.target, now);
            if (wait) {
                EXPECT_EQ(*wait, kGap - (step.at - last)) << c.why;
            } else {
                last = step.at;
            }
        }
        EXPECT_EQ(pacer.Held(), c.dueAfterGap) << c.why;
        EXPECT_EQ(pacer.Due(t0 + last + kGap - 1ms), std::nullopt) << c.why << ": too early";
        EXPECT_EQ(pacer.Due(t0 + last + kGap), c.dueAfterGap) << c.why;
        EXPECT_EQ(pacer.Held(), std::nullopt) << c.why << ": given once";
    }
}

TEST(StatePacer, ANewFileStartsWithoutWaiting) {
    StatePacer pacer(kGap);
    pacer.Applied(Target::Playing, t0);
    EXPECT_TRUE(pacer.Want(Target::Paused, t0 + 10ms).has_value());
    pacer.Forget();
    EXPECT_EQ(pacer.Held(), std::nullopt);
    EXPECT_FALSE(pacer.Want(Target::Playing, t0 + 20ms).has_value());
}

// Three looks at the same position ask for one kick; any movement, or a
// reset, starts the count again.
TEST(StallGuard, KicksAPipelineWhosePositionStandsStill) {
    struct Case {
        const char* why;
        std::vector<long long> positions;
        std::vector<bool> kicks;
    };
    const Case cases[] = {
        {"moving", {0, 10, 20, 30, 40}, {false, false, false, false, false}},
        {"standing", {5, 5, 5, 5, 5, 5, 5}, {false, false, false, true, false, false, true}},
        {"standing, then moving", {5, 5, 5, 6, 6, 6}, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        StallGuard guard(3);
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(guard.Stalled(c.positions[i]), c.kicks[i]) << c.why << " look " << i;
    }
    StallGuard guard(3);
    for (int i = 0; i < 3; ++i) guard.Stalled(7);
    guard.Reset();
    EXPECT_FALSE(guard.Stalled(7)) << "a reset starts the count again";
}

// Looks 200 ms apart at the sink's clock: one that keeps time, or runs a
// little ahead as a stream does when it starts, is fine; one that leaps years
// ahead (a time read wrongly from the sound server) is broken at once; one
// that stands still for three looks has lost its stream.
TEST(SoundClockWatch, RestartsASinkWhoseClockLeapsOrStandsStill) {
    using namespace std::chrono_literals;
    constexpr unsigned long long kMs = 1'000'000;
    constexpr unsigned long long kWrongTime = 17'323'600'834'703'343'616ULL;
    struct Case {
        const char* why;
        std::vector<unsigned long long> clock;
        std::vector<bool> restarts;
    };
    const Case cases[] = {
        {"keeping time", {0, 200 * kMs, 400 * kMs, 600 * kMs}, {false, false, false, false}},
        {"a second ahead at the start", {0, 1200 * kMs, 1400 * kMs}, {false, false, false}},
        {"years ahead", {1000 * kMs, kWrongTime, kWrongTime + 200 * kMs}, {false, true, false}},
        {"standing still", {5, 5, 5, 5, 5, 5, 5}, {false, false, false, true, false, false, false}},
        {"standing, then moving", {5, 5, 5, 6 * kMs, 6 * kMs}, {false, false, false, false, false}},
        {"behind (a new stream)", {900 * kMs, 10 * kMs, 210 * kMs}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SoundClockWatch watch(3);
        auto now = SoundClockWatch::Clock::time_point{} + 1h;
        for (size_t i = 0; i < c.clock.size(); ++i, now += 200ms)
            EXPECT_EQ(watch.Broken(c.clock[i], now), c.restarts[i]) << c.why << " look " << i;
    }
    SoundClockWatch watch(3);
    const auto now = SoundClockWatch::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i) watch.Broken(7, now + i * 200ms);
    watch.Reset();
    EXPECT_FALSE(watch.Broken(7, now + 800ms)) << "a reset starts the count again";
}

}  // namespace
}  // namespace zel::media::gst
