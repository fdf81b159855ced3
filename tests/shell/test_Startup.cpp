// The main window's load and shut-down sequences.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <limits>

#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/core/WindowPlace.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/engine/clsDShowControl.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/SessionPlatform.h"
#include "player/shell/Startup.h"
#include "player/video/PictureFile.h"
#include "player/video/frmMovie.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/PictureFiles.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel {
namespace {

// Drives the main window through its load and unload against a settings store that the tests write
// themselves, then checks window places, player state, message boxes and what is saved. The usual
// path is to store an ini text, create the window through the holder, set the command line, call
// Form_Load, inspect, and in some tests call Unload and read the store back. Settings, player
// state and forms are shared across the process, so loops reset them between rounds and the
// fixture clears the store around each test. Stored places are in twips, 15 to a pixel. Smaller
// tests cover unit conversion, desktop rules, platform choice, arguments and close requests.
const char* const kFirstRunText =
    "If this is the first time the program is started, it is recommended that you take a "
    "moment to configure what file types you wish to associate with Zel_Player.";

// Off-screen places are moved to this point: the window's top left corner goes to the middle of
// the screen, so the window itself is not centred there.
int halfScreenWidth() {
    return ScreenWidthTwips() / 2;
}
int halfScreenHeight() {
    return ScreenHeightTwips() / 2;
}

// Holds one main window at a time and records the boxes it would show. The constructor loads
// nothing, so a test can prepare the store first and then choose between load() and a holder of
// its own.
class MainLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ClearSettings();
        test::ResetPlayerState();
    }
    void TearDown() override {
        // The window goes before the store is cleared, so anything written while it is torn down
        // is cleared as well.
        holder.reset();
        test::ClearSettings();
    }
    // Stores `ini` (with the first run already done unless it says otherwise),
    // then creates and loads the main window.
    frmMain& load(const QByteArray& ini = {}, const QString& commandLine = {}) {
        QByteArray text = ini;
        // Without this line each load would run the first-start path, with its box and its file
        // types window. The added section comes in front of the caller's text, so a text with its
        // own [Settings] header makes that header appear twice, and both parts have to be read as
        // one section.
        if (!text.contains("1stRun")) text = "[Settings]\n1stRun=No\n" + text;
        test::WriteSettingsFile(text);
        // The new window is built before the assignment destroys the old one. A test that loads
        // repeatedly calls holder.reset() first, so that two main windows never share the global
        // state.
        holder = std::make_unique<test::MainWindowHolder>();
        // The command line has to be set before Form_Load, because the load opens the path unless
        // the start path was deferred.
        holder->main().SetCommandLine(commandLine);
        holder->main().Form_Load();
        return holder->main();
    }
    // A missing key gives an empty string, so a comparison with an expected value fails rather
    // than passing by accident.
    QString stored(const char* key, const char* section = "Settings") {
        QSettings file(test::SettingsFilePath(), QSettings::IniFormat);
        return file.value(QString::fromLatin1(section) + '/' + key).toString();
    }

    // Declared before holder and therefore destroyed after it: boxes raised while a window is
    // being destroyed still reach the recorder.
    test::ScriptedModal modal;
    std::unique_ptr<test::MainWindowHolder> holder;
};

TEST_F(MainLoad, FirstStartWithAnEmptyStore) {
    test::ClearSettings();
    // Built by hand instead of through load(), which would mark the first run as done.
    holder = std::make_unique<test::MainWindowHolder>();
    frmMain& main = holder->main();
    main.Form_Load();

    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].prompt, QString::fromLatin1(kFirstRunText));
    EXPECT_EQ(modal.shown[0].style, vbOKOnly | vbInformation) << "with an icon";
    EXPECT_EQ(modal.shown[0].title, "Zel_Player");
    EXPECT_EQ(stored("1stRun"), "No");

    // The place used when none is stored: 298 by 283 pixels, since 298 * 15 = 4470 and 283 * 15 =
    // 4245.
    EXPECT_EQ(FormLeft(main), 4470);
    EXPECT_EQ(FormTop(main), 4245);
    EXPECT_TRUE(main.blnShowElapsed);
    EXPECT_FALSE(main.blnRepeat);
    EXPECT_FALSE(playerState().RandomPlay);
    EXPECT_EQ(main.imgRepeat->Picture(), Art::RepeatOff);

    ASSERT_TRUE(forms::IsLoaded<frmFileTypes>());
    frmFileTypes& types = forms::frmFileTypes();
    EXPECT_TRUE(types.isVisible());
    // Its designed place, 2000 twips up and left of the screen's middle, meets
    // the panel on this screen: it stands below the panel instead.
    EXPECT_FALSE(FrameOf(types).intersects(FrameOf(main)));
    EXPECT_EQ(FormLeft(types), FormLeft(main));
    EXPECT_GT(FormTop(types), FormTop(main));

    // The next start shows nothing.
    holder.reset();
    // The recorder still holds the box of the first start, so it is emptied before checking that
    // the second start adds none.
    modal.shown.clear();
    holder = std::make_unique<test::MainWindowHolder>();
    holder->main().Form_Load();
    EXPECT_TRUE(modal.shown.empty());
}

// With the panel stored away from the screen's middle, the first start's file
// types window keeps its designed place.
TEST_F(MainLoad, FirstStartFileTypesWindowKeepsItsPlaceClearOfThePanel) {
    test::ClearSettings();
    // The text leaves out 1stRun, so this still counts as a first start even though a place is
    // stored.
    test::WriteSettingsFile("[Settings]\nWinPosLeft=0\nWinPosTop=0\n");
    holder = std::make_unique<test::MainWindowHolder>();
    frmMain& main = holder->main();
    main.Form_Load();
    ASSERT_TRUE(forms::IsLoaded<frmFileTypes>());
    frmFileTypes& types = forms::frmFileTypes();
    // A window stands on whole pixels, so the place read back can differ from the computed twips
    // by less than one pixel, or 15. With a half width of 6000, the target 4000 is 266.67 pixels
    // and reads back as 3990 or 4005.
    EXPECT_NEAR(FormLeft(types), halfScreenWidth() - 2000, 15);
    EXPECT_NEAR(FormTop(types), halfScreenHeight() - 2000, 15);
    EXPECT_FALSE(FrameOf(types).intersects(FrameOf(main)));
}

// One bad coordinate replaces both: with left 1500 and top 90000 the window goes to the middle on
// both axes, and the valid 1500 is dropped. A window partly over an edge is left where it is as
// long as enough of it can be seen.
TEST_F(MainLoad, OffScreenRuleHealsPlacesOffTheDesktopOnEitherAxis) {
    // The main window is 371 x 96 pixels; the offscreen screen is the desktop.
    const int hiddenLeft = -(371 - 10) * 15;  // only 10 pixels still on the screen
    struct Case {
        QByteArray left, top;
        bool moved;
    };
    const Case cases[] = {
        {"-48000", "3000", true},        // closed while minimised
        {"30001", "100", true},          // beyond the limit
        {"1500", "90000", true},         // far below the screen
        {"1500", "-30001", true},        // far above it
        {"1500", "99999999999", true},   // beyond any int
        {"-99999999999", "1500", true},  // likewise
        {QByteArray::number(hiddenLeft), "1500", true},
        {"1500", "1500", false},
        {"-3000", "1500", false},  // partly off the left edge, still well in view
        {"0", "0", false},
    };
    for (const Case& c : cases) {
        frmMain& main = load("[Settings]\nWinPosLeft=" + c.left + "\nWinPosTop=" + c.top + "\n");
        if (c.moved) {
            EXPECT_NEAR(FormLeft(main), halfScreenWidth(), 15)
                << c.left.data() << " " << c.top.data();
            EXPECT_NEAR(FormTop(main), halfScreenHeight(), 15)
                << c.left.data() << " " << c.top.data();
        } else {
            // Exact comparison works here because the kept places are whole pixels: 1500 is 100
            // pixels and -3000 is -200, which leaves 171 of the 371 columns in view.
            EXPECT_EQ(FormLeft(main), c.left.toInt());
            EXPECT_EQ(FormTop(main), c.top.toInt());
        }
        holder.reset();
    }
}

// Follows unusable numbers through both halves of a session: the load has to turn them into usable
// places and sizes, and the close has to store those instead of the original text.
TEST_F(MainLoad, GarbagePlacesAndSizesHealAtTheNextClose) {
    frmMain& main = load(
        "[Settings]\nWinPosTop=99999999999\nWinPosLeft=-99999999999\nPlayListWinWidth=1e308\n"
        "PlayListWinHeight=-5\nPlayListWinPosLeft=1e308\nMovieWinPosLeft=3000\n"
        "MovieWinPosTop=90000\n");
    const QRect desktop = DesktopRegion().boundingRect();
    frmPlayList& list = forms::frmPlayList();
    EXPECT_TRUE(desktop.contains(main.pos()));
    EXPECT_TRUE(desktop.contains(list.pos()));
    EXPECT_LE(list.width(), desktop.width());
    // A stored height of -5 is raised to the minimum, which is at least 60 pixels and at least
    // what the window's own contents ask for.
    EXPECT_GE(list.height(), 60);
    EXPECT_GE(list.height(), list.minimumSizeHint().height());
    // The video window's place is checked in the player state, where the load puts it. Only the
    // top, 90000, is off the screen, yet the left of 3000 is replaced too.
    EXPECT_EQ(playerState().MovieWinPosLeft, halfScreenWidth());
    EXPECT_EQ(playerState().MovieWinPosTop, halfScreenHeight());

    main.Unload();
    // The store keeps twips while the desktop is measured in pixels, so the rectangle is converted
    // before stored places are tested against it.
    const QRect twips(PixelsToTwips(desktop.x()), PixelsToTwips(desktop.y()),
                      PixelsToTwips(desktop.width()), PixelsToTwips(desktop.height()));
    for (const auto& [left, top] : {std::pair{"WinPosLeft", "WinPosTop"},
                                    std::pair{"PlayListWinPosLeft", "PlayListWinPosTop"},
                                    std::pair{"MovieWinPosLeft", "MovieWinPosTop"}}) {
        EXPECT_TRUE(twips.contains(stored(left).toInt(), stored(top).toInt()))
            << left << "=" << stored(left).toStdString() << " " << top << "="
            << stored(top).toStdString();
    }
    EXPECT_LE(stored("PlayListWinWidth").toInt(), twips.width());
    EXPECT_GE(stored("PlayListWinHeight").toInt(), 60 * 15);
}

TEST(TwipConversions, HugeValuesClampInsteadOfOverflowing) {
    // Converting a double that does not fit to int is undefined in C++, so the value has to be
    // limited before the conversion. 1e308 / 15 is still far beyond any int.
    EXPECT_EQ(TwipsToPixels(1e308), kPixelLimit);
    EXPECT_EQ(TwipsToPixels(-99999999999.0), -kPixelLimit);
    EXPECT_EQ(TwipsToPixels(4470), 298);
    EXPECT_EQ(PixelsToTwips(kPixelLimit), kPixelLimit * 15);
    // Multiplying the largest int by 15 would overflow, so the result stops at the limit of int.
    // kPixelLimit above is small enough for its product to be exact.
    EXPECT_EQ(PixelsToTwips(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(PixelsToTwips(std::numeric_limits<int>::min()), std::numeric_limits<int>::min());
}

TEST(DesktopPlaces, AWindowNeedsAGripOnSomeScreen) {
    // Two screens side by side, the second one shorter. Their bounding box is 3200 by 1080, but
    // the strip from y = 1024 down, right of x = 1920, belongs to no screen.
    const QRegion desktop = QRegion(0, 0, 1920, 1080) + QRegion(1920, 0, 1280, 1024);
    struct Case {
        QRect frame;
        bool on;
    };
    // What counts is how much of the frame lies on a screen. At x = -340 there are 31 columns left
    // and the answer is no; at x = -300 there are 71 and it is yes. The frame at 2000, 1030 lies
    // inside the bounding box but on neither screen, so a test against the box alone would accept
    // it. An empty frame is never on the desktop.
    const Case cases[] = {
        {{100, 100, 371, 96}, true},   {{3100, 900, 371, 96}, true},  // second screen
        {{3190, 100, 371, 96}, false},  // 10 pixels left of the right edge
        {{-340, 100, 371, 96}, false}, {{-300, 100, 371, 96}, true},
        {{100, 1070, 371, 96}, false}, {{2000, 1030, 371, 96}, false},  // below screen 2
        {{0, 0, 10, 10}, true},  // small windows need all of themselves
        {{100, 100, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOnDesktop(c.frame, desktop), c.on) << c.frame.x();
}

TEST(DesktopPlaces, SizesStayWithinTheMinimumAndTheDesktop) {
    // Arguments are the wanted size, the minimum and the desktop. Each side is limited separately:
    // 5000 falls to 1920 and -5 rises to 60.
    EXPECT_EQ(SizeWithin({5000, -5}, {100, 60}, {1920, 1080}), QSize(1920, 60));
    EXPECT_EQ(SizeWithin({300, 400}, {100, 60}, {1920, 1080}), QSize(300, 400));
    // When the desktop is smaller than the minimum, the minimum wins, so the result can be larger
    // than the desktop.
    EXPECT_EQ(SizeWithin({300, 400}, {100, 60}, {50, 50}), QSize(100, 60));
}

TEST_F(MainLoad, PlaylistAndVideoPlacesFollowTheStoreWithTheSameRule) {
    load(
        "[Settings]\nPlayListWinPosLeft=-48000\nPlayListWinPosTop=300\nPlayListWinWidth=6000\n"
        "PlayListWinHeight=7500\nMovieWinPosLeft=45000\nMovieWinPosTop=10\n");
    frmPlayList& list = forms::frmPlayList();
    EXPECT_FALSE(list.isVisible());
    // A left of -48000 twips is -3200 pixels, so the valid top of 300 is given up along with it.
    // The stored size is judged separately and survives unchanged.
    EXPECT_NEAR(FormLeft(list), halfScreenWidth(), 15);
    EXPECT_NEAR(FormTop(list), halfScreenHeight(), 15);
    EXPECT_EQ(FormWidth(list), 6000);
    EXPECT_EQ(FormHeight(list), 7500);
    EXPECT_EQ(playerState().MovieWinPosLeft, halfScreenWidth());
    EXPECT_EQ(playerState().MovieWinPosTop, halfScreenHeight());
}

// A value that cannot be read falls back to its own default, and the readable ones beside it still
// apply.
TEST_F(MainLoad, GarbageValuesAreSkippedOneByOne) {
    frmMain& main = load(
        "[Settings]\nVolume=loud\nRepeat=True\nTimer=maybe\nWinPosLeft=xyz\nWinPosTop=1500\n"
        "FontSize_PlayList=big\nFont_PlayList=DejaVu Sans\nAlwaysOnTop=perhaps\n"
        "[Statistics]\nAudioPlayed=lots\nVideoPlayed=2\n");
    EXPECT_EQ(main.SldVolume->Value(), 100);  // the slider's starting value
    EXPECT_TRUE(main.blnRepeat);
    EXPECT_EQ(main.imgRepeat->Picture(), Art::RepeatOn);
    EXPECT_TRUE(main.blnShowElapsed);
    // Text that is no number counts as no place for that axis alone: left takes its default of
    // 4470 while top keeps 1500. This differs from a readable place off the screen, which replaces
    // both.
    EXPECT_EQ(FormLeft(main), 4470);
    EXPECT_EQ(FormTop(main), 1500);
    const QFont font = forms::frmPlayList().lstPlayList->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_FALSE(playerState().AlwaysOnTop);
    EXPECT_EQ(playerState().lngAudioPlayed, 0);
    EXPECT_EQ(playerState().lngVideoPlayed, 2);
    // No total is stored; it is the sum of the two counters, 0 for the unreadable one plus 2.
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
}

TEST_F(MainLoad, PreferencesReachTheWindows) {
    // The flags are written as 1, True and TRUE on purpose of the checks below: all three
    // spellings have to read as true.
    frmMain& main = load(
        "[Settings]\nVolume=70\nTimer=False\nWinPosLeft=6000\nWinPosTop=3000\n"
        "PlayListWinWidth=4050\nDockingPlayList=1\nRandomPlay=True\nAlwaysOnTop=True\n"
        "Transparency=50%\nMovieScale=200\nClosePlayerOnMovieExit=TRUE\nFontSize_PlayList=11\n"
        "[Statistics]\nAudioPlayed=3\nVideoPlayed=4\nTotalPlayed=99\n");
    const PlayerState& s = playerState();
    EXPECT_EQ(main.SldVolume->Value(), 70);
    EXPECT_FALSE(main.blnShowElapsed);
    EXPECT_EQ(s.lngTotalPlayed, 7);  // the stored total is never read

    frmPlayList& list = forms::frmPlayList();
    // A docked playlist stands directly left of the panel: 6000 - 4050 = 1950 twips, with the same
    // top.
    EXPECT_EQ(FormLeft(list), 6000 - 4050);
    EXPECT_EQ(FormTop(list), 3000);
    EXPECT_EQ(s.intMainLeft, 6000);
    EXPECT_EQ(s.intMainTop, 3000);
    EXPECT_EQ(list.lstPlayList->font().pointSize(), 11);

    EXPECT_TRUE(s.RandomPlay);
    EXPECT_TRUE(list.mnuRandomPlay->isChecked());
    ASSERT_TRUE(forms::IsLoaded<frmOptions>());
    // The options window is loaded but stays hidden, so its check box has to agree with the
    // playlist's menu item and the player state before anyone opens it.
    EXPECT_TRUE(forms::frmOptions().chkRandomPlay->isChecked());
    EXPECT_FALSE(forms::frmOptions().isVisible());
    // Setting the menu item and the check box during the load must not flip the stored value.
    EXPECT_EQ(stored("RandomPlay"), "True");

    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The 50% level stands for an alpha of 125 out of 255, about 0.49. The tolerance allows for
    // rounding when the opacity is read back.
    EXPECT_NEAR(main.windowOpacity(), 125 / 255.0, 0.01);
    EXPECT_NEAR(list.windowOpacity(), 125 / 255.0, 0.01);
    EXPECT_EQ(s.MovieScale, "200");
    EXPECT_TRUE(s.ClosePlayerOnMovieExit);
}

// Text that names no known level must not end up as a low opacity, which would leave the windows
// hard to see.
TEST_F(MainLoad, UnknownTransparencyLevelLeavesWindowsOpaque) {
    frmMain& main = load("[Settings]\nTransparency=solid\n");
    EXPECT_EQ(main.windowOpacity(), 1.0);
    EXPECT_EQ(forms::frmPlayList().windowOpacity(), 1.0);
}

TEST_F(MainLoad, CommandLineNamingAMissingFileOpensWithoutPlaying) {
    load({}, "/nowhere/missing.mp3");
    EXPECT_TRUE(playerState().strCurrentFilePath.isEmpty());
    EXPECT_EQ(playerState().lngAudioPlayed, 0);
    EXPECT_TRUE(modal.shown.empty());
    // IsLoaded is asked first so that the accessor is not called for a form that is not loaded. A
    // form that is loaded but hidden also passes.
    EXPECT_FALSE(forms::IsLoaded<frmMovie>() && forms::frmMovie().isVisible());
}

// A playlist named on the command line that cannot be loaded (here a binary
// file) is told once, with the reason, and nothing plays.
TEST_F(MainLoad, CommandLinePlaylistThatCannotBeLoadedIsToldOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("binary.zel");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data contains a zero byte: without it the array would end
    // after the line break at 11 bytes, and the file would be a plain one-line playlist instead of
    // a binary one.
    file.write(QByteArray("a.mp3;/m/\r\n\0\x01\x02", 14));
    // Closing writes out the buffered bytes, so the load reads the complete file.
    file.close();
    load({}, path);
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(modal.shown[0].prompt.contains(path)) << modal.shown[0].prompt.toStdString();
    EXPECT_TRUE(modal.shown[0].prompt.contains("not a playlist file"))
        << modal.shown[0].prompt.toStdString();
    EXPECT_TRUE(playerState().strCurrentFilePath.isEmpty());
}

TEST_F(MainLoad, CommandLinePictureIsShownNotPlayed) {
    QTemporaryDir dir;
    // The mixed case shows that a picture is recognised by its extension whatever its capitals.
    for (const char* name : {"shot.BMP", "shot.Gif", "shot.jpg"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QByteArray format = QByteArray(name).split('.').last().toLower();
        // Qt cannot write GIF; a PNG under a .gif name is still a loadable picture.
        ASSERT_TRUE(picture.save(path, format == "gif" ? "PNG" : format.constData()));

        load({}, path);
        EXPECT_EQ(playerState().strCurrentFilePath, path);
        EXPECT_EQ(playerState().strCurrentFileName, QString::fromLatin1(name));
        ASSERT_TRUE(forms::IsLoaded<frmMovie>());
        frmMovie& movie = forms::frmMovie();
        EXPECT_TRUE(movie.isVisible()) << name;
        // The target takes the picture's own size in pixels, with no scaling.
        EXPECT_EQ(movie.picTarget->size(), QSize(32, 24));
        // Showing a picture is not a play, so neither counter moves.
        EXPECT_EQ(playerState().lngAudioPlayed + playerState().lngVideoPlayed, 0);
        holder.reset();
        // The current path and name live in the global state and would otherwise carry over into
        // the next round.
        test::ResetPlayerState();
    }
}

// A picture too large for memory is refused from its header, with the
// converter's message, before anything is decoded.
TEST_F(MainLoad, CommandLinePictureTooLargeIsRefusedWithAMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.bmp");
    // At four bytes a pixel, 30000 by 30000 would need 3.6 GB, so the size in the header has to be
    // enough for a refusal.
    ASSERT_TRUE(test::WriteTallPngHeader(path, {30000, 30000}));
    load({}, path);
    ASSERT_EQ(modal.shown.size(), 1u);
    // Comparing with the reader's own message avoids a second copy of its wording. The check for
    // the dimensions below keeps two empty messages from passing as equal.
    EXPECT_EQ(modal.shown[0].prompt, ReadPictureFile(path).problem);
    EXPECT_TRUE(modal.shown[0].prompt.contains("30000 x 30000 pixels"));
    EXPECT_EQ(playerState().lngAudioPlayed + playerState().lngVideoPlayed, 0);
}

// The panel first: the start as the player runs it (the start path once the
// panel shows) with a platform that takes its time to start, as GStreamer
// building its registry in a new home. Nothing waits for it: the panel shows
// and the start file waits in the background; once the platform is up the
// file opens and plays, and what it brings (its video window, or the
// play-error box) comes after the panel. What is counted stays as it was.
TEST_F(MainLoad, ThePanelShowsBeforeTheStartFileWaitsForTheEngine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.avi");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("video");
    file.close();
    for (const bool playable : {true, false}) {
        SCOPED_TRACE(playable ? "a video that plays" : "a file that cannot start");
        test::WriteSettingsFile("[Settings]\n1stRun=No\n");
        // The test keeps its own share of the factory, because it has to finish the platform's
        // start and look at the graphs after the window has been given it.
        auto factory = std::make_shared<test::FakeGraphFactory>();
        factory->startsLater = true;
        factory->next.hasVideo = true;
        factory->next.duration = 10;
        // Only Run fails, so the file is still rendered and the error appears at the last step.
        if (!playable) factory->next.failing = {"Run"};
        holder = std::make_unique<test::MainWindowHolder>(factory);
        frmMain& main = holder->main();
        main.SetCommandLine(path);
        // Must come before Form_Load, which would otherwise open the start path itself before the
        // panel is shown.
        main.DeferStartPath();
        main.Form_Load();
        main.show();
        ASSERT_TRUE(main.isVisible());
        EXPECT_TRUE(factory->log.empty()) << "the load sequence made no graph";

        main.RunStartPath();
        EXPECT_EQ(factory->GraphsCreated(), 0) << "nothing waits for the platform's start";
        EXPECT_EQ(factory->WaitingForStart(), 1);
        EXPECT_TRUE(main.clDShow->Opening());
        // The path is already current while the open is waiting, before any graph exists.
        EXPECT_EQ(playerState().strCurrentFilePath, path);
        EXPECT_FALSE(forms::IsLoaded<frmMovie>() && forms::frmMovie().isVisible());
        EXPECT_TRUE(modal.shown.empty());

        factory->FinishStart();
        ASSERT_EQ(factory->GraphsCreated(), 1);
        EXPECT_EQ(factory->LastGraph()->renderedFile, path);
        // The video counter goes up in both rounds, but the total counts only a play that really
        // started: the failing file leaves 1 and 0.
        EXPECT_EQ(playerState().lngVideoPlayed, 1);
        if (playable) {
            EXPECT_EQ(main.Playback().Status(), PlaybackStatus::Playing);
            EXPECT_TRUE(forms::frmMovie().isVisible());
            EXPECT_EQ(playerState().lngTotalPlayed, 1);
            EXPECT_TRUE(modal.shown.empty());
        } else {
            EXPECT_EQ(main.Playback().Status(), PlaybackStatus::Stopped);
            ASSERT_EQ(modal.shown.size(), 1u);
            EXPECT_EQ(modal.shown[0].prompt,
                      "An error occurred while trying to play the selected file.");
            EXPECT_EQ(playerState().lngTotalPlayed, 0);
        }
        holder.reset();
        modal.shown.clear();
        test::ResetPlayerState();
    }
}

TEST_F(MainLoad, CommandLineWrappedInDoubleQuotesNamesTheFileBetweenThem) {
    QTemporaryDir dir;
    // The space in the name matters: the path has to come through whole, with only the surrounding
    // quotes removed.
    const QString path = dir.filePath("my shot.bmp");
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path, "BMP"));
    load({}, '"' + path + '"');
    EXPECT_EQ(playerState().strCurrentFilePath, path);
    EXPECT_EQ(playerState().strCurrentFileName, "my shot.bmp");
    ASSERT_TRUE(forms::IsLoaded<frmMovie>());
    EXPECT_TRUE(forms::frmMovie().isVisible());
}

// Without a stored place the playlist stands beside the panel; a stored place,
// or docking, decides otherwise.
TEST_F(MainLoad, WithoutAStoredPlaceThePlaylistStandsBesideThePanel) {
    struct Case {
        const char* settings;
        bool beside;
    };
    // At left 150 the panel is 10 pixels from the edge, so the 270 pixel wide playlist has no room
    // on its left and must find another free side. In the third case the stored place, 300 by 300
    // pixels, falls on the panel, which begins at 298 by 283, and is kept all the same. Docked,
    // the list ends exactly where the panel begins: 4470 - 4050 = 420 twips, or 28 pixels, plus
    // 270 makes 298.
    const Case cases[] = {
        {"", true},
        {"[Settings]\nWinPosLeft=150\nWinPosTop=3000\n", true},
        {"[Settings]\nPlayListWinPosLeft=4500\nPlayListWinPosTop=4500\n", false},
        {"[Settings]\nDockingPlayList=True\n", true},  // docked at its left
    };
    for (const Case& c : cases) {
        frmMain& main = load(c.settings);
        const QRect list(forms::frmPlayList().pos(), forms::frmPlayList().size());
        const QRect panel(main.pos(), main.size());
        EXPECT_EQ(!list.intersects(panel), c.beside) << c.settings;
        if (c.beside) {
            EXPECT_TRUE(DesktopRegion().boundingRect().contains(list)) << c.settings;
        }
        // The forms are unloaded and the pending events handled while the main window still
        // exists, so the next round does not start with a playlist left from this one.
        forms::UnloadAll();
        test::DrainEvents();
        holder.reset();
        test::ResetPlayerState();
    }
}

TEST_F(MainLoad, ShutDownWritesEveryKeyAndClosesEveryWindow) {
    frmMain& main = load("[Settings]\nVolume=30\nRepeat=True\n[Statistics]\nAudioPlayed=5\n");
    // The load gives a total of 5, from 5 audio and 0 video plays. Setting it to 6 beside a video
    // count of 2 shows that the saved total follows its own counter and not the sum, which would
    // be 7.
    playerState().lngVideoPlayed = 2;
    playerState().lngTotalPlayed = 6;
    // Both values are whole pixels, 100 and 200, so they come back exactly as given.
    main.move(TwipsToPixels(1500), TwipsToPixels(3000));
    // Loads two more forms, so that the close has windows to unload beyond those the start itself
    // brings up.
    forms::frmAbout();
    forms::frmHelp();
    // Nothing was stored: the playlist stood beside the panel, and is saved there.
    const QString listLeft = QString::number(FormLeft(forms::frmPlayList()));
    const QString listTop = QString::number(FormTop(forms::frmPlayList()));
    QSignalSpy unloaded(&main, &frmMain::Unloaded);

    main.Unload();

    EXPECT_EQ(unloaded.count(), 1);
    // Volume and Repeat come from the store, the main window's place from the move, and the rest
    // from defaults. The playlist's 4050 by 5190 twips are 270 by 346 pixels.
    const std::pair<const char*, QString> expected[] = {
        {"Volume", "30"},
        {"Repeat", "True"},
        {"Timer", "True"},
        {"WinPosLeft", "1500"},
        {"WinPosTop", "3000"},
        {"PlayListWinPosLeft", listLeft},
        {"PlayListWinPosTop", listTop},
        {"PlayListWinWidth", "4050"},
        {"PlayListWinHeight", "5190"},
        {"MovieWinPosLeft", "0"},
        {"MovieWinPosTop", "0"},
        {"AlwaysOnTop", "False"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(stored("TotalPlayed", "Statistics"), "6");
    EXPECT_EQ(stored("AudioPlayed", "Statistics"), "5");
    EXPECT_EQ(stored("VideoPlayed", "Statistics"), "2");

    EXPECT_FALSE(forms::IsLoaded<frmPlayList>());
    EXPECT_FALSE(forms::IsLoaded<frmMovie>());
    EXPECT_FALSE(forms::IsLoaded<frmAbout>());
    EXPECT_FALSE(forms::IsLoaded<frmHelp>());
    EXPECT_FALSE(forms::IsLoaded<frmOptions>());
    // Unload lets go of the engine control while the main window object, owned by the holder,
    // lives on. Code that runs after Unload has to expect null here.
    EXPECT_EQ(main.clDShow, nullptr);

    main.Unload();  // a second request while or after shutting down does nothing
    EXPECT_EQ(unloaded.count(), 1);
}

// Two instances at once: the plays the other one saved while this one ran
// are kept, and this run's plays are added to them.
TEST_F(MainLoad, ShutDownAddsThisRunsPlaysToWhatAnotherInstanceSaved) {
    frmMain& main = load("[Statistics]\nTotalPlayed=10\nAudioPlayed=7\nVideoPlayed=3\n");
    // Raising the counters after the load stands in for plays made during this run.
    playerState().lngAudioPlayed += 2;
    playerState().lngVideoPlayed += 1;
    playerState().lngTotalPlayed += 3;
    {
        QSettings other(test::SettingsFilePath(), QSettings::IniFormat);  // the other instance
        // Pending values are written out when this object is destroyed at the closing brace, so
        // they are stored before Unload reads them.
        other.setValue("Statistics/TotalPlayed", "15");
        other.setValue("Statistics/AudioPlayed", "11");
        other.setValue("Statistics/VideoPlayed", "4");
    }
    main.Unload();
    // The total was 10 at load and is 13 now, so this run adds 3 to the 15 found in the store. In
    // the same way 11 + 2 = 13 and 4 + 1 = 5. Writing the counters directly would give 13, 9 and 4
    // and lose the other plays.
    EXPECT_EQ(stored("TotalPlayed", "Statistics"), "18");
    EXPECT_EQ(stored("AudioPlayed", "Statistics"), "13");
    EXPECT_EQ(stored("VideoPlayed", "Statistics"), "5");
}

// Hand-edited counters come back as sound counts: one play after a start
// with a negative count and a total beyond any count is counted from 0, and
// counting stops at the largest count instead of wrapping round.
TEST_F(MainLoad, HandEditedCountersComeBackAsSoundCounts) {
    // A negative count or nan becomes 0, a number beyond the limit becomes 2147483647, and a
    // fraction is rounded, so 41.5 loads as 42 and is saved as 43 after one play. The stored total
    // plays no part: in the first row it is huge, yet 1 is saved. In the third row the two
    // counters add up to more than the limit, so the total is already full at load.
    const struct {
        const char* stored;
        long audioAtLoad;
        const char* totalSaved;  // after one audio play
        const char* audioSaved;
    } cases[] = {
        {"TotalPlayed=9223372036854775807\nAudioPlayed=-5\n", 0, "1", "1"},
        {"TotalPlayed=-1\nAudioPlayed=1e12\nVideoPlayed=nan\n", kMaxCount, "2147483647",
         "2147483647"},
        {"AudioPlayed=2147483646\nVideoPlayed=2147483647\n", 2147483646, "2147483647",
         "2147483647"},
        {"AudioPlayed= 41.5 \n", 42, "43", "43"},
    };
    for (const auto& c : cases) {
        frmMain& main = load(QByteArray("[Statistics]\n") + c.stored);
        PlayerState& s = playerState();
        EXPECT_EQ(s.lngAudioPlayed, c.audioAtLoad) << c.stored;
        EXPECT_GE(s.lngTotalPlayed, 0) << c.stored;
        EXPECT_LE(s.lngTotalPlayed, kMaxCount) << c.stored;
        // AddToCount stops at kMaxCount, so 2147483646 becomes 2147483647 and a further play
        // leaves it there.
        s.lngAudioPlayed = AddToCount(s.lngAudioPlayed, 1);  // as a started play counts
        s.lngTotalPlayed = AddToCount(s.lngTotalPlayed, 1);
        main.Unload();
        EXPECT_EQ(stored("TotalPlayed", "Statistics"), c.totalSaved) << c.stored;
        EXPECT_EQ(stored("AudioPlayed", "Statistics"), c.audioSaved) << c.stored;
        holder.reset();
        test::ResetPlayerState();
    }
}

TEST_F(MainLoad, ShutDownCompletesWhenTheStoreCannotBeWritten) {
    frmMain& main = load("[Settings]\nVolume=30\n");
    // A folder where the settings file should be: every write fails, whatever
    // rights the test runs with.
    QFile::remove(test::SettingsFilePath());
    ASSERT_TRUE(QDir().mkpath(test::SettingsFilePath()));
    // Comes after the swap, so that the settings in use meet the folder and not the file that was
    // there at load.
    ReloadSettings();
    QSignalSpy unloaded(&main, &frmMain::Unloaded);
    // Gives the close a changed value to save, so that the failing write is really attempted.
    main.SldVolume->SetValue(80);
    main.Unload();
    // The folder has to go before a later test stores a settings file under the same path.
    QDir(test::SettingsFilePath()).removeRecursively();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(forms::IsLoaded<frmPlayList>());
    EXPECT_FALSE(forms::IsLoaded<frmMovie>());
    EXPECT_EQ(main.clDShow, nullptr);
}

// An X display is taken over Wayland when both are present, and Wayland only when it stands alone.
// Without a Wayland display the variable stays unset, and a platform already chosen is left as it
// is.
TEST(SessionPlatformChoice, XWaylandIsPreferredAndTheUsersChoiceWins) {
    struct Case {
        const char* wayland;
        const char* display;
        const char* chosen;
        const char* expected;
    };
    const Case cases[] = {
        {"wayland-0", ":0", nullptr, "xcb"},       {"wayland-0", nullptr, nullptr, "wayland"},
        {nullptr, ":0", nullptr, nullptr},         {nullptr, nullptr, nullptr, nullptr},
        {"wayland-0", ":0", "wayland", "wayland"}, {"wayland-0", ":0", "offscreen", "offscreen"},
    };
    // qgetenv returns a null array for an unset variable and a merely empty one for an empty
    // value. The restore at the end depends on that difference.
    const QByteArray saved[] = {qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"),
                                qgetenv("QT_QPA_PLATFORM")};
    const char* names[] = {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"};
    for (const Case& c : cases) {
        const char* values[] = {c.wayland, c.display, c.chosen};
        // All three variables are set or removed anew in each round; otherwise the platform
        // selected in one round would look like the user's choice in the next. A null entry means
        // unset.
        for (int i = 0; i < 3; ++i) values[i] ? qputenv(names[i], values[i]) : qunsetenv(names[i]);
        SelectPlatformForSession();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected ? c.expected : ""))
            << (c.wayland ? c.wayland : "-") << " " << (c.display ? c.display : "-");
    }
    // The environment belongs to the whole process, so later tests would see the last case without
    // this.
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

TEST(SessionPlatformChoice, EveryArgumentIsKeptForThePath) {
    // Writable arrays are needed because argv holds char*, which a string literal does not convert
    // to. The null at the end follows the form main receives.
    char program[] = "zel_mediaplayer";
    char platform[] = "-platform";
    char x[] = "x";
    char* argv[] = {program, platform, x, nullptr};
    // Qt's application object takes -platform and its value out of the arguments, so the path has
    // to be built from the raw list. Only the program name is dropped, and the order is kept.
    EXPECT_EQ(CommandLineArguments(3, argv), QStringList({"-platform", "x"}));
}

}  // namespace
// A close request while the load sequence waits on a box with another box
// over it dismisses both: the one below would otherwise keep the load (and
// the player) waiting for good.
TEST(CloseRequest, DismissesEveryOpenBoxNotOnlyTheTopOne) {
    CloseRequests closer;           // still loading: nothing is unloaded yet
    test::MainWindowHolder holder;  // goes first, and its retries with it
    closer.SetMain(&holder.main());
    QDialog below;
    QDialog top;
    // Starts as true so that the test fails if the timer's code never runs.
    bool belowStayed = true;
    // Fires inside below.exec(), so top opens over a box that is already waiting. The inner timer
    // in turn fires inside top.exec(), which puts the request two event loops deep. Whether below
    // is still visible is noted as soon as top returns, before the reject could hide it.
    QTimer::singleShot(0, &below, [&] {
        QTimer::singleShot(0, &top, [&] { closer.Request(); });
        top.exec();
        belowStayed = below.isVisible();
        below.reject();  // the test ends either way
    });
    below.exec();
    EXPECT_FALSE(belowStayed);
    EXPECT_TRUE(ModalBoxesSuppressed());
    // The request leaves boxes suppressed for the whole process; without this call, later tests
    // would start in that state.
    AllowModalBoxes();
}

}  // namespace zel
