// Window transparency: the level table and its application to the main window
// and then the playlist window.
#include <gtest/gtest.h>

#include "player/desktop/Transparancy.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"
#include "support/MainFixture.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

// Texts map to a fixed table, not to an exact percentage: from 10% on, the alpha is 250 less 25
// for each ten percent, so 50% gives 125. Solid is 255, which makes the first gap 30 instead of
// 25.
TEST(TransparencyLevels, EachLevelTextHasItsAlpha) {
    const std::pair<const char*, int> levels[] = {
        {"Solid", 255}, {"10%", 225}, {"20%", 200}, {"30%", 175}, {"40%", 150},
        {"50%", 125},   {"60%", 100}, {"70%", 75},  {"80%", 50},  {"90%", 25}};
    for (const auto& [text, alpha] : levels)
        EXPECT_EQ(TransparencyAlpha(QLatin1String(text)), alpha) << text;
    // The match is exact in case, spaces and percent sign. A miss gives nullopt, which a caller
    // can tell apart from a real alpha.
    for (const char* none : {"", "solid", "SOLID", "15%", "100%", "50", " 50%", "50% ", "garbage"})
        EXPECT_EQ(TransparencyAlpha(QLatin1String(none)), std::nullopt) << none;
}

TEST(SetTransparency, RefusesAlphaOutsideTheRangeAndChangesNothing) {
    QWidget window;
    // Result 1 means an alpha outside 0 to 255, 2 a null window and 0 success; both bounds are
    // accepted values.
    EXPECT_EQ(SetTransparency(&window, -1), 1);
    EXPECT_EQ(SetTransparency(&window, 256), 1);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
    EXPECT_EQ(SetTransparency(&window, 0), 0);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 0.0);
    EXPECT_EQ(SetTransparency(nullptr, 100), 2);
}

class ApplyingTransparency : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPlayerState();
        main_.CreateOwnedObjects();
    }
    double mainOpacity() { return main_->windowOpacity(); }
    static double listOpacity() { return forms::frmPlayList().windowOpacity(); }
    MainWindowHolder main_;
};

TEST_F(ApplyingTransparency, BothWindowsTakeTheLevel) {
    playerState().Transparency = QStringLiteral("50%");
    ApplyTransparency();
    // The tolerance is a little more than one alpha step, 1/255 or about 0.0039, so rounding to a
    // neighbouring step passes.
    EXPECT_NEAR(mainOpacity(), 125 / 255.0, 0.005);
    EXPECT_NEAR(listOpacity(), 125 / 255.0, 0.005);
    playerState().Transparency = QStringLiteral("Solid");
    ApplyTransparency();
    EXPECT_DOUBLE_EQ(mainOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(listOpacity(), 1.0);
}

TEST_F(ApplyingTransparency, NoLevelLeavesTheWindowsAsTheyAre) {
    // Starting from 70% instead of an opaque window lets the loop notice a miss that resets the
    // opacity to 1.0.
    playerState().Transparency = QStringLiteral("70%");
    ApplyTransparency();
    for (const char* none : {"15%", "solid", ""}) {
        playerState().Transparency = QLatin1String(none);
        ApplyTransparency();
        EXPECT_NEAR(mainOpacity(), 75 / 255.0, 0.005) << none;
        EXPECT_NEAR(listOpacity(), 75 / 255.0, 0.005) << none;
    }
}

TEST_F(ApplyingTransparency, APlaylistWindowMadeAgainIsOpaqueUntilTheNextCall) {
    playerState().Transparency = QStringLiteral("90%");
    ApplyTransparency();
    forms::Unload<frmPlayList>();
    DrainEvents();
    // Reading the opacity loads a new playlist window, and loading does not apply the 90% still
    // held in the player state.
    EXPECT_DOUBLE_EQ(listOpacity(), 1.0);
}

}  // namespace
}  // namespace zel::test
