// The main panel on a scripted engine: the progress tick, the playlist walk,
// the picture buttons, the sliders, the keys and drops.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLocalServer>
#include <QMimeData>
#include <QPixmap>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <set>

#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/video/frmMovie.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

// Drives the main window through its handlers, key events and slider signals, then checks what
// arrived at a fake playback graph and in the shared player state. The fixture resets that state
// and builds the window on a graph factory. A test sets factory->next before it opens a file,
// because those settings shape the graphs created afterwards, then sets position or completionCode
// on the graph and calls tmrTimer_Timer by hand. Whether something new was started is mostly read
// from the number of graphs created. PrintTo lets failed comparisons show a QString as readable
// text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zel::test {
namespace {

// Warnings() compares whole prompts with this text, so a changed wording in the player makes its
// count drop to zero.
const QString kPlayFailed =
    QStringLiteral("An error occurred while trying to play the selected file.");
// Codes that EndAndTick puts into a graph's completionCode. A test that sends a file back from its
// end sets the code to 0 again.
constexpr long kEndedNormally = 1;
constexpr long kEndedOnError = 3;

// Owns one main window and the fakes around it for a single test. The window works on player state
// shared by the whole process, so the fixture clears that state on both sides of each test.
class Panel : public ::testing::Test {
  protected:
    // The state is cleared before the window is built, so nothing of an earlier test shows in the
    // new controls. Volume 50 is the known start that the slider and idle tests compare against.
    Panel() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        main().SldVolume->SetValue(50);
    }
    // The window goes first, while the state it worked on is still as the test left it; the state
    // is cleared after that. Left to the member destructors, the window would go after the reset.
    ~Panel() override {
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }
    frmMovie& movie() { return forms::frmMovie(); }
    PlayListView& list() { return *forms::frmPlayList().lstPlayList; }

    // Creates a file of the given length without any media data; durations and pictures come from
    // factory->next instead. The length should stay above zero by default, since an empty file is
    // refused as a gapless follower (see NextEntryEmpty). EXPECT is used because ASSERT cannot
    // return from a function with a result.
    QString MakeFile(const QString& name, qint64 length = 4000) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(length));
        return path;
    }

    // Opens and starts a file, the playlist untouched.
    std::shared_ptr<FakeGraph> Play(const QString& path) {
        main().Playback().OpenAndPlay(path);
        return factory->LastGraph();
    }

    // Fills the playlist window's list with files of the test folder.
    void FillList(const QStringList& names) {
        // Adds to the end of the list and selects nothing, so a first Next or a first end of file
        // starts at row 0. The slash is added because QTemporaryDir::path() has none, and the
        // joined path is later compared with dir.filePath(name).
        for (const QString& name : names) {
            MakeFile(name);
            forms::frmPlayList().AddEntry(name, dir.path() + u'/');
        }
    }

    // Names the file rendered by the newest graph, or gives an empty string when there is none. It
    // does not tell whether that graph is running: after a stop, or once the engine has let go of
    // it, the name can still be the old one.
    QString PlayingFile() const {
        const auto graph = factory->LastGraph();
        return graph ? FileNameFromPath(graph->renderedFile) : QString();
    }

    // The current file reached its end (as the engine reports it), then one tick.
    void EndAndTick(long code = kEndedNormally) {
        // Acts on the newest graph, which is not the one playing once a video has been prepared
        // ahead.
        if (auto graph = factory->LastGraph()) {
            graph->completionCode = code;
            graph->position = graph->duration;
        }
        // The handler is called directly, so this tick happens even when the timer is stopped. The
        // tests of a resting file and of a closing player rely on that.
        main().tmrTimer_Timer();
    }

    // The event is delivered before the call returns and straight to the target, so neither focus
    // nor a visible window is needed.
    void Key(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&target, &event);
    }

    // Counts just the boxes with the play failure text; tests that expect no box at all look at
    // modal.shown instead.
    int Warnings() const {
        int count = 0;
        for (const ShownBox& box : modal.shown) count += box.prompt == kPlayFailed ? 1 : 0;
        return count;
    }

    // Members are initialised in this order, before the constructor body runs, so the dialog
    // script and the factory exist when the window is built.
    ScriptedModal modal;
    QTemporaryDir dir;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
};

// ---- The tick -----------------------------------------------------------------------

TEST_F(Panel, TickShowsElapsedOrRemainingTimeAndMovesTheSlider) {
    // Whole seconds are shown: 75.2 gives 75, or 01:15. The remaining time is 275 - 75 = 200
    // seconds, or 03:20; rounding 275.6 up to 276 would give 03:21.
    factory->next.duration = 275.6;
    const auto graph = Play(MakeFile("song.mp3"));
    graph->position = 75.2;
    main().tmrTimer_Timer();
    EXPECT_EQ(main().lblTime->text(), "01:15");
    EXPECT_EQ(main().SldSeeker->Value(), 75);

    // While the ticks run, a click just flips the flag and leaves the label to the next tick. With
    // the ticks stopped at the end of a file the label has to follow without one, which a later
    // test covers.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main().lblTime, &click);
    EXPECT_FALSE(main().blnShowElapsed);
    EXPECT_EQ(main().lblTime->text(), "01:15") << "the display follows at the next tick";
    main().tmrTimer_Timer();
    EXPECT_EQ(main().lblTime->text(), "-03:20");
}

TEST_F(Panel, TickLeavesTheSliderAloneWhileItIsDragged) {
    const auto graph = Play(MakeFile("song.mp3"));
    graph->position = 30;
    // Setting the flag by hand stands for a drag in progress. Without it the tick would move the
    // slider from 60 to the graph's 30, pulling it from under the user's mouse.
    playerState().blnSliding = true;
    main().SldSeeker->SetValue(60);
    main().tmrTimer_Timer();
    EXPECT_EQ(main().SldSeeker->Value(), 60);
}

TEST_F(Panel, TickKeepsTrayTooltipAndWindowCaptionsUpToDate) {
    factory->next.hasVideo = true;
    factory->next.duration = 5405;  // 01:30:05
    // The size is 52.5 MiB: 54525952 + 524288 = 55050240 bytes, the number the caption is checked
    // with. The clip is opened without entering the list, so the list caption counts two files.
    const auto graph = Play(MakeFile("clip.avi", 52 * 1024 * 1024 + 512 * 1024));
    FillList({"a.mp3", "b.mp3"});
    forms::frmPlayList().show();
    graph->position = 10;
    main().tmrTimer_Timer();
    EXPECT_EQ(main().gSysTray->ToolTip(), "clip.avi");
    EXPECT_EQ(movie().windowTitle(),
              "clip.avi | " + FileSizeText(55050240) + " | 00:10 / 01:30:05");
    EXPECT_EQ(forms::frmPlayList().windowTitle(), "PlayList - 2 files in list");
}

TEST_F(Panel, TickSetsATextOnlyWhenItChanges) {
    const auto graph = Play(MakeFile("song.mp3"));
    graph->position = 12;
    main().tmrTimer_Timer();
    // The text is changed behind the panel's back. The second tick at 12 seconds must compare with
    // the value it set last, not with the label: a comparison with "marker" would find a
    // difference and write 00:12 again.
    main().lblTime->setText(QStringLiteral("marker"));
    main().tmrTimer_Timer();
    EXPECT_EQ(main().lblTime->text(), "marker") << "nothing changed, nothing set";
    graph->position = 13;
    main().tmrTimer_Timer();
    EXPECT_EQ(main().lblTime->text(), "00:13");
}

TEST_F(Panel, TenHourFileShowsAndSeeksBeyond32767Seconds) {
    // 36005 seconds do not fit a signed 16-bit number, so the slider's range and value must be
    // wider than that. Ten hours are 36000 seconds, and one Left key takes off 5, giving 35995.
    factory->next.duration = 36005;
    const auto graph = Play(MakeFile("long.mp3"));
    graph->position = 36000;
    main().tmrTimer_Timer();
    EXPECT_EQ(main().lblTime->text(), "10:00:00");
    EXPECT_EQ(main().SldSeeker->Value(), 36000);
    EXPECT_EQ(main().SldSeeker->Max(), 36005);
    Key(main(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(graph->position, 35995);
}

// The last fraction of a second is played: the file ends when the engine
// says so, not when the whole seconds meet.
TEST_F(Panel, FileEndsWhenTheEngineSaysSoNotAtTheLastWholeSecond) {
    FillList({"a.mp3", "b.mp3"});
    factory->next.duration = 3.9;
    const auto graph = Play(MakeFile("tone.mp3"));
    // Here 3.2 and 3.9 both come down to 3 whole seconds. A test of position against duration in
    // whole seconds would cut the file off at this tick.
    graph->position = 3.2;  // whole seconds equal, 0.7 s still to play
    main().tmrTimer_Timer();
    EXPECT_EQ(PlayingFile(), "tone.mp3");
    graph->position = 3.9;
    EndAndTick();
    // tone.mp3 is not in the list and no row is selected, so the walk begins at the first entry.
    EXPECT_EQ(PlayingFile(), "a.mp3");
}

// The file rests at its end: the tick shows the end and then stops, so the
// player does not wake while it stands there.
TEST_F(Panel, EmptyListWithRepeatOffRestsAtTheEnd) {
    factory->next.duration = 3.4;
    const auto graph = Play(MakeFile("tone.mp3"));
    EndAndTick();
    // The second end is ticked by hand after the timer has stopped, to show that a repeated tick
    // neither starts the file again nor wakes the timer.
    EndAndTick();
    EXPECT_EQ(factory->GraphsCreated(), 1);
    EXPECT_EQ(main().lblTime->text(), "00:03");
    EXPECT_FALSE(main().tmrTimer->isActive());
}

// Whatever can change what the tick finds wakes it while the file rests: the
// media moves, an entry comes into the list (the next tick plays it), repeat or
// the time display is switched. The display follows at once. A file let go
// right after a move (a picture shown instead) leaves the tick off.
TEST_F(Panel, ChangesWhileAFileRestsAtItsEndWakeTheTick) {
    struct Case {
        const char* change;
        bool moves;  // the graph plays on from its new place
        std::function<void()> run;
        bool ticks;
        const char* time;
        const char* playing;
    };
    // The table's actions hold this variable by reference. It is null while the table is built and
    // must point at the current engine before an action runs.
    clsDShowControl* engine = nullptr;
    // The file is 3.4 seconds long, so a seek by -2 lands at 1.4 and shows 00:01, and a position
    // of 2.2 shows 00:02. The clicked time display changes to what remains, 3 - 3 = 0, and needs
    // no ticking for it.
    const Case cases[] = {
        {"seek by a key", true, [&] { engine->DS_Seek(-2); }, true, "00:01", "tone.mp3"},
        {"position slider", true, [&] { engine->DS_SetPosition(2.2); }, true, "00:02", "tone.mp3"},
        {"play again", true, [&] { engine->DS_Play(false); }, true, "00:00", "tone.mp3"},
        {"stop", true, [&] { engine->DS_Stop(); }, true, "00:00", "tone.mp3"},
        {"stop and let go", true,
         [&] {
             // Both calls run before the event loop turns, so a wake asked for by the stop finds
             // no file left. The label therefore keeps 00:03 and the timer stays off.
             engine->DS_Stop();
             engine->DS_Remove();
         },
         false, "00:03", "tone.mp3"},
        {"an entry added", false, [&] { FillList({"a.mp3"}); }, true, "00:03", "a.mp3"},
        {"repeat switched on", false, [&] { main().imgRepeat_Click(); }, true, "00:03", "tone.mp3"},
        {"time display clicked", false, [&] { main().lblTime_Click(); }, false, "-00:00",
         "tone.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each round starts from an empty list, repeat off and elapsed time shown, because earlier
        // cases leave their entry or switch behind. The repeat button toggles, so it is clicked
        // only when repeat is on.
        forms::frmPlayList().menuRemoveAll_Click();
        if (main().blnRepeat) main().imgRepeat_Click();
        main().blnShowElapsed = true;
        factory->next.duration = 3.4;
        const auto graph = Play(MakeFile("tone.mp3"));
        engine = main().clDShow.get();
        EndAndTick();
        ASSERT_FALSE(main().tmrTimer->isActive());
        // The fake keeps the code it was given. A graph that has moved away from its end must stop
        // reporting one, or the woken tick would take the file as ended again.
        if (c.moves) graph->completionCode = 0;
        c.run();
        // Lets work queued by the change run before the checks; the test itself calls no tick
        // here.
        QCoreApplication::processEvents();
        EXPECT_EQ(main().tmrTimer->isActive(), c.ticks);
        EXPECT_EQ(main().lblTime->text(), c.time);
        EXPECT_EQ(PlayingFile(), c.playing);
    }
}

TEST_F(Panel, EmptyListWithRepeatOnPlaysTheFileAgain) {
    main().imgRepeat_Click();
    ASSERT_TRUE(main().blnRepeat);
    const auto graph = Play(MakeFile("tone.mp3"));
    // The graph is paused first so that the running state checked below proves repeat starts the
    // graph, not just that it rewinds one still running.
    graph->Pause();
    EndAndTick();
    EXPECT_EQ(factory->GraphsCreated(), 1);
    EXPECT_DOUBLE_EQ(graph->position, 0);
    // The fake's states as the button tests show them: 0 after Stop, 1 after Pause, 2 while
    // running.
    EXPECT_EQ(graph->state, 2);
}

TEST_F(Panel, ZeroSecondFileCountsAsEndedAtTheFirstTick) {
    FillList({"a.mp3"});
    // No completion code is set here: a duration of zero alone makes the tick treat the file as
    // ended.
    factory->next.duration = 0;
    Play(MakeFile("empty.mp3"));
    main().tmrTimer_Timer();
    EXPECT_EQ(PlayingFile(), "a.mp3");
}

// ---- The playlist walk -----------------------------------------------------------------

TEST_F(Panel, ListPlaysInOrderAndWrapsFromTheLastToTheFirst) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    // start.mp3 is outside the list, so the walk goes on from the selected row, counted from 0.
    // Row 1 is b.mp3, hence c.mp3 comes first, then the wrap to a.mp3.
    list().setCurrentRow(1);
    Play(MakeFile("start.mp3"));
    std::vector<QString> played;
    for (int i = 0; i < 4; ++i) {
        EndAndTick();
        played.push_back(PlayingFile());
    }
    EXPECT_EQ(played, (std::vector<QString>{"c.mp3", "a.mp3", "b.mp3", "c.mp3"}));
    EXPECT_EQ(playerState().strCurrentFilePath, dir.filePath("c.mp3"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "c.mp3");
}

TEST_F(Panel, RandomOrderNeverPicksTheSamePositionTwiceInARow) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    forms::frmPlayList().mnuRandomPlay_Click();
    ASSERT_TRUE(playerState().RandomPlay);
    Play(MakeFile("start.mp3"));
    // Picks are counted from 1, so -1 matches none of them and the first comparison passes.
    int previousPick = -1;
    // An even draw among three entries would repeat the previous position one time in three. Sixty
    // rounds without a repeat would then be practically impossible, so the avoidance is really
    // tested.
    for (int i = 0; i < 60; ++i) {
        list().setCurrentRow(0);  // never the last entry: every end is a random pick
        EndAndTick();
        EXPECT_NE(playerState().intLastRandomPick, previousPick);
        previousPick = playerState().intLastRandomPick;
    }
}

TEST_F(Panel, RandomOrderWithTheLastEntrySelectedPlaysTheFirst) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    forms::frmPlayList().mnuRandomPlay_Click();
    // Row 2 is the last entry. From there the walk goes back to the first even in random order, so
    // the result is fixed and can be checked by name.
    list().setCurrentRow(2);
    Play(MakeFile("start.mp3"));
    EndAndTick();
    EXPECT_EQ(PlayingFile(), "a.mp3");
}

TEST_F(Panel, FullScreenCarriesOverToTheNextEntry) {
    FillList({"a.avi"});
    factory->next.hasVideo = true;
    Play(MakeFile("start.avi"));
    main().clDShow->FullScreen();
    ASSERT_TRUE(playerState().blnFullScreen);
    EndAndTick();
    // The newest graph is now the one of a.avi. It starts in a window of its own, so the full
    // screen mode has to be handed on from the player's state to the new graph.
    EXPECT_TRUE(factory->LastGraph()->fullScreen);
}

// Three broken files: one message, the user's choice and one round tried, then
// the player is idle until the user asks again.
TEST_F(Panel, AListOfBrokenFilesStopsAfterOneRound) {
    FillList({"x.mp3", "y.mp3", "z.mp3"});
    // Both opening and running fail, and with a duration of zero each tick finds the entry already
    // over. Without a limit the walk would go round the list for ever.
    factory->next.failing = {"RenderFile", "Run"};
    factory->next.duration = 0;
    list().setCurrentRow(0);
    main().imgNext_Click();  // the user starts the walk at y.mp3
    for (int i = 0; i < 10; ++i) main().tmrTimer_Timer();

    EXPECT_EQ(Warnings(), 1);
    // y.mp3 on the user's command, then z, x and y again: 1 + 3 = 4 graphs. The ten ticks are more
    // than the walk needs, so a fifth start would show up here.
    EXPECT_EQ(factory->GraphsCreated(), 4) << "the user's choice and then one round";
    EXPECT_FALSE(main().tmrTimer->isActive()) << "idle: no more ticks";

    factory->next.failing.clear();
    factory->next.duration = 100;
    // A user command must clear the count of failures; otherwise the walk would stay given up even
    // though the files now play.
    main().imgNext_Click();
    EXPECT_EQ(factory->GraphsCreated(), 5) << "the next command starts again";
    EXPECT_TRUE(main().tmrTimer->isActive());
}

TEST_F(Panel, EntriesEndingOnErrorsAlsoStopAfterOneRound) {
    FillList({"x.mp3", "y.mp3"});
    Play(MakeFile("start.mp3"));
    for (int i = 0; i < 6; ++i) EndAndTick(kEndedOnError);
    // start.mp3, x.mp3 and y.mp3 make three graphs. These files open and run, so the round must
    // also count entries that fail later, by an end on an error.
    EXPECT_EQ(factory->GraphsCreated(), 3) << "the first file and then one round of two";
    EXPECT_FALSE(main().tmrTimer->isActive());
}

TEST_F(Panel, OneGoodEntryKeepsTheWalkGoing) {
    FillList({"x.mp3", "y.mp3"});
    Play(MakeFile("start.mp3"));
    // Errors and normal ends take turns, starting with an error. Two failures in a row would fill
    // a round of this list, but each normal end begins the count anew, so six ends start six
    // entries: 1 + 6 = 7 graphs.
    for (int i = 0; i < 6; ++i) EndAndTick(i % 2 == 0 ? kEndedOnError : kEndedNormally);
    EXPECT_EQ(factory->GraphsCreated(), 7);
    EXPECT_TRUE(main().tmrTimer->isActive());
}

TEST_F(Panel, ACloseOnItsWayStartsNoOtherEntry) {
    FillList({"x.mp3", "y.mp3"});
    Play(MakeFile("start.mp3"));
    main().HoldForClose();
    EXPECT_FALSE(main().tmrTimer->isActive());
    // The timer is already stopped, yet the handler is called all the same. The refusal to start
    // another entry must therefore sit in the handling of the end, not just in the stopped timer.
    EndAndTick(kEndedOnError);
    EXPECT_EQ(factory->GraphsCreated(), 1) << "the player is closing: nothing new starts";
    EXPECT_EQ(playerState().lngAudioPlayed, 1);
}

// The graph's notice of its end moves on at once, by the same rules as the
// tick; a close on its way still starts nothing.
TEST_F(Panel, TheEndOfAFileMovesOnWhenTheGraphTellsIt) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    list().setCurrentRow(1);
    Play(MakeFile("start.mp3"));
    // Moving on replaces the graph that is sending this notice, so the work is left to the event
    // loop. Done inside the notice, it could take the graph away while its own code is still
    // running.
    factory->LastGraph()->Complete();
    EXPECT_EQ(PlayingFile(), "start.mp3") << "from the event loop, not inside the notice";
    QCoreApplication::processEvents();
    EXPECT_EQ(PlayingFile(), "c.mp3");
    EXPECT_EQ(factory->LastGraph()->state, 2);
    // Two starts are counted, start.mp3 and c.mp3; a file's end adds nothing by itself.
    EXPECT_EQ(playerState().lngTotalPlayed, 2);

    main().HoldForClose();
    factory->LastGraph()->Complete();
    QCoreApplication::processEvents();
    EXPECT_EQ(PlayingFile(), "c.mp3");
}

TEST_F(Panel, TheEndOfAFileWithRepeatAndNoListPlaysItAgainAtOnce) {
    main().imgRepeat_Click();
    ASSERT_TRUE(main().blnRepeat);
    const auto graph = Play(MakeFile("song.mp3"));
    // No tick is called in this test, so the replay comes from the notice alone. It uses the same
    // graph, rewound to 0.
    graph->Complete();
    QCoreApplication::processEvents();
    EXPECT_EQ(factory->GraphsCreated(), 1);
    EXPECT_DOUBLE_EQ(graph->position, 0);
    EXPECT_EQ(main().clDShow->Status(), PlaybackStatus::Playing);
}

// ---- Next and Previous -------------------------------------------------------------------

TEST_F(Panel, NextAndPreviousWalkTheListByPosition) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    main().imgNext_Click();
    EXPECT_EQ(PlayingFile(), "a.mp3") << "no selection: the first";
    main().imgNext_Click();
    main().imgNext_Click();
    EXPECT_EQ(PlayingFile(), "c.mp3");
    main().imgNext_Click();
    EXPECT_EQ(PlayingFile(), "a.mp3") << "wraps";
    const int graphs = factory->GraphsCreated();
    main().imgPrev_Click();
    EXPECT_EQ(factory->GraphsCreated(), graphs) << "Previous on the first entry does nothing";
    // Previous works from the selected row, not from the file that plays: a.mp3 is playing, but
    // row 2 leads to b.mp3. Unlike Next, Previous does not wrap.
    list().setCurrentRow(2);
    main().imgPrev_Click();
    EXPECT_EQ(PlayingFile(), "b.mp3");
}

TEST_F(Panel, NextAndPreviousWithAnEmptyListDoNothing) {
    main().imgNext_Click();
    main().imgPrev_Click();
    EXPECT_EQ(factory->GraphsCreated(), 0);
}

TEST_F(Panel, NextInRandomOrderMovesToTheEndAndPicksAtRandom) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    forms::frmPlayList().mnuRandomPlay_Click();
    list().setCurrentRow(1);
    const auto graph = Play(MakeFile("start.mp3"));
    main().imgNext_Click();
    // 100 is the duration these fakes have when a test sets none. The test's own pointer keeps the
    // first graph, so its record of calls can still be read after the second graph has started.
    EXPECT_NE(std::find(graph->calls.begin(), graph->calls.end(), "SetCurrentPosition(100)"),
              graph->calls.end());
    EXPECT_EQ(factory->GraphsCreated(), 2);
    // Picks count from 1, so a value above 0 shows that a random pick was made, not a step to the
    // following row.
    EXPECT_GT(playerState().intLastRandomPick, 0);
}

// ---- Playing on without a gap ------------------------------------------------------------

// The engine asks for the entry that follows while the current one plays out;
// the walk's rule chooses it then, and it counts and shows once it is heard.
TEST_F(Panel, TheFollowingEntryIsChosenWhenAskedAndStartsWhenHeard) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    int started = 0;
    QObject::connect(&main().clDShow->Events(), &PlaybackEvents::Started, [&] { ++started; });
    main().imgNext_Click();
    const auto graph = factory->LastGraph();
    ASSERT_EQ(PlayingFile(), "a.mp3");

    // AskNext stands for the engine's question and returns the path it is given. Until SwitchTo
    // reports that the file is heard, caption, selection and counters must stay with the current
    // entry.
    EXPECT_EQ(graph->AskNext(), dir.filePath("b.mp3"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "a.mp3") << "still the one heard";
    EXPECT_EQ(playerState().lngTotalPlayed, 1);

    graph->SwitchTo(graph->handedNext);
    EXPECT_EQ(factory->GraphsCreated(), 1) << "the same graph plays on";
    EXPECT_EQ(main().lblCurrentTrack->text(), "b.mp3");
    EXPECT_EQ(list().currentRow(), 1);
    EXPECT_EQ(playerState().strCurrentFilePath, dir.filePath("b.mp3"));
    EXPECT_EQ(playerState().lngAudioPlayed, 2);
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(main().clDShow->Status(), PlaybackStatus::Playing);

    // After the switch the same graph reports positions within the new entry, so 12 is shown as
    // 00:12 and not added to the time of a.mp3.
    graph->position = 12;
    main().tmrTimer_Timer();
    EXPECT_EQ(main().lblTime->text(), "00:12") << "the time display follows the new entry";
}

// Ten entries heard one after the other: ten counts, ten starts, each caption
// in its turn; the last wraps to the first as at the end of a file.
TEST_F(Panel, TenEntriesJoinedCountTenTimes) {
    QStringList names;
    for (int i = 0; i < 10; ++i) names << QStringLiteral("t%1.flac").arg(i);
    FillList(names);
    int started = 0;
    QObject::connect(&main().clDShow->Events(), &PlaybackEvents::Started, [&] { ++started; });
    main().imgNext_Click();
    const auto graph = factory->LastGraph();
    // The first entry is started and counted by Next; the nine switches bring both counters and
    // the Started signals to ten. AskNext comes before each switch because it sets the path in
    // handedNext.
    for (int i = 1; i < 10; ++i) {
        ASSERT_EQ(graph->AskNext(), dir.filePath(names[i]));
        graph->SwitchTo(graph->handedNext);
        EXPECT_EQ(main().lblCurrentTrack->text(), names[i]);
    }
    EXPECT_EQ(playerState().lngAudioPlayed, 10);
    EXPECT_EQ(playerState().lngTotalPlayed, 10);
    EXPECT_EQ(started, 10);
    EXPECT_EQ(graph->AskNext(), dir.filePath(names[0]));
}

// Short files are read to their ends before the one before them is heard:
// each question names the file it follows, and each entry starts once, in
// order, when it is heard.
TEST_F(Panel, ShortEntriesAreChosenAheadOfWhatIsHeard) {
    FillList({"a.wav", "b.wav", "c.wav", "d.wav"});
    main().imgNext_Click();
    const auto graph = factory->LastGraph();
    ASSERT_EQ(graph->AskNext(), dir.filePath("b.wav"));
    // The walk must remember the last entry it handed out and go on from there. Going by the
    // selection, still at a.wav, would hand out b.wav twice.
    ASSERT_EQ(graph->AskNext(), dir.filePath("c.wav")) << "after b, not after a again";
    // Two files are waiting by now, so the switch names the one heard instead of using handedNext.
    graph->SwitchTo(dir.filePath("b.wav"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "b.wav");
    // c.wav was handed out already though b.wav is heard, so the answer is d.wav.
    ASSERT_EQ(graph->AskNext(), dir.filePath("d.wav"));
    graph->SwitchTo(dir.filePath("c.wav"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "c.wav");
    graph->SwitchTo(dir.filePath("d.wav"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "d.wav");
    EXPECT_EQ(list().currentRow(), 3);
    EXPECT_EQ(playerState().lngAudioPlayed, 4);
    EXPECT_EQ(playerState().lngTotalPlayed, 4);
}

// An entry of no length that follows without a gap does not end at the tick
// while the entry after it is already on its way: that one is heard next.
TEST_F(Panel, AnEntryOfNoLengthWaitsForTheOneAfterIt) {
    FillList({"a.wav", "b.wav", "c.wav"});
    main().imgNext_Click();
    const auto graph = factory->LastGraph();
    ASSERT_EQ(graph->AskNext(), dir.filePath("b.wav"));
    ASSERT_EQ(graph->AskNext(), dir.filePath("c.wav"));
    // A zero duration normally ends a file at the next tick. Acting on that here would start c.wav
    // on a second graph while the engine already has it queued, so the tick must leave the switch
    // to the engine.
    graph->duration = 0;
    graph->SwitchTo(dir.filePath("b.wav"));
    main().tmrTimer_Timer();
    EXPECT_EQ(factory->GraphsCreated(), 1) << "not started again the usual way";
    // The duration belongs to whatever the graph plays, so it is set back before c.wav is heard.
    graph->duration = 100;
    graph->SwitchTo(dir.filePath("c.wav"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "c.wav");
    EXPECT_EQ(playerState().lngTotalPlayed, 3);
}

// A situation in which the engine's question gets an empty answer. The name becomes part of the
// test's name, so it has to be unique and made of letters, digits or underscores. arrange runs
// after playback has started and before the question, so the walk has to look at conditions as
// they are when asked.
struct NoFollowerCase {
    const char* name;
    QStringList entries;  // none: a file is opened with an empty list
    std::function<void(frmMain&, QTemporaryDir&)> arrange;
};

class PanelWithoutFollower : public Panel, public ::testing::WithParamInterface<NoFollowerCase> {};

// Where no entry can follow without a gap the engine gets none, and the end
// of the file takes the usual way.
TEST_P(PanelWithoutFollower, TheFileEndsAsUsual) {
    FillList(GetParam().entries);
    if (GetParam().entries.isEmpty()) {
        Play(MakeFile("song.mp3"));
    } else {
        // With nothing selected, Next plays the first entry, so the second is the one that would
        // follow.
        main().imgNext_Click();
    }
    GetParam().arrange(main(), dir);
    const auto graph = factory->LastGraph();
    // An empty string is the refusal; the engine then plays the file out and reports its end.
    // Asking must not change the counters either.
    EXPECT_EQ(graph->AskNext(), QString());
    EXPECT_EQ(playerState().lngTotalPlayed, 1);
}

// Two sound files that exist and are not empty, so b.mp3 would be handed out if nothing were
// arranged. Each case that uses them changes one condition.
const QStringList kTwoSongs{"a.mp3", "b.mp3"};

// The files are checked on disk when asked for, so one deleted or emptied after the start is
// refused. b.avi holds no media data here, so its name alone marks it as a video. Repeating a
// single file is not joined either; its end rewinds the graph instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelWithoutFollower,
    ::testing::Values(
        NoFollowerCase{"NextEntryDeleted", kTwoSongs,
                       [](frmMain&, QTemporaryDir& dir) { QFile::remove(dir.filePath("b.mp3")); }},
        NoFollowerCase{
            "NextEntryEmpty", kTwoSongs,
            [](frmMain&, QTemporaryDir& dir) { QFile(dir.filePath("b.mp3")).resize(0); }},
        NoFollowerCase{"NextEntryAVideo", {"a.mp3", "b.avi"}, [](frmMain&, QTemporaryDir&) {}},
        NoFollowerCase{"Paused", kTwoSongs,
                       [](frmMain& main, QTemporaryDir&) { main.imgPause_Click(); }},
        NoFollowerCase{"Closing", kTwoSongs,
                       [](frmMain& main, QTemporaryDir&) { main.HoldForClose(); }},
        NoFollowerCase{"EmptyListWithRepeat",
                       {},
                       [](frmMain& main, QTemporaryDir&) { main.imgRepeat_Click(); }},
        NoFollowerCase{"EmptyListWithoutRepeat", {}, [](frmMain&, QTemporaryDir&) {}}),
    [](const auto& cell) { return std::string(cell.param.name); });

TEST_F(Panel, AVideoIsNeverFollowedWithoutAGap) {
    FillList({"a.avi", "b.mp3"});
    // b.mp3 could follow a sound file, so it is the picture of the current file that rules the
    // joining out.
    factory->next.hasVideo = true;
    main().imgNext_Click();
    EXPECT_EQ(factory->LastGraph()->AskNext(), QString());
}

// ---- The next video prepared ahead -------------------------------------------------------

// Near the end of a video whose next entry is a video, the walk has the
// engine build that entry's graph; the end then starts it on that graph, as
// the usual start of an entry (counted, shown, the list following).
TEST_F(Panel, TheNextVideoIsPreparedNearTheEndAndStartsOnItsGraph) {
    FillList({"a.avi", "b.avi", "c.mp3"});
    factory->next.hasVideo = true;
    main().imgNext_Click();
    const auto playing = factory->LastGraph();
    ASSERT_EQ(PlayingFile(), "a.avi");
    // The file lasts 100 seconds. With 50 left nothing is built, with 2 left the next graph is;
    // the limit lies somewhere between.
    playing->position = 50;
    main().tmrTimer_Timer();
    EXPECT_EQ(factory->GraphsCreated(), 1) << "not yet";

    playing->position = 98;
    main().tmrTimer_Timer();
    // The position has not moved, so this tick meets the same conditions again and must find the
    // graph already built.
    main().tmrTimer_Timer();
    ASSERT_EQ(factory->GraphsCreated(), 2) << "once";
    const auto prepared = factory->LastGraph();
    EXPECT_EQ(prepared->renderedFile, dir.filePath("b.avi"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "a.avi") << "still the one playing";
    EXPECT_EQ(list().currentRow(), 0);
    EXPECT_EQ(playerState().lngVideoPlayed, 1);

    // The end is set on the first graph by hand. EndAndTick would take the newest graph, which is
    // now the prepared one, and end the wrong video.
    playing->completionCode = kEndedNormally;
    playing->position = playing->duration;
    main().tmrTimer_Timer();
    EXPECT_EQ(factory->GraphsCreated(), 2) << "started on the prepared graph";
    // The engine must take over the very graph built ahead. The state and owner checks then show
    // that it was really started, in the video window, and not just stored.
    EXPECT_EQ(main().clDShow->objMediaControl, prepared);
    EXPECT_EQ(prepared->state, 2);
    EXPECT_EQ(prepared->owner, &movie());
    EXPECT_EQ(main().lblCurrentTrack->text(), "b.avi");
    EXPECT_EQ(list().currentRow(), 1);
    EXPECT_EQ(playerState().lngVideoPlayed, 2);
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
}

// A situation in which the tick near the end must not build a second graph. The name serves as
// part of the test's name, and arrange runs while the first video plays, just before that tick.
struct UnpreparedCase {
    const char* name;
    QStringList entries;
    std::function<void(frmMain&)> arrange;
};

class PanelWithoutPreparation : public Panel,
                                public ::testing::WithParamInterface<UnpreparedCase> {};

// Where the walk does not know a video to start at the end, no graph is
// built ahead (and one built before goes), and the end takes the usual way.
TEST_P(PanelWithoutPreparation, TheEndBuildsTheNextGraphAsUsual) {
    FillList(GetParam().entries);
    factory->next.hasVideo = true;
    main().imgNext_Click();
    const auto playing = factory->LastGraph();
    // At the same position the test above gets a prepared graph, so what is missing here is due to
    // the arranged condition.
    playing->position = 98;
    GetParam().arrange(main());
    main().tmrTimer_Timer();
    EXPECT_EQ(factory->GraphsCreated(), 1);
}

// Except for the song and the lone entry, the following file is a video as well, and the order,
// the requested stop or the pause is what holds the preparation back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelWithoutPreparation,
    ::testing::Values(
        UnpreparedCase{"NextEntryASong", {"a.avi", "b.mp3"}, [](frmMain&) {}},
        UnpreparedCase{"RandomOrder",
                       {"a.avi", "b.avi", "c.avi"},
                       [](frmMain&) { forms::frmPlayList().mnuRandomPlay_Click(); }},
        UnpreparedCase{"StopAfterCurrent",
                       {"a.avi", "b.avi"},
                       [](frmMain& main) { main.Playback().SetStopAfterCurrent(true); }},
        UnpreparedCase{"Paused", {"a.avi", "b.avi"}, [](frmMain& main) { main.imgPause_Click(); }},
        UnpreparedCase{"LoneEntry", {"a.avi"}, [](frmMain&) {}}),
    [](const auto& cell) { return std::string(cell.param.name); });

// A stop asked for once the video was prepared lets the prepared graph go.
TEST_F(Panel, AStopAfterTheCurrentVideoLetsThePreparedGraphGo) {
    FillList({"a.avi", "b.avi"});
    factory->next.hasVideo = true;
    main().imgNext_Click();
    factory->LastGraph()->position = 98;
    main().tmrTimer_Timer();
    ASSERT_EQ(factory->GraphsCreated(), 2);
    main().Playback().SetStopAfterCurrent(true);
    main().tmrTimer_Timer();
    // Graphs are numbered from 1, so 2 is the prepared one. The test keeps no pointer to it, since
    // its own share would keep the graph alive and hide whether the engine released it.
    EXPECT_FALSE(factory->GraphAlive(2));
}

// A following file not taken (a user command, the usual end) is dropped: the
// next start counts once, and a late switch of the old graph does nothing.
TEST_F(Panel, AUserCommandDropsTheFollowingEntry) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    main().imgNext_Click();
    const auto first = factory->LastGraph();
    ASSERT_EQ(first->AskNext(), dir.filePath("b.mp3"));
    // The selection moves on to b.mp3, so Next leads to c.mp3, and the entry handed out before no
    // longer matches the walk.
    list().setCurrentRow(1);
    main().imgNext_Click();  // c.mp3, the usual way
    ASSERT_EQ(PlayingFile(), "c.mp3");
    // The test's pointer keeps the old graph able to report. Taking its switch seriously would
    // caption the wrong file and count a third start; a.mp3 and c.mp3 make two.
    first->SwitchTo(dir.filePath("b.mp3"));
    EXPECT_EQ(main().lblCurrentTrack->text(), "c.mp3");
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
}

TEST_F(Panel, AFollowingEntryThatFailsLeavesTheUsualEndToTheWalk) {
    FillList({"a.mp3", "b.mp3", "c.mp3"});
    main().imgNext_Click();
    ASSERT_EQ(factory->LastGraph()->AskNext(), dir.filePath("b.mp3"));
    // Handing out b.mp3 did not move the selection, so this end still finds the walk at a.mp3 and
    // goes to b.mp3. Had the question moved it, c.mp3 would play.
    factory->LastGraph()->Complete();  // b could not be played: a ends as usual
    QCoreApplication::processEvents();
    EXPECT_EQ(PlayingFile(), "b.mp3") << "tried again the usual way, not skipped";
    EXPECT_EQ(factory->GraphsCreated(), 2);
    EXPECT_EQ(playerState().lngAudioPlayed, 2);
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
}

// The file turned out to have a picture when it was heard: it starts afresh
// the usual way, counted once, as a video.
TEST_F(Panel, AFollowingFileWithAPictureStartsAfresh) {
    FillList({"a.mp3", "b.mp3"});
    main().imgNext_Click();
    const auto first = factory->LastGraph();
    ASSERT_EQ(first->AskNext(), dir.filePath("b.mp3"));
    // Set before the switch, because the fresh start builds a new graph from these settings.
    factory->next.hasVideo = true;
    // The second argument reports that the file has a picture. The restart waits for the event
    // loop, as it replaces the graph that sends this report.
    first->SwitchTo(first->handedNext, true);
    EXPECT_EQ(playerState().lngTotalPlayed, 1) << "not counted as sound";
    QCoreApplication::processEvents();
    EXPECT_EQ(factory->GraphsCreated(), 2);
    EXPECT_EQ(PlayingFile(), "b.mp3");
    EXPECT_EQ(playerState().lngVideoPlayed, 1);
    EXPECT_EQ(playerState().lngAudioPlayed, 1);
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
    EXPECT_EQ(list().currentRow(), 1);
}

// Random order with two entries: never the same position twice, and the pick
// counts only once the entry is heard.
TEST_F(Panel, RandomOrderCountsThePickOnlyWhenHeard) {
    FillList({"a.mp3", "b.mp3"});
    forms::frmPlayList().mnuRandomPlay_Click();
    main().imgNext_Click();
    const auto graph = factory->LastGraph();
    // The first pick can be 1 or 2, so the test follows both. After 1, a.mp3 plays and the next
    // pick must be 2; after 2, b.mp3 plays as the last entry and the walk wraps without a new
    // pick.
    const int first = playerState().intLastRandomPick;
    ASSERT_GT(first, 0);
    const QString other = dir.filePath(first == 1 ? "b.mp3" : "a.mp3");
    EXPECT_EQ(graph->AskNext(), other);
    EXPECT_EQ(playerState().intLastRandomPick, first);
    graph->SwitchTo(other);
    // From the first entry the pick avoids 1; from the last the walk wraps
    // and keeps the pick it had.
    EXPECT_EQ(playerState().intLastRandomPick, 2);
    EXPECT_EQ(playerState().strCurrentFilePath, other);
}

// ---- Buttons ---------------------------------------------------------------------------

TEST_F(Panel, OpenButtonPlaysTheChosenFileWithTheDesignedFilter) {
    const QString path = MakeFile("song.mp3");
    // One entry is one answer of the dialog, itself a list of paths. With no entry waiting, the
    // dialog counts as cancelled.
    modal.fileAnswers.push_back({path});
    main().imgOpenFile_Click();
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_EQ(modal.fileDialogs[0].filters.size(), 5);
    EXPECT_EQ(modal.fileDialogs[0].proposedName, "");
    EXPECT_EQ(PlayingFile(), "song.mp3");
    EXPECT_EQ(playerState().lngAudioPlayed, 1);
    EXPECT_EQ(playerState().lngTotalPlayed, 1);
    EXPECT_EQ(main().cdOpenFile.get(), &main().FileDialog()) << "the one shared object";
}

TEST_F(Panel, OpenButtonCancelledForgetsTheCurrentFileOnly) {
    Play(MakeFile("song.mp3"));
    main().imgOpenFile_Click();  // no answer: cancelled
    EXPECT_EQ(playerState().strCurrentFilePath, "");
    EXPECT_EQ(playerState().strCurrentFileName, "");
    EXPECT_EQ(factory->GraphsCreated(), 1);
    // Cancelling empties the remembered path and name, but the graph goes on running.
    EXPECT_EQ(factory->LastGraph()->state, 2);
}

// Every kind of picture is shown, titled with its file name.
TEST_F(Panel, OpenButtonShowsAPictureWithoutTheEngine) {
    // The upper-case ending checks that names are compared without regard to case. The format is
    // given to save() separately, so the file's content does not depend on its name.
    const struct {
        const char* name;
        const char* format;
    } pictures[] = {{"photo.JPG", "JPG"},
                    {"photo.jpeg", "JPG"},
                    {"shot.png", "PNG"},
                    {"shot.webp", "WEBP"},
                    {"drawing.bmp", "BMP"}};
    // A song plays first so that showing a picture has a graph to release and a counter that could
    // wrongly change.
    const auto graph = Play(MakeFile("song.mp3"));
    for (const auto& kind : pictures) {
        const QString path = dir.filePath(QLatin1String(kind.name));
        // Pictures are loaded for real, unlike the sound files, so each needs valid content; its
        // 64 x 48 pixels are the window size expected below.
        QPixmap picture(64, 48);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path, kind.format)) << kind.name;
        modal.fileAnswers.push_back({path});
        main().imgOpenFile_Click();

        EXPECT_TRUE(playerState().blnPictureShown) << kind.name;
        EXPECT_FALSE(main().tmrTimer->isActive());
        // The test's own pointer keeps the first fake alive, so the release is read from the
        // engine's pointer.
        EXPECT_FALSE(main().clDShow->objMediaControl) << "the graph is released";
        EXPECT_TRUE(movie().isVisible()) << kind.name;
        EXPECT_EQ(movie().windowTitle(), QLatin1String(kind.name));
        EXPECT_EQ(movie().size(), QSize(64, 48)) << "the inside is the picture, no band";
        EXPECT_EQ(movie().picTarget->geometry(), movie().rect());
        EXPECT_EQ(playerState().lngTotalPlayed, 1) << "no counter changes";
    }
}

TEST_F(Panel, OpenButtonWithSeveralFilesAllowedOpensTheFirst) {
    main().FileDialog().SetFlags(0x382200);
    // Both paths belong to one answer, as when several files are marked in the dialog.
    modal.fileAnswers.push_back({MakeFile("a.mp3"), MakeFile("b.mp3")});
    main().imgOpenFile_Click();
    EXPECT_EQ(playerState().strCurrentFilePath, dir.filePath("a.mp3"));
    EXPECT_EQ(PlayingFile(), "a.mp3");
}

// Every way a video starts shows the whole picture filling the video window:
// Play after the window was closed, and a video after a photo (whose picture
// goes, and the window refits on a resize again).
TEST_F(Panel, EveryVideoStartFillsTheVideoWindowWithThePicture) {
    factory->next.hasVideo = true;
    Play(MakeFile("clip.avi"));
    movie().close();
    ASSERT_FALSE(movie().isVisible());
    // With the video window closed, Play starts the file again and shows the window; with it open,
    // the same button would pause.
    main().imgPlay_Click();
    // Play may have built a new graph, so the newest one is fetched before its size is compared.
    auto graph = factory->LastGraph();
    EXPECT_TRUE(movie().isVisible());
    EXPECT_EQ(QSize(int(graph->width), int(graph->height)), movie().size())
        << "Play after the window was closed";

    const QString photo = dir.filePath("photo.jpg");
    QPixmap picture(64, 48);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(photo, "JPG"));
    Play(photo);
    ASSERT_TRUE(playerState().blnPictureShown);
    graph = Play(MakeFile("next.avi"));
    EXPECT_FALSE(playerState().blnPictureShown);
    EXPECT_TRUE(movie().picTarget->pixmap().isNull()) << "the photo is gone";
    EXPECT_EQ(QSize(int(graph->width), int(graph->height)), movie().size());
    // Form sizes here count 15 units to a pixel: 9000 / 15 = 600. While a photo is shown the
    // window does not refit a video, so this also proves that the photo mode has ended.
    SetFormWidth(movie(), 9000);
    EXPECT_EQ(graph->width, 600) << "a resize fits the picture again";
}

TEST_F(Panel, PlayRestartsTheCurrentFileOrPausesAVideo) {
    main().imgPlay_Click();
    EXPECT_EQ(factory->GraphsCreated(), 0) << "empty track caption: nothing";

    Play(MakeFile("song.mp3"));
    main().imgPlay_Click();
    // Restarting a song builds a second graph, yet it remains the same listening and is not
    // counted again.
    EXPECT_EQ(factory->GraphsCreated(), 2);
    EXPECT_EQ(factory->LastGraph()->state, 2);
    EXPECT_EQ(playerState().lngTotalPlayed, 1) << "no counter changes";

    factory->next.hasVideo = true;
    const auto video = Play(MakeFile("clip.avi"));
    main().imgPlay_Click();
    // The same graph switches between paused and running, so the place in the video is kept.
    EXPECT_EQ(video->state, 1) << "the video window is up: Play pauses";
    main().imgPlay_Click();
    EXPECT_EQ(video->state, 2);
}

TEST_F(Panel, PauseStopAndRepeat) {
    const auto graph = Play(MakeFile("song.mp3"));
    main().imgPause_Click();
    EXPECT_EQ(graph->state, 1);
    graph->position = 40;
    main().imgStop_Click();
    EXPECT_EQ(graph->state, 0);
    EXPECT_DOUBLE_EQ(graph->position, 0);
    // Stop leaves the tick running, unlike a file that rests at its end.
    EXPECT_TRUE(main().tmrTimer->isActive());

    // The picture is kept to show that the button changes with the flag and returns to exactly the
    // same art.
    const Art off = main().imgRepeat->Picture();
    main().imgRepeat_Click();
    EXPECT_TRUE(main().blnRepeat);
    EXPECT_NE(main().imgRepeat->Picture(), off);
    main().imgRepeat_Click();
    EXPECT_FALSE(main().blnRepeat);
    EXPECT_EQ(main().imgRepeat->Picture(), off);
}

TEST_F(Panel, FullScreenTimerSwitchesOnceAndStops) {
    factory->next.hasVideo = true;
    const auto graph = Play(MakeFile("clip.avi"));
    // Started first, so that the last check shows the handler stops its own timer and would not
    // switch the mode again.
    main().tmrFullScreen->start();
    main().tmrFullScreen_Timer();
    EXPECT_TRUE(graph->fullScreen);
    EXPECT_FALSE(main().tmrFullScreen->isActive());
}

TEST_F(Panel, DoubleClickOnTheTrackCaptionShowsTheFileInformation) {
    Play(MakeFile("song.mp3"));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(main().lblCurrentTrack, &twice);
    EXPECT_TRUE(forms::frmFileInfo().isVisible());
}

// ---- Drops ---------------------------------------------------------------------------------

TEST_F(Panel, DropAddsEveryFileAndPlaysTheFirst) {
    FillList({"kept.mp3"});
    const QString first = MakeFile("one.mp3");
    // kept.mp3 has row 0, so the dropped files get rows 1 and 2 and the first of them becomes
    // current. Just one graph is made: the second file is added but not opened.
    main().DropItems({QUrl::fromLocalFile(first), QUrl::fromLocalFile(MakeFile("two.mp3"))});
    EXPECT_EQ(factory->GraphsCreated(), 1);
    EXPECT_EQ(PlayingFile(), "one.mp3");
    EXPECT_EQ(playerState().strCurrentFileName, "one.mp3");
    EXPECT_EQ(playerState().playlist.Count(), 3);
    EXPECT_EQ(playerState().playlist.CurrentRow(), 1);
}

TEST_F(Panel, DropOfSomethingElsePlaysNothing) {
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    // The link's target does not exist. Its name ends like a sound file, so the drop has to look
    // at the file itself and not just at its ending.
    QFile::link(dir.filePath("gone.mp3"), dir.filePath("broken.mp3"));
    QLocalServer socket;
    // On Unix, listening creates a socket in the folder: something that exists but is no regular
    // file.
    ASSERT_TRUE(socket.listen(dir.filePath("socket")));
    const QList<QUrl> drops[] = {
        {QUrl::fromLocalFile(dir.filePath("folder"))},
        {QUrl::fromLocalFile(dir.filePath("broken.mp3"))},
        {QUrl::fromLocalFile(dir.filePath("socket"))},
        {QUrl(QStringLiteral("https://example.org/song.mp3"))},
        {},
    };
    for (const QList<QUrl>& drop : drops) main().DropItems(drop);
    EXPECT_EQ(factory->GraphsCreated(), 0);
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(Panel, DropEventReachesTheCommand) {
    QMimeData data;
    // Qt's drag and drop events keep a pointer to this data, so it must outlive both of them.
    data.setUrls({QUrl::fromLocalFile(MakeFile("one.mp3"))});
    // A drop goes to the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&main(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&main(), &drop);
    EXPECT_EQ(PlayingFile(), "one.mp3");
}

// ---- Sliders --------------------------------------------------------------------------

TEST_F(Panel, DraggingTheVolumeShowsItAndReleasingRestoresTheName) {
    const auto graph = Play(MakeFile("song.mp3"));
    // The signals stand for pressing and releasing the mouse. Between them a changed value
    // replaces the track caption, and the release brings the file name back.
    Q_EMIT main().SldVolume->DragStarted();
    main().SldVolume->SetValue(70);
    EXPECT_EQ(main().lblCurrentTrack->text(), "Volume: 70%");
    EXPECT_EQ(graph->volume, -500);
    Q_EMIT main().SldVolume->DragEnded();
    EXPECT_EQ(main().lblCurrentTrack->text(), "song.mp3");
    EXPECT_FALSE(playerState().blnSliding);

    // Alt+V sets the volume back to 50. It changes the slider without a drag, so the sound follows
    // while the caption stays.
    Key(main(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(main().SldVolume->Value(), 50);
    EXPECT_EQ(graph->volume, -1000);
    EXPECT_EQ(main().lblCurrentTrack->text(), "song.mp3") << "a program change keeps the caption";
}

TEST_F(Panel, BalanceSnapsTheSoundButNotTheSlider) {
    const auto graph = Play(MakeFile("song.mp3"));
    Q_EMIT main().sldBalance->DragStarted();
    // The caption divides the value by 100, so -3500 reads as 35% left.
    main().sldBalance->SetValue(-3500);
    EXPECT_EQ(main().lblCurrentTrack->text(), "Balance: 35% left");
    EXPECT_EQ(graph->balance, -3500);
    // Values nearer to the centre than 1000 are sent to the graph as 0, while 1000 itself passes
    // unchanged. The slider keeps 999, so the thumb does not jump during a drag.
    main().sldBalance->SetValue(999);
    EXPECT_EQ(graph->balance, 0);
    EXPECT_EQ(main().sldBalance->Value(), 999);
    main().sldBalance->SetValue(1000);
    EXPECT_EQ(graph->balance, 1000);
    Q_EMIT main().sldBalance->DragEnded();
    Key(main(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(main().sldBalance->Value(), 0);
    EXPECT_EQ(graph->balance, 0);
}

TEST_F(Panel, SpeedSnapsNearNormalAndItsTooltipFollows) {
    const auto graph = Play(MakeFile("song.mp3"));
    Q_EMIT main().sldRate->DragStarted();
    // 104 is near enough to 100 to play at normal speed; 106 is not and gives 1.06. The tooltip
    // tells the speed in use and the caption the slider's own value, so they differ here.
    main().sldRate->SetValue(104);
    EXPECT_DOUBLE_EQ(graph->rate, 1.0);
    EXPECT_EQ(main().sldRate->toolTip(), "Speed = 100%");
    EXPECT_EQ(main().lblCurrentTrack->text(), "Speed: 104%");
    main().sldRate->SetValue(106);
    EXPECT_DOUBLE_EQ(graph->rate, 1.06);
    EXPECT_EQ(main().sldRate->toolTip(), "Speed = 106%");
    main().sldRate->SetValue(10);
    EXPECT_DOUBLE_EQ(graph->rate, 0.1);
    Q_EMIT main().sldRate->DragEnded();
    Key(main(), Qt::Key_S, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(graph->rate, 1.0);
}

TEST_F(Panel, PositionSliderSeeksOnceOnRelease) {
    factory->next.duration = 220;
    const auto graph = Play(MakeFile("song.mp3"));
    graph->position = 10;
    Q_EMIT main().SldSeeker->DragStarted();
    // The caption shows the place the slider would go to, 75 seconds as 01:15, against the length
    // of 220 seconds, 03:40.
    main().SldSeeker->SetValue(75);
    EXPECT_EQ(main().lblCurrentTrack->text(), "01:15 / 03:40");
    main().tmrTimer_Timer();
    EXPECT_EQ(main().SldSeeker->Value(), 75) << "the tick leaves it alone";
    EXPECT_DOUBLE_EQ(graph->position, 10) << "no seek while dragging";
    // The seek is left until the release, so a drag across the slider does not send the graph a
    // jump for each value it passes.
    Q_EMIT main().SldSeeker->DragEnded();
    EXPECT_DOUBLE_EQ(graph->position, 75);
    EXPECT_EQ(main().lblCurrentTrack->text(), "song.mp3");
}

// ---- Keys ------------------------------------------------------------------------------

TEST_F(Panel, KeysSeekPauseAndStepTheVolume) {
    const auto graph = Play(MakeFile("song.mp3"));
    graph->position = 50;
    Key(main(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(graph->position, 55);
    // Left with Shift steps the same 5 seconds as without it.
    Key(main(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(graph->position, 50);
    // 98 + 5 = 103 is brought back to the length of 100, and 3 - 5 = -2 further down to 0.
    graph->position = 98;
    Key(main(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(graph->position, 100) << "kept within the file";
    graph->position = 3;
    Key(main(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(graph->position, 0);

    Key(main(), Qt::Key_Space);
    EXPECT_EQ(graph->state, 1);
    Key(main(), Qt::Key_Space);
    EXPECT_EQ(graph->state, 2);

    main().SldVolume->SetValue(95);
    // The step from 95 reaches the top at 100, and the next press must leave it there.
    Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 100);
    Key(main(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 100);
    main().SldVolume->SetValue(5);
    Key(main(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 0);
    // At slider value 0 the graph gets -10000, far below the -1000 that belongs to 50.
    EXPECT_EQ(graph->volume, -10000);
}

TEST_F(Panel, ZoomAndFullScreenKeysGoToTheEngine) {
    factory->next.hasVideo = true;
    const auto graph = Play(MakeFile("clip.avi"));
    Key(main(), Qt::Key_2, Qt::ControlModifier);
    // At 15 units to a pixel this is a window of 320 x 240 pixels.
    EXPECT_EQ(FormWidth(movie()), 4800);
    EXPECT_EQ(FormHeight(movie()), 3600);
    Key(main(), Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(graph->fullScreen);
}

TEST_F(Panel, KeysAndSlidersWithNoFileOpenDoNothingHarmful) {
    // Each command has to cope with an engine that holds no graph. They must neither create one
    // nor show a message.
    for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_Plus, Qt::Key_Minus})
        Key(main(), key);
    Key(main(), Qt::Key_1, Qt::ControlModifier);
    Key(main(), Qt::Key_Return, Qt::AltModifier);
    Key(main(), Qt::Key_S, Qt::AltModifier);
    Q_EMIT main().sldBalance->DragStarted();
    main().sldBalance->SetValue(-5000);
    main().sldRate->SetValue(150);
    Q_EMIT main().sldBalance->DragEnded();
    main().imgPause_Click();
    main().imgStop_Click();
    main().tmrTimer_Timer();
    EXPECT_EQ(factory->GraphsCreated(), 0);
    EXPECT_TRUE(modal.shown.empty());
    // Plus and Minus are sent once each and cancel out, so the volume ends where the fixture put
    // it.
    EXPECT_EQ(main().SldVolume->Value(), 50);
}

// No file open: none of the main window's timers runs.
TEST_F(Panel, IdlePlayerRunsNoTimer) {
    // Finds the timers at any depth below the window, so one added later is covered as long as it
    // has the window among its parents.
    for (QTimer* timer : main().findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
}

}  // namespace
}  // namespace zel::test
