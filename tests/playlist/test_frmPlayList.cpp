// The playlist window over the playlist model: the order shown, entries of
// the same name told apart, moves, sorting, removing, finding, deleting,
// loading, saving, adding folders and drops.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel {
namespace {

// Drives the playlist window through its own commands and key events, then compares the rows it
// shows, the shared model behind them and the dialogs it raised. The model lives in the player
// state and not in the window, so the window can be unloaded and loaded again within a test.
// Answers to dialogs are queued in modal before the command that asks, because each command runs
// to its end inside the call. SetUp clears settings and player state before the window is first
// used, and TearDown unloads all forms while the temporary folder still exists.
class PlayListWindow : public ::testing::Test {
  protected:
    // Settings and player state outlive a single test, so both are cleared first. A test that
    // needs stored settings writes them itself before its first call of list() or of the main
    // window.
    void SetUp() override {
        test::ClearSettings();
        test::ResetPlayerState();
        // The trash lives below the data folder: keep it private.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
        QDir(dir.path()).mkpath("data");
    }
    // Events are drained after the unloading, so that work it left queued runs now and not in the
    // middle of the next test.
    void TearDown() override {
        forms::UnloadAll();
        test::DrainEvents();
    }

    // Fetched anew at each use instead of being kept in a member: a test may unload the window,
    // and the next call then gives a freshly loaded one.
    frmPlayList& list() { return forms::frmPlayList(); }
    // Reads the texts from the view, not the names from the model, so a folder put before a
    // repeated name is part of the result.
    std::vector<QString> Shown() {
        std::vector<QString> texts;
        for (int i = 0; i < list().lstPlayList->count(); ++i)
            texts.push_back(list().lstPlayList->text(i));
        return texts;
    }
    // Everything goes into the one folder "/m/". None of these files is created, since listing an
    // entry does not need its file.
    void AddNames(std::initializer_list<const char*> names) {
        for (const char* name : names) list().AddEntry(name, "/m/");
    }
    // Makes the parent folders first, as QFile creates only the file itself. Opening for writing
    // also empties a file that already exists. Returns the full path.
    QString Touch(const QString& relative) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    // Touch has closed its own handle by the time it returns, so the file is opened a second time
    // here. The QFile closes at the end of this function, which puts the bytes on disk before a
    // caller loads them.
    QString WriteFile(const QString& relative, const QByteArray& bytes) {
        const QString path = Touch(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The model itself, to check the current entry and the stored names and folders apart from
    // what the view shows.
    PlaylistModel& table() { return playerState().playlist; }

    // Answers dialogs from its queues and records them. With a queue empty, a message box is
    // answered Yes, while the input box and the file and folder pickers count as cancelled.
    // Message and input boxes are recorded together in shown, in order; the other two kinds have
    // lists of their own.
    test::ScriptedModal modal;
    QTemporaryDir dir;
};

// Inserting above the current row must shift the selection with its entry, in the view and in the
// model alike.
TEST_F(PlayListWindow, ListShowsTheEntriesInTheirOrderAndAddingKeepsTheSelection) {
    AddNames({"b.mp3", "A.mp3", "c.mp3"});
    EXPECT_EQ(Shown(), (std::vector<QString>{"b.mp3", "A.mp3", "c.mp3"}));
    EXPECT_EQ(list().EntryPathAt(1), "/m/A.mp3");
    // Three entries have rows 0 to 2, so row 3 is past the end and gives an empty path.
    EXPECT_EQ(list().EntryPathAt(3), "");
    std::vector<PlaylistEntry> batch;
    // Counts down, from t099 to t000, so the batch is out of name order and any sorting on
    // insertion would show.
    for (int i = 99; i >= 0; --i)
        batch.push_back({QString("t%1.mp3").arg(i, 3, 10, QChar('0')), "/n/"});
    list().lstPlayList->setCurrentRow(1);  // A.mp3
    EXPECT_EQ(table().CurrentRow(), 1) << "the user's choice is the current entry";
    // The 100 entries go in before row 1: they take rows 1 to 100, and A.mp3 moves from row 1 to 1
    // + 100 = 101.
    list().AddEntries(batch, 1);
    ASSERT_EQ(list().lstPlayList->count(), 103);
    EXPECT_EQ(list().lstPlayList->text(list().lstPlayList->currentRow()), "A.mp3");
    EXPECT_EQ(Shown()[1], "t099.mp3");
    EXPECT_EQ(Shown()[100], "t000.mp3");
    EXPECT_EQ(table().CurrentRow(), 101);
}

// Five albums' "01 - Opening.mp3" cannot be told apart by their names: those
// rows show their folder too, unique names stay short, the tool tip has the path.
TEST_F(PlayListWindow, RowsOfTheSameNameShowTheirFolder) {
    list().AddEntry("01 - Opening.mp3", "/music/Album A/");
    list().AddEntry("02 - Unique.mp3", "/music/Album A/");
    list().AddEntry("01 - Opening.mp3", "/music/Album B/");
    EXPECT_EQ(Shown(), (std::vector<QString>{"Album A/01 - Opening.mp3", "02 - Unique.mp3",
                                             "Album B/01 - Opening.mp3"}));
    // The tool tip carries the whole path, while the row shows only the last folder of it.
    const QModelIndex first = list().Entries()->index(0);
    EXPECT_EQ(first.data(Qt::ToolTipRole).toString(), "/music/Album A/01 - Opening.mp3");
    // With Album B's entry gone the name is unique again, so row 0 must lose its folder: the texts
    // depend on the other rows and have to follow removals as well as additions.
    list().lstPlayList->setCurrentRow(2);
    list().mnuRemoveSelected_Click();
    EXPECT_EQ(Shown(), (std::vector<QString>{"01 - Opening.mp3", "02 - Unique.mp3"}));
}

TEST_F(PlayListWindow, AltUpAndDownMoveTheSelectedRowsAndTheCurrentEntryGoesWithThem) {
    AddNames({"a", "b", "c", "d"});
    list().lstPlayList->setCurrentRow(1);
    // Selects b and c together while b stays the current entry, so the selection and the current
    // row can be followed separately.
    list().lstPlayList->SelectRows({1, 2});
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    // sendEvent delivers the key before it returns, so the new order can be checked at once.
    QCoreApplication::sendEvent(list().lstPlayList, &up);
    EXPECT_EQ(Shown(), (std::vector<QString>{"b", "c", "a", "d"}));
    EXPECT_EQ(list().lstPlayList->SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(table().CurrentRow(), 0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    // From b, c, a, d the first press gives a, b, c, d and the second a, d, b, c. The third finds
    // the block at the bottom and changes nothing, leaving b, the current entry, at row 2.
    QCoreApplication::sendEvent(list().lstPlayList, &down);
    QCoreApplication::sendEvent(list().lstPlayList, &down);
    QCoreApplication::sendEvent(list().lstPlayList, &down);  // at the bottom: stays
    EXPECT_EQ(Shown(), (std::vector<QString>{"a", "d", "b", "c"}));
    EXPECT_EQ(table().CurrentRow(), 2);
}

// The names are chosen so that the two sort keys give different orders: by path 2 comes before 10,
// by name 10 comes before 2. The current entry b.mp3 is last in both and must be followed there
// from row 0.
TEST_F(PlayListWindow, TheSortMenuAndKeepSortedOrderTheListAndKeepTheCurrentEntry) {
    list().AddEntry("b.mp3", "/z/");
    list().AddEntry("10 - a.mp3", "/a/");
    list().AddEntry("2 - a.mp3", "/a/");
    list().lstPlayList->setCurrentRow(0);  // b.mp3
    list().findChild<QAction*>("mnuSortByPath")->trigger();
    EXPECT_EQ(Shown(), (std::vector<QString>{"2 - a.mp3", "10 - a.mp3", "b.mp3"}));
    EXPECT_EQ(list().lstPlayList->currentRow(), 2);
    list().findChild<QAction*>("mnuSortByName")->trigger();
    EXPECT_EQ(Shown(), (std::vector<QString>{"10 - a.mp3", "2 - a.mp3", "b.mp3"}));
    EXPECT_EQ(table().CurrentRow(), 2);
    // While sorting is kept, a new entry goes to its place, here the front. Once it is switched
    // off the order stays as it is and the next entry is appended, although "00.mp3" would not
    // sort last.
    list().ApplyKeepSorted(true);
    list().AddEntry("0.mp3", "/n/");
    EXPECT_EQ(Shown().front(), "0.mp3");
    list().ApplyKeepSorted(false);
    list().AddEntry("00.mp3", "/n/");
    EXPECT_EQ(Shown().back(), "00.mp3");
}

// Dragging rows inside the list moves them (the view's own drop does it
// through the item model's moveRows).
TEST_F(PlayListWindow, ADragInsideTheListMovesTheRows) {
    AddNames({"a", "b", "c", "d"});
    // Qt counts the destination in the rows as they stand before the move: "before row 3" puts a
    // between c and d, so it ends at row 2 and not 3.
    EXPECT_TRUE(list().Entries()->moveRow({}, 0, {}, 3));
    EXPECT_EQ(Shown(), (std::vector<QString>{"b", "c", "a", "d"}));
    EXPECT_TRUE(list().Entries()->flags(list().Entries()->index(0)) & Qt::ItemIsDragEnabled);
}

TEST_F(PlayListWindow, TwoEntriesOfTheSameNameEachPlayTheirOwnFile) {
    // The fake graphs write their calls to a log, which shows the file a double click asked for
    // without any sound being played.
    auto factory = std::make_shared<test::FakeGraphFactory>();
    test::MainWindowHolder main(factory);
    main.CreateOwnedObjects();
    list().AddEntry("a.mp3", "/first/");
    list().AddEntry("a.mp3", "/second/");
    // The second entry goes first: a lookup by name alone would find the first entry and play the
    // wrong file.
    for (int row : {1, 0}) {
        list().lstPlayList->setCurrentRow(row);
        list().lstPlayList_DblClick();
        const QString expected = row == 0 ? "/first/a.mp3" : "/second/a.mp3";
        EXPECT_EQ(playerState().strCurrentFilePath, expected);
        ASSERT_NE(factory->LastGraph(), nullptr);
        // The log keeps growing over both rounds, but each round expects a different path, so a
        // match cannot come from the round before.
        EXPECT_EQ(
            factory->log.back().contains(expected) ||
                std::any_of(factory->log.begin(), factory->log.end(),
                            [&](const QString& l) { return l.contains("RenderFile(" + expected); }),
            true);
    }
    // Without a selection nothing plays.
    playerState().strCurrentFilePath.clear();
    // Row -1 means no current row. The path was emptied just before, so a value left by the loop
    // cannot be taken for a new play.
    list().lstPlayList->setCurrentRow(-1);
    list().lstPlayList_DblClick();
    EXPECT_TRUE(playerState().strCurrentFilePath.isEmpty());
}

TEST_F(PlayListWindow, RemovingSelectsTheNeighbour) {
    struct Case {
        int remove, selected;
        std::vector<QString> left;
    };
    // Removing row 4, the last of five, leaves no row 4, so the selection steps back to 3.
    // Removing row 1 keeps the selection at 1, where c has moved up.
    const Case cases[] = {
        {4, 3, {"a", "b", "c", "d"}},
        {1, 1, {"a", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        list().menuRemoveAll_Click();
        AddNames({"a", "b", "c", "d", "e"});
        list().lstPlayList->setCurrentRow(c.remove);
        list().mnuRemoveSelected_Click();
        EXPECT_EQ(Shown(), c.left);
        EXPECT_EQ(list().lstPlayList->currentRow(), c.selected);
        EXPECT_EQ(table().Count(), 4);
    }
    // The last entry has no neighbour, so the current row becomes -1, and a further removal must
    // cope with that.
    list().menuRemoveAll_Click();
    AddNames({"only"});
    list().lstPlayList->setCurrentRow(0);
    list().mnuRemoveSelected_Click();
    EXPECT_EQ(list().lstPlayList->currentRow(), -1);
    list().mnuRemoveSelected_Click();  // an empty list: nothing happens
    EXPECT_TRUE(table().IsEmpty());
}

// Closing only hides the window; unloading ends it. The call of Shown() afterwards loads a new
// window, which takes its rows and the count in its title from the model in the player state.
TEST_F(PlayListWindow, TheListIsAViewThatOutlivesItsWindow) {
    AddNames({"b", "a"});
    list().show();
    list().close();  // the close box hides
    EXPECT_FALSE(list().isVisible());
    EXPECT_TRUE(forms::IsLoaded<frmPlayList>());
    forms::Unload<frmPlayList>();
    test::DrainEvents();
    EXPECT_EQ(Shown(), (std::vector<QString>{"b", "a"}));
    EXPECT_EQ(list().windowTitle(), "PlayList - 2 files in list");
}

TEST_F(PlayListWindow, HeightBelowTheMinimumIsRaised) {
    // Heights are given in twips but the window has whole pixels, so the minimum of 2000 may be
    // rounded up by less than one pixel. That is why a range is checked and not one value.
    SetFormHeight(list(), 1500);
    EXPECT_GE(FormHeight(list()), 2000);
    EXPECT_LT(FormHeight(list()), 2000 + kTwipsPerPixel);
}

// Every title of the menu bar shows in the window's starting width, with the
// usual font and with one twice as large (a screen scaled up, longer titles):
// none is folded behind the bar's overflow button.
TEST_F(PlayListWindow, EveryMenuTitleShowsInTheStartingWidth) {
    const QFont usual = QApplication::font();
    // The font belongs to the whole application. The guard puts it back even when an ASSERT leaves
    // the test early.
    const auto restore = qScopeGuard([&] { QApplication::setFont(usual); });
    for (const qreal scale : {1.0, 2.0}) {
        QFont font = usual;
        // The size comes from QFontInfo because QFont's own point size is -1 when the font was set
        // in pixels.
        font.setPointSizeF(QFontInfo(usual).pointSizeF() * scale);
        QApplication::setFont(font);
        list().show();
        test::DrainEvents();
        const auto* bar = list().findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        EXPECT_LE(bar->sizeHint().width(), list().width()) << "font scaled by " << scale;
        // Qt's internal name for the button that holds the titles that do not fit. A button that
        // was never made and one that is hidden both mean that no title is folded away.
        const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_TRUE(more == nullptr || more->isHidden()) << "font scaled by " << scale;
        // Unloaded in each round so that the next window is built under the larger font.
        forms::Unload<frmPlayList>();
        test::DrainEvents();
    }
}

// A window placed narrower than the titles need (beside the panel on a small
// or scaled-up screen) sets them closer together and still shows them all;
// back at its width they stand as before.
TEST_F(PlayListWindow, ANarrowerWindowSetsTheMenuTitlesCloser) {
    list().show();
    test::DrainEvents();
    auto* bar = list().findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const int spaced = bar->sizeHint().width();
    const int designed = list().width();
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    // Ten pixels less than the titles need at their usual spacing, so they can fit only if the bar
    // tightens them.
    list().resize(spaced - 10, list().height());
    test::DrainEvents();
    EXPECT_LE(bar->sizeHint().width(), list().width());
    EXPECT_TRUE(more == nullptr || more->isHidden());
    list().resize(designed, list().height());
    test::DrainEvents();
    EXPECT_EQ(bar->sizeHint().width(), spaced);
}

// Matching ignores case: "S" finds song.mp3. Each match asks whether to go on, and stopping at one
// leads to the question whether to play it.
TEST_F(PlayListWindow, FindWalksTheListAndAsksAtEachMatch) {
    AddNames({"other.wav", "song.mp3", "track 1.mp3"});
    modal.inputAnswers = {"S"};
    modal.msgBoxAnswers = {vbNo, vbNo};  // stop at the first match, do not play
    list().mnuFindFile_Click();
    EXPECT_EQ(list().lstPlayList->currentRow(), 1);
    ASSERT_EQ(modal.shown.size(), 3u);
    EXPECT_EQ(modal.shown[0].title, "Find file");
    EXPECT_EQ(modal.shown[1].prompt, "Found a match: song.mp3\r\nContinue searching?");
    EXPECT_EQ(modal.shown[2].title, "Play file?");

    modal.shown.clear();
    modal.inputAnswers = {"#"};  // a digit: only "track 1.mp3" and song.mp3 (mp3)
    // Going on after every match ends the search without a play question, leaving the last match
    // current. The song.mp3 where the first search stopped is found again.
    list().mnuFindFile_Click();  // Yes to every question
    EXPECT_EQ(list().lstPlayList->currentRow(), 2);
    EXPECT_EQ(modal.shown.size(), 3u);  // the input box and two matches

    modal.shown.clear();
    list().mnuFindFile_Click();  // cancelled: nothing more
    EXPECT_EQ(modal.shown.size(), 1u);
}

TEST_F(PlayListWindow, DeleteAsksFirstAndMovesTheFileToTheTrash) {
    const QString song = Touch("music/song.mp3");
    list().AddEntry("song.mp3", dir.filePath("music/"));
    list().lstPlayList->setCurrentRow(0);
    list().AddEntry("other.mp3", dir.filePath("music/"));
    list().lstPlayList->setCurrentRow(0);  // song.mp3
    EXPECT_EQ(list().windowTitle(), "PlayList - 2 files in list");
    modal.msgBoxAnswers = {vbNo};
    list().mnuDelete_Click();
    EXPECT_TRUE(QFile::exists(song));
    EXPECT_EQ(modal.shown.at(0).title, "Confirm delete");
    // The question names the file and where it goes.
    const std::string question = modal.shown.at(0).prompt.toStdString();
    EXPECT_TRUE(modal.shown.at(0).prompt.contains("\"song.mp3\"")) << question;
    EXPECT_TRUE(modal.shown.at(0).prompt.contains("trash")) << question;

    // The single No is used up, so this question gets the default Yes.
    list().mnuDelete_Click();  // Yes
    EXPECT_FALSE(QFile::exists(song));
    EXPECT_EQ(Shown(), (std::vector<QString>{"other.mp3"}));
    EXPECT_EQ(list().windowTitle(), "PlayList - 1 file in list");
    // Below the data folder set in SetUp, Trash/files is where the desktop trash keeps deleted
    // files; a file in it shows that the song was moved there and not erased.
    EXPECT_FALSE(QDir(dir.filePath("data/Trash/files")).entryList(QDir::Files).isEmpty());
    list().menuRemoveAll_Click();
    EXPECT_EQ(list().windowTitle(), "PlayList - 0 files in list");

    // A file already gone keeps its entry and the user is told.
    list().AddEntry("gone.mp3", dir.filePath("music/"));
    list().lstPlayList->setCurrentRow(0);
    modal.shown.clear();
    // Two boxes follow: the usual question, answered Yes, and then the message that the deletion
    // failed.
    list().mnuDelete_Click();
    EXPECT_EQ(list().lstPlayList->count(), 1);
    ASSERT_EQ(modal.shown.size(), 2u);
    EXPECT_TRUE(modal.shown[1].prompt.contains("could not be deleted"));
}

TEST_F(PlayListWindow, LoadReplacesOrAppendsAndWritesTheCount) {
    const QString zel = WriteFile("l.zel", "b.mp3;/m/\r\nA.mp3;/m/\r\n");
    AddNames({"old.mp3"});
    list().LoadPlayList("NoAppend", zel);
    EXPECT_EQ(Shown(), (std::vector<QString>{"b.mp3", "A.mp3"}));
    EXPECT_EQ(list().windowTitle(), "PlayList - 2 files in list");
    // Appending the same file makes every name occur twice, so all four rows show their folder,
    // even though it is the same one and does not tell them apart.
    list().LoadPlayList("Append", zel);
    EXPECT_EQ(Shown(), (std::vector<QString>{"m/b.mp3", "m/A.mp3", "m/b.mp3", "m/A.mp3"}));
}

TEST_F(PlayListWindow, AFileThatCannotBeReadKeepsTheCurrentPlaylist) {
    AddNames({"keep.mp3"});
    // Three ways to fail: no such file, a folder in place of a file, and bytes that are not text.
    // Each must throw before the current list is touched.
    for (const QString& path :
         {dir.filePath("missing.zel"), dir.path(), WriteFile("bin.zel", QByteArray("\0\0\0", 3))}) {
        EXPECT_THROW(list().LoadPlayList("NoAppend", path), PlaylistFileError);
        EXPECT_EQ(Shown(), std::vector<QString>{"keep.mp3"});
    }
    EXPECT_TRUE(modal.shown.empty());  // a caller naming the file decides what to say
}

TEST_F(PlayListWindow, AListOfAHundredThousandLoadsWhole) {
    QByteArray bytes;
    // The count is beyond what 16 bits can hold, and the last row, 99999, is checked by its path
    // so that a list cut short would show.
    for (int i = 0; i < 100000; ++i) bytes += "f" + QByteArray::number(i) + ".mp3;/m/\r\n";
    list().LoadPlayList("NoAppend", WriteFile("big.zel", bytes));
    EXPECT_EQ(list().lstPlayList->count(), 100000);
    EXPECT_EQ(list().windowTitle(), "PlayList - 100000 files in list");
    EXPECT_EQ(list().EntryPathAt(99999), "/m/f99999.mp3");
    EXPECT_TRUE(modal.shown.empty());
}

// A selection of several files comes as the folder, then the names, each ended by a NUL, with one
// more NUL at the end. The names keep the order of the selection, b before a.
TEST_F(PlayListWindow, AddSelectedFilesTakesOnePathOrTheNulSeparatedSelection) {
    list().AddSelectedFiles("/music/one.mp3");
    // The NULs are added as QChar(0) because a QString made from a C string would stop at the
    // first NUL inside it.
    list().AddSelectedFiles(QString("/music") + QChar(0) + "b.mp3" + QChar(0) + "a.mp3" + QChar(0) +
                            QChar(0));
    // The root folder already ends in a slash, so joining must not add a second: the entry's
    // folder is "/" while "/music" becomes "/music/".
    list().AddSelectedFiles(QString("/") + QChar(0) + "root.mp3" + QChar(0) + QChar(0));
    EXPECT_EQ(table().Entries(), (std::vector<PlaylistEntry>{{"one.mp3", "/music/"},
                                                             {"b.mp3", "/music/"},
                                                             {"a.mp3", "/music/"},
                                                             {"root.mp3", "/"}}));
}

TEST_F(PlayListWindow, AddDirectoryScansThePickedTreeAndRemembersTheFolder) {
    Touch("tree/top.mp3");
    Touch("tree/B/b.mp3");
    Touch("tree/a/a.mp3");
    // Written before the first use of list(), so that the stored folder is there to be read when
    // the picker opens.
    test::WriteSettingsFile("[Settings]\nLastPathAdded=/previous\n");
    modal.folderAnswers = {dir.filePath("tree")};
    list().mnuAddDir_Click();
    ASSERT_EQ(modal.pickers.size(), 1u);
    EXPECT_EQ(modal.pickers[0].title, "Select A Directory to add");
    EXPECT_EQ(modal.pickers[0].initialFolder, "/previous");
    EXPECT_EQ(modal.pickers[0].owner, &list());
    std::vector<QString> order;
    for (const PlaylistEntry& e : table().Entries()) order.push_back(e.name);
    // A folder's own files come before those of its subfolders, and the subfolders go by name
    // without regard to case, a before B.
    EXPECT_EQ(order, (std::vector<QString>{"top.mp3", "a.mp3", "b.mp3"}));
    EXPECT_EQ(Shown(), order);
    EXPECT_EQ(list().windowTitle(), "PlayList - 3 files in list");
    EXPECT_EQ(ReadSetting(kSectionSettings, "LastPathAdded", "x"), dir.filePath("tree"));

    list().mnuAddDir_Click();  // cancelled: nothing added, the empty folder is saved
    EXPECT_EQ(table().Count(), 3);
    // The fallback "x" tells an empty stored value from a missing one: getting "" means that the
    // key is there and empty.
    EXPECT_EQ(ReadSetting(kSectionSettings, "LastPathAdded", "x"), "");
    list().mnuAddDir_Click();
    EXPECT_EQ(modal.pickers.back().initialFolder, "");
}

TEST_F(PlayListWindow, DroppedFilesAndFoldersAreAddedInTheOrderOfTheDrop) {
    const QString one = Touch("one.mp3");
    const QString two = Touch("x/two.MP3");
    Touch("tree/in.mp3");
    Touch("tree/skip.txt");
    list();                               // its load shows the stored filter setting
    playerState().FiletypeFilter = true;  // only media from trees
    list().AddDroppedPaths({one, dir.filePath("tree"), two});
    std::vector<QString> order;
    for (const PlaylistEntry& e : table().Entries()) order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<QString>{"one.mp3", "in.mp3", "two.MP3"}));
    // The last path dropped decides what is remembered: for a file its folder, with a closing
    // slash; for a folder the path as it was dropped.
    EXPECT_EQ(playerState().LastPathAdded, dir.filePath("x/"));

    playerState().FiletypeFilter = false;
    list().AddDroppedPaths({dir.filePath("tree")});
    EXPECT_EQ(table().Count(), 4);
    EXPECT_EQ(playerState().LastPathAdded, dir.filePath("tree"));
}

TEST_F(PlayListWindow, AScanWithUnreadableFoldersSaysHowMany) {
    Touch("tree/a.mp3");
    // A folder that does not exist counts as one that could not be read.
    list().AddDroppedPaths({dir.filePath("no-such-folder")});
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].prompt, "1 folder could not be read and was skipped.");
}

TEST_F(PlayListWindow, AddSaveClearLoadThroughTheSharedFileDialogGiveTheSameList) {
    test::MainWindowHolder main;
    const QString music = dir.filePath("m/");
    const QString saved = dir.filePath("saved.zel");
    // One answer holding two chosen paths. The second name has a letter outside ASCII and a
    // semicolon, which is also the separator in the saved file, so both must survive saving and
    // loading.
    modal.fileAnswers = {{music + "b.mp3", music + QString::fromUtf8("é;x.mp3")}};
    list().mnuAddFile_Click();
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    EXPECT_TRUE(modal.fileDialogs[0].multiple);
    const std::vector<QString> added = Shown();
    ASSERT_EQ(added.size(), 2u);

    modal.fileAnswers = {{saved}};
    list().mnuSavePlayList_Click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares raw bytes: each line is name, semicolon, folder and CR LF, in UTF-8. The name with
    // its own semicolon is written as it is, so a reader that split at the first semicolon would
    // take "é" for the whole name.
    EXPECT_EQ(
        file.readAll(),
        ("b.mp3;" + music + "\r\n" + QString::fromUtf8("é;x.mp3;") + music + "\r\n").toUtf8());

    list().mnuClearAll_Click();
    modal.fileAnswers = {{saved}};
    list().mnuLoadPlayList_Click();
    EXPECT_EQ(Shown(), added);
    EXPECT_EQ(list().EntryPathAt(1), music + QString::fromUtf8("é;x.mp3"));

    list().mnuSavePlayList_Click();  // proposes the playlist just loaded; cancelled
    EXPECT_EQ(modal.fileDialogs.back().proposedName, saved);
    list().mnuAppendPlaylist_Click();  // cancelled: nothing changes
    EXPECT_EQ(Shown(), added);
    EXPECT_TRUE(modal.shown.empty());
}

// Each file dialog says what it does, whatever dialog was shown before.
TEST_F(PlayListWindow, EveryFileDialogIsTitledByWhatItDoes) {
    test::MainWindowHolder main;
    main.CreateOwnedObjects();
    struct Case {
        const char* title;
        std::function<void()> command;
        bool save;
    };
    // Saving comes a second time, right after the main window's open dialog, so a title or mode
    // left over from the dialog before would be noticed.
    const Case cases[] = {
        {"Add Files", [&] { list().mnuAddFile_Click(); }, false},
        {"Load PlayList", [&] { list().mnuLoadPlayList_Click(); }, false},
        {"Save PlayList", [&] { list().mnuSavePlayList_Click(); }, true},
        {"Append PlayList", [&] { list().mnuAppendPlaylist_Click(); }, false},
        {"Open File", [&] { main->imgOpenFile_Click(); }, false},
        {"Save PlayList", [&] { list().mnuSavePlayList_Click(); }, true},
    };
    for (const Case& c : cases) {
        // Emptied in each round, so that entry 0 is the dialog of this command.
        modal.fileDialogs.clear();
        c.command();  // cancelled
        ASSERT_EQ(modal.fileDialogs.size(), 1u) << c.title;
        EXPECT_EQ(modal.fileDialogs[0].title, QLatin1String(c.title));
        EXPECT_EQ(modal.fileDialogs[0].save, c.save) << c.title;
    }
}

// A playlist saved under a typed name without an extension gets ".zel", so it
// is known as a playlist later; a name with an extension is kept.
TEST_F(PlayListWindow, SavePlayListAddsZelToANameWithoutExtension) {
    test::MainWindowHolder main;
    AddNames({"a.mp3"});
    const std::pair<QString, QString> cases[] = {
        {dir.filePath("mine"), dir.filePath("mine.zel")},
        {dir.filePath("other.zel"), dir.filePath("other.zel")},
        {dir.filePath("list.m3u"), dir.filePath("list.m3u")},
    };
    // The scripted dialog returns the name just as typed, without applying the suffix it was
    // offered, so the ending has to come from the save command itself.
    for (const auto& [typed, written] : cases) {
        modal.fileAnswers = {{typed}};
        list().mnuSavePlayList_Click();
        EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
        EXPECT_EQ(modal.fileDialogs.back().defaultSuffix, "zel");
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("mine")));
    // Only a dot in the last part of the path counts: "b.c" is a folder, so "list" still gets the
    // ending. A leading or closing dot counts as an extension, and a path without a file name
    // stays unchanged.
    const std::pair<const char*, const char*> rule[] = {
        {"/a/b", "/a/b.zel"},
        {"/a/b.c/list", "/a/b.c/list.zel"},
        {"/a/.zel", "/a/.zel"},
        {"/a/b.", "/a/b."},
        {"", ""},
        {"/a/", "/a/"},
    };
    for (const auto& [path, expected] : rule)
        EXPECT_EQ(WithPlaylistExtension(QLatin1String(path)), QLatin1String(expected)) << path;
}

TEST_F(PlayListWindow, ChosenFilesThatCannotBeReadOrWrittenAreToldAndChangeNothing) {
    test::MainWindowHolder main;
    AddNames({"keep.mp3"});
    modal.fileAnswers = {{dir.filePath("missing.zel")}};
    list().mnuLoadPlayList_Click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_TRUE(modal.shown[0].prompt.contains("cannot be loaded: the file cannot be found"));
    EXPECT_EQ(Shown(), std::vector<QString>{"keep.mp3"});

    // A folder in the place of the target makes the writing fail whatever rights the user running
    // the test has.
    QDir(dir.path()).mkpath("folder.zel");
    modal.fileAnswers = {{dir.filePath("folder.zel")}};
    list().mnuSavePlayList_Click();
    // The list of shown boxes was not cleared, so this includes the load message from above, and
    // the new one is at index 1.
    ASSERT_EQ(modal.shown.size(), 2u);
    EXPECT_TRUE(modal.shown[1].prompt.contains("cannot be saved"));
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.zel")).isDir());
}

// The load sequence's playlist steps: a playlist named on the command line
// (.zel or M3U) is loaded, shown, its first entry plays and it is remembered;
// with an empty command line the last playlist is loaded into the hidden window.
class PlaylistAtStart : public PlayListWindow {
  protected:
    // The order matters: settings are written before the main window is made, and the command line
    // is set before Form_Load acts on it. The ini text continues the [Settings] section, so it
    // holds plain key=value lines. A test that loads twice resets holder first, since the new
    // window is made before the assignment drops the old one.
    frmMain& Load(const QByteArray& ini, const QString& commandLine) {
        test::WriteSettingsFile("[Settings]\n1stRun=No\n" + ini);
        holder = std::make_unique<test::MainWindowHolder>(factory);
        holder->main().SetCommandLine(commandLine);
        holder->main().Form_Load();
        return holder->main();
    }
    // The main window goes first, and only then does the base class unload the remaining forms.
    void TearDown() override {
        holder.reset();
        PlayListWindow::TearDown();
    }
    // Shared by every main window of a test, so its count of graphs covers all loads. Being
    // declared before holder, it is also destroyed after it.
    std::shared_ptr<test::FakeGraphFactory> factory = std::make_shared<test::FakeGraphFactory>();
    std::unique_ptr<test::MainWindowHolder> holder;
};

TEST_F(PlaylistAtStart, APlaylistOnTheCommandLineIsShownPlayedAndRemembered) {
    for (const char* name : {"list.zel", "list.M3U", "list.m3u8"}) {
        const bool m3u = QByteArray(name).toLower().contains("m3u");
        // Both formats begin with the same absolute path, so one expected value serves all three
        // names. The upper-case ending checks that the extension is recognised in either case.
        const QString path =
            WriteFile(name, m3u ? "#EXTM3U\n/m/a.mp3\nb.mp3\n" : "a.mp3;/m/\r\nb.mp3;/m/\r\n");
        Load({}, path);
        EXPECT_TRUE(list().isVisible()) << name;
        EXPECT_EQ(list().lstPlayList->count(), 2) << name;
        EXPECT_EQ(list().lstPlayList->currentRow(), 0);
        EXPECT_EQ(playerState().strCurrentFilePath, "/m/a.mp3") << name;
        EXPECT_EQ(playerState().LastPlaylistLoaded, path);
        EXPECT_EQ(ReadSetting(kSectionSettings, "LastPlaylistLoaded", ""), path);
        // Without this the next round could pass on the path and the remembered playlist left by
        // this one.
        holder.reset();
        test::ResetPlayerState();
    }
}

TEST_F(PlaylistAtStart, TheLastPlaylistIsLoadedIntoTheHiddenWindowWithoutPlaying) {
    const QString path = WriteFile("last.zel", "b.mp3;/m/\r\na.mp3;/m/\r\n");
    Load("LastPlaylistLoaded=" + path.toUtf8() + "\n", {});
    EXPECT_EQ(list().lstPlayList->count(), 2);
    EXPECT_FALSE(list().isVisible());
    EXPECT_TRUE(playerState().strCurrentFilePath.isEmpty());
    // No graph was created at all, so nothing was even prepared for playing.
    EXPECT_EQ(factory->GraphsCreated(), 0);
}

TEST_F(PlaylistAtStart, AnEmptyOrUnreadablePlaylistIsNotRemembered) {
    const QString empty = WriteFile("empty.zel", "");
    // An empty file is a readable playlist without entries: the window is shown, but the setting
    // stays unwritten, which the fallback "none" reveals.
    Load({}, empty);
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(ReadSetting(kSectionSettings, "LastPlaylistLoaded", "none"), "none");
    holder.reset();
    Load("LastPlaylistLoaded=" + dir.filePath("gone.zel").toUtf8() + "\n", {});  // quietly
    EXPECT_EQ(list().lstPlayList->count(), 0);
    EXPECT_TRUE(modal.shown.empty());
}

}  // namespace
}  // namespace zel
