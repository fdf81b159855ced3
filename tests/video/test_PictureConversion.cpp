// The picture menu's Convert items: the suggested name, the save dialog, and
// the converter started with one "source;target" argument, no shell.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "player/core/PlayerState.h"
#include "player/shell/Forms.h"
#include "player/video/PictureConversion.h"
#include "player/video/frmMovie.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

TEST(PictureConversion, SuggestedNameSwapsTheExtension) {
    struct Case {
        const char* current;
        const char* extension;
        const char* suggested;
    };
    // Only the last extension is replaced, so "my photo.v2.png" keeps its ".v2". A name without a
    // dot gets the extension appended, and ".png" counts as all extension, leaving just ".bmp".
    const Case cases[] = {
        {"/x/holiday.jpeg", ".png", "holiday.png"},
        {"/x/photo.bmp", ".jpg", "photo.jpg"},
        {"/x/my photo.v2.png", ".tif", "my photo.v2.tif"},
        {"/x/noext", ".bmp", "noext.bmp"},
        {"/x/.png", ".bmp", ".bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SuggestedPictureName(c.current, c.extension), c.suggested) << c.current;
}

// Records each converter launch instead of starting a process, and reports success to the menu
// code.
class ConvertMenu : public ::testing::Test {
  protected:
    ConvertMenu() {
        ResetPlayerState();
        holder.CreateOwnedObjects();
        SetConverterStarter([this](const ConverterLaunch& launch) {
            launches.push_back(launch);
            return true;
        });
    }
    ~ConvertMenu() override {
        // The starter captures `this`, so it is taken back before the fixture goes away.
        SetConverterStarter({});
        forms::UnloadAll();
        ResetPlayerState();
    }
    ScriptedModal modal;
    MainWindowHolder holder;
    std::vector<ConverterLaunch> launches;
};

TEST_F(ConvertMenu, SaveAsPngStartsTheConverterWithTheChosenTarget) {
    playerState().strCurrentFilePath = "/pics/my holiday.jpeg";
    // One answer for one dialog. Both paths contain a space, to show that it neither splits nor
    // quotes the argument.
    modal.fileAnswers = {{"/out/my holiday.png"}};
    forms::frmMovie().mnuSaveAsPng->trigger();
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_TRUE(modal.fileDialogs[0].save);
    EXPECT_EQ(modal.fileDialogs[0].proposedName, "my holiday.png");
    // The dialog says what it does and lists pictures, the chosen format first.
    EXPECT_EQ(modal.fileDialogs[0].title, "Save Picture As");
    ASSERT_FALSE(modal.fileDialogs[0].filters.isEmpty());
    EXPECT_EQ(modal.fileDialogs[0].filters.front(), "PNG Pictures (*.png)");
    // Media file filters must not turn up in a dialog that saves pictures.
    for (const QString& filter : modal.fileDialogs[0].filters)
        EXPECT_FALSE(filter.contains("*.mp3") || filter.contains("*.avi")) << filter.toStdString();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches[0].program.endsWith("/Conv"));
    // Source and target travel as one list element joined by a semicolon, so the list has exactly
    // one entry.
    EXPECT_EQ(launches[0].arguments, QStringList({"/pics/my holiday.jpeg;/out/my holiday.png"}));
    EXPECT_EQ(launches[0].workingFolder, QCoreApplication::applicationDirPath());
}

TEST_F(ConvertMenu, CancellingTheDialogStartsNothing) {
    playerState().strCurrentFilePath = "/pics/a.bmp";
    // No file answer was scripted, so the dialog counts as cancelled. It must still have opened
    // once, which shows that the menu item itself worked.
    forms::frmMovie().mnuSaveAsTiff->trigger();
    EXPECT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_TRUE(launches.empty());
}

}  // namespace
}  // namespace zel::test
