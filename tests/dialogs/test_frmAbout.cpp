// The about window: counters and version from the shared state, the links and
// the three outcomes of opening one.
#include <gtest/gtest.h>

#include <QLabel>

#include "player/core/PlayerState.h"
#include "player/dialogs/UriLauncher.h"
#include "player/dialogs/frmAbout.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel {
namespace {

// Runs the about window against cleared settings, a reset player state and a launcher that only
// records addresses, so the clicks start no program. Tests that check the window's contents write
// counters or settings first, then create the window and call Form_Load. The launcher captures the
// fixture, so the destructor must remove it before the fixture is gone. The closing UriLauncher
// test works without the fixture and calls LaunchUri directly.
class AboutWindow : public ::testing::Test {
  protected:
    AboutWindow() {
        test::ClearSettings();
        test::ResetPlayerState();
        SetUriLauncher([this](const QString& uri) {
            opened.push_back(uri);
            return outcome;
        });
    }
    ~AboutWindow() override {
        SetUriLauncher({});
        test::ClearSettings();
        test::ResetPlayerState();
    }
    test::ScriptedModal modal;
    std::vector<QString> opened;
    // Read again at each launch, so a test can change the result between two calls on the same
    // window.
    UriLaunchOutcome outcome = UriLaunchOutcome::Opened;
};

TEST_F(AboutWindow, ShowsTitleVersionAndTheCounters) {
    playerState().lngTotalPlayed = 15;
    playerState().lngAudioPlayed = 12;
    playerState().lngVideoPlayed = 3;
    frmAbout about;
    about.Form_Load();
    EXPECT_EQ(about.windowTitle(), "About Zel_Player");
    EXPECT_EQ(about.lblTitle->text(), "Zel_Player - Version 0.9.5");
    // Compared character for character, with CR LF and the uneven blanks, so tidying the label
    // text breaks this.
    EXPECT_EQ(about.lblStatistics->text(),
              "Total files played : 15\r\n Audio files played :  12\r\n Video files played : 3");
    EXPECT_FALSE(about.Image1->pixmap().isNull()) << "no program icon beside the title";
}

TEST_F(AboutWindow, LinksOpenThroughTheLauncherAndEmptyOnesAreGreyed) {
    // The quotes keep the blanks around the mail address, and the window has to trim them before
    // it puts "mailto:" in front.
    test::WriteSettingsFile(
        "[Links]\nForumURL=javascript:alert(1)\nSupportEMail=\"  help@example.org  \"\n");
    frmAbout about;
    about.Form_Load();
    EXPECT_TRUE(about.lblHomePage->isEnabled());  // the installed manual
    about.lblHomePage_Click();
    about.lblForum_Click();
    about.lblContact_Click();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].startsWith("file:///"));
    EXPECT_TRUE(opened[0].endsWith("/man.dat"));
    EXPECT_EQ(opened[1], "javascript:alert(1)");  // only ever the launcher
    EXPECT_EQ(opened[2], "mailto:help@example.org");
    EXPECT_TRUE(modal.shown.empty());

    // The forum entry is present but blank and the mail entry is absent; both must grey their
    // label.
    test::WriteSettingsFile("[Links]\nForumURL=\n");
    frmAbout plain;
    plain.Form_Load();
    EXPECT_FALSE(plain.lblForum->isEnabled());
    EXPECT_FALSE(plain.lblContact->isEnabled());
    // A direct call gets past the disabled label, so the handler itself has to ignore the empty
    // address. The count stays at the three launches from before.
    plain.lblForum_Click();
    EXPECT_EQ(opened.size(), 3u);
}

// Only Opened makes ShellToBrowser return true. Each failure shows one box, and the third call
// adds none, hence two boxes after three calls.
TEST_F(AboutWindow, TellsTheTwoFailuresApart) {
    frmAbout about;
    outcome = UriLaunchOutcome::NoHandler;
    EXPECT_FALSE(about.ShellToBrowser(&about, "web://x", 0));
    outcome = UriLaunchOutcome::Failed;
    EXPECT_FALSE(about.ShellToBrowser(&about, "web://x", 0));
    outcome = UriLaunchOutcome::Opened;
    EXPECT_TRUE(about.ShellToBrowser(&about, "web://x", 0));
    ASSERT_EQ(modal.shown.size(), 2u);
    EXPECT_EQ(modal.shown[0].title, "Browser Unavailable");
    EXPECT_EQ(modal.shown[0].prompt,
              "Zel_Player could not find a file association for web://x on your system. You "
              "should check that your browser is correctly installed and associated with this "
              "type of file.");
    EXPECT_EQ(modal.shown[0].style, vbExclamation);
    EXPECT_EQ(modal.shown[1].prompt, "Unknown error occurred.");
    EXPECT_EQ(modal.shown[1].title, "Zel_Player");
}

TEST(UriLauncher, AnAddressWithoutAProgramIsNoHandler) {
    // GIO knows no program for this made-up scheme on any desktop.
    EXPECT_EQ(LaunchUri("zel-no-such-scheme:thing"), UriLaunchOutcome::NoHandler);
    // This text has no scheme, so it is not an address at all and differs from a well-formed one
    // that no program handles.
    EXPECT_EQ(LaunchUri("not an address"), UriLaunchOutcome::Failed);
}

}  // namespace
}  // namespace zel
