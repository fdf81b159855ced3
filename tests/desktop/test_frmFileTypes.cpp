// The file-type window over a scripted desktop: what it shows selected, what
// saving writes and in which order, and its popup menu.
#include <gtest/gtest.h>

#include <QLayout>

#include <QFileInfo>
#include <QMenu>

#include "DesktopTestSupport.h"
#include "FakeAssociations.h"
#include "player/core/Units.h"
#include "player/core/WindowPlace.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/shell/Forms.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

// Drives the file-type window against a FakeAssociations object that holds the default program per
// MIME type and records each request to set, give back or refresh. The window takes its selection
// from those defaults when it loads; saving turns the selection into desktop entries and requests,
// then closes it. The next call of window() loads a new one, so reading the selection after a save
// checks the whole way there and back. Defaults must therefore be set before the first call of
// window() in a test.
class FileTypesWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearAssociations();
        ClearSettings();
        ResetPlayerState();
    }
    void TearDown() override {
        // A form's unloading is completed by queued events, so these are drained before the
        // association files are removed.
        forms::UnloadAll();
        DrainEvents();
        ClearAssociations();
    }
    // Loads the window when it is not loaded. A reference must not be kept across a save or a
    // cancel, since both close the window and the next call may give a different one.
    static frmFileTypes& window() { return forms::frmFileTypes(); }
    // Sets the whole selection, not an addition to it: rows that are not named become deselected.
    // A name the list lacks is passed over silently.
    static void select(const QStringList& entries) {
        QListWidget& list = *window().lstFileTypes;
        for (int row = 0; row < list.count(); ++row)
            list.item(row)->setSelected(entries.contains(list.item(row)->text()));
    }
    // Gives the names in list order, whatever order they were selected in, so expected values must
    // be written in that order too.
    static QStringList selected() {
        QStringList entries;
        const QListWidget& list = *window().lstFileTypes;
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->isSelected()) entries << list.item(row)->text();
        return entries;
    }
    static void reopen() {
        forms::Unload<frmFileTypes>();
        DrainEvents();
    }
    // Reads the name out of the entry file that a save wrote.
    static QString entryName(const char* progId) {
        return EntryValue(DesktopEntryPath(QLatin1String(progId)), QStringLiteral("Name"));
    }
    // Constructed with the fixture, so it is in place before SetUp and before any window loads.
    FakeAssociations desktop;
};

TEST_F(FileTypesWindow, ShowsTheDesignedWindowWithNothingSelected) {
    frmFileTypes& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("File Type handling"));
    EXPECT_TRUE(w.Label1->text().startsWith(
        QStringLiteral("Select the file types you'd like to associate")));
    EXPECT_TRUE(w.Label1->text().contains(QStringLiteral("several can be selected")));
    EXPECT_EQ(w.Command2->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(w.cmdSave->text(), QStringLiteral("Save and Exit"));
    EXPECT_EQ(w.lstFileTypes->selectionMode(), QAbstractItemView::MultiSelection);
    // At least the designed size, grown where the font needs it.
    EXPECT_GE(w.width(), TwipsToPixels(4035));
    EXPECT_GE(w.height(), TwipsToPixels(3585));
    for (QPushButton* button : {w.Command2, w.cmdSave})
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    // Lays the window out without showing it, so that the label has its final height before it is
    // compared with the height its wrapped text needs.
    w.layout()->activate();
    EXPECT_GE(w.Label1->height(), w.Label1->heightForWidth(w.Label1->width()));
    QStringList entries;
    for (int row = 0; row < w.lstFileTypes->count(); ++row)
        entries << w.lstFileTypes->item(row)->text();
    // The first twelve entries have a fixed order, which also decides the order of writing and
    // which kind names a shared entry. The kinds after them are checked only by their total and by
    // Flac.
    EXPECT_EQ(entries.mid(0, 12).join(u','),
              QStringLiteral("Asf,Avi,Bmp,Zel,Jpg,Mid,Mp3,Mpeg,Mpg,Wav,Wma,Wmv"));
    EXPECT_EQ(entries.size(), static_cast<qsizetype>(FileKinds().size()));
    EXPECT_TRUE(entries.contains(QStringLiteral("Flac")));
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(FileTypesWindow, SelectsTheKindsWhoseDefaultIsAnyOfThePlayersEntries) {
    // The playlist type and audio/mpeg name entries of the player, even though the latter is the
    // picture entry, so Zel and Mp3 are selected. The entry for audio/x-ms-wma differs only in its
    // case and does not count, so Wma stays unselected, as does Mpeg with another program.
    desktop.defaults[QStringLiteral("audio/mpeg")] =
        QStringLiteral("Zel_MediaPlayer.picture.desktop");
    desktop.defaults[QStringLiteral("audio/x-ms-wma")] =
        QStringLiteral("zel_mediaplayer.audio.desktop");
    desktop.defaults[QStringLiteral("video/mpeg")] = QStringLiteral("other.desktop");
    desktop.defaults[kPlaylistMimeType] = QStringLiteral("Zel_MediaPlayer.playlist.desktop");
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Zel"), QStringLiteral("Mp3")}));
}

TEST_F(FileTypesWindow, SavingRegistersTheSelectionInListOrderAndCloses) {
    // Named in reverse on purpose: the requests below come out with Mp3 before Wmv, because saving
    // walks the list and not the order of selection.
    select({QStringLiteral("Wmv"), QStringLiteral("Mp3")});
    window().cmdSave_Click();
    DrainEvents();
    EXPECT_FALSE(forms::IsLoaded<frmFileTypes>());
    EXPECT_EQ(desktop.setCalls, (std::vector<QString>{
                                    QStringLiteral("audio/mpeg=Zel_MediaPlayer.audio.desktop"),
                                    QStringLiteral("video/x-ms-wmv=Zel_MediaPlayer.video.desktop"),
                                }));
    EXPECT_EQ(entryName("Zel_MediaPlayer.audio"), QStringLiteral("Audio File"));
    EXPECT_EQ(entryName("Zel_MediaPlayer.video"), QStringLiteral("Movie File"));
    // One refresh covers both kinds.
    EXPECT_EQ(desktop.refreshedFolders.size(), 1);
    // A newly loaded window, which finds the two kinds through the defaults just set.
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Mp3"), QStringLiteral("Wmv")}));
}

TEST_F(FileTypesWindow, TheSharedVideoEntryIsNamedByTheLastSelectedKind) {
    // The last kind is the last in list order. Asf with Avi gives "Video File"; Asf with Wmv gives
    // "Movie File"; in the third case Wmv is named first here but stands after Mpeg and Mpg in the
    // list, so its name wins again.
    const std::pair<QStringList, const char*> cases[] = {
        {{QStringLiteral("Asf"), QStringLiteral("Avi")}, "Video File"},
        {{QStringLiteral("Asf"), QStringLiteral("Wmv")}, "Movie File"},
        {{QStringLiteral("Wmv"), QStringLiteral("Mpeg"), QStringLiteral("Mpg")}, "Movie File"},
    };
    for (const auto& [kinds, name] : cases) {
        // Removes the entry the case before wrote, so the name read below comes from this save.
        ClearAssociations();
        select(kinds);
        window().cmdSave_Click();
        DrainEvents();
        EXPECT_EQ(entryName("Zel_MediaPlayer.video"), QLatin1String(name))
            << kinds.join(u',').toStdString();
    }
}

TEST_F(FileTypesWindow, PicturesGetTheirOwnEntryWithTheVideoDescriptionAndIcon) {
    select({QStringLiteral("Jpg")});
    window().cmdSave_Click();
    // Read without draining events first: the entry is written before cmdSave_Click returns.
    const QString entry = DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.picture"));
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Name")), QStringLiteral("Video File"));
    // Only the base name is compared, leaving out the folder and the extension of the icon file.
    EXPECT_EQ(QFileInfo(EntryValue(entry, QStringLiteral("Icon"))).baseName(),
              QStringLiteral("video"));
}

TEST_F(FileTypesWindow, CancelWritesNothing) {
    select({QStringLiteral("Asf"), QStringLiteral("Zel"), QStringLiteral("Mp3"),
            QStringLiteral("Wmv")});
    window().Command2_Click();
    DrainEvents();
    EXPECT_FALSE(forms::IsLoaded<frmFileTypes>());
    EXPECT_TRUE(desktop.setCalls.empty());
    EXPECT_TRUE(desktop.refreshedFolders.isEmpty());
    // Cancel must not even create the folders. This relies on SetUp having cleared the
    // associations.
    EXPECT_FALSE(QFileInfo::exists(UserDataFolder() + QStringLiteral("/applications")));
    EXPECT_FALSE(QFileInfo::exists(UserDataFolder() + QStringLiteral("/mime")));
}

// Deselected and saved, a kind the player had goes back to the program that
// had it before; the window then shows it unselected. Mpg shares its type
// with Mpeg, which stays selected, so that type stays the player's.
TEST_F(FileTypesWindow, DeselectingAKindGivesItBackToItsEarlierProgram) {
    // An earlier program for Mp3 but none for Wav, so that both ways of giving a type back occur
    // below.
    desktop.defaults[QStringLiteral("audio/mpeg")] = QStringLiteral("other.desktop");
    select({QStringLiteral("Mp3"), QStringLiteral("Wav"), QStringLiteral("Mpeg"),
            QStringLiteral("Mpg")});
    window().cmdSave_Click();
    DrainEvents();
    ASSERT_EQ(selected(), QStringList({QStringLiteral("Mp3"), QStringLiteral("Mpeg"),
                                       QStringLiteral("Mpg"), QStringLiteral("Wav")}));
    // Replaces the whole selection, so Mp3, Wav and Mpg are all given up while Mpeg is kept.
    select({QStringLiteral("Mpeg")});
    window().cmdSave_Click();
    DrainEvents();
    // Each call reads as type, the player's entry, then the earlier program. For audio/mpeg that
    // is other.desktop; for audio/x-wav nothing follows the ">", as no program had it before.
    // There is no call for video/mpeg, which Mpeg still holds.
    EXPECT_EQ(desktop.restoreCalls,
              (std::vector<QString>{
                  QStringLiteral("audio/mpeg=Zel_MediaPlayer.audio.desktop>other.desktop"),
                  QStringLiteral("audio/x-wav=Zel_MediaPlayer.audio.desktop>"),
              }));
    EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/mpeg")),
              QStringLiteral("other.desktop"));
    // Without an earlier program the default is removed, not set to an empty name.
    EXPECT_FALSE(desktop.defaults.contains(QStringLiteral("audio/x-wav")));
    // One refresh for each of the two saves.
    EXPECT_EQ(desktop.refreshedFolders.size(), 2);
    // Mpg was deselected but shows as selected again, because the window reads the default of the
    // type it shares with Mpeg.
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Mpeg"), QStringLiteral("Mpg")}));
}

// Only what the window showed as the player's is given back: a kind that
// was never selected, or was deselected and selected again, is not touched.
TEST_F(FileTypesWindow, KindsNotGivenUpAreNotTouched) {
    desktop.defaults[QStringLiteral("audio/mpeg")] =
        QStringLiteral("Zel_MediaPlayer.audio.desktop");
    desktop.defaults[QStringLiteral("audio/x-wav")] = QStringLiteral("other.desktop");
    // Mp3 is taken out and put back before the save, so only the selection at the moment of saving
    // may count.
    select({});
    select({QStringLiteral("Mp3")});
    window().cmdSave_Click();
    DrainEvents();
    EXPECT_TRUE(desktop.restoreCalls.empty());
    // Wav is unselected at the save, yet its default belongs to another program and must survive.
    EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/x-wav")),
              QStringLiteral("other.desktop"));
    EXPECT_EQ(selected(), QStringList({QStringLiteral("Mp3")}));
}

// The user is told once, with each kind and the desktop's reason, before the
// window closes; the other writes of the save still happen.
TEST_F(FileTypesWindow, ARefusedDefaultIsToldOnceAndStillClosesTheWindow) {
    // Must exist before the save, so that it receives the message the save raises.
    ScriptedModal modal;
    desktop.refuseDefaults = true;
    select({QStringLiteral("Mp3"), QStringLiteral("Wma")});
    window().cmdSave_Click();
    DrainEvents();
    // Two refused kinds make one message. An ASSERT, since front() below needs an entry.
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(modal.shown.front().prompt.contains(QStringLiteral("Mp3: scripted refusal")))
        << modal.shown.front().prompt.toStdString();
    EXPECT_TRUE(modal.shown.front().prompt.contains(QStringLiteral("Wma: scripted refusal")));
    // The refusal concerns only the default program; the entry file is written all the same.
    EXPECT_TRUE(QFileInfo::exists(DesktopEntryPath(QStringLiteral("Zel_MediaPlayer.audio"))));
    EXPECT_FALSE(forms::IsLoaded<frmFileTypes>());
    EXPECT_EQ(desktop.refreshedFolders.size(), 1);
    // No default was changed, so a newly loaded window finds nothing that is the player's.
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(FileTypesWindow, ASaveThatWentWellSaysNothing) {
    ScriptedModal modal;
    select({QStringLiteral("Mp3")});
    window().cmdSave_Click();
    DrainEvents();
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_EQ(desktop.defaults.value(QStringLiteral("audio/mpeg")),
              QStringLiteral("Zel_MediaPlayer.audio.desktop"));
}

TEST_F(FileTypesWindow, ThePopupMenuHoldsTheDesignedItemsInOrder) {
    QMenu& menu = *window().mnuPopUp;
    EXPECT_EQ(menu.objectName(), QStringLiteral("mnuPopUp"));
    QStringList items;
    // Each item becomes its object name, a colon and its text, and a separator becomes "-", so a
    // single comparison covers names, captions and order. The submenu has no object name and shows
    // as ":Fine tune".
    for (QAction* a : menu.actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u':' + a->text());
    EXPECT_EQ(
        items,
        QStringList({QStringLiteral("mnuFileInfo:File Info"), QStringLiteral(":Fine tune"),
                     QStringLiteral("mnuStopAfterCurrent:Stop after the current entry"),
                     QStringLiteral("-"), QStringLiteral("mnuSettings:Settings"),
                     QStringLiteral("mnuFileTypes:File Type Associations"),
                     QStringLiteral("mnuOpenUrl:Open URL…\tCtrl+L"), QStringLiteral("-"),
                     QStringLiteral("mnuHelp:Help"), QStringLiteral("mnuAbout:About Zel_Player")}));
    QStringList tune;
    // The submenu's items are not among the actions of the popup menu itself, so they are listed
    // separately.
    for (QAction* a : window().mnuFineTune->actions()) tune << a->objectName() + u':' + a->text();
    EXPECT_EQ(tune, QStringList({QStringLiteral("mnuTunePosition:Playing Position"),
                                 QStringLiteral("mnuTuneSpeed:Playing Speed"),
                                 QStringLiteral("mnuEqualizer:Equalizer\tAlt+E")}));
}

TEST_F(FileTypesWindow, SettingsShowsTheOptionsBelowTheMainWindowThenHidesThem) {
    // Options is placed by the main window, so this test needs a real one.
    MainWindowHolder main;
    main.CreateOwnedObjects();
    main->move(10, 10);
    window().mnuSettings->trigger();
    frmOptions& options = forms::frmOptions();
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(FormLeft(options), FormLeft(main.main()));
    // The top edge of Options meets the bottom edge of the main window, and the left edges agree.
    EXPECT_EQ(FormTop(options), FormTop(main.main()) + FormHeight(main.main()));
    // The same item works as a switch. The second use only hides the window, so it stays loaded.
    window().mnuSettings->trigger();
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(forms::IsLoaded<frmOptions>());
    // Where the place below the main window passes the screen's edge, Options
    // opens as near to it as the screen's available area allows.
    const QRect area = AvailableAreaOf(options);
    // Half of the main window's width lies beyond the right edge and its bottom sits at the lower
    // edge of the area, so the place below it is out of bounds in both directions.
    main->move(area.right() - main->width() / 2, area.bottom() - main->height());
    window().mnuSettings->trigger();
    ASSERT_TRUE(options.isVisible());
    // The place Options would take without a limit: directly below the main window, in its own
    // size with the frame.
    const QRect below(QPoint(main->x(), main->y() + main->height()), FrameOf(options).size());
    EXPECT_EQ(FrameOf(options), PlaceInside(below, area, below.size()));
    // Checked separately from PlaceInside, since the line above would also hold if that function
    // gave a place outside the area.
    EXPECT_TRUE(area.contains(FrameOf(options)));
}

TEST_F(FileTypesWindow, FileTypeAssociationsShowsThisWindow) {
    window().mnuFileTypes->trigger();
    EXPECT_TRUE(window().isVisible());
}

}  // namespace
}  // namespace zel::test
