// The panel and the windows as assistive technology sees them (Qt's
// accessibility interfaces, which AT-SPI serves to a screen reader), and the
// panel worked with the keyboard alone, keys going through the window system
// as a user's do.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFocusFrame>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <vector>

#include "player/core/PlayerState.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/AccessibleControls.h"
#include "player/shell/Forms.h"
#include "player/shell/PlaybackAnnouncer.h"
#include "player/video/frmMovie.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

// Reads the panel and the windows back through Qt's accessibility interfaces and works the panel
// while a fake graph stands behind playback. The fixture builds a new panel for each test, and
// Play opens a file and hands over its graph, whose state reads 2 while playing, 1 while paused
// and 0 when stopped. Tests of keys call Play first and ShowPanel second, then send keys to the
// window, so the focus at that moment decides which control answers. Effects are checked on both
// sides: what a control reports, and what reached the graph.
QAccessibleInterface* Describe(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A widget without an interface gives an empty name, so it shows up as a failed comparison instead
// of a null dereference.
QString NameOf(QObject* object) {
    QAccessibleInterface* iface = Describe(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The constructor clears the player state before it builds the panel, and the destructor takes the
// panel down before it clears the state again, so that what the panel writes while closing does
// not reach the next test.
class Accessibility : public ::testing::Test {
  protected:
    Accessibility() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        // A level in the middle of the slider's 0 to 100 leaves room to move both ways.
        main().SldVolume->SetValue(50);
    }
    ~Accessibility() override {
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }

    // Returns the graph the factory made last. A second call may bring another graph, so a test
    // that plays again has to take the new one.
    std::shared_ptr<FakeGraph> Play(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(4000));
        file.close();
        // Played as a file of its own: the playlist stays empty, so its end is the end.
        main().Playback().OpenAndPlay(path);
        return factory->LastGraph();
    }

    // The panel shown and active, the window itself holding the focus (as
    // the load sequence leaves it).
    void ShowPanel() {
        main().show();
        main().activateWindow();
        // Activation comes from the window system with some delay, and focusWidget() stays null
        // until the window is active. An ASSERT that fails here leaves this helper but not the
        // test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        main().setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &main());
    }

    // A key as the window system delivers it: to the focused control first.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // windowHandle() is null until the native window exists, so ShowPanel has to come first.
        QTest::keyClick(main().windowHandle(), Qt::Key(key), modifiers);
    }

    // An empty string means no focus, or a focused widget without an object name; whether the
    // window itself holds the focus is therefore checked by pointer.
    QString Focused() const {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }

    // Members are destroyed in reverse order, so the modal script, the folder and the factory
    // outlast the panel built after them.
    ScriptedModal modal;
    QTemporaryDir dir;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
};

// ---- Names, roles and values ---------------------------------------------------------

TEST_F(Accessibility, PanelControlsHaveTheirNamesAndRoles) {
    struct Expected {
        QWidget* control;
        QAccessible::Role role;
        const char* name;
    };
    frmMain& m = main();
    const Expected controls[] = {
        {m.imgPrev, QAccessible::Button, "Previous"},
        {m.imgPlay, QAccessible::Button, "Play"},
        {m.imgPause, QAccessible::Button, "Pause"},
        {m.imgStop, QAccessible::Button, "Stop"},
        {m.imgNext, QAccessible::Button, "Next"},
        {m.imgOpenFile, QAccessible::Button, "Open"},
        {m.imgPlayList, QAccessible::Button, "Playlist"},
        {m.imgRepeat, QAccessible::CheckBox, "Repeat"},
        {m.imgAbout, QAccessible::Button, "Settings"},
        {m.imgMinimize, QAccessible::Button, "Minimize"},
        {m.imgClose, QAccessible::Button, "Close"},
        {m.SldSeeker, QAccessible::Slider, "Position"},
        {m.SldVolume, QAccessible::Slider, "Volume"},
        {m.sldBalance, QAccessible::Slider, "Balance"},
        {m.sldRate, QAccessible::Slider, "Speed"},
    };
    for (const Expected& c : controls) {
        QAccessibleInterface* iface = Describe(c.control);
        // The lines below dereference the interface, so a missing one ends the test here.
        ASSERT_NE(iface, nullptr) << c.name;
        EXPECT_EQ(iface->role(), c.role) << c.name;
        EXPECT_EQ(iface->text(QAccessible::Name), QLatin1String(c.name));
    }
    // Qt's own widget interface falls back to the tooltip for the description when no accessible
    // description is set.
    EXPECT_EQ(Describe(m.imgPlay)->text(QAccessible::Description), "Play") << "the tooltip";
    EXPECT_EQ(Describe(m.lblTime)->role(), QAccessible::StaticText);
    EXPECT_EQ(Describe(m.lblTime)->text(QAccessible::Name), "00:00");
    EXPECT_EQ(Describe(m.lblCurrentTrack)->role(), QAccessible::StaticText);
    EXPECT_EQ(Describe(&m)->role(), QAccessible::Window);
    EXPECT_EQ(NameOf(&m), "Zel_Player");
}

// Checks the figures a screen reader needs to speak a slider and to step it. Balance, for example,
// spans 20000 in steps of 100, which makes 200 steps from end to end.
TEST_F(Accessibility, SlidersShowTheirValuesRangesAndSteps) {
    struct Expected {
        cpvSlider* slider;
        int minimum, maximum, step;
    };
    const Expected sliders[] = {
        {main().SldVolume, 0, 100, 1},
        {main().sldBalance, -10000, 10000, 100},
        {main().sldRate, 10, 200, 1},
    };
    for (const Expected& s : sliders) {
        QAccessibleValueInterface* value = Describe(s.slider)->valueInterface();
        ASSERT_NE(value, nullptr) << s.slider->objectName().toStdString();
        // Compared with the slider's own value and not a constant, as the fixture sets the volume
        // alone.
        EXPECT_EQ(value->currentValue().toInt(), s.slider->Value());
        EXPECT_EQ(value->minimumValue().toInt(), s.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), s.maximum);
        EXPECT_EQ(value->minimumStepSize().toInt(), s.step);
    }
    // The length must be set on the factory's next graph before Play, because the position slider
    // has its range from the file being opened: 240 seconds give a maximum of 240.
    factory->next.duration = 240;
    Play("song.mp3");
    QAccessibleValueInterface* position = Describe(main().SldSeeker)->valueInterface();
    EXPECT_EQ(position->maximumValue().toInt(), 240) << "the file's length in seconds";
    EXPECT_EQ(position->minimumStepSize().toInt(), 5) << "an arrow key's seek";
}

// Works the controls through their named actions, with neither mouse nor keys. A plain button
// answers the press action; the repeat control answers the toggle action.
TEST_F(Accessibility, ButtonsPressAndRepeatReadsAsACheckBox) {
    const auto graph = Play("song.mp3");
    QAccessibleActionInterface* pause = Describe(main().imgPause)->actionInterface();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->actionNames().contains(QAccessibleActionInterface::pressAction()));
    pause->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(graph->state, 1) << "paused";

    QAccessibleInterface* repeat = Describe(main().imgRepeat);
    EXPECT_TRUE(repeat->state().checkable);
    EXPECT_FALSE(repeat->state().checked);
    repeat->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(main().blnRepeat);
    // state() is asked again after the action, so the reported tick is compared with the flag the
    // player itself uses, and the two cannot drift apart unnoticed.
    EXPECT_TRUE(repeat->state().checked);
}

// Every window is named, and so is every control in it that a user can work.
TEST_F(Accessibility, EveryWindowAndItsControlsHaveNames) {
    const std::vector<QWidget*> windows = {
        &forms::frmPlayList(),  &forms::frmMovie(), &forms::frmFileInfo(), &forms::frmOptions(),
        &forms::frmFileTypes(), &forms::frmHelp(),  &forms::frmAbout(),
    };
    // Roles a user can operate. A child with another role, such as a plain label or a container,
    // may go without a name.
    const std::set<QAccessible::Role> worked = {
        QAccessible::Button,   QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox, QAccessible::EditableText, QAccessible::SpinBox,
        QAccessible::Slider,   QAccessible::List,         QAccessible::Table,
        QAccessible::Tree,     QAccessible::PageTab,
    };
    for (QWidget* window : windows) {
        const std::string title = window->windowTitle().toStdString();
        QAccessibleInterface* iface = Describe(window);
        ASSERT_NE(iface, nullptr) << title;
        EXPECT_EQ(iface->role(), QAccessible::Window) << title;
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << title;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            // The test does not show these windows, and isVisible() is false for a child of a
            // window that is not shown, so using it would skip the children and check nothing.
            // isHidden() leaves out those hidden in their own right.
            if (child->isWindow() || child->isHidden()) continue;
            QAccessibleInterface* control = Describe(child);
            if (!control || !worked.count(control->role())) continue;
            // The control has no name to print when this fails, so its class and object name
            // identify it. EXPECT lets the loop go on and report further unnamed controls in the
            // same run.
            EXPECT_FALSE(control->text(QAccessible::Name).isEmpty())
                << title << ": " << child->metaObject()->className() << " "
                << child->objectName().toStdString();
        }
    }
}

TEST_F(Accessibility, PlaylistRowsReadTheirEntries) {
    frmPlayList& list = forms::frmPlayList();
    // The names go in against alphabetical order, and the rows are later compared with what the
    // list shows, so the test holds whether or not the list sorts them.
    for (const char* name : {"b-side.mp3", "a-side.mp3"})
        list.AddEntry(QLatin1String(name), dir.path() + u'/');
    QAccessibleInterface* view = Describe(list.lstPlayList);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::List);
    EXPECT_EQ(view->text(QAccessible::Name), "Playlist");
    QStringList rows;
    for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* row = view->child(i);
        // The view may have children that are not rows, so the role picks out the entries.
        if (row && row->role() == QAccessible::ListItem) rows << row->text(QAccessible::Name);
    }
    QStringList shown;
    for (int i = 0; i < list.lstPlayList->count(); ++i) shown << list.lstPlayList->text(i);
    EXPECT_EQ(rows, shown);
    // Two empty lists would also be equal, so the count makes sure rows were read at all.
    EXPECT_EQ(rows.size(), 2);
}

// ---- Keyboard ----------------------------------------------------------------------------

TEST_F(Accessibility, TabMovesAVisibleFocusThroughThePanelInReadingOrder) {
    Play("song.mp3");  // the position slider takes the focus only while a file is open
    ShowPanel();
    // Seventeen names, so seventeen Tabs starting from the window itself should visit each control
    // once and end on sldRate. One Shift+Tab from there goes back to imgAbout.
    const QStringList order = {
        "lblCurrentTrack", "lblTime",     "imgMinimize", "imgClose", "SldSeeker", "sldBalance",
        "SldVolume",       "imgPrev",     "imgPlay",     "imgPause", "imgStop",   "imgNext",
        "imgOpenFile",     "imgPlayList", "imgRepeat",   "imgAbout", "sldRate",
    };
    auto* ring = main().findChild<QFocusFrame*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible()) << "no control holds the focus at start";
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        Press(Qt::Key_Tab);
        visited << Focused();
        EXPECT_TRUE(ring->isVisible());
        EXPECT_EQ(ring->widget(), QApplication::focusWidget());
        // The ring lies outside the control and within the panel.
        EXPECT_TRUE(ring->geometry().contains(QApplication::focusWidget()->geometry()));
        // geometry() counts from the parent's corner and rect() from the panel's own, so this
        // comparison needs a ring that is a direct child of the panel.
        EXPECT_TRUE(main().rect().contains(ring->geometry()));
    }
    EXPECT_EQ(visited, order);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "imgAbout");
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &main()) << "Escape gives the window its keys back";
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(Accessibility, NothingFocusedTheArrowsAndSpaceAreTheWindowsKeys) {
    const auto graph = Play("song.mp3");
    ShowPanel();
    // Set on the graph directly and with no timer tick, since the window's seek starts from the
    // graph's position: 50 + 5 = 55, then 55 - 5 = 50.
    graph->position = 50;
    Press(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(graph->position, 55);
    Press(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(graph->position, 50);
    Press(Qt::Key_Space);
    EXPECT_EQ(graph->state, 1) << "paused";
    Press(Qt::Key_Space);
    EXPECT_EQ(graph->state, 2) << "playing";
}

TEST_F(Accessibility, SpaceAndEnterPressAFocusedButtonOtherKeysStayTheWindows) {
    const auto graph = Play("song.mp3");
    ShowPanel();
    // The Tab reason makes the focus arrive as it does from the keyboard, which a widget may treat
    // differently from a click.
    main().imgPause->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    EXPECT_EQ(graph->state, 1) << "paused";
    // The same button again: Pause toggles, so a second press takes the graph from 1 back to 2.
    Press(Qt::Key_Return);
    EXPECT_EQ(graph->state, 2) << "playing";
    main().imgStop->setFocus(Qt::TabFocusReason);
    // The keypad's Enter has a key code of its own, apart from Return, so both need to press a
    // button.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(graph->state, 0) << "stopped";

    main().imgNext->setFocus(Qt::TabFocusReason);
    main().imgPlay->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Return);
    ASSERT_EQ(factory->LastGraph()->state, 2);
    // Playing after a stop may have built another graph, so the last one is fetched again and not
    // assumed to be the one from the start of the test.
    const auto playing = factory->LastGraph();
    playing->position = 20;
    Press(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(playing->position, 25) << "the arrows seek from a focused button";
    main().SldVolume->SetValue(50);
    // The window's volume keys move by 10 and still work with a button focused: 50 to 60 here,
    // then Alt+V back to 50.
    Press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(main().SldVolume->Value(), 60);
    Press(Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(main().SldVolume->Value(), 50);
}

TEST_F(Accessibility, ArrowsMoveAFocusedSliderByItsSteps) {
    const auto graph = Play("song.mp3");
    ShowPanel();
    main().SldVolume->SetValue(50);
    main().SldVolume->setFocus(Qt::TabFocusReason);
    // Arrows move by 1 and Page Up by 10: 50 goes to 51, two Downs make 49, and Page Up makes 59.
    Press(Qt::Key_Right);
    EXPECT_EQ(main().SldVolume->Value(), 51);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(main().SldVolume->Value(), 49);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(main().SldVolume->Value(), 59);
    // The last call the graph recorded has to be the volume change, so a key that also sought
    // afterwards would show up here.
    EXPECT_TRUE(graph->calls.back().startsWith("SetVolume")) << "the engine follows";
    EXPECT_DOUBLE_EQ(graph->position, 0) << "arrows on a slider do not seek";
    Press(Qt::Key_Space);
    EXPECT_EQ(graph->state, 1) << "Space stays the window's key";

    main().sldBalance->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Left);
    // One step of 100 to the left of the middle, 0.
    EXPECT_EQ(main().sldBalance->Value(), -100);

    // The position slider's arrows seek by its step: the arrow keys' 5 seconds.
    graph->position = 20;
    // The tick brings the graph's new position into the slider. It is called by hand so that the
    // arrow key starts from 20 and lands on 25, not from the slider's earlier value.
    main().tmrTimer_Timer();
    main().SldSeeker->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(graph->position, 25);
    Press(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(graph->position, 0);
}

TEST_F(Accessibility, EnterOnTheLabelsDoesTheirClicksAndTheMenuKeyOpensThePopup) {
    Play("song.mp3");
    ShowPanel();
    main().lblTime->setFocus(Qt::TabFocusReason);
    // Either mode may be set at the start, so the test keeps the value and looks for a change.
    const bool elapsed = main().blnShowElapsed;
    Press(Qt::Key_Return);
    EXPECT_NE(main().blnShowElapsed, elapsed) << "the timer mode switched";
    Press(Qt::Key_Space);
    EXPECT_EQ(factory->LastGraph()->state, 1) << "Space stays the window's key on a label";

    main().lblCurrentTrack->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(forms::frmFileInfo().isVisible()) << "the caption's double click: file info";
    forms::frmFileInfo().hide();

    // The file info window may have taken the activation, and a control in an inactive window does
    // not receive the application's focus, so the panel is made active again first.
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    main().imgStop->setFocus(Qt::TabFocusReason);
    // The event is marked as coming from the keyboard and carries a position of 0, 0, so the
    // expected place below the button can come from the focused control alone.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(main().imgStop, &menuKey);
    // sendEvent returns while the menu is still open, which is what lets the test look at it and
    // then hide it.
    QMenu* popup = main().PopupMenu();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), main().imgStop->mapToGlobal(QPoint(0, main().imgStop->height())))
        << "below the focused control";
    popup->hide();
}

// ---- Announcements -------------------------------------------------------------------------

// The events that carry these changes to a screen reader are checked over
// AT-SPI (test_accessibility_atspi): the offscreen platform has no bridge.
TEST_F(Accessibility, TheCaptionReadsTheTrackAndThePlayStateAndANoticeSaysEachChange) {
    QLabel* caption = main().lblCurrentTrack;
    auto* notice = main().findChild<Announcement*>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Describe(notice)->role(), QAccessible::Notification);
    // The play state is described before any file has been opened, too.
    EXPECT_EQ(caption->accessibleDescription(), "Stopped");
    Play("first.mp3");
    EXPECT_EQ(NameOf(caption), "first.mp3");
    EXPECT_EQ(Describe(caption)->text(QAccessible::Description), "Playing");
    EXPECT_EQ(NameOf(notice), "Playing: first.mp3");
    // The steps depend on their order, each starting from the state the one before left: the first
    // Pause pauses, the second resumes, Stop stops, and Play starts the same file again.
    const struct {
        void (frmMain::*command)();
        const char* state;
    } steps[] = {
        {&frmMain::imgPause_Click, "Paused"},
        {&frmMain::imgPause_Click, "Playing"},
        {&frmMain::imgStop_Click, "Stopped"},
        {&frmMain::imgPlay_Click, "Playing"},
    };
    for (const auto& step : steps) {
        (main().*step.command)();
        EXPECT_EQ(caption->accessibleDescription(), QLatin1String(step.state));
        // The notice joins state and track, as in "Paused: first.mp3", so one text tells the whole
        // change.
        EXPECT_EQ(NameOf(notice), QLatin1String(step.state) + ": first.mp3");
    }
    Play("second.mp3");
    EXPECT_EQ(NameOf(caption), "second.mp3");
    EXPECT_EQ(NameOf(notice), "Playing: second.mp3");

    // The end of a file is no notice of its own: the next start follows.
    factory->LastGraph()->Complete();
    // Runs the event loop once so that handling of the end that was queued takes place before the
    // checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(caption->accessibleDescription(), "Stopped");
    // The caption's description has moved on to "Stopped" while the notice keeps its earlier text.
    // The Stop command above differs: it did change the notice, to "Stopped: first.mp3".
    EXPECT_EQ(NameOf(notice), "Playing: second.mp3");
}

}  // namespace
}  // namespace zel::test
