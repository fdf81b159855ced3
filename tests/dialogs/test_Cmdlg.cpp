// Tests of the shared file dialog object: its properties, the filter text, the
// result forms, and the desktop dialog behind the modal seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <ostream>

#include "player/core/Modal.h"
#include "player/dialogs/Cmdlg.h"
#include "support/ScriptedModal.h"

// Checks the shared file dialog object from its stored properties through to the text it returns,
// and prints strings readably when a check fails. Most tests put a scripted provider behind the
// modal seam: answers are queued first, ShowOpen or ShowSave takes the next one, and the recorded
// requests show what the dialog was asked for. Filter text and start folders are also tested as
// plain functions. The last two tests install no provider and open a real QFileDialog, so a timer
// has to be running before ShowOpen blocks in order to answer it.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zel::test {
namespace {

// Joined on as a QChar because a plain character literal converted to QString ends at its first
// NUL, which would drop everything after it.
const QChar kNul = u'\0';

// The main window's open-button filter, blanks and all.
const QString kMainFilter = QStringLiteral(
    "All Supported Types (*.wav;*.mp3;*.wma; *.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf; "
    "*.jpg;*.jpeg;*.bmp;*.ico)|*.wav;*.mp3;*.wma; *.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf; "
    "*.jpg;*.jpeg;*.bmp;*.ico |Audio (*.wav;*.mp3;*.wma)|*.wav;*.mp3;*.wma |Movies "
    "(*.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf)|*.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf |Pictures "
    "(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico |All Files (*.*)|*.*");

TEST(FileDialogObject, StartsWithTheDesignedDefaults) {
    Cmdlg dialog;
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_EQ(dialog.Filetitle(), "");
    // The default is already in NUL form: description, pattern, then one more NUL that closes the
    // list.
    EXPECT_EQ(dialog.Filter(), QStringLiteral("All Files (*.*)") + kNul + "*.*" + kNul + kNul);
    // The index counts from 1 here; the request handed to the provider counts from 0.
    EXPECT_EQ(dialog.FilterIndex(), 1);
    EXPECT_EQ(dialog.InitDir(), "");
    EXPECT_EQ(dialog.DialogTitle(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(dialog.DefaultExtension(), "");
    EXPECT_EQ(dialog.Flags(), 0);
    EXPECT_EQ(dialog.hWnd(), nullptr);
    EXPECT_EQ(dialog.MaxFileSize(), 2048);
    EXPECT_FALSE(dialog.CancelPressed());
}

// Values below the bound are raised to it, not refused: a size of 100 becomes 1024 and an index of
// 0 becomes 1, while 4096 and 3 are kept as given.
TEST(FileDialogObject, SettersKeepTheirLowerBounds) {
    Cmdlg dialog;
    dialog.SetMaxFileSize(100);
    EXPECT_EQ(dialog.MaxFileSize(), 1024);
    dialog.SetMaxFileSize(4096);
    EXPECT_EQ(dialog.MaxFileSize(), 4096);
    dialog.SetFilterIndex(0);
    EXPECT_EQ(dialog.FilterIndex(), 1);
    dialog.SetFilterIndex(3);
    EXPECT_EQ(dialog.FilterIndex(), 3);
}

TEST(FileDialogObject, TrimNullCutsAtTheFirstNul) {
    EXPECT_EQ(Cmdlg::TrimNull(QStringLiteral("/a/b.mp3") + kNul + kNul + "junk"), "/a/b.mp3");
    EXPECT_EQ(Cmdlg::TrimNull(QStringLiteral("no nul")), "no nul");
    // A NUL in first place leaves nothing, even though text follows it.
    EXPECT_EQ(Cmdlg::TrimNull(QString(kNul) + "x"), "");
    EXPECT_EQ(Cmdlg::TrimNull(QString()), "");
}

// ---- Filter text -----------------------------------------------------------------

struct FilterCase {
    // Used as the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    QString text;
    // An empty list means that the text yields no entry at all.
    QStringList expected;
};

class FilterText : public ::testing::TestWithParam<FilterCase> {};

// Bars and NULs both separate the fields. The patterns are rewritten from the second field of a
// pair, so "D (*.d;*.e)|*.d;*.e" becomes "D (*.d *.e)" and "B|*.b" gains its brackets as "B
// (*.b)".
TEST_P(FilterText, BecomesOneQtEntryPerPair) {
    EXPECT_EQ(QtFilterList(GetParam().text), GetParam().expected);
}

// The first case also covers the blanks around patterns, which must not survive into an entry, and
// "*.*" turning into "*", which matches names without a dot too. In "A| ; |B|*.b" the patterns of
// A are empty once blanks and semicolons are gone, so only B remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterText,
    ::testing::Values(
        FilterCase{"MainWindowList",
                   kMainFilter,
                   {"All Supported Types (*.wav *.mp3 *.wma *.mpg *.mpeg *.avi *.divx *.wmv "
                    "*.asf *.jpg *.jpeg *.bmp *.ico)",
                    "Audio (*.wav *.mp3 *.wma)", "Movies (*.mpg *.mpeg *.avi *.divx *.wmv *.asf)",
                    "Pictures (*.jpg *.jpeg *.bmp *.ico)", "All Files (*)"}},
        FilterCase{"FourPairsLastPatternAfterLastBar",
                   "A (*.a)|*.a|B|*.b|C (*.c)|*.c|D (*.d;*.e)|*.d;*.e",
                   {"A (*.a)", "B (*.b)", "C (*.c)", "D (*.d *.e)"}},
        FilterCase{
            "NulSeparatedDefault",
            QStringLiteral("All Files (*.*)") + QChar(u'\0') + "*.*" + QChar(u'\0') + QChar(u'\0'),
            {"All Files (*)"}},
        FilterCase{
            "PlaylistFiles", "PlayLists (*.Zel;*.m3u)|*.Zel;*.m3u", {"PlayLists (*.Zel *.m3u)"}},
        FilterCase{"DescriptionWithoutPatternsIsLeftOut", "A|*.a|Lonely", {"A (*.a)"}},
        FilterCase{"EmptyPatternListIsLeftOut", "A| ; |B|*.b", {"B (*.b)"}},
        FilterCase{"EmptyDescriptionShowsThePatterns", "|*.x", {"*.x (*.x)"}},
        FilterCase{"NoFilter", "", {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---- Results through the seam ------------------------------------------------------

TEST(FileDialogObject, OpenPassesThePropertiesAndReturnsTheChosenFile) {
    ScriptedModal modal;
    modal.fileAnswers.push_back({QStringLiteral("/music/one.mp3")});
    Cmdlg dialog;
    dialog.SetFilter(QStringLiteral("Audio (*.mp3)|*.mp3|All Files (*.*)|*.*"));
    // The second pair, counted from 1; it must arrive in the request as 1, counted from 0.
    dialog.SetFilterIndex(2);
    dialog.SetInitDir(QStringLiteral("/music"));
    dialog.SetDefaultExtension(QStringLiteral("mp3"));
    dialog.SetFileName(QStringLiteral("proposed.mp3"));
    dialog.ShowOpen();

    // Stops the test here if no dialog was requested, since front() on an empty list is undefined.
    ASSERT_EQ(modal.fileDialogs.size(), 1u);
    const FileDialogRequest& shown = modal.fileDialogs.front();
    EXPECT_FALSE(shown.save);
    EXPECT_FALSE(shown.multiple);
    EXPECT_EQ(shown.title, QCoreApplication::applicationDirPath());
    EXPECT_EQ(shown.initialFolder, "/music");
    EXPECT_EQ(shown.proposedName, "proposed.mp3");
    EXPECT_EQ(shown.filters, QStringList({"Audio (*.mp3)", "All Files (*)"}));
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_EQ(shown.defaultSuffix, "mp3");

    EXPECT_EQ(dialog.FileName(), "/music/one.mp3");
    // The title is the bare file name with its extension, without the folder.
    EXPECT_EQ(dialog.Filetitle(), "one.mp3");
    EXPECT_FALSE(dialog.CancelPressed());
}

// ---- Where a dialog starts -----------------------------------------------------------

class StartFolder : public ::testing::Test {
  protected:
    // Creates real folders, because a start folder counts only if it exists. The temporary
    // directory itself plays the user's home.
    StartFolder() {
        for (const char* name : {"Music", "Videos", "Pictures", "last"})
            QDir(home.path()).mkdir(name);
        // Filled by position: music, videos, pictures, home.
        folders = {In("Music"), In("Videos"), In("Pictures"), home.path()};
    }
    QString In(const char* name) const { return home.filePath(QLatin1String(name)); }

    // Removed from disk with its contents when the fixture is destroyed, so each test starts with
    // fresh folders.
    QTemporaryDir home;
    UserFolders folders;
};

// A last folder that exists wins over the filters. Otherwise the offered patterns decide: the
// picture list leads to Pictures although its second entry is "*", and the playlist, mixed media
// and empty lists lead to Music.
TEST_F(StartFolder, LastFolderElseTheUsersFolderForWhatTheDialogOffersElseHome) {
    const QStringList media = QtFilterList(kMediaOrAnyFileFilter);
    const QStringList pictures = {"Pictures (*.jpg *.PNG)", "All Files (*)"};
    const QStringList films = {"Movies (*.avi *.mpg)"};
    const QStringList playlists = {"PlayLists (*.Zel *.m3u)"};
    // Never created, so it stands for a folder that has been deleted.
    const QString gone = home.filePath("gone");
    const struct {
        const char* name;
        QString last;
        QStringList filters;
        QString expected;
    } cases[] = {
        {"LastFolderFirst", In("last"), pictures, In("last")},
        {"MediaInMusic", {}, media, In("Music")},
        {"PicturesInPictures", {}, pictures, In("Pictures")},
        {"FilmsInVideos", {}, films, In("Videos")},
        {"PlaylistsInMusic", {}, playlists, In("Music")},
        {"NoFilterInMusic", {}, {}, In("Music")},
        {"ALastFolderThatWentIsPassedOver", gone, media, In("Music")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialogStartFolder(c.last, c.filters, folders), c.expected) << c.name;

    // Folders that are not set up or do not exist fall back to Music, then home.
    UserFolders none{gone, {}, gone, home.path()};
    // Pictures and Music both name the missing folder, so the search runs through to home; once
    // Music is set to a real folder below, it stops there.
    EXPECT_EQ(DialogStartFolder({}, pictures, none), home.path());
    none.music = In("Music");
    EXPECT_EQ(DialogStartFolder({}, pictures, none), In("Music"));
}

TEST(FileDialogObject, TheNextDialogStartsWhereTheLastChoiceWasMade) {
    // The folder has to exist, as a remembered folder that is gone is passed over. The chosen file
    // need not, since the folder is taken from its path.
    QTemporaryDir folder;
    ScriptedModal modal;
    const QString chosen = folder.filePath("one.mp3");
    modal.fileAnswers.push_back({chosen});
    Cmdlg dialog;
    dialog.ShowOpen();
    EXPECT_EQ(dialog.LastFolder(), QDir(folder.path()).absolutePath());
    dialog.ShowOpen();  // cancelled: the folder stays
    // Saving starts from the folder remembered by opening: both share one last folder.
    dialog.ShowSave();
    ASSERT_EQ(modal.fileDialogs.size(), 3u);
    EXPECT_EQ(modal.fileDialogs[1].initialFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(modal.fileDialogs[2].initialFolder, QDir(folder.path()).absolutePath());
    // An explicit folder goes into the request as it stands and takes precedence over the
    // remembered one.
    dialog.SetInitDir(QStringLiteral("/asked"));
    dialog.ShowOpen();
    EXPECT_EQ(modal.fileDialogs[3].initialFolder, "/asked") << "the caller's folder wins";
}

TEST(FileDialogObject, CancelAfterAChoiceEmptiesTheName) {
    ScriptedModal modal;
    modal.fileAnswers.push_back({QStringLiteral("/music/one.mp3")});
    Cmdlg dialog;
    dialog.ShowOpen();
    // Makes sure there is a name to lose, otherwise the empty name after the cancel would prove
    // nothing.
    ASSERT_EQ(dialog.FileName(), "/music/one.mp3");
    dialog.ShowOpen();  // no answer left: cancelled
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_EQ(dialog.Filetitle(), "");
    EXPECT_TRUE(dialog.CancelPressed());
}

TEST(FileDialogObject, SaveProposesThePreviousChoice) {
    ScriptedModal modal;
    modal.fileAnswers.push_back({QStringLiteral("/lists/a.Zel")});
    modal.fileAnswers.push_back({QStringLiteral("/lists/b.Zel")});
    Cmdlg dialog;
    dialog.ShowSave();
    // The name left by the first save is proposed in full, folder included, because nothing clears
    // it between the calls.
    dialog.ShowSave();
    ASSERT_EQ(modal.fileDialogs.size(), 2u);
    EXPECT_TRUE(modal.fileDialogs[1].save);
    EXPECT_EQ(modal.fileDialogs[1].proposedName, "/lists/a.Zel");
    EXPECT_EQ(dialog.FileName(), "/lists/b.Zel");
}

// Add File's options stay on the shared object: every later dialog allows
// several files, and several files come back in the NUL-separated form.
TEST(FileDialogObject, MultipleSelectionStaysAndUsesTheNulForm) {
    ScriptedModal modal;
    modal.fileAnswers.push_back({QStringLiteral("/music/a.mp3"), QStringLiteral("/music/b.wav")});
    modal.fileAnswers.push_back({QStringLiteral("/music/c.mp3")});
    Cmdlg dialog;
    dialog.SetFlags(0x382200);
    dialog.ShowOpen();
    // Several files give the folder once, then each bare name, with a NUL after each part and a
    // second NUL at the end.
    EXPECT_EQ(dialog.FileName(),
              QStringLiteral("/music") + kNul + "a.mp3" + kNul + "b.wav" + kNul + kNul);
    EXPECT_EQ(dialog.Filetitle(), "a.mp3");

    // Clears only the name. The flags are left alone, and the next request must still carry them.
    dialog.SetFileName(QString());  // a later caller that sets no flags
    dialog.ShowOpen();
    EXPECT_TRUE(modal.fileDialogs[1].multiple);
    EXPECT_TRUE(modal.fileDialogs[1].keepLinks);
    EXPECT_EQ(dialog.FileName(), "/music/c.mp3") << "one chosen file gives its full path";
}

// The folder of "/a" is "/" itself; reducing it to an empty string would lose the place the names
// belong to.
TEST(FileDialogObject, SeveralFilesAtTheRootKeepTheRootSeparator) {
    EXPECT_EQ(SelectionText({QStringLiteral("/a"), QStringLiteral("/b")}),
              QStringLiteral("/") + kNul + "a" + kNul + "b" + kNul + kNul);
    EXPECT_EQ(SelectionText({}), "");
}

// No flags are set, so the second path is dropped and the result is a plain path, not the NUL
// form.
TEST(FileDialogObject, SingleSelectionTakesOnlyTheFirstAnswer) {
    ScriptedModal modal;
    modal.fileAnswers.push_back({QStringLiteral("/x/1.mp3"), QStringLiteral("/x/2.mp3")});
    Cmdlg dialog;
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), "/x/1.mp3");
}

// Installs itself for its own lifetime and leaves no provider installed afterwards, so it must
// outlive the dialog calls it is meant to fail. The other methods return neutral answers.
class ThrowingProvider final : public IModalProvider {
  public:
    ThrowingProvider() { SetModalProvider(this); }
    ~ThrowingProvider() override { SetModalProvider(nullptr); }
    int MsgBox(const QString&, int, const QString&) override { return vbOK; }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QStringList FileDialog(const FileDialogRequest&) override {
        throw std::runtime_error("the dialog cannot be shown");
    }
    QString BrowseForDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

TEST(FileDialogObject, ADialogThatFailsCountsAsCancelled) {
    ThrowingProvider failing;
    Cmdlg dialog;
    // An old name is set first, so that the empty result shows the failure clearing it. The
    // exception must not leave ShowOpen.
    dialog.SetFileName(QStringLiteral("/old/choice.mp3"));
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), "");
    EXPECT_TRUE(dialog.CancelPressed());
}

// The desktop provider: a real dialog with one entry per filter pair, opening
// in the initial folder; choosing a file there returns its full path.
TEST(FileDialogObject, DesktopDialogShowsTheFiltersAndReturnsTheChoice) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("song.mp3")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The dialog puts the focus into its file name box once its window is
    // active, and selectFile leaves a focused box alone: so the choice is typed
    // into the box, as a user would, and the dialog is answered until it has
    // closed, however the window's activation and these ticks fall.
    QStringList seenFilters;
    QString seenFolder;
    QDeadlineTimer giveUp(std::chrono::seconds(60));
    QTimer poll;
    poll.setInterval(20);
    // Runs inside the event loop of the open dialog, while ShowOpen is still blocking. The locals
    // captured by reference are declared before the timer and so outlive it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown) return;
        // Tested before the name box is looked up, so a dialog without that box is closed as well
        // and the test cannot wait forever.
        if (giveUp.hasExpired()) {
            ADD_FAILURE() << "the dialog does not take the chosen file";
            shown->reject();
            return;
        }
        // Looked up by the object name Qt gives the box in its own, non-native dialog.
        auto* nameBox = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox) return;
        // Recorded before accepting, as the dialog may be gone after that.
        seenFilters = shown->nameFilters();
        seenFolder = shown->directory().absolutePath();
        nameBox->setText(file.fileName());
        // Called by name because accept is protected in QFileDialog. The direct connection runs it
        // within this tick; if the dialog stays open, the next tick tries again.
        QMetaObject::invokeMethod(shown, "accept", Qt::DirectConnection);
    });
    poll.start();

    Cmdlg dialog;
    dialog.SetFilter(kMainFilter);
    dialog.SetInitDir(folder.path());
    dialog.ShowOpen();

    // One entry for each of the five pairs in the main window's filter.
    EXPECT_EQ(seenFilters.size(), 5);
    EXPECT_EQ(seenFolder, QDir(folder.path()).absolutePath());
    EXPECT_EQ(dialog.FileName(), file.fileName());
    EXPECT_FALSE(dialog.CancelPressed());
}

// The player's media filter in the real dialog: a music folder shows its
// FLAC, Ogg, Opus and M4A files (whatever the case of their names) beside
// the MP3, and not the notes lying with them.
TEST(FileDialogObject, TheMediaFilterShowsEveryKindOfSoundFile) {
    QTemporaryDir folder;
    const QStringList songs = {"a.flac", "b.ogg", "c.opus", "d.m4a", "e.mp3", "F.FLAC"};
    for (const QString& name : songs + QStringList{"notes.txt"}) {
        // Closed at the end of each round. The files stay empty, which is enough for a filter that
        // goes by name.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    QTimer poll;
    poll.setInterval(20);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* view = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!view) return;
        // The folder is read in the background: wait until it shows the songs.
        QStringList names;
        // Counts rows below the view's root index, which is the folder on show, not the top of the
        // file system model.
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            names << view->model()->index(row, 0, view->rootIndex()).data().toString();
        // After 20 seconds it goes on with whatever is listed, so a missing song fails the
        // comparison instead of hanging the test.
        if (names.size() < songs.size() && waited.elapsed() < 20000) return;
        // Stopped before closing, so the list is taken once. The dialog is then cancelled, as only
        // its contents matter.
        poll.stop();
        shown = names;
        dialog->reject();
    });
    poll.start();

    Cmdlg dialog;
    dialog.SetFilter(kMediaFilesFilter);
    dialog.SetInitDir(folder.path());
    dialog.ShowOpen();

    // Both lists are sorted the same way, since the view's order may differ: this sort is
    // case-sensitive and puts "F.FLAC" before "a.flac".
    shown.sort();
    QStringList expected = songs;
    expected.sort();
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace zel::test
