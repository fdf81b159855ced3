// The engine's life cycle: open, release, play, pause, stop, the completion wait
// and the pause toggle, on a scripted graph.
#include "EngineFixture.h"

namespace zel::test {
namespace {

using ::testing::ElementsAreArray;

// What opening a video file asks of a new graph, in order.
const QStringList kOpenVideoCalls = {
    "CreateFilgraphManager",
    "g1.RenderFile(/media/clip.avi)",
    "g1.SetVolume(0)",
    "g1.SetBalance(0)",
    "g1.VideoWidth",
    "g1.VideoHeight",
    "g1.SetWindowStyle(0x10000000)",
    "g1.SetTop(1)",
    "g1.SetLeft(2)",
    "g1.SetWidth(4245)",
    "g1.SetHeight(3195)",
    "g1.SetOwner(frmMovie)",
    "g1.SetMessageDrain(frmMovie)",
    "g1.SetRate(1)",
};

void ExpectGraphHeld(const clsDShowControl& engine) {
    EXPECT_TRUE(engine.objMediaControl);
    EXPECT_TRUE(engine.objBasicAudio);
    EXPECT_TRUE(engine.objBasicVideo);
    EXPECT_TRUE(engine.objVideoWindow);
    EXPECT_TRUE(engine.objMediaEvent);
    EXPECT_TRUE(engine.objMediaPosition);
}

// ---- DS_OpenFile ------------------------------------------------------------------

TEST_F(EngineTest, OpenFileBuildsTheGraphAndHandsThePictureToTheVideoWindow) {
    factory->next.hasVideo = true;
    QWidget elsewhere;  // the target handle is not used
    engine.DS_OpenFile(kClip, 1, 2, 4245, 3195, &elsewhere);

    EXPECT_EQ(LogFrom(0), kOpenVideoCalls);
    ExpectGraphHeld(engine);
    const auto graph = factory->LastGraph();
    EXPECT_EQ(graph->owner, &host.frmMovie);
    EXPECT_EQ(graph->messageDrain, &host.frmMovie);
    EXPECT_EQ(state.lngMovieWidth, 320);  // native pixels until GetResolution
    EXPECT_EQ(state.lngMovieHeight, 240);
}

// Every step is tried whatever happened before it: a failing member changes
// nothing in the sequence of calls that follows.
class OpenFileStepFails : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenFileStepFails, TheOtherStepsStillRun) {
    factory->next.hasVideo = true;
    factory->next.failing = {QString::fromLatin1(GetParam())};
    engine.DS_OpenFile(kClip, 1, 2, 4245, 3195, nullptr);

    EXPECT_EQ(LogFrom(0), kOpenVideoCalls);
    ExpectGraphHeld(engine);
    EXPECT_TRUE(modal.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, OpenFileStepFails,
                         ::testing::Values("RenderFile", "SetVolume", "SetBalance", "VideoWidth",
                                           "VideoHeight", "SetWindowStyle", "SetTop", "SetLeft",
                                           "SetWidth", "SetHeight", "SetOwner", "SetMessageDrain",
                                           "SetRate"));

// ---- Opening in the background ------------------------------------------------------

// The graph builds while the UI thread goes on: nothing plays, ends or is told
// until it stands ready; then the same steps run as in a waited open, and
// what the caller does after the open.
TEST_F(EngineTest, AnOpenInTheBackgroundFinishesWhenTheGraphStandsReady) {
    factory->next.hasVideo = true;
    factory->next.readyLater = true;
    int opened = 0;
    engine.DS_OpenFile(kClip, 1, 2, 4245, 3195, nullptr, [&] { ++opened; });
    const auto graph = factory->LastGraph();

    EXPECT_TRUE(engine.Opening());
    EXPECT_EQ(LogFrom(0), kOpenVideoCalls.mid(0, 2)) << "it waits for nothing";
    EXPECT_FALSE(engine.objMediaPosition);
    engine.DS_Play(false);
    engine.FollowProgress();
    EXPECT_TRUE(said.counts.count("Started") == 0 && said.counts.count("Ended") == 0);
    EXPECT_EQ(opened, 0);

    graph->Ready();
    EXPECT_FALSE(engine.Opening());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(LogFrom(0).mid(0, kOpenVideoCalls.size()), kOpenVideoCalls);
    ExpectGraphHeld(engine);
    EXPECT_EQ(state.lngMovieWidth, 320);
    graph->Ready();
    EXPECT_EQ(opened, 1) << "once";
}

// A render that fails at once calls nothing back: the open finishes there.
TEST_F(EngineTest, AnOpenInTheBackgroundThatFailsAtOnceFinishesAtOnce) {
    for (const char* failing : {"RenderFile", "CreateFilgraphManager"}) {
        factory->next.failing = {QString::fromLatin1(failing)};
        factory->failing = factory->next.failing;
        int opened = 0;
        engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { ++opened; });
        EXPECT_FALSE(engine.Opening()) << failing;
        EXPECT_EQ(opened, 1) << failing;
    }
}

// What can come while a graph builds: its end (a notice of the file before),
// a failure that turns out only when it is ready, another open, a stop, the
// engine let go. None of them starts anything twice or reaches a gone engine.
TEST_F(EngineTest, AnEndArrivingDuringAnOpenIsTheOldFilesAndSaysNothing) {
    const auto old = OpenAudio();
    engine.DS_Play(false);
    factory->next.readyLater = true;
    int opened = 0;
    engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { ++opened; });
    said.Clear();
    old->Complete();  // already on its way when the new open began
    EXPECT_EQ(said.counts["Ended"], 0);
    EXPECT_TRUE(engine.Opening());
    factory->LastGraph()->Ready();
    EXPECT_EQ(opened, 1);
}

TEST_F(EngineTest, AFailureArrivingLateShowsTheOneMessage) {
    factory->next.readyLater = true;
    engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { engine.DS_Play(false); });
    const auto graph = factory->LastGraph();
    graph->Fail("Run");  // the file turns out unplayable once the graph has looked
    graph->Ready();
    EXPECT_EQ(BoxesShowing(kPlayFailed), 1);
    EXPECT_EQ(said.counts["Failed"], 1);
    EXPECT_EQ(engine.Status(), PlaybackStatus::Stopped);

    // A failure of a graph the engine has let go (a newer open) is no one's.
    engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { engine.DS_Play(false); });
    const auto stale = factory->LastGraph();
    stale->Fail("Run");
    engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { engine.DS_Play(false); });
    stale->Ready();
    EXPECT_EQ(said.counts["Failed"], 1);
    factory->LastGraph()->Ready();
    EXPECT_EQ(said.counts["Started"], 1);
}

TEST_F(EngineTest, AStopOrRemoveDuringAnOpenCancelsWhatFollows) {
    factory->next.readyLater = true;
    int opened = 0;
    engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { ++opened; });
    engine.DS_Stop();
    factory->LastGraph()->Ready();
    EXPECT_EQ(opened, 0) << "stopped while it opened: open, not started";
    EXPECT_TRUE(engine.objMediaPosition);

    engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { ++opened; });
    const auto building = factory->LastGraph();
    engine.DS_Remove();
    EXPECT_FALSE(engine.Opening());
    building->Ready();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(engine.objMediaPosition);
}

TEST_F(EngineTest, AGraphReadyAfterTheEngineIsGoneReachesNothing) {
    factory->next.readyLater = true;
    int opened = 0;
    std::shared_ptr<FakeGraph> graph;
    {
        clsDShowControl closing(factory, host);
        closing.DS_OpenFile(kClip, 0, 0, 4245, 3195, nullptr, [&] { ++opened; });
        graph = factory->LastGraph();  // a graph outliving the engine
    }
    graph->Ready();
    graph->Complete();
    EXPECT_EQ(opened, 0);
}

TEST_F(EngineTest, OpeningAnAudioFileKeepsTheVideoSizeAndStillSetsVolumeBalanceAndRate) {
    state.lngMovieWidth = 111;
    state.lngMovieHeight = 222;
    factory->next.volume = -500;
    factory->next.balance = 300;
    factory->next.rate = 2.0;
    const auto graph = Open();

    EXPECT_EQ(state.lngMovieWidth, 111);
    EXPECT_EQ(state.lngMovieHeight, 222);
    EXPECT_EQ(graph->volume, 0);
    EXPECT_EQ(graph->balance, 0);
    EXPECT_EQ(graph->rate, 1.0);
    EXPECT_EQ(graph->owner, nullptr);
}

TEST_F(EngineTest, WhenNoGraphCanBeCreatedEveryFieldEndsEmpty) {
    Open();
    factory->failing = {"CreateFilgraphManager"};
    Open();

    EXPECT_FALSE(engine.objMediaControl);
    EXPECT_FALSE(engine.objBasicAudio);
    EXPECT_FALSE(engine.objBasicVideo);
    EXPECT_FALSE(engine.objVideoWindow);
    EXPECT_FALSE(engine.objMediaPosition);
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(EngineTest, OpeningWhileAnotherFilePlaysReleasesTheOldGraphFirst) {
    OpenVideo();
    engine.DS_Play(false);
    const std::size_t mark = factory->log.size();
    OpenVideo();

    const QStringList calls = LogFrom(mark);
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(calls.mid(0, 3), QStringList({"g1.Stop", "g1.SetOwner(0)", "CreateFilgraphManager"}));
    EXPECT_FALSE(factory->GraphAlive(1));
    EXPECT_TRUE(factory->GraphAlive(2));
}

// ---- The next file's graph, prepared ahead -------------------------------------------

const QString kNextClip = QStringLiteral("/media/next.avi");

// A video plays; the graph of the next one is being prepared (still building
// when `ready` is false). Returns the prepared graph.
class PreparedNext : public EngineTest {
  protected:
    std::shared_ptr<FakeGraph> PlayAndPrepare(bool ready) {
        playing = OpenVideo();
        engine.DS_Play(false);
        factory->next.readyLater = !ready;
        mark = factory->log.size();
        engine.PrepareNext(kNextClip);
        return factory->LastGraph();
    }
    // Opens kNextClip as the walk does (in the background).
    void OpenNext() {
        engine.DS_OpenFile(kNextClip, 0, 0, 4245, 3195, nullptr, [this] { ++opened; });
    }

    std::shared_ptr<FakeGraph> playing;
    std::size_t mark = 0;
    int opened = 0;
};

// The prepared graph only renders: the playing file is untouched and hears
// nothing of it, and nothing is announced.
TEST_F(PreparedNext, BuildsBesideThePlayingFileAndTheOpenTakesIt) {
    const auto prepared = PlayAndPrepare(false);
    EXPECT_EQ(LogFrom(mark),
              QStringList({"CreateFilgraphManager", "g2.RenderFile(/media/next.avi)"}));
    EXPECT_EQ(engine.objMediaControl, playing);
    EXPECT_EQ(engine.PreparedFile(), kNextClip);
    engine.PrepareNext(kNextClip);
    EXPECT_EQ(factory->GraphsCreated(), 2) << "prepared once";
    prepared->Ready();
    EXPECT_EQ(engine.Status(), PlaybackStatus::Playing);
    EXPECT_EQ(said.counts["Started"], 1);

    const std::size_t before = factory->log.size();
    playing.reset();
    OpenNext();
    EXPECT_EQ(factory->GraphsCreated(), 2) << "no graph built at the open";
    EXPECT_FALSE(factory->GraphAlive(1)) << "the file before is let go";
    EXPECT_EQ(engine.objMediaControl, prepared);
    EXPECT_EQ(opened, 1) << "ready: the open finishes at once";
    EXPECT_FALSE(engine.Opening());
    EXPECT_TRUE(engine.PreparedFile().isEmpty());
    const QStringList calls = LogFrom(before);
    ASSERT_TRUE(calls.contains("g2.SetOwner(frmMovie)"));
    EXPECT_LT(calls.indexOf("g1.SetOwner(0)"), calls.indexOf("g2.SetOwner(frmMovie)"))
        << "the picture goes to the new graph once the old one has let it go";
    EXPECT_FALSE(calls.contains("g2.RenderFile(/media/next.avi)")) << "rendered once";
    engine.DS_Play(false);
    EXPECT_EQ(prepared->state, 2);
    EXPECT_EQ(said.counts["Started"], 2);
}

// An open that comes while the prepared graph still builds finishes when it
// stands ready, once.
TEST_F(PreparedNext, AnOpenWhileItBuildsFinishesWhenItIsReady) {
    const auto prepared = PlayAndPrepare(false);
    OpenNext();
    EXPECT_TRUE(engine.Opening());
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(engine.objMediaControl, prepared);
    prepared->Ready();
    EXPECT_FALSE(engine.Opening());
    EXPECT_EQ(opened, 1);
    ExpectGraphHeld(engine);
    prepared->Ready();
    EXPECT_EQ(opened, 1);
}

// Whatever else comes lets the prepared graph go; the open of the next
// file then builds its own. DS_Remove keeps it (the walk lets the current
// file go first).
struct LetGoCase {
    const char* name;
    std::function<void(clsDShowControl&)> act;
    bool kept;
};

class PreparedNextLetGo : public PreparedNext, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(PreparedNextLetGo, OnlyTheOpenOfItsFileTakesIt) {
    PlayAndPrepare(true);
    GetParam().act(engine);
    EXPECT_EQ(factory->GraphAlive(2), GetParam().kept);
    EXPECT_EQ(engine.PreparedFile() == kNextClip, GetParam().kept);
    const int graphs = factory->GraphsCreated();
    OpenNext();
    EXPECT_EQ(factory->GraphsCreated(), GetParam().kept ? graphs : graphs + 1);
    EXPECT_EQ(opened, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PreparedNextLetGo,
    ::testing::Values(
        LetGoCase{"Stop", [](clsDShowControl& e) { e.DS_Stop(); }, false},
        LetGoCase{"NoName", [](clsDShowControl& e) { e.PrepareNext({}); }, false},
        LetGoCase{"AnotherName", [](clsDShowControl& e) { e.PrepareNext("/media/other.avi"); },
                  false},
        LetGoCase{"OpenOfAnotherFile",
                  [](clsDShowControl& e) {
                      e.DS_OpenFile("/media/other.avi", 0, 0, 4245, 3195, nullptr, [] {});
                  },
                  false},
        LetGoCase{"WaitedOpenOfTheFile",
                  [](clsDShowControl& e) { e.DS_OpenFile(kNextClip, 0, 0, 4245, 3195, nullptr); },
                  false},
        LetGoCase{"Remove", [](clsDShowControl& e) { e.DS_Remove(); }, true}),
    [](const auto& cell) { return std::string(cell.param.name); });

// A graph that cannot render the file is not taken: one that fails at once
// is not kept, one that turned out unplayable gives way to a fresh open.
TEST_F(PreparedNext, AFailedPreparationLeavesTheOpenToBuildAfresh) {
    playing = OpenVideo();
    factory->next.failing = {"RenderFile"};
    engine.PrepareNext(kNextClip);
    EXPECT_TRUE(engine.PreparedFile().isEmpty());
    EXPECT_FALSE(factory->GraphAlive(2));

    factory->next.failing = {"Duration"};
    engine.PrepareNext(kNextClip);
    ASSERT_EQ(engine.PreparedFile(), kNextClip);
    factory->next.failing.clear();
    OpenNext();
    EXPECT_EQ(factory->GraphsCreated(), 4);
    EXPECT_FALSE(factory->GraphAlive(3));
    EXPECT_EQ(engine.objMediaControl, factory->LastGraph());
    EXPECT_EQ(opened, 1);
}

TEST_F(PreparedNext, AGraphReadyAfterTheEngineIsGoneReachesNothing) {
    std::shared_ptr<FakeGraph> prepared;
    {
        clsDShowControl closing(factory, host);
        factory->next.readyLater = true;
        closing.PrepareNext(kNextClip);
        prepared = factory->LastGraph();
    }
    prepared->Ready();
    EXPECT_FALSE(prepared->Building());
}

// ---- DS_Remove ----------------------------------------------------------------------

// The graph is stopped and detached, then let go; the completion wait and the
// remembered filter stay until the next open and the next filter choice. A graph
// that refuses to stop, or cannot detach a picture it does not have, is let go
// all the same.
class RemoveWithFailure : public EngineTest, public ::testing::WithParamInterface<const char*> {};

// Every reference but the selected filter holds the whole graph (its sound
// stream too), so none of them may stay.
TEST_P(RemoveWithFailure, ReleasesEverythingButTheSelectedFilter) {
    const auto graph = OpenVideo();
    engine.objSelectedFilter = std::make_shared<FakeFilter>("Video decoder");
    if (*GetParam()) graph->Fail(QString::fromLatin1(GetParam()));
    const std::size_t mark = factory->log.size();
    engine.DS_Remove();

    EXPECT_EQ(LogFrom(mark), QStringList({"g1.Stop", "g1.SetOwner(0)"}));
    EXPECT_FALSE(engine.objMediaControl);
    EXPECT_FALSE(engine.objBasicAudio);
    EXPECT_FALSE(engine.objBasicVideo);
    EXPECT_FALSE(engine.objVideoWindow);
    EXPECT_FALSE(engine.objMediaPosition);
    EXPECT_FALSE(engine.objMediaEvent);
    EXPECT_TRUE(engine.objSelectedFilter);
}

INSTANTIATE_TEST_SUITE_P(Steps, RemoveWithFailure, ::testing::Values("", "Stop", "SetOwner"));

TEST_F(EngineTest, RemovingAnAudioGraphReleasesIt) {
    Open();  // no picture window to detach: SetOwner fails
    engine.DS_Remove();
    EXPECT_FALSE(engine.objMediaControl);
    EXPECT_FALSE(engine.objMediaPosition);
}

// ---- DS_Play ---------------------------------------------------------------------

TEST_F(EngineTest, PlayRunsTheGraphAndAnnouncesTheStartOnce) {
    state.strCurrentFileName = QStringLiteral("clip.avi");
    factory->next.duration = 90.5;
    const auto graph = OpenVideo();
    graph->position = 30;
    engine.DS_SetRate(1.5);
    said.Clear();
    const std::size_t mark = factory->log.size();
    engine.DS_Play(false);

    EXPECT_EQ(graph->state, 2);
    EXPECT_EQ(graph->position, 30);  // not at the end: goes on from there
    EXPECT_EQ(said.lines, (QStringList{"RateChanged 1 Reset", "Started clip.avi video",
                                       "DurationChanged 90.5"}));
    EXPECT_EQ(engine.Status(), PlaybackStatus::Playing);
    EXPECT_TRUE(engine.RateAdjustable());
    const QStringList calls = LogFrom(mark);
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last(), "g1.SetRate(1)");
    EXPECT_FALSE(state.blnPlayFailed);
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(EngineTest, PlayWithoutResettingSpeedAppliesTheChosenSpeedAgain) {
    const auto graph = OpenVideo();
    engine.DS_SetRate(1.5);
    graph->rate = 1.0;
    said.Clear();
    engine.DS_Play(true);
    EXPECT_EQ(graph->rate, 1.5);
    EXPECT_EQ(said.counts.count("RateChanged"), 0u) << "the speed did not change";
}

// Pause and resume are told apart from a start; a second pause says nothing.
TEST_F(EngineTest, PauseAndResumeAreAnnouncedOnceEach) {
    state.strCurrentFileName = QStringLiteral("clip.avi");
    OpenAudio();
    engine.Pause_Unpause();
    EXPECT_TRUE(said.lines.isEmpty()) << "nothing has started yet";
    engine.DS_Play(false);
    said.Clear();
    engine.Pause_Unpause();
    engine.DS_Pause();
    engine.Pause_Unpause();
    engine.DS_Stop();
    engine.DS_Stop();
    EXPECT_EQ(said.lines, (QStringList{"Paused", "Resumed", "Stopped"}));
    EXPECT_EQ(engine.Status(), PlaybackStatus::Stopped);
}

struct EndCase {
    double position;
    double duration;
    bool rewinds;
};

class PlayAtEnd : public EngineTest, public ::testing::WithParamInterface<EndCase> {};

// Media whose rounded position equals its rounded length stands at its end and
// starts again from 0.
TEST_P(PlayAtEnd, RewindsOnlyWhenTheWholeSecondsMatch) {
    const EndCase c = GetParam();
    factory->next.duration = c.duration;
    const auto graph = Open();
    graph->position = c.position;
    engine.DS_Play(false);
    EXPECT_EQ(graph->position, c.rewinds ? 0.0 : c.position);
    EXPECT_EQ(graph->state, 2);
}

INSTANTIATE_TEST_SUITE_P(Positions, PlayAtEnd,
                         ::testing::Values(EndCase{99.6, 100.4, true}, EndCase{100, 100, true},
                                           EndCase{2.5, 2.0, true},   // 2.5 rounds to 2
                                           EndCase{3.5, 3.0, false},  // 3.5 rounds to 4
                                           EndCase{99.4, 100, false}, EndCase{50, 100, false}));

TEST_F(EngineTest, PlayRewindsWhenPositionOrLengthCannotBeRead) {
    for (const char* member : {"CurrentPosition", "Duration"}) {
        const auto graph = Open();
        graph->position = 40;
        graph->Fail(QString::fromLatin1(member));
        engine.DS_Play(false);
        EXPECT_EQ(graph->position, 0) << member;
        EXPECT_EQ(graph->state, 2) << member;
    }
}

TEST_F(EngineTest, TwoFailingPlaysShowOneWarning) {
    state.strCurrentFileName = QStringLiteral("broken.avi");
    factory->next.failing = {"Run"};
    Open();
    engine.DS_Play(false);
    engine.DS_Play(false);

    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].prompt, kPlayFailed);
    EXPECT_EQ(modal.shown[0].style, vbExclamation);
    EXPECT_EQ(modal.shown[0].title, kAppTitle);
    EXPECT_TRUE(state.blnPlayFailed);
    // The start did not happen; each failure is announced.
    EXPECT_EQ(said.counts["Started"], 0);
    EXPECT_EQ(said.counts["Failed"], 2);
    EXPECT_EQ(engine.Status(), PlaybackStatus::Stopped);
}

TEST_F(EngineTest, AFailedPlayStaysQuietWhileAnEarlierFailureIsRemembered) {
    state.blnPlayFailed = true;
    factory->next.failing = {"Run"};
    Open();
    engine.DS_Play(false);
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_TRUE(state.blnPlayFailed);
}

TEST_F(EngineTest, PlayWithoutAGraphOnlyResetsTheSpeed) {
    engine.DS_Play(false);
    EXPECT_EQ(said.lines, (QStringList{"RateChanged 1 Reset"}));
    EXPECT_TRUE(factory->log.empty());
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_FALSE(state.blnPlayFailed);
}

// ---- DS_Stop, DS_Pause ------------------------------------------------------------------

TEST_F(EngineTest, StopStopsAndRewindsEvenWhenTheGraphRefusesToStop) {
    for (bool stopFails : {false, true}) {
        const auto graph = Open();
        engine.DS_Play(false);
        graph->position = 42;
        if (stopFails) graph->Fail("Stop");
        engine.DS_Stop();
        EXPECT_EQ(graph->position, 0) << stopFails;
        EXPECT_TRUE(engine.objMediaControl) << "the graph stays loaded";
    }
}

TEST_F(EngineTest, StopDoesNothingUnlessGraphAndPositionAreBothHeld) {
    const auto graph = Open();
    graph->position = 42;
    engine.objMediaPosition.reset();
    const std::size_t mark = factory->log.size();
    engine.DS_Stop();
    EXPECT_TRUE(LogFrom(mark).isEmpty());

    Open();
    engine.objMediaControl.reset();
    const std::size_t mark2 = factory->log.size();
    engine.DS_Stop();
    EXPECT_TRUE(LogFrom(mark2).isEmpty());
}

TEST_F(EngineTest, PauseFailureGoesToTheCaller) {
    const auto graph = Open();
    engine.DS_Pause();
    EXPECT_EQ(graph->state, 1);
    graph->Fail("Pause");
    EXPECT_THROW(engine.DS_Pause(), PlatformError);
}

// ---- Pause_Unpause --------------------------------------------------------------------------

struct ToggleCase {
    bool started;  // a file has started since the open
    bool graph;
    long stateBefore;
    long stateAfter;  // -1: the graph was not asked
};

class PauseUnpause : public EngineTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(PauseUnpause, TheGraphStateDecides) {
    const ToggleCase c = GetParam();
    std::shared_ptr<FakeGraph> graph = Open();
    engine.DS_SetRate(1.5);
    if (c.started) engine.DS_Play(true);
    graph->state = c.stateBefore;
    if (!c.graph) engine.DS_Remove();
    const std::size_t mark = factory->log.size();
    engine.Pause_Unpause();

    if (c.stateAfter < 0) {
        EXPECT_TRUE(LogFrom(mark).isEmpty());
    } else {
        const QStringList calls = LogFrom(mark);
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls.first(), "g1.GetState(100)");
        EXPECT_EQ(graph->state, c.stateAfter);
    }
    EXPECT_EQ(engine.Rate(), 1.5) << "the speed is never reset";
}

INSTANTIATE_TEST_SUITE_P(States, PauseUnpause,
                         ::testing::Values(ToggleCase{false, true, 2, -1},  // nothing started
                                           ToggleCase{true, false, 2, -1},  // no graph
                                           ToggleCase{true, true, 2, 1},
                                           ToggleCase{true, true, 1, 2},
                                           ToggleCase{true, true, 0, 2}));

TEST_F(EngineTest, PauseUnpauseFailuresGoToTheCaller) {
    const auto graph = Open();
    engine.DS_Play(false);
    graph->Fail("GetState");
    EXPECT_THROW(engine.Pause_Unpause(), PlatformError);
    graph->Heal("GetState");
    graph->state = 2;
    graph->Fail("Pause");
    EXPECT_THROW(engine.Pause_Unpause(), PlatformError);
}

// ---- DS_StillPlaying -----------------------------------------------------------------------

TEST_F(EngineTest, StillPlayingUntilTheMediaCompletes) {
    EXPECT_FALSE(engine.DS_StillPlaying(0)) << "no graph";
    const auto graph = Open();
    EXPECT_TRUE(engine.DS_StillPlaying(0));
    EXPECT_EQ(graph->calls.back(), "WaitForCompletion(0)");
    graph->completionCode = 1;
    EXPECT_FALSE(engine.DS_StillPlaying(250));
    graph->Fail("WaitForCompletion");
    EXPECT_TRUE(engine.DS_StillPlaying(250)) << "a failed wait counts as not completed";
}

// ---- The end, as the graph tells it ----------------------------------------------------

// The graph's own notice announces the end once, whether the tick or the
// notice comes first, at the end or on an error.
TEST_F(EngineTest, TheGraphsNoticeAnnouncesTheEndOnce) {
    for (const long code : {1L, 3L}) {
        const auto graph = Open();
        engine.DS_Play(false);
        said.Clear();
        graph->Complete(code);
        EXPECT_EQ(said.counts["Ended"], 1) << code;
        EXPECT_EQ(engine.Status(), PlaybackStatus::Stopped) << code;
        engine.FollowProgress();
        graph->Complete(code);
        EXPECT_EQ(said.counts["Ended"], 1) << "told once, code " << code;
    }
}

// Only playing media ends: a stopped file told its end (a notice already on
// its way) stays stopped; a let-go graph says nothing.
TEST_F(EngineTest, ANoticeOfAStoppedOrLetGoGraphSaysNothing) {
    const auto first = Open();
    engine.DS_Play(false);
    engine.DS_Stop();
    said.Clear();
    first->Complete();
    EXPECT_EQ(said.counts["Ended"], 0) << "stopped";

    engine.DS_Play(false);
    const auto second = Open();
    engine.DS_Play(false);
    EXPECT_FALSE(first->completionNotice) << "letting a graph go ends its notices";
    said.Clear();
    first->completionCode = 1;
    EXPECT_EQ(said.counts["Ended"], 0);
    EXPECT_EQ(engine.Status(), PlaybackStatus::Playing);
    second->Complete();
    EXPECT_EQ(said.counts["Ended"], 1);
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// ---- Playing on without a gap --------------------------------------------------------

// The engine asks the continuation only while a file of sound alone plays, and
// a following file that is heard starts as a new file does: normal speed, one
// announcement with its name, its length.
TEST_F(EngineTest, AFollowingFileIsAskedForWhilePlayingAndStartsWhenHeard) {
    int asked = 0;
    QStringList starting;
    engine.ContinueWith({[&](const QString&) {
                             ++asked;
                             return QStringLiteral("/media/next.ogg");
                         },
                         [&](const QString& path, bool) {
                             starting << path;
                             return true;
                         }});
    const auto graph = OpenAudio();
    EXPECT_EQ(graph->AskNext(), QString()) << "opened, not playing";
    engine.DS_Play(false);
    engine.DS_SetRate(1.5);
    engine.DS_Pause();
    EXPECT_EQ(graph->AskNext(), QString()) << "paused";
    engine.DS_Play(true);
    EXPECT_EQ(graph->AskNext(), "/media/next.ogg");
    EXPECT_EQ(asked, 1);

    graph->duration = 42;
    said.Clear();
    graph->SwitchTo(graph->handedNext);
    EXPECT_EQ(starting, QStringList{"/media/next.ogg"});
    EXPECT_EQ(said.lines,
              (QStringList{"RateChanged 1 Reset", "Started next.ogg audio", "DurationChanged 42"}));
    EXPECT_EQ(engine.Status(), PlaybackStatus::Playing);
    EXPECT_DOUBLE_EQ(engine.Rate(), 1.0);
}

TEST_F(EngineTest, NoFollowingFileForAVideoOrWithoutAContinuation) {
    const auto audio = OpenAudio();
    engine.DS_Play(false);
    EXPECT_EQ(audio->AskNext(), QString()) << "no continuation";
    engine.ContinueWith({[](const QString&) { return QStringLiteral("/media/next.ogg"); },
                         [](const QString&, bool) { return true; }});
    const auto video = OpenVideo();
    engine.DS_Play(false);
    EXPECT_EQ(video->AskNext(), QString());
    engine.DS_Remove();
    EXPECT_FALSE(bool(video->nextQuestion)) << "a graph let go asks nothing";
}

// A following file the caller starts another way (it has a picture) is not
// announced by the engine.
TEST_F(EngineTest, AFollowingFileStartedElsewhereIsNotAnnounced) {
    engine.ContinueWith({[](const QString&) { return QStringLiteral("/media/next.avi"); },
                         [](const QString&, bool video) { return !video; }});
    const auto graph = OpenAudio();
    engine.DS_Play(false);
    ASSERT_EQ(graph->AskNext(), "/media/next.avi");
    said.Clear();
    graph->SwitchTo(graph->handedNext, true);
    EXPECT_TRUE(said.lines.isEmpty());
}

}  // namespace
}  // namespace zel::test
