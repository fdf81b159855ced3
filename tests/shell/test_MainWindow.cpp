// The main window's own behaviour: the pressed look of its picture buttons,
// the playlist and settings buttons, and minimising into the tray with the
// playlist window and back, docked again.
#include <gtest/gtest.h>

#include "player/core/WindowPlace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>
#include <utility>

#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/desktop/TrayMenu.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/mpris/MainWindowPlayer.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/PressedLook.h"
#include "player/shell/frmMain.h"
#include "support/FakeTrayHost.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"

namespace zel::test {
namespace {

// ---- Pressed look as plain logic ---------------------------------------------------

TEST(PressedLook, LowersByTwoAndShrinksByItsOwnAmountWhileHeld) {
    const QRect rest(185, 58, 21, 21);
    for (int shrink : {1, 3}) {
        PressedLook look(shrink);
        EXPECT_TRUE(look.Press(rest));
        EXPECT_EQ(look.Place(), QRect(185, 60, 21, 21 - shrink));
        EXPECT_TRUE(look.Release());
        EXPECT_EQ(look.Place(), rest);
    }
}

// A double click comes as press, release, double click, release where the
// double click takes the place of the second press, or as press, release,
// press, double click, release where it follows it (as Qt reports it).
TEST(PressedLook, EventSequencesEndWhereTheyStarted) {
    const QRect rest(0, 10, 21, 21);
    enum Step { Press, Release, DoubleClick };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool pressedAfter;
    };
    const Case cases[] = {
        {"click", {Press, Release}, false},
        {"double click in place of a press", {Press, Release, DoubleClick, Release}, false},
        {"double click after a press", {Press, Release, Press, DoubleClick, Release}, false},
        {"held after a double click", {Press, Release, DoubleClick}, true},
        {"held after a press and double click", {Press, Release, Press, DoubleClick}, true},
        {"two buttons, one released", {Press, Press, Release}, true},
        {"two buttons released", {Press, Press, Release, Release}, false},
        {"release without press", {Release, Release}, false},
        {"stray release, then a click", {Release, Press, Release}, false},
    };
    for (const Case& c : cases) {
        PressedLook look(3);
        for (Step step : c.steps) {
            if (step == Press) look.Press(look.Pressed() ? look.Place() : rest);
            if (step == DoubleClick) look.DoubleClick(rest);
            if (step == Release) look.Release();
        }
        EXPECT_EQ(look.Pressed(), c.pressedAfter) << c.name;
        const QRect expected = c.pressedAfter ? PressedPlace(rest, 3) : rest;
        if (c.steps.front() != Release || c.pressedAfter) {
            EXPECT_EQ(look.Place(), expected) << c.name;
        }
    }
}

TEST(PressedLook, WithoutAShrinkNothingMoves) {
    PressedLook look;
    EXPECT_FALSE(look.Press(QRect(1, 2, 3, 4)));
    EXPECT_FALSE(look.Pressed());
    EXPECT_FALSE(look.Release());
}

// ---- The main window ------------------------------------------------------------

// A double click as Qt delivers it to a widget: press, release, press, double
// click, release.
void DoubleClick(QWidget* widget) {
    const QPointF at(5, 5);
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, {});
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

class MainWindow : public ::testing::Test {
  protected:
    MainWindow() {
        ResetPlayerState();
        holder.CreateOwnedObjects();
        auto host = std::make_unique<FakeTrayHost>(true);
        tray = host.get();
        holder->gSysTray = std::make_unique<clsSysTray>(std::move(host));
        holder->gSysTray->SetSourceWindow(&holder.main());
        holder->ConnectTray();
        holder->move(600, 300);
        holder->show();
        DrainEvents();
    }
    ~MainWindow() override {
        forms::UnloadAll();
        ResetPlayerState();
    }
    frmMain& main() { return holder.main(); }
    frmPlayList& list() { return forms::frmPlayList(); }
    void minimiseWithTheButton() {
        QTest::mouseClick(main().imgMinimize, Qt::LeftButton);
        DrainEvents();
    }

    ScriptedModal modal;
    MainWindowHolder holder;
    FakeTrayHost* tray = nullptr;
};

TEST_F(MainWindow, PictureButtonsLookPressedWhileHeld) {
    struct Case {
        PictureButton* button;
        int shrink;  // 0: no pressed look
    };
    const Case cases[] = {
        {main().imgPlay, 3},     {main().imgPause, 3},    {main().imgStop, 3},
        {main().imgNext, 3},     {main().imgPrev, 3},     {main().imgOpenFile, 1},
        {main().imgAbout, 1},    {main().imgPlayList, 1}, {main().imgRepeat, 0},
        {main().imgMinimize, 0}, {main().imgClose, 0},
    };
    for (const Case& c : cases) {
        const std::string name = c.button->objectName().toStdString();
        const QRect rest = c.button->geometry();
        QSignalSpy clicks(c.button, &PictureButton::Click);
        // Any button presses; released away from the picture, nothing is clicked.
        QTest::mousePress(c.button, Qt::RightButton, {}, QPoint(5, 5));
        const QRect expected =
            c.shrink ? QRect(rest.x(), rest.y() + 2, rest.width(), rest.height() - c.shrink) : rest;
        EXPECT_EQ(c.button->geometry(), expected) << name;
        QTest::mouseRelease(c.button, Qt::RightButton, {}, QPoint(-100, -100));
        EXPECT_EQ(c.button->geometry(), rest) << name;
        EXPECT_EQ(clicks.count(), 0) << name;
    }
}

TEST_F(MainWindow, APressNearTheLowerEdgeStillClicks) {
    QSignalSpy clicks(main().imgPlay, &PictureButton::Click);
    const QPoint nearBottom(10, main().imgPlay->height() - 1);
    QTest::mousePress(main().imgPlay, Qt::LeftButton, {}, nearBottom);
    // The picture moved under the mouse: the release arrives in its new frame.
    QTest::mouseRelease(main().imgPlay, Qt::LeftButton, {}, nearBottom - QPoint(0, 2));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MainWindow, PlaylistButtonTogglesAndADoubleClickLeavesItAsItWas) {
    ASSERT_FALSE(list().isVisible());
    QTest::mouseClick(main().imgPlayList, Qt::LeftButton);
    EXPECT_TRUE(list().isVisible());
    QTest::mouseClick(main().imgPlayList, Qt::LeftButton);
    EXPECT_FALSE(list().isVisible());

    const QRect rest = main().imgPlayList->geometry();
    DoubleClick(main().imgPlayList);
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(main().imgPlayList->geometry(), rest);
}

TEST_F(MainWindow, SettingsButtonOpensTheOptionsBelowAndHidesThem) {
    QTest::mouseClick(main().imgAbout, Qt::LeftButton);
    frmOptions& options = forms::frmOptions();
    ASSERT_TRUE(options.isVisible());
    // Below the main window, as far as the screen's available area allows.
    const QRect below(QPoint(main().x(), main().y() + main().height()), FrameOf(options).size());
    EXPECT_EQ(FrameOf(options), PlaceInside(below, AvailableAreaOf(options), below.size()));
    EXPECT_TRUE(AvailableAreaOf(options).contains(FrameOf(options)));
    EXPECT_FALSE(options.isModal());
    QTest::mouseClick(main().imgAbout, Qt::LeftButton);
    EXPECT_FALSE(options.isVisible());
}

TEST_F(MainWindow, MinimisingGoesIntoTheTrayWithThePlaylist) {
    list().show();
    DrainEvents();
    main().gSysTray->SetToolTip(QStringLiteral("song.mp3"));
    minimiseWithTheButton();
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(tray->Shown());
    EXPECT_FALSE(tray->iconNull);
    EXPECT_EQ(tray->tip, QStringLiteral("song.mp3"));
    EXPECT_TRUE(list().isMinimized());
}

// The icon's menu: the playback operations, the panel and Quit.
TEST_F(MainWindow, TheTrayMenuOffersPlaybackThePanelAndQuit) {
    TrayMenu* menu = main().TrayIconMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(tray->menu, menu);
    menu->Refresh();  // as it opens
    QStringList captions;
    for (QAction* item : menu->actions()) captions << item->text();
    EXPECT_EQ(captions, QStringList({"Play / Pause", "Stop", "Previous", "Next", "",
                                     "Stop after current", "", "Hide the panel", "Quit"}));

    menu->mnuTrayStopAfterCurrent->trigger();
    EXPECT_TRUE(main().Playback().StopsAfterCurrent());
    menu->Refresh();
    EXPECT_TRUE(menu->mnuTrayStopAfterCurrent->isChecked());

    // Hide puts the panel into the tray; the same item brings it back.
    menu->mnuTrayShowPanel->trigger();
    DrainEvents();
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(tray->Shown());
    menu->Refresh();
    EXPECT_EQ(menu->mnuTrayShowPanel->text(), "Show the panel");
    menu->mnuTrayShowPanel->trigger();
    DrainEvents();
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(tray->Shown());

    QSignalSpy unloaded(&main(), &frmMain::Unloaded);
    menu->mnuTrayQuit->trigger();
    EXPECT_TRUE(WaitHandlingEvents([&] { return unloaded.count() == 1; }, 10000));
}

// The panel follows the pointer exactly: the point grabbed stays under it.
TEST_F(MainWindow, ADraggedPanelFollowsThePointerExactly) {
    playerState().DockingPlayList = true;
    list().show();
    DrainEvents();
    const QPoint panelBefore = main().pos();
    const QPoint listBefore = list().pos();
    const QPoint grab(30, 90);  // the background, clear of every control
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        const QPointF local = main().mapFromGlobal(QPointF(global));
        QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, held, {});
        QApplication::sendEvent(&main(), &event);
    };
    const QPoint start = main().mapToGlobal(grab);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(3, 1), Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(200, 40), Qt::LeftButton);
    EXPECT_EQ(main().pos(), panelBefore + QPoint(200, 40));
    send(QEvent::MouseMove, start + QPoint(-37, 11), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(-37, 11), Qt::NoButton);
    EXPECT_EQ(main().pos(), panelBefore + QPoint(-37, 11));
    EXPECT_EQ(list().pos(), listBefore + QPoint(-37, 11)) << "the docked playlist comes along";
}

// A right click anywhere on the panel opens the popup menu: on its background,
// on the time display (whose left click switches what it shows) and on the
// track caption.
TEST_F(MainWindow, ARightClickOnTheTimeDisplayOpensThePopupMenu) {
    QMenu* popup = main().PopupMenu();
    const bool elapsed = main().blnShowElapsed;
    for (QWidget* place :
         {static_cast<QWidget*>(main().lblTime), static_cast<QWidget*>(main().lblCurrentTrack)}) {
        QTest::mousePress(place, Qt::RightButton, {}, QPoint(3, 3));
        EXPECT_TRUE(popup->isVisible()) << place->objectName().toStdString();
        popup->hide();
        QTest::mouseRelease(place, Qt::RightButton, {}, QPoint(3, 3));
    }
    EXPECT_EQ(main().blnShowElapsed, elapsed) << "the right button switches nothing";
    QTest::mouseClick(main().lblTime, Qt::LeftButton);
    EXPECT_NE(main().blnShowElapsed, elapsed);
}

// With the panel on top, the windows it opens are transient for it, which
// window managers keep above it; otherwise they are windows of their own.
TEST_F(MainWindow, WindowsOpenAboveThePanelWhileItStaysOnTop) {
    frmAbout& about = forms::frmAbout();
    about.show();
    DrainEvents();
    ASSERT_TRUE(about.windowHandle());
    EXPECT_EQ(about.windowHandle()->transientParent(), nullptr);
    about.hide();
    playerState().AlwaysOnTop = true;
    for (QWidget* window : {static_cast<QWidget*>(&about), static_cast<QWidget*>(&forms::frmHelp()),
                            static_cast<QWidget*>(&forms::frmOptions())}) {
        window->show();
        DrainEvents();
        EXPECT_EQ(window->windowHandle()->transientParent(), main().windowHandle())
            << window->objectName().toStdString();
        window->hide();
    }
    playerState().AlwaysOnTop = false;
    about.show();
    DrainEvents();
    EXPECT_EQ(about.windowHandle()->transientParent(), nullptr) << "let go again";
}

// Out of the tray by a click on the icon or by the remote control's Raise: both
// windows come back, the icon goes and the playlist is docked at the left.
TEST_F(MainWindow, TheIconAndTheRemoteControlBringBothBackThePlaylistDockedAtTheLeft) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a click on the icon", [&] { tray->Activate(kLButtonUp); }},
        {"the remote control's Raise", [&] { mpris::MainWindowPlayer(main(), [] {}).Raise(); }},
    };
    playerState().DockingPlayList = true;
    for (const auto& [way, bringBack] : ways) {
        SCOPED_TRACE(way);
        list().move(50, 700);  // moved away by hand
        list().show();
        DrainEvents();
        minimiseWithTheButton();
        ASSERT_TRUE(tray->Shown());
        main().move(640, 320);  // where the window comes back
        bringBack();
        DrainEvents();
        EXPECT_TRUE(main().isVisible());
        EXPECT_FALSE(main().isMinimized());
        EXPECT_FALSE(tray->Shown());
        EXPECT_TRUE(list().isVisible());
        EXPECT_FALSE(list().isMinimized());
        EXPECT_EQ(FormLeft(list()), FormLeft(main()) - FormWidth(list()));
        EXPECT_EQ(FormTop(list()), FormTop(main()));
        EXPECT_EQ(playerState().intMainLeft, FormLeft(main()));
        EXPECT_EQ(playerState().intMainTop, FormTop(main()));
    }
}

// The window manager may report the hidden window normal while it sits in the
// tray; the playlist stays minimised until the icon brings both back, and the
// click still brings it back although the main window's state does not change.
TEST_F(MainWindow, StateReportsWhileInTheTrayWaitForTheIcon) {
    playerState().DockingPlayList = true;
    list().show();
    DrainEvents();
    minimiseWithTheButton();
    ASSERT_FALSE(main().isVisible());
    main().setWindowState(main().windowState() & ~Qt::WindowMinimized);
    DrainEvents();
    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(list().isMinimized());
    EXPECT_TRUE(tray->Shown());

    list().move(50, 700);
    tray->Activate(kLButtonUp);
    DrainEvents();
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(list().isMinimized());
    EXPECT_EQ(FormLeft(list()), FormLeft(main()) - FormWidth(list()));
    EXPECT_EQ(FormTop(list()), FormTop(main()));
}

TEST_F(MainWindow, WithDockingOffTheRestoredPlaylistKeepsItsPlace) {
    list().move(50, 700);
    list().show();
    DrainEvents();
    const QPoint before = list().pos();
    minimiseWithTheButton();
    tray->Activate(kLButtonDblClk);
    DrainEvents();
    EXPECT_FALSE(list().isMinimized());
    EXPECT_EQ(list().pos(), before);
}

TEST_F(MainWindow, AHiddenPlaylistStaysHiddenThroughTheRoundTrip) {
    playerState().DockingPlayList = true;
    minimiseWithTheButton();
    EXPECT_FALSE(list().isVisible());
    tray->Activate(kLButtonUp);
    DrainEvents();
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(list().isVisible());
    // Docked all the same, so it appears beside the main window when shown.
    EXPECT_EQ(FormLeft(list()), FormLeft(main()) - FormWidth(list()));
}

TEST_F(MainWindow, WithoutANotificationAreaTheWindowIsMinimisedTheOrdinaryWay) {
    auto host = std::make_unique<FakeTrayHost>(false);
    tray = host.get();
    main().gSysTray = std::make_unique<clsSysTray>(std::move(host));
    main().gSysTray->SetSourceWindow(&main());
    list().show();
    DrainEvents();
    minimiseWithTheButton();
    EXPECT_TRUE(main().isMinimized());
    EXPECT_TRUE(main().isVisible());  // reachable from the taskbar
    EXPECT_FALSE(tray->Shown());
    EXPECT_TRUE(list().isMinimized());
    main().showNormal();
    DrainEvents();
    EXPECT_FALSE(list().isMinimized());
}

TEST_F(MainWindow, WithNoTrayObjectMinimisingStillMinimisesThePlaylist) {
    main().gSysTray.reset();
    list().show();
    DrainEvents();
    minimiseWithTheButton();
    EXPECT_TRUE(main().isMinimized());
    EXPECT_TRUE(list().isMinimized());
}

}  // namespace
}  // namespace zel::test
