// Tests of the video window: design, Load, Resize, Unload and the pause click.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QSettings>
#include <QSignalSpy>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/shell/Forms.h"
#include "player/video/frmMovie.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

// Runs the main window on fake graphs. The video window is reached through movie(), and since it
// takes its place and size from the shared state while loading, a test that cares about them sets
// the state before its first call of movie().
class VideoWindow : public ::testing::Test {
  protected:
    VideoWindow() {
        // Reset before the main window is built, so that it starts from the start values and not
        // from what an earlier test left.
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
    }
    ~VideoWindow() override {
        // Taken down by hand because members outlive the destructor's body: otherwise the windows
        // would close after the reset and could write their places into the state the next test
        // meets.
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }
    frmMovie& movie() { return forms::frmMovie(); }

    // A running video graph whose picture belongs to the video window.
    std::shared_ptr<FakeGraph> PlayVideo() {
        // `next` describes the graph the factory makes next, so it has to be filled in before
        // DS_OpenFile. The sizes are in form units, 15 to a pixel: 4245 x 3195 is 283 x 213
        // pixels. Afterwards the graph's state is 2 (running); 1 is paused and 0 stopped.
        factory->next.hasVideo = true;
        playerState().strCurrentFileName = QStringLiteral("clip.avi");
        main().clDShow->DS_OpenFile(QStringLiteral("/media/clip.avi"), 0, 0, 4245, 3195, nullptr);
        main().clDShow->DS_Play(false);
        return factory->LastGraph();
    }

    // Delivers exactly one event straight to `target`, before returning. No release or double
    // click follows by itself, so tests that need one send it too.
    void Click(QWidget& target, Qt::MouseButton button,
               QEvent::Type type = QEvent::MouseButtonPress) {
        QMouseEvent event(type, QPointF(5, 5), target.mapToGlobal(QPointF(5, 5)), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &event);
    }

    // Declared first and so destroyed last: boxes asked for while the windows close still find a
    // provider.
    ScriptedModal modal;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
};

TEST_F(VideoWindow, DesignedWindowWithABlackPictureBox) {
    frmMovie& form = movie();  // no video yet: sizes 0 keep the designed size
    EXPECT_EQ(form.windowTitle(), "Video");
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(FormWidth(form), 4245);
    EXPECT_EQ(FormHeight(form), 3195);
    EXPECT_EQ(FormLeft(*form.picTarget), 0) << "no band beside the picture";
    EXPECT_EQ(FormTop(*form.picTarget), 0);
    EXPECT_EQ(form.picTarget->size(), form.size());
    EXPECT_EQ(form.picTarget->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(form.picTarget->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form.picTarget->objectName(), "picTarget");
}

// The box follows the picture here, not the window. Qt sends a resize event when a window is first
// shown, and the second check makes sure that one does not stretch the box to the window.
TEST_F(VideoWindow, PictureBoxTakesTheSizeOfALoadedPicture) {
    QPixmap picture(32, 24);
    picture.fill(Qt::red);
    movie().picTarget->setPixmap(picture);
    EXPECT_EQ(movie().picTarget->size(), QSize(32, 24));
    movie().show();  // showing the window for the first time is no resize
    EXPECT_EQ(movie().picTarget->size(), QSize(32, 24));
}

TEST_F(VideoWindow, LoadPlacesAndSizesTheWindowFromTheSharedState) {
    PlayerState& s = playerState();
    // Set before movie() is first called, because loading reads these values. All four are
    // multiples of 15, so they survive the trip through whole pixels: 1500 is 100 pixels, 4920 is
    // 328.
    s.MovieWinPosLeft = 1500;
    s.MovieWinPosTop = 3000;
    s.lngMovieWidth = 4920;
    s.lngMovieHeight = 4005;
    s.AlwaysOnTop = true;
    frmMovie& form = movie();

    EXPECT_EQ(FormLeft(form), 1500);
    EXPECT_EQ(FormTop(form), 3000);
    EXPECT_EQ(FormWidth(form), 4920);
    EXPECT_EQ(FormHeight(form), 4005);
    EXPECT_EQ(form.picTarget->size(), form.size());
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.focusPolicy(), Qt::StrongFocus) << "key preview";
}

TEST_F(VideoWindow, ResizeFitsPictureBoxAndVideoPicture) {
    const auto graph = PlayVideo();
    frmMovie& form = movie();
    form.show();
    // Width and height change in two separate steps, and the graph must have followed both: 9840 /
    // 15 = 656 and 8010 / 15 = 534 pixels.
    SetFormWidth(form, 9840);
    SetFormHeight(form, 8010);
    EXPECT_EQ(form.picTarget->size(), form.size());
    EXPECT_EQ(graph->width, 9840 / 15) << "the picture reaches the window's edges";
    EXPECT_EQ(graph->height, 8010 / 15);
}

TEST_F(VideoWindow, AfterAPictureWasShownResizingChangesNothing) {
    const auto graph = PlayVideo();
    frmMovie& form = movie();
    form.show();
    // The sizes are noted before the flag goes up. With it set, the same widening that moves box
    // and graph in the test above must move neither.
    const QSize picture = form.picTarget->size();
    const long pictureWidth = graph->width;
    playerState().blnPictureShown = true;
    SetFormWidth(form, 9840);
    EXPECT_EQ(form.picTarget->size(), picture);
    EXPECT_EQ(graph->width, pictureWidth);
}

TEST_F(VideoWindow, MaximisingSwitchesToFullScreenOnce) {
    const auto graph = PlayVideo();
    frmMovie& form = movie();
    form.show();
    form.setWindowState(Qt::WindowMaximized);
    // The state change and the resize it brings may arrive as events, so they are handled before
    // the result is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(graph->fullScreen);
    EXPECT_TRUE(playerState().blnFullScreen);

    // A handler that toggled at every resize while maximised would leave full screen again here.
    form.resize(form.size() + QSize(1, 1));  // another resize while maximised
    EXPECT_TRUE(graph->fullScreen);
}

TEST_F(VideoWindow, ClosingStopsAndRewindsButKeepsTheGraph) {
    const auto graph = PlayVideo();
    // Any place but 0 will do: it makes the rewind visible.
    graph->position = 42;
    movie().show();
    forms::Unload<frmMovie>();
    // Lets deferred deletes finish before the checks ask what is left.
    DrainEvents();

    EXPECT_FALSE(forms::IsLoaded<frmMovie>());
    EXPECT_EQ(graph->state, 0);
    EXPECT_EQ(graph->position, 0);
    // The graph is stopped but not removed, and the main window stays, since
    // ClosePlayerOnMovieExit was not set.
    EXPECT_TRUE(main().clDShow->objMediaControl);
    EXPECT_FALSE(main().IsUnloading());
}

TEST_F(VideoWindow, ClosingEndsThePlayerWhenAskedTo) {
    playerState().ClosePlayerOnMovieExit = true;
    PlayVideo();
    movie().show();
    // The spy has to be connected before the close, which emits the signal on its way.
    QSignalSpy unloaded(&main(), &frmMain::Unloaded);
    // Takes the path of Qt's close event, unlike the tests that call forms::Unload.
    movie().close();  // the user's close box
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(forms::IsLoaded<frmMovie>());
}

// Clicks on the form, on picTarget and on the video picture (which sends its
// events to the form) toggle pause; the right button is left to the menus.
TEST_F(VideoWindow, ClickTogglesPause) {
    const auto graph = PlayVideo();
    frmMovie& form = movie();
    form.show();

    // PlayVideo leaves the graph running, so the toggles go from 2 to 1 and back.
    Click(form, Qt::LeftButton);
    EXPECT_EQ(graph->state, 1);
    Click(*form.picTarget, Qt::LeftButton);
    // Only the press counts. A release that toggled as well would put the state back to 1.
    Click(*form.picTarget, Qt::LeftButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(graph->state, 2);
    Click(form, Qt::MiddleButton);
    EXPECT_EQ(graph->state, 1);
    // Quick middle clicks reach the window as press and double click. The second counts as one
    // more pause click, where the left button's would switch full screen.
    Click(form, Qt::MiddleButton, QEvent::MouseButtonDblClick);
    EXPECT_EQ(graph->state, 2) << "the middle button's second press";
    Click(form, Qt::RightButton);
    EXPECT_EQ(graph->state, 2);
    EXPECT_FALSE(graph->fullScreen);
}

// A press soon after a click where it was is the second half of a double
// click, whether or not the window system says so.
TEST(VideoWindowClicks, APressSoonAfterAClickWhereItWasIsADoubleClick) {
    // The limits are 400 ms and a distance of 10. A press 200 ms later and (2, 1) away passes. At
    // 1400 exactly 400 ms have gone by, which is already too late, and 40 to the side is too far.
    // The press at 900 comes 100 ms before the first, and a negative gap must not pass for a short
    // one.
    const MouseClick first{1000, QPoint(100, 100)};
    EXPECT_TRUE(ClicksMakeADoubleClick(first, {1200, QPoint(102, 101)}, 400, 10));
    EXPECT_FALSE(ClicksMakeADoubleClick(first, {1400, QPoint(100, 100)}, 400, 10)) << "too late";
    EXPECT_FALSE(ClicksMakeADoubleClick(first, {1100, QPoint(140, 100)}, 400, 10)) << "too far";
    EXPECT_FALSE(ClicksMakeADoubleClick(first, {900, QPoint(100, 100)}, 400, 10)) << "before it";
}

// A double click is a press and a double click: the press pauses, the double
// click undoes that and switches full screen, so the film goes on full screen
// and back. Escape leaves full screen and does nothing in the window.
TEST_F(VideoWindow, ADoubleClickSwitchesFullScreenAndEscapeLeavesIt) {
    const auto graph = PlayVideo();
    frmMovie& form = movie();
    form.show();
    // The first round enters full screen and the second leaves it. In each the press takes the
    // state from 2 to 1, the release changes nothing and the double click takes it back to 2.
    for (bool fullScreen : {true, false}) {
        Click(form, Qt::LeftButton);
        Click(form, Qt::LeftButton, QEvent::MouseButtonRelease);
        Click(form, Qt::LeftButton, QEvent::MouseButtonDblClick);
        EXPECT_EQ(graph->state, 2) << "still playing";
        EXPECT_EQ(graph->fullScreen, fullScreen);
        EXPECT_EQ(playerState().blnFullScreen, fullScreen);
    }
    // The loop ended in the window, so this double click enters full screen again for Escape to
    // leave.
    Click(form, Qt::LeftButton);
    Click(form, Qt::LeftButton, QEvent::MouseButtonDblClick);
    ASSERT_TRUE(graph->fullScreen);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &escape);
    EXPECT_FALSE(graph->fullScreen);
    EXPECT_FALSE(playerState().blnFullScreen);
    // Sent a second time to show that Escape only leaves full screen and does not toggle it.
    QCoreApplication::sendEvent(&form, &escape);
    EXPECT_FALSE(graph->fullScreen) << "Escape outside full screen changes nothing";
    EXPECT_EQ(graph->state, 2);
}

TEST_F(VideoWindow, AClickThatCannotToggleDoesNothing) {
    const auto graph = PlayVideo();
    // The fake now refuses to tell its state. Without it the window cannot know whether to pause
    // or to play, so the graph must keep running.
    graph->Fail("GetState");
    Click(movie(), Qt::LeftButton);
    EXPECT_EQ(graph->state, 2);

    main().clDShow->DS_Remove();  // no graph
    Click(movie(), Qt::LeftButton);
    // Covers both clicks: neither the failed query nor the missing graph may bring up a message
    // box.
    EXPECT_TRUE(modal.shown.empty());
}

// ---- Menus ---------------------------------------------------------------------

TEST_F(VideoWindow, RightClicksOpenTheZoomMenuOnTheFormAndThePictureMenuOnPicTarget) {
    PlayVideo();
    frmMovie& form = movie();
    form.show();
    // The empty texts are the separators, which are listed among a menu's actions like any other.
    const QStringList zoom = {
        "Zoom to 50%", "Zoom to 100%", "Zoom to 200%", "", "Toggle Full Screen", "",
        "Subtitles",   "Sound track"};
    QStringList captions;
    QStringList keys;
    for (QAction* item : form.mnuPopUp->actions()) {
        captions << item->text();
        keys << item->shortcut().toString();
    }
    EXPECT_EQ(captions, zoom);
    // The keys are shown beside the items, and they are the window's keys.
    EXPECT_EQ(keys, QStringList({"Ctrl+1", "Ctrl+2", "Ctrl+3", "", "Alt+Return", "", "", ""}));
    for (QAction* item : form.mnuPopUp->actions()) {
        if (!item->isSeparator() && !item->menu()) {
            // With this context a shortcut does not fire while the focus is in the window, so the
            // items show their keys without competing with the window's own key handling.
            EXPECT_EQ(item->shortcutContext(), Qt::WidgetShortcut);
        }
    }
    QStringList convert;
    for (QAction* item : form.mnuConvert->actions()) convert << item->text();
    EXPECT_EQ(convert, QStringList({"Save as Bmp", "Save as Jpeg", "Save as Png", "Save as Tiff"}));

    Click(form, Qt::RightButton);
    EXPECT_TRUE(form.mnuPopUp->isVisible());
    // Hidden before the next click, so that the check for the zoom menu below can only see what
    // that click did.
    form.mnuPopUp->hide();
    Click(*form.picTarget, Qt::RightButton);
    EXPECT_TRUE(form.mnuPicturePopUp->isVisible());
    EXPECT_FALSE(form.mnuPopUp->isVisible()) << "picTarget's click is not the form's";
    form.mnuPicturePopUp->hide();
    form.mnuSaveAsPng->trigger();  // the converter comes later: nothing happens
}

// The menu offers the film's subtitles (or none) and its sound tracks; a
// choice is kept for the file and made again when it starts once more; S
// walks the subtitles and then none.
TEST_F(VideoWindow, SubtitlesAndSoundTracksAreChosenAndKeptForTheFile) {
    // Streams belong to the next graph made, so they are named before PlayVideo opens the file.
    factory->next.subtitles = {"English", "Deutsch"};
    factory->next.soundTracks = {"Original", "Commentary"};
    playerState().strCurrentFilePath = QStringLiteral("/media/clip.avi");
    auto graph = PlayVideo();
    frmMovie& form = movie();
    form.FillStreamMenus();
    // Lists a menu's texts with a star before each checked item, so one comparison covers both the
    // wording and the choice.
    auto captions = [](QMenu* menu) {
        QStringList shown;
        for (QAction* item : menu->actions())
            shown << (item->isChecked() ? "*" : "") + item->text();
        return shown;
    };
    // "None" comes first, so an item's place is the stream's number plus one: the starred item 1
    // is subtitle stream 0.
    EXPECT_EQ(captions(form.mnuSubtitles),
              QStringList({"None", "*Subtitles 1 (English)", "Subtitles 2 (Deutsch)"}));
    EXPECT_EQ(captions(form.mnuSoundTrack),
              QStringList({"*Track 1 (Original)", "Track 2 (Commentary)"}));
    EXPECT_TRUE(form.mnuSoundTrack->isEnabled());

    // The sound menu has no "None", so item 1 is track 1, counted from 0.
    form.mnuSoundTrack->actions().at(1)->trigger();
    EXPECT_EQ(graph->currentSound, 1);
    QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier);
    // Streams count from 0 and -1 means none, so two presses of S go from 0 to 1 and from 1 to -1.
    QCoreApplication::sendEvent(&form, &s);
    EXPECT_EQ(graph->currentSubtitles, 1);
    QCoreApplication::sendEvent(&form, &s);
    EXPECT_EQ(graph->currentSubtitles, -1) << "after the last: none";
    // The menus are filled again because the choice was changed by key since they were last
    // filled.
    form.FillStreamMenus();
    EXPECT_TRUE(form.mnuSubtitles->actions().at(0)->isChecked());

    // Started again, the file gets the choices back.
    main().clDShow->DS_OpenFile(QStringLiteral("/media/clip.avi"), 0, 0, 4245, 3195, nullptr);
    main().clDShow->DS_Play(false);
    // Opening the file made a new graph, so it has to be fetched again; the old pointer would only
    // show the old graph's values.
    graph = factory->LastGraph();
    EXPECT_EQ(graph->currentSound, 1);
    // "None" is remembered like any other choice. Without that the film would start with its first
    // subtitles, as it did the first time.
    EXPECT_EQ(graph->currentSubtitles, -1);

    // A film with one sound track and no subtitles has nothing to choose.
    factory->next.subtitles.clear();
    factory->next.soundTracks = {"Only"};
    PlayVideo();
    form.FillStreamMenus();
    EXPECT_FALSE(form.mnuSubtitles->isEnabled());
    EXPECT_FALSE(form.mnuSoundTrack->isEnabled());
    QCoreApplication::sendEvent(&form, &s);  // nothing to walk: nothing happens
}

// A zoom from the menu leaves full screen first, then sizes the window.
TEST_F(VideoWindow, ZoomMenuLeavesFullScreenFirst) {
    const auto graph = PlayVideo();
    movie().show();
    movie().mnuZoomFullScreen->trigger();
    ASSERT_TRUE(graph->fullScreen);
    ASSERT_TRUE(playerState().blnFullScreen);
    // The fake's picture is 320 x 240 pixels, so 200% gives 640 x 480 and 50% gives 160 x 120.
    movie().mnuZoom200->trigger();
    EXPECT_FALSE(graph->fullScreen);
    EXPECT_FALSE(playerState().blnFullScreen);
    EXPECT_EQ(movie().size(), QSize(640, 480));
    movie().mnuZoom50->trigger();
    EXPECT_EQ(movie().size(), QSize(160, 120));
    EXPECT_EQ(graph->width, 160);
    movie().mnuZoom100->trigger();
    EXPECT_EQ(movie().size(), QSize(320, 240));
    EXPECT_EQ(graph->height, 240);
}

// ---- Keys --------------------------------------------------------------------------

class VideoWindowKeys : public VideoWindow {
  protected:
    // Sends a single key press straight to the video window, so the window needs neither focus nor
    // to be active.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&movie(), &event);
    }
};

TEST_F(VideoWindowKeys, ActAlsoInFullScreenWithoutLeavingIt) {
    const auto graph = PlayVideo();
    movie().show();
    Key(Qt::Key_Return, Qt::AltModifier);
    ASSERT_TRUE(graph->fullScreen);
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(graph->fullScreen) << "the zoom keys stay in full screen";
    // Ctrl+2 is 100%: 320 pixels times 15 is 4800. The window takes its new size although full
    // screen stays on.
    EXPECT_EQ(FormWidth(movie()), 4800);

    // The arrow keys move by 5, and starting at 50 leaves room on both sides.
    graph->position = 50;
    Key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(graph->position, 55);
    Key(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(graph->position, 50);
    Key(Qt::Key_Space);
    EXPECT_EQ(graph->state, 1);
    Key(Qt::Key_Space);
    EXPECT_EQ(graph->state, 2);
    // Each key press moves the volume by 10: from 50 up to 60, then twice down to 40.
    main().SldVolume->SetValue(50);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 60);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 40);
    Key(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(main().SldVolume->Value(), 40) << "the slider resets are the main window's";
}

TEST_F(VideoWindowKeys, WithoutAGraphOnlyTheVolumeMoves) {
    main().SldVolume->SetValue(50);
    // None of these keys has a graph to act on; each must pass without a message box.
    for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space}) Key(key);
    Key(Qt::Key_1, Qt::ControlModifier);
    Key(Qt::Key_Return, Qt::AltModifier);
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 60);
    EXPECT_TRUE(modal.shown.empty());
}

// ---- Place and close -----------------------------------------------------------------

TEST_F(VideoWindow, ItsPlaceIsKeptForTheNextOpeningAndTheEnd) {
    PlayVideo();
    movie().show();
    // Multiples of 15 again, so that the place read back is exact: 3000 is 200 pixels and 1500 is
    // 100.
    SetFormLeft(movie(), 3000);
    SetFormTop(movie(), 1500);
    forms::Unload<frmMovie>();
    DrainEvents();
    EXPECT_EQ(playerState().MovieWinPosLeft, 3000);
    EXPECT_EQ(playerState().MovieWinPosTop, 1500);
    // The old window is gone by now, so movie() loads a new one, which reads the place kept in the
    // shared state.
    EXPECT_EQ(FormLeft(movie()), 3000) << "opened again where it was left";
}

// Closing the video window with ClosePlayerOnMovieExit runs the player's whole
// shut-down: every key is saved.
TEST_F(VideoWindow, ClosingEndsThePlayerWithEveryKeySaved) {
    // Starts from an empty store, or keys left by an earlier test could satisfy the checks for
    // presence below.
    ClearSettings();
    playerState().ClosePlayerOnMovieExit = true;
    // Three different numbers, so a count saved under another's key would show.
    playerState().lngAudioPlayed = 7;
    playerState().lngVideoPlayed = 3;
    playerState().lngTotalPlayed = 10;
    main().SldVolume->SetValue(40);
    main().blnRepeat = true;
    PlayVideo();
    movie().show();
    SetFormLeft(movie(), 2250);
    movie().close();
    DrainEvents();

    // Reads the file itself instead of asking the player's settings, so what is checked has really
    // been written.
    QSettings store(SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(store.value("Settings/Volume").toString(), "40");
    EXPECT_EQ(store.value("Settings/Repeat").toString(), "True");
    EXPECT_EQ(store.value("Settings/MovieWinPosLeft").toString(), "2250");
    EXPECT_EQ(store.value("Statistics/AudioPlayed").toString(), "7");
    EXPECT_EQ(store.value("Statistics/VideoPlayed").toString(), "3");
    EXPECT_EQ(store.value("Statistics/TotalPlayed").toString(), "10");
    // For these keys only presence is checked, as the test gives them no values of its own.
    for (const char* key : {"Settings/Timer", "Settings/WinPosLeft", "Settings/WinPosTop",
                            "Settings/PlayListWinPosLeft", "Settings/PlayListWinHeight",
                            "Settings/MovieWinPosTop", "Settings/AlwaysOnTop"})
        EXPECT_TRUE(store.contains(QLatin1String(key))) << key;
}

}  // namespace
}  // namespace zel::test
