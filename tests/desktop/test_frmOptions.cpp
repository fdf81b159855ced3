// The options dialog on a main window: what each control stores and when, and
// the effect it shows at once on the windows.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/desktop/OptionsRules.h"
#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/video/frmMovie.h"
#include "support/MainFixture.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

using Kind = FontSizeReaction::Kind;

// Covers the options dialog together with the two plain rules behind it, one for a typed font size
// and one for a stored font name. A control can act in three places: the player's state in memory,
// the stored settings and the look of the windows. The tests tell apart which of these changes at
// once, which waits for OK and which Cancel takes back. The dialog reads state and settings when
// it loads, on the first call of options(), so a test that wants other starting values sets them
// before that call or unloads the dialog first.
TEST(FontSizeRule, EachTextEndsInTheDesignedReaction) {
    struct Case {
        QString text;
        Kind kind;
        QString replacement;
        int size;
    };
    // Empty text and "0" do nothing. A clean number of one or two characters is applied, even
    // "-1". The rest is replaced: halves round to the even neighbour, so "2.5" gives 2 and "3.5"
    // gives 4; numbers out of range give 99, "-100" included; text that is no finite number, such
    // as "abc", "nan" or "inf", gives 10.
    const Case cases[] = {
        {QString(), Kind::Nothing, {}, 0},
        {QStringLiteral("0"), Kind::Nothing, {}, 0},
        {QStringLiteral("12"), Kind::ApplySize, {}, 12},
        {QStringLiteral("99"), Kind::ApplySize, {}, 99},
        {QStringLiteral("007"), Kind::ReplaceText, QStringLiteral("7"), 0},
        {QStringLiteral("2.5"), Kind::ReplaceText, QStringLiteral("2"), 0},
        {QStringLiteral("3.5"), Kind::ReplaceText, QStringLiteral("4"), 0},
        {QStringLiteral(" 9 "), Kind::ReplaceText, QStringLiteral("9"), 0},
        {QStringLiteral("150"), Kind::ReplaceText, QStringLiteral("99"), 0},
        {QStringLiteral("abc"), Kind::ReplaceText, QStringLiteral("10"), 0},
        {QStringLiteral("nan"), Kind::ReplaceText, QStringLiteral("10"), 0},
        {QStringLiteral("inf"), Kind::ReplaceText, QStringLiteral("10"), 0},
        {QStringLiteral("-1"), Kind::ApplySize, {}, -1},
        {QStringLiteral("-100"), Kind::ReplaceText, QStringLiteral("99"), 0},
        {QStringLiteral("99999"), Kind::ReplaceText, QStringLiteral("99"), 0},
        {QStringLiteral("1e9"), Kind::ReplaceText, QStringLiteral("99"), 0},
        {QString(300, u'7'), Kind::ReplaceText, QStringLiteral("99"), 0},
        {QString(300, u'x'), Kind::ReplaceText, QStringLiteral("10"), 0},
    };
    for (const Case& c : cases) {
        const FontSizeReaction r = ReactToFontSizeText(c.text);
        // Only the first 20 characters go into the message, as two of the texts are 300 long.
        EXPECT_EQ(r.kind, c.kind) << c.text.left(20).toStdString();
        EXPECT_EQ(r.text, c.replacement) << c.text.left(20).toStdString();
        // The size has a meaning only when it is to be applied. A replaced text causes a change of
        // its own in the box, and that new text then gets its own reaction.
        if (c.kind == Kind::ApplySize) {
            EXPECT_EQ(r.size, c.size) << c.text.toStdString();
        }
    }
}

// Each test gets cleared settings, a reset state and a main window at a known place. The dialog is
// not opened here, which leaves a test free to prepare what its load will read.
class OptionsDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearSettings();
        ResetPlayerState();
        main_.CreateOwnedObjects();
        main_->move(300, 200);
    }
    static frmOptions& options() { return forms::frmOptions(); }
    static frmPlayList& playlist() { return forms::frmPlayList(); }
    static QString stored(const char* key) {
        ReloadSettings();
        return GetSetting(kSettingsApp, kSectionSettings, QLatin1String(key),
                          QStringLiteral("<none>"));
    }
    // Looks at the window flag only, not at how the desktop stacks the window.
    static bool onTop(QWidget& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    MainWindowHolder main_;
};

TEST_F(OptionsDialog, ShowsTheDesignedControls) {
    const std::pair<const char*, const char*> captions[] = {
        {"Frame1", "General Settings"},
        {"Frame2", "Video Settings"},
        {"Frame3", "PlayList Settings"},
        {"ChkAlwaysOnTop", "Always on top"},
        {"chkMultipleInstances", "Allow Multiple Instances"},
        {"Label4", "Set Transparency level"},
        {"Label1", "Start playing Videos in..."},
        {"opt100", "100% Resolution"},
        {"opt200", "200% Resolution"},
        {"optFullScreen", "FullScreen"},
        {"chkClosePlayerOnMovieClose", "Shut down the whole player\nwhen closing a movie window"},
        {"Label2", "Playlist Font"},
        {"Label3", "Font Size"},
        {"chkDockPlayList", "Dock Playlist on main window"},
        {"chkRandomPlay", "Play files in random order (shuffle)"},
        {"cmdHelp", "Help"},
        {"cmdFileTypes", "File Types"},
        {"cmdAbout", "About Zel_Player"},
        {"cmdOk", "OK"},
        {"cmdCancel", "Cancel"},
    };
    for (const auto& [name, caption] : captions) {
        // Controls are found by object name, so renaming one breaks this table even if the window
        // looks the same.
        QObject* control = options().findChild<QObject*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        // A group box keeps its caption in "title", the other controls here in "text"; the
        // property that exists decides.
        const QVariant text = control->property("title").isValid() ? control->property("title")
                                                                   : control->property("text");
        EXPECT_EQ(text.toString(), QLatin1String(caption)) << name;
    }
    EXPECT_EQ(options().windowTitle(), QStringLiteral("Options"));
    QStringList levels;
    for (int i = 0; i < options().comboTransparent->count(); ++i)
        levels << options().comboTransparent->itemText(i);
    // Joined into one string so that the number, the order and the spelling of the levels are
    // checked together.
    EXPECT_EQ(levels.join(u','), QStringLiteral("Solid,10%,20%,30%,40%,50%,60%,70%,80%,90%"));
    EXPECT_GE(options().width(), TwipsToPixels(6120));
    EXPECT_GE(options().height(), TwipsToPixels(4800));
}

TEST_F(OptionsDialog, LoadShowsTheSettingsInMemory) {
    // Written before the first options() call, since the load copies these values into the
    // controls.
    PlayerState& s = playerState();
    s.MultipleInstances = true;
    s.ClosePlayerOnMovieExit = true;
    s.MovieScale = QStringLiteral("200");
    s.Transparency = QStringLiteral("30%");
    frmOptions& o = options();
    EXPECT_TRUE(o.chkMultipleInstances->isChecked());
    EXPECT_TRUE(o.chkClosePlayerOnMovieClose->isChecked());
    EXPECT_TRUE(o.opt200->isChecked());
    EXPECT_EQ(o.comboTransparent->currentText(), QStringLiteral("30%"));
    // Loading applies the level to the windows as well: 30% gives 175 of 255, about 0.69. With 125
    // for 50% further down, both values fit 250 less 25 for each ten percent. The tolerance allows
    // for rounding of the opacity.
    EXPECT_NEAR(main_->windowOpacity(), 175 / 255.0, 0.01);
    EXPECT_FALSE(o.ChkAlwaysOnTop->isChecked());
    EXPECT_FALSE(o.chkDockPlayList->isChecked());
}

TEST_F(OptionsDialog, ALevelThatIsNoneOfTheItemsLeavesTheComboAndWindowsAlone) {
    // The match is exact: a level between the steps, a lower-case "solid", an empty text and a
    // trailing blank all fail it.
    for (const char* level : {"15%", "solid", "", "Solid "}) {
        // The dialog reads the level only when it loads, so each round needs a new one.
        forms::UnloadAll();
        DrainEvents();
        main_->setWindowOpacity(1.0);
        playerState().Transparency = QLatin1String(level);
        // An index of -1 is Qt's sign for no current item.
        EXPECT_EQ(options().comboTransparent->currentIndex(), -1) << level;
        EXPECT_DOUBLE_EQ(main_->windowOpacity(), 1.0) << level;
    }
}

TEST_F(OptionsDialog, OpeningWhileShuffleIsOnLeavesItOn) {
    playlist().mnuRandomPlay_Click();  // shuffle on, as the load sequence does it
    ASSERT_TRUE(playerState().RandomPlay);
    // Ticking the box during the load must only mirror the state. If it counted as a click,
    // opening the dialog would toggle shuffle off.
    EXPECT_TRUE(options().chkRandomPlay->isChecked());
    EXPECT_TRUE(playerState().RandomPlay);
    EXPECT_TRUE(playlist().mnuRandomPlay->isChecked());
}

TEST_F(OptionsDialog, EachClickOnShuffleTogglesItOnce) {
    frmOptions& o = options();
    // Box and menu item drive each other, so a change that came back as a second toggle would
    // leave the state where it was; the expected values would then fail at the first click.
    for (bool expected : {true, false, true}) {
        o.chkRandomPlay->click();
        EXPECT_EQ(playerState().RandomPlay, expected);
        EXPECT_EQ(o.chkRandomPlay->isChecked(), expected);
        EXPECT_EQ(playlist().mnuRandomPlay->isChecked(), expected);
        EXPECT_EQ(stored("RandomPlay"), BooleanText(expected));
    }
}

// Random order and the file-type filter: whichever door changes them (the
// playlist's menu, the Options box, a stored value read at load), the tick,
// the player's state, the Options box and the stored value agree.
TEST_F(OptionsDialog, TicksStateAndStoredValueAgreeFromEveryDoor) {
    // The three ways a value can change; the filter is stepped only through the menu and the load.
    enum class Door { Menu, OptionsBox, LoadStored };
    struct Step {
        const char* key;
        Door door;
        // Meaningful for LoadStored alone; the other doors ignore it.
        bool loadValue;  // the stored value a load reads
        bool expected;
    };
    // Within one key the steps build on each other: a Menu or OptionsBox step flips what the step
    // before left, as in true, false, true, false for the first four. A step put in between
    // changes what the later ones must expect. LoadStored sets the value outright.
    const Step steps[] = {
        {"RandomPlay", Door::Menu, false, true},
        {"RandomPlay", Door::Menu, false, false},
        {"RandomPlay", Door::OptionsBox, false, true},
        {"RandomPlay", Door::Menu, false, false},
        {"RandomPlay", Door::LoadStored, true, true},
        {"RandomPlay", Door::Menu, false, false},
        {"RandomPlay", Door::LoadStored, false, false},
        {"FiletypeFilter", Door::Menu, false, true},
        {"FiletypeFilter", Door::Menu, false, false},
        {"FiletypeFilter", Door::LoadStored, true, true},
        {"FiletypeFilter", Door::Menu, false, false},
        {"FiletypeFilter", Door::LoadStored, false, false},
    };
    for (const Step& step : steps) {
        const bool random = QLatin1String(step.key) == QLatin1String("RandomPlay");
        switch (step.door) {
            case Door::Menu:
                (random ? playlist().mnuRandomPlay : playlist().mnuFilter)->trigger();
                break;
            case Door::OptionsBox:
                options().chkRandomPlay->click();
                break;
            case Door::LoadStored:
                // The value is stored first, then the windows are unloaded and the state reset, so
                // that nothing but the stored value can bring about the expected result.
                WriteSetting(kSectionSettings, QLatin1String(step.key),
                             BooleanText(step.loadValue));
                forms::UnloadAll();
                DrainEvents();
                ResetPlayerState();
                // The two settings load differently: shuffle is read here and passed to
                // ShowRandomPlay, while loading the playlist is enough for the filter.
                if (random)
                    playlist().ShowRandomPlay(
                        ReadBoolSetting(kSectionSettings, QStringLiteral("RandomPlay"), false));
                else
                    playlist();  // its load reads the filter
                break;
        }
        const bool state = random ? playerState().RandomPlay : playerState().FiletypeFilter;
        const QAction* tick = random ? playlist().mnuRandomPlay : playlist().mnuFilter;
        // The distance from the start of the array gives the step's index, which tells steps with
        // the same key apart.
        EXPECT_EQ(state, step.expected) << step.key << " step " << (&step - steps);
        EXPECT_EQ(tick->isChecked(), step.expected) << step.key << " step " << (&step - steps);
        EXPECT_EQ(stored(step.key), BooleanText(step.expected))
            << step.key << " step " << (&step - steps);
        // After a LoadStored step this call also loads the dialog again, so the box is checked as
        // a newly opened one shows it.
        if (random) {
            EXPECT_EQ(options().chkRandomPlay->isChecked(), step.expected)
                << " step " << (&step - steps);
        }
    }
}

// A stored scale that is none of the three shows the one videos start in
// (100 %), and keeps what is stored until the user picks.
TEST_F(OptionsDialog, OneVideoScaleIsAlwaysSelected) {
    // "fullscreen" fails because of its case; the name in use is "FullScreen".
    for (const char* scale : {"", "150", "fullscreen"}) {
        forms::UnloadAll();
        DrainEvents();
        playerState().MovieScale = QLatin1String(scale);
        EXPECT_TRUE(options().opt100->isChecked()) << scale;
        EXPECT_EQ(playerState().MovieScale, QLatin1String(scale));
        // Showing the 100% option during the load must not write anything, or opening the dialog
        // would replace the user's stored value.
        EXPECT_EQ(stored("MovieScale"), QStringLiteral("<none>"));
    }
}

// Cancel puts every control back as it was when the dialog opened, which
// undoes what the changes did at once, and hides the dialog; Escape is Cancel.
TEST_F(OptionsDialog, CancelUndoesWhatTheDialogChanged) {
    // A scale other than the one shown by default, so that going back to opt200 proves the old
    // choice was kept and not merely reset.
    playerState().MovieScale = QStringLiteral("200");
    playerState().Transparency = QStringLiteral("Solid");
    frmOptions& o = options();
    o.show();
    // Remembered before the changes, because the list's selection is moved below.
    const QString font = o.lstFont_PlayList->currentItem()->text();
    o.chkMultipleInstances->click();
    o.ChkAlwaysOnTop->click();
    o.optFullScreen->click();
    o.comboTransparent->setCurrentText(QStringLiteral("50%"));
    o.txtFontSize_PlayList->setText(QStringLiteral("14"));
    // Picks a row that differs from the current one: row 1 when row 0 is selected, otherwise row
    // 0.
    o.lstFont_PlayList->setCurrentRow(o.lstFont_PlayList->currentRow() == 0 ? 1 : 0);
    // Confirms that the change had taken effect, so the false expected after Cancel means undone
    // and not never done.
    ASSERT_TRUE(playerState().AlwaysOnTop);

    o.cmdCancel->click();
    EXPECT_FALSE(o.isVisible());
    EXPECT_FALSE(playerState().MultipleInstances);
    // Undoing goes through the same controls, which store at once. The setting therefore ends as
    // "False" and not as absent, and MovieScale likewise ends stored as "200" although it was not
    // stored before.
    EXPECT_EQ(stored("MultipleInstances"), QStringLiteral("False"));
    EXPECT_FALSE(playerState().AlwaysOnTop);
    EXPECT_FALSE(onTop(main_.main()));
    EXPECT_TRUE(o.opt200->isChecked());
    EXPECT_EQ(playerState().MovieScale, QStringLiteral("200"));
    EXPECT_EQ(stored("MovieScale"), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(main_->windowOpacity(), 1.0);
    // 8 is the size shown when none is stored.
    EXPECT_EQ(o.txtFontSize_PlayList->text(), QStringLiteral("8"));
    EXPECT_EQ(playlist().lstPlayList->font().family(), font);
    EXPECT_EQ(stored("Transparency"), QStringLiteral("<none>")) << "Cancel stores nothing else";

    // Opened again, Cancel goes back to what it shows then.
    o.show();
    // A box the first half did not touch, so its undoing can come only from the second opening.
    o.chkClosePlayerOnMovieClose->click();
    ASSERT_TRUE(playerState().ClosePlayerOnMovieExit);
    QTest::keyClick(&o, Qt::Key_Escape);
    EXPECT_FALSE(o.isVisible());
    EXPECT_FALSE(playerState().ClosePlayerOnMovieExit);
}

TEST_F(OptionsDialog, BoxesStoreTheirSettingAtOnce) {
    frmOptions& o = options();
    o.chkMultipleInstances->click();
    EXPECT_EQ(stored("MultipleInstances"), QStringLiteral("True"));
    EXPECT_TRUE(playerState().MultipleInstances);
    o.chkClosePlayerOnMovieClose->click();
    EXPECT_EQ(stored("ClosePlayerOnMovieExit"), QStringLiteral("True"));
    o.chkClosePlayerOnMovieClose->click();
    EXPECT_EQ(stored("ClosePlayerOnMovieExit"), QStringLiteral("False"));
    // opt100 comes last, after another option was chosen. A radio button that is already checked
    // does not change when clicked, so it would report nothing to store.
    const std::pair<QRadioButton*, const char*> scales[] = {
        {o.opt200, "200"}, {o.optFullScreen, "FullScreen"}, {o.opt100, "100"}};
    for (const auto& [option, text] : scales) {
        option->click();
        EXPECT_EQ(stored("MovieScale"), QLatin1String(text));
        EXPECT_EQ(playerState().MovieScale, QLatin1String(text));
    }
}

// The flag is set and cleared on the main window, the movie window and the playlist together, with
// the state in memory following, while the stored settings stay untouched.
TEST_F(OptionsDialog, AlwaysOnTopActsOnTheThreeWindowsAndIsNotStoredYet) {
    frmOptions& o = options();
    o.ChkAlwaysOnTop->click();
    EXPECT_TRUE(playerState().AlwaysOnTop);
    EXPECT_TRUE(onTop(main_.main()));
    EXPECT_TRUE(onTop(forms::frmMovie()));
    EXPECT_TRUE(onTop(playlist()));
    EXPECT_EQ(stored("AlwaysOnTop"), QStringLiteral("<none>"));
    o.ChkAlwaysOnTop->click();
    EXPECT_FALSE(playerState().AlwaysOnTop);
    EXPECT_FALSE(onTop(main_.main()));
    EXPECT_FALSE(onTop(forms::frmMovie()));
    EXPECT_FALSE(onTop(playlist()));
}

TEST_F(OptionsDialog, TransparencyShowsAtOnceAndIsStoredOnlyByOk) {
    frmOptions& o = options();
    o.comboTransparent->setCurrentText(QStringLiteral("50%"));
    // 50% gives 125 of 255, about 0.49, on the main window and the playlist alike.
    EXPECT_NEAR(main_->windowOpacity(), 125 / 255.0, 0.01);
    EXPECT_NEAR(playlist().windowOpacity(), 125 / 255.0, 0.01);
    // Merely hiding the dialog is neither OK nor Cancel: nothing is stored.
    o.hide();
    EXPECT_EQ(stored("Transparency"), QStringLiteral("<none>"));
    o.show();
    o.comboTransparent->setCurrentText(QStringLiteral("Solid"));
    EXPECT_DOUBLE_EQ(main_->windowOpacity(), 1.0);
    o.cmdOk->click();
    EXPECT_FALSE(o.isVisible());
    // OK hides the dialog and leaves it loaded, unlike the close box.
    EXPECT_TRUE(forms::IsLoaded<frmOptions>());
    EXPECT_EQ(stored("Transparency"), QStringLiteral("Solid"));
    // OK stores the playlist's font and size along with the transparency, although neither was
    // changed here.
    EXPECT_EQ(stored("FontSize_PlayList"), QStringLiteral("8"));
    EXPECT_EQ(stored("Font_PlayList"), o.lstFont_PlayList->currentItem()->text());
}

TEST_F(OptionsDialog, FontSizeTextActsOnThePlaylistList) {
    QLineEdit& box = *options().txtFontSize_PlayList;
    QListView& list = *playlist().lstPlayList;
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(list.font().pointSize(), 12);
    // The box replaces "150" with "99", and that second change sets the font, so the list never
    // takes the size 150. The new text is left selected, so further typing overwrites it.
    box.setText(QStringLiteral("150"));
    EXPECT_EQ(box.text(), QStringLiteral("99"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("99"));
    EXPECT_EQ(list.font().pointSize(), 99);
    box.setText(QStringLiteral("abc"));
    EXPECT_EQ(box.text(), QStringLiteral("10"));
    EXPECT_EQ(list.font().pointSize(), 10);
    // The list keeps the size 10 from the "abc" step. For "-1" the rule answers ApplySize, but a
    // font cannot have a negative point size, so the list must stay as it was.
    for (const QString& unchanged : {QStringLiteral("0"), QString(), QStringLiteral("-1")}) {
        box.setText(unchanged);
        EXPECT_EQ(box.text(), unchanged);
        EXPECT_EQ(list.font().pointSize(), 10);
    }
    for (const QString& tooLarge :
         {QStringLiteral("99999"), QStringLiteral("1e9"), QString(300, u'9')}) {
        // Moves box and font away from 99 first, so that the 99 expected below has to come from
        // the oversized text and not from the round before.
        box.setText(QStringLiteral("8"));
        box.setText(tooLarge);
        EXPECT_EQ(box.text(), QStringLiteral("99"));
        EXPECT_EQ(list.font().pointSize(), 99);
    }
}

TEST_F(OptionsDialog, TheSavedFontIsFoundWhateverItsCase) {
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    // Taken from the dialog's own list and not from the font database, so the name is one the list
    // can select.
    const QString wanted =
        options().lstFont_PlayList->item(options().lstFont_PlayList->count() - 1)->text();
    // The stored font is read when the dialog loads, so it is unloaded before the setting is
    // written.
    forms::Unload<frmOptions>();
    DrainEvents();
    WriteSetting(kSectionSettings, QStringLiteral("Font_PlayList"), wanted.toUpper());
    EXPECT_EQ(options().lstFont_PlayList->currentItem()->text(), wanted);
    EXPECT_EQ(playlist().lstPlayList->font().family(), wanted);
    EXPECT_FALSE(playlist().lstPlayList->font().bold());
    const QString first = options().lstFont_PlayList->item(0)->text();
    // Row 0 gets a case of its own: a lookup that mistook index 0 for not found would still pass
    // with the last row.
    forms::Unload<frmOptions>();
    DrainEvents();
    WriteSetting(kSectionSettings, QStringLiteral("Font_PlayList"), first.toLower());
    EXPECT_EQ(options().lstFont_PlayList->currentRow(), 0);
}

// A stored font that is not installed: the list selects what the system draws
// in its place, and the playlist keeps showing that same font.
TEST_F(OptionsDialog, AFontThatIsNotInstalledSelectsTheSystemsSubstitute) {
    // Both settings are written before the first options() call, which reads them.
    WriteSetting(kSectionSettings, QStringLiteral("Font_PlayList"),
                 QStringLiteral("No Such Font 123"));
    WriteSetting(kSectionSettings, QStringLiteral("FontSize_PlayList"), QStringLiteral("11"));
    QListWidget& fonts = *options().lstFont_PlayList;
    QStringList listed;
    for (int row = 0; row < fonts.count(); ++row) listed << fonts.item(row)->text();
    // The substitute depends on the fonts of the machine, so the expected name is worked out with
    // the same rule the dialog follows. This test shows that the dialog obeys the rule; the rule
    // itself is checked in PlaylistFontRule with fixed names.
    const QString expected =
        PlaylistFontFamily(QStringLiteral("No Such Font 123"),
                           SystemFontChoices(listed, QStringLiteral("No Such Font 123")));
    if (expected.isEmpty()) {
        // With nothing suitable installed, no row may be selected, not even the first.
        EXPECT_EQ(fonts.currentItem(), nullptr);
    } else {
        ASSERT_NE(fonts.currentItem(), nullptr);
        EXPECT_EQ(fonts.currentItem()->text(), expected);
        EXPECT_EQ(QFontInfo(playlist().lstPlayList->font()).family(), expected);
        // The chosen family must cover Latin, so that the list does not fall to a symbol font.
        EXPECT_TRUE(QFontDatabase::writingSystems(expected).contains(QFontDatabase::Latin));
    }
    EXPECT_EQ(options().txtFontSize_PlayList->text(), QStringLiteral("11"));
    // A missing font does not cost the user the stored size.
    EXPECT_EQ(playlist().lstPlayList->font().pointSize(), 11);
}

// Which family the font list selects for a stored name.
TEST(PlaylistFontRule, UsesTheStoredFontOrAReadableSubstituteNeverAnyOther) {
    const QStringList installed = {"DejaVu Sans", "DejaVu Serif", "Noto Sans", "Z003",
                                   "Zapf Dingbats"};
    // Judges by name alone, so the test needs none of these fonts on the machine.
    const auto readable = [](const QString& family) {
        return family != QLatin1String("Zapf Dingbats") && family != QLatin1String("Z003");
    };
    struct Case {
        const char* stored;
        const char* substitute;
        const char* general;
        const char* expected;
    };
    // The order of choice is the stored font, then the substitute, then the general font. Each
    // must be in the installed list, compared without regard to case, and the result is spelled as
    // listed. Only the last two must be readable: with "Z003" and "Zapf Dingbats" in those places
    // nothing is left and the result is empty, while a stored "Zapf Dingbats" is accepted.
    const Case cases[] = {
        {"dejavu serif", "DejaVu Serif", "Noto Sans", "DejaVu Serif"},  // installed, any case
        {"verdana", "DejaVu Sans", "Noto Sans", "DejaVu Sans"},         // fontconfig's match
        {"Verdana", "dejavu sans", "Noto Sans", "DejaVu Sans"},         // named as listed
        {"verdana", "Zapf Dingbats", "Noto Sans", "Noto Sans"},         // no symbol font
        {"verdana", "Not Listed", "Noto Sans", "Noto Sans"},
        {"verdana", "", "Noto Sans", "Noto Sans"},
        {"verdana", "Z003", "Zapf Dingbats", ""},  // nothing readable: nothing selected
        {"verdana", "", "", ""},
        {"", "DejaVu Sans", "Noto Sans", "DejaVu Sans"},
        {"Zapf Dingbats", "Zapf Dingbats", "Noto Sans", "Zapf Dingbats"},  // the user's choice
    };
    for (const Case& c : cases) {
        const FontChoices choices{installed, QLatin1String(c.substitute), QLatin1String(c.general),
                                  readable};
        EXPECT_EQ(PlaylistFontFamily(QLatin1String(c.stored), choices), QLatin1String(c.expected))
            << c.stored << " / " << c.substitute;
    }
    // With no installed fonts even readable names are refused, because nothing in the list matches
    // them.
    const FontChoices none{{}, "DejaVu Sans", "DejaVu Sans", readable};
    EXPECT_EQ(PlaylistFontFamily("verdana", none), QString());
}

TEST_F(OptionsDialog, AVisiblePlaylistStaysVisible) {
    playlist().show();
    // The call is made only for its effect: loading the dialog sets the playlist's font, and that
    // must not hide a playlist already on screen.
    options();
    EXPECT_TRUE(playlist().isVisible());
}

TEST_F(OptionsDialog, DockingPlacesThePlaylistAgainstTheMainWindow) {
    frmPlayList& list = playlist();
    // Puts the playlist away from the docked place, so that the positions below come from the
    // docking.
    SetFormPlace(list, 600, 600, 3000, 4000);
    options().chkDockPlayList->click();
    EXPECT_EQ(stored("DockingPlayList"), QStringLiteral("True"));
    EXPECT_TRUE(playerState().DockingPlayList);
    // Docked means to the left: the playlist's right edge meets the main window's left edge, and
    // the tops agree.
    EXPECT_EQ(FormLeft(list), FormLeft(main_.main()) - FormWidth(list));
    EXPECT_EQ(FormTop(list), FormTop(main_.main()));
    // The state also records where the main window stood when the playlist was docked.
    EXPECT_EQ(playerState().intMainLeft, FormLeft(main_.main()));
    EXPECT_EQ(playerState().intMainTop, FormTop(main_.main()));
    // Moved before undocking to show that the second click only releases the playlist and does not
    // place it again.
    SetFormLeft(list, 900);
    options().chkDockPlayList->click();
    EXPECT_EQ(stored("DockingPlayList"), QStringLiteral("False"));
    EXPECT_EQ(FormLeft(list), 900);
}

// Help and About disappear at a second click of their buttons; the File Types button is tested for
// showing only.
TEST_F(OptionsDialog, ButtonsToggleHelpAndAboutAndShowFileTypes) {
    frmOptions& o = options();
    o.cmdHelp->click();
    EXPECT_TRUE(forms::frmHelp().isVisible());
    o.cmdHelp->click();
    EXPECT_FALSE(forms::frmHelp().isVisible());
    o.cmdAbout->click();
    EXPECT_TRUE(forms::frmAbout().isVisible());
    o.cmdAbout->click();
    EXPECT_FALSE(forms::frmAbout().isVisible());
    o.cmdFileTypes->click();
    EXPECT_TRUE(forms::frmFileTypes().isVisible());
}

TEST_F(OptionsDialog, TheCloseBoxUnloadsAndTheNextUseLoadsAgain) {
    options().show();
    // Acts on the playlist at once but is not stored, so a newly loaded dialog shows 8 again and
    // not 20.
    options().txtFontSize_PlayList->setText(QStringLiteral("20"));
    options().close();
    DrainEvents();
    // The close box unloads the dialog, where OK and Cancel only hide it; the events must be
    // drained before this can be seen.
    EXPECT_FALSE(forms::IsLoaded<frmOptions>());
    EXPECT_EQ(options().txtFontSize_PlayList->text(), QStringLiteral("8"));
}

}  // namespace
}  // namespace zel::test
