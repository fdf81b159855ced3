// Every door reaches the same playback operations, and every change they make
// is announced exactly once by the engine: the panel's buttons, the keys of
// both windows, clicks in the video window, the fine tune, the playlist and
// the remote control, on a scripted graph.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLocalServer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <functional>
#include <map>
#include <ostream>

#include <sys/stat.h>

#include "player/core/Failure.h"
#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/desktop/TrayMenu.h"
#include "player/desktop/frmOptions.h"
#include "player/mpris/MainWindowPlayer.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/video/PictureFile.h"
#include "player/video/frmMovie.h"
#include "support/Announcements.h"
#include "support/BusyModal.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/PictureFiles.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

namespace zel::test {
namespace {

// The event goes straight to the window's handler, so the window needs no keyboard focus, and
// sendEvent returns once the handler has run. A test can check the result on its next line. No key
// release follows.
void PressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&window, &press);
}

// One turn of the wheel over `widget`, in eighths of a degree (120: a notch).
void Wheel(QWidget& widget, int angleDelta) {
    // The event carries its position twice, local and global, both at the widget's centre. The
    // pixel delta stays empty, so a handler has just the angle delta to go by, whose sign gives
    // the direction.
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent turn(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &turn);
}

// This is a press without a release, five pixels in from the top left corner, so the video window
// has to act on the press itself.
void LeftClick(QWidget& window) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
}

// The members are public because the lambdas in the door tables are not members of the fixture,
// yet reach main(), remote, modal and dir through a reference to it.
class PlaybackDoors : public ::testing::Test {
  public:
    // The player state is shared by the whole process, so it is reset before the window is built
    // and nothing of an earlier test shows up in it. remote and spy follow the window because both
    // are built on it: spy listens to the events of clDShow, which belongs to the main window.
    PlaybackDoors() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        remote = std::make_unique<mpris::MainWindowPlayer>(main(), nullptr);
        spy = std::make_unique<Announcements>(main().clDShow->Events());
    }
    ~PlaybackDoors() override {
        // The order is the reverse of the constructor's: spy and remote were built on the main
        // window, so they go before holder destroys it. The player state is reset last, when the
        // window can no longer change it.
        spy.reset();
        remote.reset();
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }

    // A video file playing in the video window, as the Open button starts it.
    std::shared_ptr<FakeGraph> PlayVideo() {
        // factory->next describes the graph that the next start receives, so it has to be filled
        // in before OpenAndPlay. A duration of 100 seconds leaves room for the jumps of the seek
        // doors, such as 42, 60 and 65.
        factory->next.hasVideo = true;
        factory->next.duration = 100;
        const QString path = dir.filePath(QStringLiteral("clip.avi"));
        QFile file(path);  // the video window's caption gives its size
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        main().Playback().OpenAndPlay(path);
        // The start has been announced by now. Clearing the counts lets a test compare them with
        // just what its own door caused.
        spy->Clear();
        return factory->LastGraph();
    }

    // modal, dir and factory are initialised before the constructor's body runs, so message boxes
    // are already scripted and the factory exists when the window is built.
    ScriptedModal modal;
    QTemporaryDir dir;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
    std::unique_ptr<mpris::MainWindowPlayer> remote;
    std::unique_ptr<Announcements> spy;
};

// One way to reach an operation. The name becomes part of a test name, so it has to keep to
// letters, digits and underscores and be unique within its table.
struct Door {
    const char* name;
    // It takes the base fixture and not one of the derived suites, so the same type serves the
    // pause, seek, volume and error box tables.
    std::function<void(PlaybackDoors&)> use;
};

using Counts = std::map<std::string, int>;

std::string DoorName(const ::testing::TestParamInfo<Door>& door) {
    return door.param.name;
}

// GoogleTest finds this function through the argument's namespace when it prints a parameter.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const Door& door, std::ostream* out) {
    *out << door.name;
}

// ---- Pause and resume ---------------------------------------------------------------

class PauseDoor : public PlaybackDoors, public ::testing::WithParamInterface<Door> {};
// Its test and its table of doors stand further down, with the play-error box. Those doors start a
// file or move to another one.
class PlaybackDoor : public PlaybackDoors, public ::testing::WithParamInterface<Door> {};

TEST_P(PauseDoor, PausesAndResumesWithOneAnnouncementEach) {
    const auto graph = PlayVideo();
    ASSERT_EQ(main().Playback().Status(), PlaybackStatus::Playing);

    // The same door is used twice, so it has to act as a toggle: the first use pauses and the
    // second resumes.
    GetParam().use(*this);
    EXPECT_EQ(graph->state, 1) << "the graph is paused";
    EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Paused);
    // The whole map is compared, so an announcement of another kind fails the test just as a
    // second Paused would.
    EXPECT_EQ(spy->counts, (Counts{{"Paused", 1}}));

    spy->Clear();
    GetParam().use(*this);
    EXPECT_EQ(graph->state, 2) << "the graph runs again";
    EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Playing);
    EXPECT_EQ(spy->counts, (Counts{{"Resumed", 1}}));
}

// Buttons and menu items are driven by emitting their signal or triggering their action, which
// runs the connected handlers without any mouse event. The Play button belongs in this table
// because it pauses and resumes while a video plays.
INSTANTIATE_TEST_SUITE_P(
    Doors, PauseDoor,
    ::testing::Values(
        Door{"PauseButton", [](PlaybackDoors& test) { Q_EMIT test.main().imgPause->Click(); }},
        Door{"PlayButtonWithTheVideoWindowUp",
             [](PlaybackDoors& test) { Q_EMIT test.main().imgPlay->Click(); }},
        Door{"SpaceOnTheMainWindow",
             [](PlaybackDoors& test) { PressKey(test.main(), Qt::Key_Space); }},
        Door{"SpaceOnTheVideoWindow",
             [](PlaybackDoors&) { PressKey(forms::frmMovie(), Qt::Key_Space); }},
        Door{"ClickInTheVideoWindow", [](PlaybackDoors&) { LeftClick(forms::frmMovie()); }},
        Door{"RemotePlayPause", [](PlaybackDoors& test) { test.remote->PlayPause(); }},
        Door{"COnTheMainWindow", [](PlaybackDoors& test) { PressKey(test.main(), Qt::Key_C); }},
        Door{"COnTheVideoWindow", [](PlaybackDoors&) { PressKey(forms::frmMovie(), Qt::Key_C); }},
        Door{"TrayMenuPlayPause",
             [](PlaybackDoors& test) { test.main().TrayIconMenu()->mnuTrayPlayPause->trigger(); }},
        Door{"MiddleClickOnTheTrayIcon",
             [](PlaybackDoors& test) { test.main().gSysTray->HandleNotification(kMButtonUp); }}),
    DoorName);

// The remote control's Pause and Play only act where they mean something.
TEST_F(PlaybackDoors, RemotePauseAndPlayAreAnnouncedOnceAndOnlyWhenTheyChangeSomething) {
    PlayVideo();
    // PlayPause toggles, but Play and Pause name the state that is wanted. The second of two equal
    // calls finds that state already reached and stays silent, so each pair below counts 1.
    remote->Play();
    EXPECT_TRUE(spy->counts.empty()) << "Play while playing changes nothing";
    remote->Pause();
    remote->Pause();
    EXPECT_EQ(spy->counts, (Counts{{"Paused", 1}}));
    spy->Clear();
    remote->Play();
    remote->Play();
    EXPECT_EQ(spy->counts, (Counts{{"Resumed", 1}}));
}

// ---- Position jumps -------------------------------------------------------------------

class SeekDoor : public PlaybackDoors, public ::testing::WithParamInterface<Door> {};

TEST_P(SeekDoor, EveryJumpIsAnnouncedOnce) {
    const auto graph = PlayVideo();
    // Starting at 20 of 100 seconds leaves room for a jump either way. One wheel notch down, for
    // example, leads to 15 and is not cut off at the start.
    graph->position = 20;
    GetParam().use(*this);
    EXPECT_EQ(spy->counts, (Counts{{"PositionJumped", 1}}));
    // The count alone would let a door pass that announces a jump but leaves the graph where it
    // was.
    EXPECT_NE(graph->position, 20) << "the position moved";
}

INSTANTIATE_TEST_SUITE_P(
    Doors, SeekDoor,
    ::testing::Values(Door{"RightOnTheMainWindow",
                           [](PlaybackDoors& test) { PressKey(test.main(), Qt::Key_Right); }},
                      Door{"LeftOnTheMainWindow",
                           [](PlaybackDoors& test) { PressKey(test.main(), Qt::Key_Left); }},
                      Door{"RightOnTheVideoWindow",
                           [](PlaybackDoors&) { PressKey(forms::frmMovie(), Qt::Key_Right); }},
                      Door{"PositionSliderReleased",
                           [](PlaybackDoors& test) {
                               // A drag takes three steps, and the value changes in the middle
                               // one. The single PositionJumped expected here means that the three
                               // together count as one jump.
                               Q_EMIT test.main().SldSeeker->DragStarted();
                               test.main().SldSeeker->SetValue(60);
                               Q_EMIT test.main().SldSeeker->DragEnded();
                           }},
                      Door{"FineTunePosition",
                           [](PlaybackDoors& test) {
                               // The answer has to be queued first, because the input box opens
                               // and is answered inside the click handler. 1:05 is read as 65
                               // seconds, which the file of 100 seconds allows.
                               test.modal.inputAnswers.push_back(QStringLiteral("1:05"));
                               test.main().mnuTunePosition_Click();
                           }},
                      Door{"RemoteSetPosition",
                           [](PlaybackDoors& test) { test.remote->SetPosition(42); }},
                      Door{"WheelOnThePositionSlider",
                           [](PlaybackDoors& test) { Wheel(*test.main().SldSeeker, -120); }}),
    DoorName);

// ---- Volume and speed ----------------------------------------------------------------

class VolumeDoor : public PlaybackDoors, public ::testing::WithParamInterface<Door> {};

TEST_P(VolumeDoor, AVolumeChangeIsAnnouncedOnce) {
    PlayVideo();
    // At 70 there is room both upwards and downwards. At 100 a door that raises the volume would
    // change nothing and so could announce nothing. The Clear that follows drops whatever this
    // preparation announced.
    main().SldVolume->SetValue(70);
    spy->Clear();
    GetParam().use(*this);
    EXPECT_EQ(spy->counts, (Counts{{"VolumeChanged", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Doors, VolumeDoor,
    ::testing::Values(
        Door{"PlusOnTheMainWindow",
             [](PlaybackDoors& test) { PressKey(test.main(), Qt::Key_Plus); }},
        Door{"MinusOnTheVideoWindow",
             [](PlaybackDoors&) { PressKey(forms::frmMovie(), Qt::Key_Minus); }},
        Door{"AltV",
             [](PlaybackDoors& test) { PressKey(test.main(), Qt::Key_V, Qt::AltModifier); }},
        Door{"RemoteSetVolume", [](PlaybackDoors& test) { test.remote->SetVolume(0.3); }},
        Door{"WheelOnTheVolumeSlider",
             [](PlaybackDoors& test) { Wheel(*test.main().SldVolume, 120); }},
        Door{"WheelOnTheTrayIcon",
             [](PlaybackDoors& test) { Q_EMIT test.main().gSysTray->Wheeled(-120); }}),
    DoorName);

TEST_F(PlaybackDoors, ASpeedFromTheFineTuneOrTheRemoteIsAnnouncedOnceAndKeptOnTheControl) {
    PlayVideo();
    modal.inputAnswers.push_back(QStringLiteral("150"));
    main().mnuTuneSpeed_Click();
    EXPECT_EQ(spy->counts, (Counts{{"RateChanged", 1}}));
    EXPECT_EQ(main().sldRate->Value(), 150);
    spy->Clear();
    // The remote gives the speed as a factor and the control holds it as a percentage, so 0.5 here
    // is on another scale than the 150 typed above.
    remote->SetRate(0.5);
    EXPECT_EQ(spy->counts, (Counts{{"RateChanged", 1}}));
    EXPECT_DOUBLE_EQ(main().clDShow->Rate(), 0.5);
}

// ---- Stop, start, next ------------------------------------------------------------------

TEST_F(PlaybackDoors, StopFromTheButtonTheKeyTheTrayOrTheRemoteIsAnnouncedOnce) {
    PlayVideo();
    // The four doors act one after another with no Clear between them. The first stops the file
    // and the other three find it stopped, so the single count also shows that a stop without
    // playback is silent.
    Q_EMIT main().imgStop->Click();
    PressKey(main(), Qt::Key_V);
    main().TrayIconMenu()->mnuTrayStop->trigger();
    remote->Stop();
    EXPECT_EQ(spy->counts, (Counts{{"Stopped", 1}}));
    EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Stopped);
}

TEST_F(PlaybackDoors, AStartIsAnnouncedOnceWithItsFileAndTheLengthFollows) {
    QString started;
    bool video = false;
    // The counts tell how often Started came but not what it carried, so this handler keeps its
    // arguments. With main() as the context object the connection ends when the window does.
    QObject::connect(&main().clDShow->Events(), &PlaybackEvents::Started, &main(),
                     [&](const QString& path, bool withVideo) {
                         started = path;
                         video = withVideo;
                     });
    factory->next.duration = 46;
    // The file is never written to disk. The scripted graph starts it all the same, and the track
    // label takes its text from the path.
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    main().Playback().OpenAndPlay(path);
    // Single counts are read here and not the whole map, so other announcements made during a
    // start do not matter. Reading through [] adds a missing key with 0, which a later comparison
    // of the whole map would see unless Clear came between.
    EXPECT_EQ(spy->counts["Started"], 1);
    EXPECT_EQ(spy->counts["DurationChanged"], 1);
    EXPECT_EQ(started, path);
    EXPECT_FALSE(video);
    EXPECT_EQ(main().lblCurrentTrack->text(), QStringLiteral("song.mp3"));
    EXPECT_EQ(main().SldSeeker->Max(), 46);

    // The length grows while the file plays (a stream that learns its length late).
    spy->Clear();
    // The timer handler is called directly, so the test waits for no real timer. The first tick
    // finds 300 in place of 46 and announces it; the second finds 300 again and stays silent.
    factory->LastGraph()->duration = 300;
    main().tmrTimer_Timer();
    main().tmrTimer_Timer();
    EXPECT_EQ(spy->counts, (Counts{{"DurationChanged", 1}}));
    EXPECT_EQ(main().SldSeeker->Max(), 300);
}

TEST_F(PlaybackDoors, TheEndIsAnnouncedOnceAndARepeatRestartJumpsToTheStart) {
    factory->next.duration = 10;
    main().Playback().OpenAndPlay(dir.filePath(QStringLiteral("song.mp3")));
    main().blnRepeat = true;
    const auto graph = factory->LastGraph();
    spy->Clear();
    // The end of a file is scripted by putting the position at the duration and setting a
    // completion code. The next timer tick notices it and, with repeat on, starts the same file
    // again.
    graph->position = 10;
    graph->completionCode = 1;
    main().tmrTimer_Timer();
    EXPECT_EQ(spy->counts["Ended"], 1);
    EXPECT_EQ(spy->counts["PositionJumped"], 1) << "the restart goes back to the start";
    EXPECT_EQ(spy->counts["Started"], 1) << "and plays again";
}

// "Stop after current" from the tray: the file ends and nothing follows,
// once; the next end walks on again.
TEST_F(PlaybackDoors, StopAfterCurrentEndsTheWalkAtTheEndOfThisFileOnce) {
    frmPlayList& list = forms::frmPlayList();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        list.AddEntry(QLatin1String(name), dir.path() + u'/');
    factory->next.duration = 10;
    main().Playback().PlayEntry(0);
    main().TrayIconMenu()->mnuTrayStopAfterCurrent->trigger();
    // The last graph is fetched anew at each call, because a later start may have brought another
    // graph than the one that ended before.
    auto ends = [&] {
        const auto graph = factory->LastGraph();
        graph->position = 10;
        graph->completionCode = 1;
        main().tmrTimer_Timer();
    };
    ends();
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("a.mp3")) << "nothing followed";
    EXPECT_FALSE(main().Playback().StopsAfterCurrent()) << "used up";
    // The request was used up by the first end, so a.mp3 plays once more and its second end leads
    // on to b.mp3.
    main().Playback().Play();
    ends();
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("b.mp3"));
}

// Next and Previous walk the playlist's model: its current entry, not a
// widget's selection.
TEST_F(PlaybackDoors, NextFromTheButtonOrTheRemoteStartsTheNextEntryOfTheModelOnce) {
    frmPlayList& list = forms::frmPlayList();
    list.AddEntry(QStringLiteral("a.mp3"), dir.path() + u'/');
    list.AddEntry(QStringLiteral("b.mp3"), dir.path() + u'/');
    list.AddEntry(QStringLiteral("c.mp3"), dir.path() + u'/');
    main().Playback().PlayEntry(0);
    ASSERT_EQ(playerState().playlist.CurrentRow(), 0);
    spy->Clear();

    Q_EMIT main().imgNext->Click();
    EXPECT_EQ(spy->counts["Started"], 1);
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("b.mp3"));
    // The model leads and the list widget follows: the button moved the current entry from row 0
    // to row 1, and the selection has to show it.
    EXPECT_EQ(list.lstPlayList->currentRow(), 1) << "the list shows the current entry";

    spy->Clear();
    remote->Next();
    EXPECT_EQ(spy->counts["Started"], 1);
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("c.mp3"));

    remote->Previous();
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("b.mp3"));
}

// Z and B walk the list as Previous and Next do; so do the tray's items.
TEST_F(PlaybackDoors, TheLetterKeysAndTheTrayMenuWalkThePlaylist) {
    frmPlayList& list = forms::frmPlayList();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        list.AddEntry(QLatin1String(name), dir.path() + u'/');
    main().Playback().PlayEntry(0);
    // The walk goes from a to b with B, to c from the tray, back to b with Z in the video window
    // and to a from the tray. Both windows and the tray therefore share one current entry.
    PressKey(main(), Qt::Key_B);
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("b.mp3"));
    main().TrayIconMenu()->mnuTrayNext->trigger();
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("c.mp3"));
    PressKey(forms::frmMovie(), Qt::Key_Z);
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("b.mp3"));
    main().TrayIconMenu()->mnuTrayPrevious->trigger();
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("a.mp3"));
    // Stopping and clearing first makes sure that the one Started counted below comes from the X
    // key.
    main().Playback().Stop();
    spy->Clear();
    PressKey(main(), Qt::Key_X);
    EXPECT_EQ(spy->counts["Started"], 1) << "X plays the current file";
    EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Playing);
}

// One notch: the position 5 seconds, the volume 5, the balance 1000 of its
// 20000, the speed 5 percent. Finer wheels add up to the same.
TEST_F(PlaybackDoors, OneWheelNotchMovesEachSliderByItsStep) {
    const auto graph = PlayVideo();
    graph->position = 20;
    main().SldVolume->SetValue(50);
    Wheel(*main().SldSeeker, 120);
    EXPECT_DOUBLE_EQ(graph->position, 25);
    // -240 is two notches down, so the position goes from 25 to 15 in one event.
    Wheel(*main().SldSeeker, -240);
    EXPECT_DOUBLE_EQ(graph->position, 15);
    Wheel(*main().SldVolume, 120);
    EXPECT_EQ(main().SldVolume->Value(), 55);
    Wheel(*main().sldBalance, -120);
    EXPECT_EQ(main().sldBalance->Value(), -1000);
    EXPECT_EQ(main().clDShow->DS_GetBalance(), -1000);
    Wheel(*main().sldRate, 120);
    EXPECT_EQ(main().sldRate->Value(), 105);
    // Four steps of 30 add up to 120, one notch up, which brings the balance from -1000 back to 0.
    // A handler that dropped parts of a notch would leave it at -1000.
    for (int i = 0; i < 4; ++i) Wheel(*main().sldBalance, 30);  // a touchpad's small steps
    EXPECT_EQ(main().sldBalance->Value(), 0);
    // Ten notches would lead from 55 to 105, so this run goes past the end of the slider and has
    // to stop at 100.
    for (int i = 0; i < 10; ++i) Wheel(*main().SldVolume, 120);
    EXPECT_EQ(main().SldVolume->Value(), 100) << "no further than the end";
}

// Ctrl+O asks for a file to open, Ctrl+P shows the options, Ctrl+Q ends the
// player, from either window.
TEST_F(PlaybackDoors, TheWindowKeysOpenShowTheOptionsAndQuit) {
    PressKey(main(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_EQ(modal.fileDialogs[0].title, "Open File");
    PressKey(forms::frmMovie(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(modal.fileDialogs.size(), 2u);
    PressKey(main(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(forms::frmOptions().isVisible());
    // The same key closes the options again, so Ctrl+P is a toggle and not just a way to open
    // them.
    PressKey(main(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(forms::frmOptions().isVisible());
    // The spy is set up before the key so that it can't miss the signal. The wait handles events
    // for up to ten seconds, so the window may finish closing after the key handler has returned.
    QSignalSpy unloaded(&main(), &frmMain::Unloaded);
    PressKey(forms::frmMovie(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(WaitHandlingEvents([&] { return unloaded.count() == 1; }, 10000));
}

TEST_F(PlaybackDoors, AChoiceInTheListBecomesTheCurrentEntryTheWalkGoesOnFrom) {
    frmPlayList& list = forms::frmPlayList();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        list.AddEntry(QLatin1String(name), dir.path() + u'/');
    // No file has been played yet. Choosing the row in the widget is enough to move the model's
    // current entry to b.mp3, so Next goes to c.mp3 and not to the first entry.
    list.lstPlayList->setCurrentRow(1);
    EXPECT_EQ(playerState().playlist.CurrentRow(), 1);
    main().Playback().Next();
    EXPECT_EQ(playerState().strCurrentFileName, QStringLiteral("c.mp3"));
}

TEST_F(PlaybackDoors, AFailedStartIsAnnouncedOnceAndTheBoxShowsOnce) {
    // The graph is created as usual and fails at its Run step, so the failure comes late in the
    // start and not while the file is looked up.
    factory->next.failing = {"Run"};
    main().Playback().OpenAndPlay(dir.filePath(QStringLiteral("broken.mp3")));
    EXPECT_EQ(spy->counts["Failed"], 1);
    EXPECT_EQ(spy->counts["Started"], 0);
    EXPECT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Stopped);
}

// Several files named at once: all go to the playlist in the given order and
// the first plays; names that lead nowhere are told in one message.
TEST_F(PlaybackDoors, SeveralFilesGoToThePlaylistInOrderAndTheFirstPlays) {
    QStringList paths;
    // The names are deliberately out of alphabetical order. A list that sorted them would have
    // a.mp3 in row 0 and c.mp3 in row 2, and the checks below would fail.
    for (const char* name : {"c.mp3", "a.mp3", "b.mp3"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        paths << file.fileName();
    }
    // The list is now c, gone, a, b, also gone: five names, of which three exist. A missing name
    // in the middle must neither leave a gap in the playlist nor end the walk through the rest.
    paths.insert(1, dir.filePath(QStringLiteral("gone.mp3")));
    paths << dir.filePath(QStringLiteral("also gone.mp3"));
    main().Playback().OpenAll(paths);

    const PlaylistModel& table = playerState().playlist;
    ASSERT_EQ(table.Count(), 3);
    EXPECT_EQ(table.EntryAt(0).name, QStringLiteral("c.mp3"));
    EXPECT_EQ(table.EntryAt(2).name, QStringLiteral("b.mp3"));
    EXPECT_EQ(spy->counts["Started"], 1);
    EXPECT_EQ(factory->LastGraph()->renderedFile, paths.front()) << "the first named plays";
    EXPECT_EQ(table.CurrentRow(), 0);
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(modal.shown[0].prompt.contains(QStringLiteral("gone.mp3")));
    EXPECT_TRUE(modal.shown[0].prompt.contains(QStringLiteral("also gone.mp3")));
}

// ---- Failures while a box waits --------------------------------------------------------

TEST_P(PlaybackDoor, AFailureWhileThePlayErrorBoxWaitsOpensNoSecondBox) {
    frmPlayList& list = forms::frmPlayList();
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        list.AddEntry(QLatin1String(name), dir.path() + u'/');
    }
    // The setting stays in force for later graphs too, so whatever the door starts while the box
    // is open fails as well.
    factory->next.failing = {"Run"};
    BusyModal boxes;
    // The callback runs while a box is open, so the door is used in the middle of the outer
    // OpenAndPlay call, before that has returned.
    boxes.whileOpen = [this] { GetParam().use(*this); };
    main().Playback().OpenAndPlay(dir.filePath(QStringLiteral("a.mp3")));
    EXPECT_EQ(boxes.deepest, 1) << "one box at a time";
    EXPECT_EQ(boxes.shown, 1) << "what failed meanwhile was told by the open box";
    EXPECT_EQ(ModalDepth(), 0);
}

// The play-error box of an entry that failed is still open while the next
// one plays: the desktop is told it plays, not the box's "Stopped".
TEST_F(PlaybackDoors, WhileThePlayErrorBoxWaitsTheRemoteControlSeesWhatPlays) {
    for (const char* name : {"broken.mp3", "next.mp3"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    factory->next.failing = {"Run"};
    BusyModal boxes;
    std::vector<PlaybackStatus> seen;
    boxes.rounds = 1;
    boxes.whileOpen = [&] {
        // From here on new graphs work again, so next.mp3 can start although the box for
        // broken.mp3 is still open.
        factory->next.failing.clear();
        main().Playback().OpenAndPlay(dir.filePath(QStringLiteral("next.mp3")));
        // An ASSERT inside a lambda leaves just the lambda. If it fails, nothing is added to seen,
        // and the comparison after the outer call fails too.
        ASSERT_EQ(main().Playback().Status(), PlaybackStatus::Playing);
        PlaybackStatus status = PlaybackStatus::Stopped;
        EXPECT_TRUE(TryStep([&] { status = remote->Status(); })) << "a reading is no command";
        seen.push_back(status);
    };
    // This call returns after the box has closed, so seen is filled by then. The last check makes
    // sure that the end of the failed start does not turn the status back to Stopped.
    main().Playback().OpenAndPlay(dir.filePath(QStringLiteral("broken.mp3")));
    ASSERT_EQ(boxes.shown, 1);
    EXPECT_EQ(seen, std::vector<PlaybackStatus>{PlaybackStatus::Playing});
    EXPECT_EQ(remote->Status(), PlaybackStatus::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Doors, PlaybackDoor,
    ::testing::Values(
        Door{"RemoteOpen",
             [](PlaybackDoors& test) {
                 // The remote doors go in through RunCommand, while the button and Open call the
                 // player directly, so both routes are tried with a box open.
                 RunCommand([&] { test.remote->OpenFile(test.dir.filePath("b.mp3")); });
             }},
        Door{"RemoteNext", [](PlaybackDoors& test) { RunCommand([&] { test.remote->Next(); }); }},
        Door{"NextButton", [](PlaybackDoors& test) { Q_EMIT test.main().imgNext->Click(); }},
        Door{"Open",
             [](PlaybackDoors& test) {
                 test.main().Playback().OpenAndPlay(test.dir.filePath("c.mp3"));
             }}),
    DoorName);

// ---- Names that are no regular file ----------------------------------------------------

// A pipe would hold the graph in open() for good (a device or socket too, a
// folder has nothing to play): none of them reaches the graph, and the start
// fails as any unplayable file does.
struct SpecialName {
    const char* name;
    // Creates the special name inside the given folder and returns its path, or an empty string if
    // the system refused. The test asserts on that before it goes on.
    std::function<QString(const QTemporaryDir&)> make;
};

void PrintTo(const SpecialName& kind, std::ostream* out) {
    *out << kind.name;
}

class SpecialFile : public PlaybackDoors, public ::testing::WithParamInterface<SpecialName> {};

TEST_P(SpecialFile, NeverReachesTheGraphAndFailsWithOneBox) {
    const QString path = GetParam().make(dir);
    ASSERT_FALSE(path.isEmpty());
    for (int door = 0; door < 2; ++door) {
        SCOPED_TRACE(door == 0 ? "opened" : "a playlist entry");
        modal.shown.clear();
        spy->Clear();
        playerState().blnPlayFailed = false;  // each door's failure is told afresh
        if (door == 0) {
            main().Playback().OpenAndPlay(path);
        } else {
            // New entries go to the end of the list, so Count() - 1 below is this one, whatever
            // the first round left in the playlist.
            forms::frmPlayList().AddEntry(FileNameFromPath(path), FolderFromPath(path));
            main().Playback().PlayEntry(playerState().playlist.Count() - 1);
        }
        // The log is not cleared between the two rounds, so the second pass looks through the
        // calls of both doors.
        for (const QString& call : factory->log)
            EXPECT_FALSE(call.contains(QStringLiteral("RenderFile"))) << call.toStdString();
        EXPECT_EQ(spy->counts["Started"], 0);
        EXPECT_EQ(spy->counts["Failed"], 1);
        EXPECT_EQ(modal.shown.size(), 1u);
        EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Stopped);
    }
}

// Each name ends in .mp3 like a playable file, so its suffix gives nothing away and the player has
// to look at what the name is on disk.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFile,
    ::testing::Values(
        SpecialName{"Pipe",
                    [](const QTemporaryDir& dir) {
                        const QString path = dir.filePath(QStringLiteral("pipe.mp3"));
                        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path
                                                                                        : QString();
                    }},
        SpecialName{"Folder",
                    [](const QTemporaryDir& dir) {
                        const QString path = dir.filePath(QStringLiteral("folder.mp3"));
                        return QDir().mkdir(path) ? path : QString();
                    }},
        SpecialName{"LinkToADevice",
                    [](const QTemporaryDir& dir) {
                        const QString path = dir.filePath(QStringLiteral("zero.mp3"));
                        return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
                    }},
        SpecialName{"Socket",
                    [](const QTemporaryDir& dir) {
                        // The server is created on the heap with a parent because closing it
                        // removes the socket's file. As a local variable it would take the file
                        // away before the test could open it.
                        auto* server = new QLocalServer(qApp);  // lives as long as the test
                        const QString path = dir.filePath(QStringLiteral("socket.mp3"));
                        return server->listen(path) ? path : QString();
                    }}),
    [](const ::testing::TestParamInfo<SpecialName>& kind) { return std::string(kind.param.name); });

// A picture that is a pipe is never read (reading it would wait for a writer).
TEST_F(PlaybackDoors, APictureThatIsAPipeIsNotRead) {
    const QString path = dir.filePath(QStringLiteral("still.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Opening a pipe for reading blocks until someone writes to it, so a mistake here shows as a
    // test that hangs and not as a failed check.
    RunCommand([&] { main().Playback().OpenAndPlay(path); });
    EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Stopped);
}

// A still picture too large for memory never reaches the graph, which would
// decode it whole, nor the picture window: it is refused from its header
// with the converter's message, through every door that opens a file.
TEST_F(PlaybackDoors, APictureTooLargeForMemoryIsRefusedBeforeItIsDecoded) {
    // Both files get the same PNG header, one of them under a .jpg name, so the refusal can't rest
    // on the suffix.
    for (const char* name : {"huge.png", "huge.jpg"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // 30000 by 30000 is 900 million pixels, or 3.6 GB at four bytes each, though the file
        // itself needs no such size.
        ASSERT_TRUE(WriteTallPngHeader(path, {30000, 30000}));
        modal.shown.clear();
        RunCommand([&] { main().Playback().OpenAndPlay(path); });
        ASSERT_EQ(modal.shown.size(), 1u) << name;
        // The expected text is taken from ReadPictureFile itself, so the two messages have to
        // agree whatever their wording.
        EXPECT_EQ(modal.shown[0].prompt, ReadPictureFile(path).problem) << name;
        for (const QString& call : factory->log) {
            EXPECT_FALSE(call.contains(u"Render")) << name << ": " << qPrintable(call);
        }
        EXPECT_EQ(main().Playback().Status(), PlaybackStatus::Stopped) << name;
    }
}

}  // namespace
}  // namespace zel::test
