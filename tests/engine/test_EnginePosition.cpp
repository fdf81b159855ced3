// Position, rate, volume and balance on a scripted graph.
#include <functional>

#include "EngineFixture.h"

namespace zel::test {
namespace {

// ---- Volume ------------------------------------------------------------------------

struct VolumeCase {
    // The slider position handed to DS_SetVolume; the table's rows treat 0 to 100 as its range.
    long slider;
    // What the graph must then hold, in hundredths of a decibel: 0 is full volume and -10000 is
    // silence.
    long written;
};

// GoogleTest builds a new fixture for each row, so no row sees the volume left by another.
class VolumeTable : public EngineTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTable, SliderValueBecomesAnAttenuation) {
    const auto graph = Open();
    engine.DS_SetVolume(GetParam().slider);
    EXPECT_EQ(graph->volume, GetParam().written);
    // Reading back gives the graph's attenuation, not the slider position: after DS_SetVolume(50)
    // it is -1000. A caller that wants the slider value has to keep it itself.
    EXPECT_EQ(engine.DS_GetVolume(), GetParam().written);
}

// The mapping is a staircase, not a formula. Several rows sit on both sides of a step, such as 3
// and 4 (-10000, then -3000) or 90 and 91 (-200, then 0), so moving one of those limits by one
// fails a row.
INSTANTIATE_TEST_SUITE_P(
    Rows, VolumeTable,
    ::testing::Values(VolumeCase{0, -10000}, VolumeCase{3, -10000}, VolumeCase{4, -3000},
                      VolumeCase{10, -3000}, VolumeCase{11, -2300}, VolumeCase{20, -2300},
                      VolumeCase{21, -1900}, VolumeCase{25, -1900}, VolumeCase{30, -1900},
                      VolumeCase{31, -1300}, VolumeCase{41, -1000}, VolumeCase{50, -1000},
                      VolumeCase{51, -700}, VolumeCase{61, -500}, VolumeCase{71, -300},
                      VolumeCase{81, -200}, VolumeCase{90, -200}, VolumeCase{91, 0},
                      VolumeCase{100, 0},
                      // outside the slider's range the value is handed on as it is
                      VolumeCase{101, 101}, VolumeCase{-5, -5}));

TEST_F(EngineTest, ARefusedVolumeIsIgnored) {
    const auto graph = Open();
    // Gives the graph a known volume of -1000 first, so the last check can tell a kept value from
    // an overwritten one.
    engine.DS_SetVolume(50);
    graph->Fail("SetVolume");  // the graph refuses 101 hundredths of a decibel
    EXPECT_NO_THROW(engine.DS_SetVolume(101));
    // The call did reach the graph: the engine passes 101 on and swallows the refusal, rather than
    // filtering the value beforehand.
    EXPECT_EQ(graph->calls.back(), "SetVolume(101)");
    EXPECT_EQ(graph->volume, -1000);
}

// ---- Balance -------------------------------------------------------------------------

TEST_F(EngineTest, BalanceIsClampedToTheGraphsRange) {
    const auto graph = Open();
    // 10001 is one step past the upper limit and 10000 stands on it; 250 shows that values inside
    // the range pass unchanged.
    const std::pair<long, long> cases[] = {{20000, 10000},   {10001, 10000},   {10000, 10000},
                                           {-20000, -10000}, {-10000, -10000}, {250, 250}};
    for (const auto& [asked, written] : cases) {
        engine.DS_SetBalance(asked);
        EXPECT_EQ(graph->balance, written) << asked;
        EXPECT_EQ(engine.DS_GetBalance(), written) << asked;
    }
}

// ---- Rate ------------------------------------------------------------------------------

TEST_F(EngineTest, RateOfZeroOrLessBecomesATenth) {
    const auto graph = Open();
    // Zero and negative speeds are replaced by 0.1, while a slow but positive 0.25 is kept.
    const std::pair<double, double> cases[] = {{0, 0.1}, {-2, 0.1}, {1.5, 1.5}, {0.25, 0.25}};
    for (const auto& [asked, written] : cases) {
        engine.DS_SetRate(asked);
        EXPECT_EQ(graph->rate, written) << asked;
        EXPECT_EQ(engine.DS_GetRate(), written) << asked;
    }
}

// A graph that cannot change its speed: the speed goes back to normal and is
// fixed; the user hears of it once until a new play makes it adjustable again.
TEST_F(EngineTest, UnsupportedRateFixesTheSpeedAndTellsTheUserOnce) {
    // Set before the open, so the SetRate(1) made while opening is refused as well. That refusal
    // shows no message, which is why the count after the play is exactly 1.
    factory->next.failing = {"SetRate"};
    const auto graph = Open();
    engine.DS_Play(false);  // its own DS_SetRate is the first refusal
    ASSERT_EQ(BoxesShowing(kRateUnsupported), 1);
    EXPECT_EQ(modal.shown[0].style, vbOKOnly);
    EXPECT_EQ(modal.shown[0].title, kAppTitle);
    EXPECT_FALSE(engine.RateAdjustable());
    // Two announcements from one play: the reset to normal speed, then the refusal, which reports
    // 1 again as the speed in force.
    EXPECT_EQ(said.lines.filter(QStringLiteral("RateChanged")),
              (QStringList{"RateChanged 1 Reset", "RateChanged 1 Refused"}));

    // With the speed fixed, asking for 1.5 changes nothing and shows no second message.
    engine.DS_SetRate(1.5);
    EXPECT_EQ(engine.Rate(), 1.0);
    EXPECT_EQ(BoxesShowing(kRateUnsupported), 1);
    EXPECT_EQ(graph->rate, 1.0) << "the graph keeps the rate it had";

    engine.DS_Play(false);  // enables the slider: the next refusal is told again
    EXPECT_EQ(BoxesShowing(kRateUnsupported), 2);
    EXPECT_FALSE(state.blnPlayFailed) << "a refused rate is no failed play";
}

// ---- Position ----------------------------------------------------------------------------

struct SeekCase {
    double position;
    double amount;
    double expected;
};

class Seek : public EngineTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(Seek, MovesByTheAmountClampedToTheMedia) {
    // The length has to be set before Open, because the graph takes its scripted values from
    // factory->next when it is created.
    factory->next.duration = 100;
    const auto graph = Open();
    graph->position = GetParam().position;
    engine.DS_Seek(GetParam().amount);
    EXPECT_EQ(graph->position, GetParam().expected);
    EXPECT_EQ(engine.DS_GetPosition(), GetParam().expected);
}

// Rows cover passing an end and landing exactly on it: 97 + 5 = 102 is cut to 100 and 3 - 5 = -2
// is raised to 0, while 95 + 5 and 5 - 5 hit the limits themselves.
INSTANTIATE_TEST_SUITE_P(Amounts, Seek,
                         ::testing::Values(SeekCase{3, -5, 0}, SeekCase{5, -5, 0},
                                           SeekCase{97, 5, 100}, SeekCase{95, 5, 100},
                                           SeekCase{50, 5, 55}, SeekCase{50, -5, 45}));

TEST_F(EngineTest, SetPositionIsClampedToTheMedia) {
    factory->next.duration = 100;
    const auto graph = Open();
    // Both limits are valid positions: 150 is cut to 100, and 100 itself is accepted.
    const std::pair<double, double> cases[] = {{-1, 0}, {150, 100}, {42.5, 42.5}, {100, 100}};
    for (const auto& [asked, written] : cases) {
        engine.DS_SetPosition(asked);
        EXPECT_EQ(graph->position, written) << asked;
    }
}

TEST_F(EngineTest, DurationIsZeroWhenItCannotBeRead) {
    factory->next.duration = 75;
    const auto graph = Open();
    EXPECT_EQ(engine.DS_GetDuration(), 75);
    // Unlike a failing position read, this one does not throw, so a caller cannot tell an
    // unreadable length from a length of zero.
    graph->Fail("Duration");
    EXPECT_EQ(engine.DS_GetDuration(), 0);
}

// Failures of these calls are the caller's to handle (the commands' entry points).
TEST_F(EngineTest, OtherFailuresGoToTheCaller) {
    const auto graph = Open();
    // Pairs the graph member made to fail with the engine call that depends on it.
    // SetCurrentPosition appears twice because seeking and setting the position both write through
    // it. DS_SetVolume, DS_SetRate and DS_GetDuration are absent because they handle a refusal
    // themselves.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"CurrentPosition", [&] { engine.DS_GetPosition(); }},
        {"SetCurrentPosition", [&] { engine.DS_Seek(5); }},
        {"SetCurrentPosition", [&] { engine.DS_SetPosition(5); }},
        {"Rate", [&] { engine.DS_GetRate(); }},
        {"Volume", [&] { engine.DS_GetVolume(); }},
        {"Balance", [&] { engine.DS_GetBalance(); }},
        {"SetBalance", [&] { engine.DS_SetBalance(5); }},
    };
    for (const auto& [member, call] : cases) {
        graph->Fail(member);
        EXPECT_THROW(call(), PlatformError) << member;
        // Clears the failure so that the next pair is tested with only its own member failing.
        graph->Heal(member);
    }
}

// ---- Without a graph -------------------------------------------------------------------------

TEST_F(EngineTest, WithoutAGraphQueriesAreZeroAndCommandsDoNothing) {
    // The list entry and the width below start out non-empty, so the later checks prove that they
    // were cleared and not merely untouched.
    host.ListFilters.addItem(QStringLiteral("Old filter"));
    state.lngMovieWidth = 4920;

    EXPECT_EQ(engine.DS_GetDuration(), 0);
    EXPECT_EQ(engine.DS_GetPosition(), 0);
    EXPECT_EQ(engine.DS_GetRate(), 0);
    EXPECT_EQ(engine.DS_GetVolume(), 0);
    EXPECT_EQ(engine.DS_GetBalance(), 0);
    EXPECT_FALSE(engine.DS_StillPlaying(100));
    engine.DS_Seek(5);
    engine.DS_SetPosition(5);
    engine.DS_SetRate(0.5);
    engine.DS_SetVolume(50);
    engine.DS_SetBalance(500);
    engine.DS_Pause();
    engine.DS_Stop();
    engine.Pause_Unpause();
    engine.MovieResizeAuto();
    engine.FullScreen();
    engine.SetFilterInfo();
    engine.ShowProperties();
    engine.RefreshFilters();
    engine.GetResolution();

    // An empty log means that none of these calls tried to create a graph either.
    EXPECT_TRUE(factory->log.empty());
    EXPECT_TRUE(modal.shown.empty());
    // The 0.5 asked for above was not remembered: without a graph the chosen speed stays normal,
    // though DS_GetRate answers 0.
    EXPECT_EQ(engine.Rate(), 1.0);
    EXPECT_EQ(host.ListFilters.count(), 0) << "the list is cleared and stays empty";
    EXPECT_EQ(state.lngMovieWidth, 0) << "no graph, no video";
    EXPECT_FALSE(state.blnFullScreen);
    // The bit rate cannot be asked without a graph: the caller hears of it.
    EXPECT_THROW(engine.GetMovieBitRate(), PlatformError);
}

// ---- Tracks of one file (CUE sheets) ------------------------------------------------

// The second of three tracks of a 300-second file, opened and playing.
class EngineTracks : public EngineTest {
  protected:
    std::shared_ptr<FakeGraph> PlayTrack(TrackStretch stretch) {
        engine.DS_SetStretch(stretch);
        const auto graph = OpenAudio();
        graph->duration = 300;
        engine.DS_Play(false);
        return graph;
    }
    // The graph has played `past` seconds beyond the track's end; then the tick.
    void PlayPastEnd(FakeGraph& graph, double end, double past = 0.2) {
        graph.position = end + past;
        engine.FollowProgress();
    }
    const TrackStretch second{100, 200};
    const TrackStretch third{200, -1};
};

// The track that starts where the ended one ends goes on in the same graph:
// no pause, no seek, only the announcements of a new start in its terms.
TEST_F(EngineTracks, TheNextTrackOfTheFilePlaysOnWithoutTouchingTheGraph) {
    QStringList starting;
    engine.ContinueWith({{},
                         [&](const QString& path, bool) {
                             starting << path;
                             return true;
                         },
                         [&](const QString&) { return std::optional(third); }});
    const auto graph = PlayTrack(second);
    engine.DS_SetRate(1.5);
    graph->position = 150;
    engine.FollowProgress();
    EXPECT_TRUE(starting.isEmpty()) << "not before its end";

    const std::size_t before = graph->calls.size();
    said.Clear();
    PlayPastEnd(*graph, 200);
    EXPECT_EQ(starting, QStringList{kClip});
    EXPECT_EQ(said.lines, (QStringList{"Started clip.avi audio", "DurationChanged 100"}));
    for (std::size_t i = before; i < graph->calls.size(); ++i) {
        EXPECT_FALSE(graph->calls[i].startsWith("SetCurrentPosition"))
            << graph->calls[i].toStdString();
        EXPECT_NE(graph->calls[i], "Pause");
        EXPECT_FALSE(graph->calls[i].startsWith("SetRate")) << "the speed plays on";
    }
    EXPECT_EQ(engine.Status(), PlaybackStatus::Playing);
    EXPECT_EQ(factory->GraphsCreated(), 1);
    EXPECT_NEAR(engine.DS_GetPosition(), 0.2, 1e-9);
    EXPECT_DOUBLE_EQ(engine.Rate(), 1.5);
    // The last track ends with the file.
    graph->Complete();
    EXPECT_EQ(said.counts["Ended"], 1);
}

struct TrackEndCase {
    const char* name;
    std::optional<TrackStretch> next;  // what the walk names
};

class TrackEndTable : public EngineTracks, public ::testing::WithParamInterface<TrackEndCase> {};

// Nothing named, or a track that does not start where this one ends (the
// file would jump): the track ends as usual and its file's rest is not heard.
TEST_P(TrackEndTable, TheTrackEndsAsUsual) {
    engine.ContinueWith({{},
                         [](const QString&, bool) { return true; },
                         [&](const QString&) { return GetParam().next; }});
    const auto graph = PlayTrack(second);
    said.Clear();
    PlayPastEnd(*graph, 200);
    EXPECT_EQ(said.lines, QStringList{"Ended"});
    EXPECT_EQ(graph->calls.back(), "Pause");
    EXPECT_EQ(engine.CurrentEnd(), clsDShowControl::EndState::Complete);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrackEndTable,
                         ::testing::Values(TrackEndCase{"NoneNamed", std::nullopt},
                                           TrackEndCase{"NotWhereItEnds", TrackStretch{0, 100}},
                                           TrackEndCase{"AGapBetween", TrackStretch{201, -1}}),
                         [](const auto& cell) { return std::string(cell.param.name); });

// Another track of the file that plays is reached by a seek in the same
// graph, and starts as after an open; anything else needs an open.
TEST_F(EngineTracks, AnotherTrackOfThePlayingFileIsReachedWithoutANewGraph) {
    const auto graph = PlayTrack(second);
    graph->position = 150;
    EXPECT_FALSE(engine.DS_ReopenStretch(QStringLiteral("/media/other.flac"), third));
    said.Clear();
    ASSERT_TRUE(engine.DS_ReopenStretch(kClip, third));
    engine.DS_Play(false);
    EXPECT_EQ(factory->GraphsCreated(), 1);
    EXPECT_DOUBLE_EQ(graph->position, 200);
    EXPECT_DOUBLE_EQ(engine.DS_GetPosition(), 0);
    EXPECT_DOUBLE_EQ(engine.DS_GetDuration(), 100);
    EXPECT_EQ(said.counts["Started"], 1);
    EXPECT_EQ(said.counts["Resumed"], 0);

    engine.DS_Stop();
    EXPECT_FALSE(engine.DS_ReopenStretch(kClip, second)) << "stopped: opened afresh";
    engine.DS_SetStretch(std::nullopt);
    OpenAudio();
    engine.DS_Play(false);
    EXPECT_FALSE(engine.DS_ReopenStretch(kClip, second)) << "a whole file";
}

// Played again after its end (repeat of a lone track), a track starts at its
// own start, not where the file stands.
TEST_F(EngineTracks, ATrackPlayedAgainAfterItsEndStartsAtItsStart) {
    const auto graph = PlayTrack(second);
    PlayPastEnd(*graph, 200);
    ASSERT_EQ(engine.Status(), PlaybackStatus::Stopped);
    said.Clear();
    engine.DS_Play(false);
    EXPECT_DOUBLE_EQ(graph->position, 100);
    EXPECT_TRUE(said.lines.contains("PositionJumped 0"));
    EXPECT_EQ(engine.CurrentEnd(), clsDShowControl::EndState::NotEnded);
}

}  // namespace
}  // namespace zel::test
