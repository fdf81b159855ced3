// The folder picker: through the modal seam for commands, and the desktop's
// dialog itself opening on the given folder and returning the chosen one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "player/dialogs/BrowseDirectorysOnly.h"
#include "player/core/Modal.h"
#include "support/ScriptedModal.h"

namespace zel {
namespace {

TEST(BrowseForDirectory, AsksTheModalSeamAndCountsAsOpen) {
    test::ScriptedModal modal;
    modal.folderAnswers = {"/music"};
    QWidget owner;
    EXPECT_EQ(BrowseForDirectory(&owner, "Select A Directory to add", "/start"), "/music");
    ASSERT_EQ(modal.pickers.size(), 1u);
    EXPECT_EQ(modal.pickers[0].owner, &owner);
    EXPECT_EQ(modal.pickers[0].title, "Select A Directory to add");
    EXPECT_EQ(modal.pickers[0].initialFolder, "/start");
    EXPECT_EQ(BrowseForDirectory(&owner, "t", ""), "");  // cancelled
    EXPECT_EQ(ModalDepth(), 0);
}

// Accepts the dialog that is open, once it is, with what it has selected.
void AcceptOpenDialogWhenShown(QString* shownFolder) {
    QTimer::singleShot(50, [shownFolder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return AcceptOpenDialogWhenShown(shownFolder);
        *shownFolder = dialog->directory().absolutePath();
        static_cast<QDialog*>(dialog)->accept();  // as the OK button does
    });
}

TEST(ShowFolderPicker, OpensOnTheInitialFolderAndReturnsTheChoice) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("music");
    const QString music = dir.filePath("music");
    QString shown;
    AcceptOpenDialogWhenShown(&shown);
    EXPECT_EQ(ShowFolderPicker(nullptr, "Pick", music), music);
    EXPECT_EQ(shown, music);

    // A folder that does not exist leaves the dialog its own choice.
    AcceptOpenDialogWhenShown(&shown);
    ShowFolderPicker(nullptr, "Pick", dir.filePath("missing"));
    EXPECT_NE(shown, dir.filePath("missing"));
}

}  // namespace
}  // namespace zel
