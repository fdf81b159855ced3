// The tray icon over a scripted notification area: minimising into it, the six
// mouse codes, restoring, the nested-notification guard and the fall-back
// when the desktop has no notification area.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include "player/desktop/clsSysTray.h"
#include "support/FakeTrayHost.h"

namespace zel::test {
namespace {

// Checks how a clsSysTray moves a window into the notification area and back, with a FakeTrayHost
// in place of the desktop's area. The fixture hands the host over to the tray object and keeps a
// raw pointer, through which tests read the tip and icon the host was given and send mouse codes
// in. Each fixture test begins with a shown window registered as the source; minimising hides it
// behind the icon, and a code then raises an event, restores the window, or both. The raw pointer
// is good only as long as the tray object made with it.
class TrayIcon : public ::testing::Test {
  protected:
    void SetUp() override { make(true); }
    void make(bool available) {
        auto host = std::make_unique<FakeTrayHost>(available);
        // Taken before the move below, which leaves the local unique_ptr null.
        host_ = host.get();
        tray_ = std::make_unique<clsSysTray>(std::move(host));
        window_.setWindowTitle(QStringLiteral("Zel_Player"));
        window_.show();
        tray_->SetSourceWindow(&window_);
    }
    void minimiseIntoTray() {
        window_.showMinimized();
        tray_->MinimizeToSysTray();
    }
    // Declared before tray_, so it is destroyed after it and the tray object never outlives its
    // source window.
    QWidget window_;
    FakeTrayHost* host_ = nullptr;
    std::unique_ptr<clsSysTray> tray_;
};

// Qt reports a finished click rather than a press, so Trigger, Context and MiddleClick become the
// release codes of the left, right and middle button. Unknown falls to the mouse-move code, which
// neither raises a button event nor restores.
TEST(TrayMouseCodes, QtActivationsMapToReleaseAndDoubleClickCodes) {
    EXPECT_EQ(TrayMouseCodeOf(QSystemTrayIcon::Trigger), kLButtonUp);
    EXPECT_EQ(TrayMouseCodeOf(QSystemTrayIcon::DoubleClick), kLButtonDblClk);
    EXPECT_EQ(TrayMouseCodeOf(QSystemTrayIcon::Context), kRButtonUp);
    EXPECT_EQ(TrayMouseCodeOf(QSystemTrayIcon::MiddleClick), kMButtonUp);
    EXPECT_EQ(TrayMouseCodeOf(QSystemTrayIcon::Unknown), kMouseMove);
}

// The icon is absent although SetUp has already registered the source window: registering alone
// puts nothing in the area.
TEST_F(TrayIcon, StartsWithNoIconAnEmptyTipAndRestoringOn) {
    EXPECT_FALSE(tray_->InSysTray());
    EXPECT_EQ(tray_->ToolTip(), QString());
    EXPECT_TRUE(tray_->DefaultDblClk());
    EXPECT_EQ(tray_->SourceWindow(), &window_);
}

TEST_F(TrayIcon, MinimisingHidesTheWindowAndShowsTheIconWithTheCaption) {
    tray_->SetToolTip(QStringLiteral("Artist - Title"));
    minimiseIntoTray();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(tray_->InSysTray());
    EXPECT_EQ(host_->tip, QStringLiteral("Artist - Title"));
    EXPECT_FALSE(host_->iconNull);  // never an icon without a picture
}

TEST_F(TrayIcon, ALeftClickOrDoubleClickRestoresAndRemovesTheIcon) {
    // The restore removes the icon, so each code needs the window minimised anew.
    for (int code : {kLButtonUp, kLButtonDblClk}) {
        minimiseIntoTray();
        host_->Activate(code);
        EXPECT_TRUE(window_.isVisible()) << code;
        EXPECT_FALSE(window_.isMinimized()) << code;
        EXPECT_FALSE(tray_->InSysTray()) << code;
    }
}

TEST_F(TrayIcon, EachCodeRaisesItsEventAndOnlyLeftReleaseAndDoubleClickRestore) {
    struct Case {
        int code;
        // The signal to watch, or null for a code that raises none of the button events.
        void (clsSysTray::*event)();
        bool restores;
    };
    // Only the rows for left release and left double click restore. kLButtonDown raises its event
    // but leaves the icon standing, so the release that follows a press still finds it.
    const Case cases[] = {
        {kLButtonDown, &clsSysTray::LButtonDown, false},
        {kLButtonUp, &clsSysTray::LButtonUp, true},
        {kLButtonDblClk, &clsSysTray::LButtonDblClk, true},
        {kRButtonDown, &clsSysTray::RButtonDown, false},
        {kRButtonUp, &clsSysTray::RButtonUp, false},
        {kRButtonDblClk, &clsSysTray::RButtonDblClk, false},
        {kMButtonUp, &clsSysTray::MButtonUp, false},
        {kMouseMove, nullptr, false},
    };
    for (const Case& c : cases) {
        minimiseIntoTray();
        // Made anew in each round, after the minimising, so its count of 1 covers this one
        // notification.
        std::unique_ptr<QSignalSpy> spy;
        if (c.event) spy = std::make_unique<QSignalSpy>(tray_.get(), c.event);
        tray_->HandleNotification(c.code);
        if (spy) {
            EXPECT_EQ(spy->count(), 1) << c.code;
        }
        EXPECT_EQ(tray_->InSysTray(), !c.restores) << c.code;
        EXPECT_EQ(window_.isVisible(), c.restores) << c.code;
        // Clears the icon after the codes that do not restore, so the next row starts without one.
        tray_->RemoveFromSysTray();
    }
}

// The wheel over the icon and the icon's menu reach the desktop's area.
TEST_F(TrayIcon, TheWheelIsPassedOnAndTheMenuIsTheAreas) {
    QSignalSpy wheeled(tray_.get(), &clsSysTray::Wheeled);
    // The signed amount must arrive unchanged, direction included.
    host_->Wheel(-60);
    ASSERT_EQ(wheeled.count(), 1);
    EXPECT_EQ(wheeled.at(0).at(0).toInt(), -60);
    QMenu menu;
    tray_->SetContextMenu(&menu);
    EXPECT_EQ(host_->menu, &menu);
}

// Despite its name the switch also governs the single left release: with it off, LButtonUp is
// still raised but the window stays hidden.
TEST_F(TrayIcon, WithoutDefaultDblClkAClickOnlyRaisesTheEvent) {
    tray_->SetDefaultDblClk(false);
    minimiseIntoTray();
    QSignalSpy up(tray_.get(), &clsSysTray::LButtonUp);
    host_->Activate(kLButtonUp);
    EXPECT_EQ(up.count(), 1);
    EXPECT_TRUE(tray_->InSysTray());
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(TrayIcon, ANotificationArrivingWhileOneIsHandledIsDropped) {
    minimiseIntoTray();
    QSignalSpy right(tray_.get(), &clsSysTray::RButtonUp);
    // The slot runs inside the emission of LButtonUp, so its HandleNotification call arrives while
    // the outer one is still at work. That nested right release must be dropped, not queued, hence
    // the count of 0 afterwards.
    QObject::connect(tray_.get(), &clsSysTray::LButtonUp,
                     [this] { tray_->HandleNotification(kRButtonUp); });
    host_->Activate(kLButtonUp);
    EXPECT_EQ(right.count(), 0);
    host_->Activate(kRButtonUp);  // the guard is clear again afterwards
    EXPECT_EQ(right.count(), 1);
}

// The full text stays with the tray object and only the copy for the host is shortened: 80
// characters give a ToolTip of 80 and a host tip of 63.
TEST_F(TrayIcon, TheIconShowsAtMost63CharactersOfTheTip) {
    const QString eighty(80, u'x');
    tray_->SetToolTip(eighty);
    EXPECT_EQ(tray_->ToolTip(), eighty);
    EXPECT_EQ(host_->tip, QString(63, u'x'));
    // A character outside the basic plane is never cut in half.
    const QString wide =
        QString(62, u'a') + QString::fromUtf8("\xF0\x9F\x8E\xB5") + QStringLiteral("tail");
    tray_->SetToolTip(wide);
    EXPECT_EQ(host_->tip, QString(62, u'a'));
}

// The caption follows the tip only while the window is minimised: "first" leaves the title alone,
// "second" replaces it.
TEST_F(TrayIcon, ATipSetWhileMinimisedBecomesTheCaption) {
    tray_->SetToolTip(QStringLiteral("first"));
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("Zel_Player"));
    window_.showMinimized();
    tray_->SetToolTip(QStringLiteral("second"));
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("second"));
}

TEST_F(TrayIcon, SettingTheSameSourceWindowTwiceChangesNothing) {
    tray_->SetSourceWindow(&window_);
    EXPECT_EQ(tray_->SourceWindow(), &window_);
    minimiseIntoTray();
    host_->Activate(kLButtonUp);
    EXPECT_TRUE(window_.isVisible());
}

TEST_F(TrayIcon, ChangeIconKeepsTheIconWhileNoneIsShown) {
    QPixmap red(16, 16);
    red.fill(Qt::red);
    tray_->ChangeIcon(QIcon(red));
    EXPECT_FALSE(tray_->Icon().isNull());
    EXPECT_FALSE(tray_->InSysTray());
    minimiseIntoTray();
    EXPECT_FALSE(host_->iconNull);
}

TEST_F(TrayIcon, WithoutANotificationAreaTheWindowIsMinimisedNotHidden) {
    // Replaces the tray object and host from SetUp, with the same window registered again.
    make(false);
    // The window starts out not minimised, so the state checked below comes from
    // MinimizeToSysTray. Qt counts a minimised window as visible, so both checks can hold
    // together.
    window_.showNormal();
    tray_->MinimizeToSysTray();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.isMinimized());
    EXPECT_FALSE(tray_->InSysTray());
}

TEST_F(TrayIcon, TheDesktopsOwnAreaIsAbsentOffscreenAndMinimisingStillWorks) {
    clsSysTray tray;  // the desktop's own notification area
    QWidget window;
    window.show();
    tray.SetSourceWindow(&window);
    tray.SetToolTip(QStringLiteral("caption"));
    tray.MinimizeToSysTray();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(tray.InSysTray());
    // Removing an icon that was never shown must do no harm.
    tray.RemoveFromSysTray();
}

}  // namespace
}  // namespace zel::test
