/*
 * Builds the options dialog in code and keeps player state, stored settings and open windows in
 * step with its controls. The constructor creates the controls and then connects them; Form_Load
 * later fills them from playerState() and the settings, with signals blocked where a handler must
 * not run. Many handlers reread their control, act and store the setting at once, while font
 * family, font size and transparency take effect at once but are stored only by OK. Each opening
 * takes a snapshot of the controls, and Cancel or Escape sets them back to it, so the same
 * handlers undo the changes.
 */
#include "player/desktop/frmOptions.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/desktop/OptionsRules.h"
#include "player/desktop/ReplayGainBox.h"
#include "player/desktop/Transparancy.h"
#include "player/desktop/frmFileTypes.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/clsOnTop.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

// The section used for every setting read or written by this dialog's own handlers.
const QString kS = kSectionSettings;

// Null when there is no main window; callers here hand that null on as it is, whereas the playlist
// and movie windows are used without such a check.
QWidget* mainWindow() {
    return forms::HasMain() ? &forms::frmMain() : nullptr;
}

QListView& playlistList() {
    return *forms::frmPlayList().lstPlayList;
}

// The playlist window lays its list out again (its resize handling).
void relayoutPlaylist() {
    // A resize to the same size would bring no resize event from Qt, so one is made by hand with
    // equal old and new sizes. sendEvent delivers it before returning and takes no ownership,
    // which is why the event may live on the stack.
    frmPlayList& list = forms::frmPlayList();
    QResizeEvent event(list.size(), list.size());
    QCoreApplication::sendEvent(&list, &event);
}

// Creates a named child widget. Captions arrive as untranslated literals marked with
// QT_TRANSLATE_NOOP and are translated here, so both places must use the context "frmOptions".
template <class W>
W* make(QWidget* parent, const char* name, const char* caption = nullptr) {
    W* w = nullptr;
    // Types without a (text, parent) constructor, such as QComboBox, QListWidget and QTabWidget,
    // must not see that call at all, hence the compile-time branch; a caption passed for one of
    // them would be dropped.
    if constexpr (std::is_constructible_v<W, QString, QWidget*>)
        w = caption ? new W(QCoreApplication::translate("frmOptions", caption), parent)
                    : new W(parent);
    else
        w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

frmOptions::frmOptions()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QCoreApplication::translate("frmOptions", "Options"));
    // Must come before ConnectHandlers, which needs the pointers set here. Filling a combo box
    // also selects its first item and emits a signal; were the handlers already connected,
    // building the dialog would set the end-of-playlist choice to "start again".
    BuildControls();
    ConnectHandlers();
}

// The frames and their controls. Captions are the design's; the places follow
// the desktop's fonts through layouts, at least the designed 6120 x 4800 twips.
void frmOptions::BuildControls() {
    Frame1 = make<QGroupBox>(this, "Frame1", QT_TRANSLATE_NOOP("frmOptions", "General Settings"));
    ChkAlwaysOnTop =
        make<QCheckBox>(Frame1, "ChkAlwaysOnTop", QT_TRANSLATE_NOOP("frmOptions", "Always on top"));
    chkMultipleInstances =
        make<QCheckBox>(Frame1, "chkMultipleInstances",
                        QT_TRANSLATE_NOOP("frmOptions", "Allow Multiple Instances"));
    Label4 =
        make<QLabel>(Frame1, "Label4", QT_TRANSLATE_NOOP("frmOptions", "Set Transparency level"));
    comboTransparent = make<QComboBox>(Frame1, "comboTransparent");
    auto* general = new QVBoxLayout(Frame1);
    for (QWidget* w :
         {static_cast<QWidget*>(ChkAlwaysOnTop), static_cast<QWidget*>(chkMultipleInstances),
          static_cast<QWidget*>(Label4), static_cast<QWidget*>(comboTransparent)})
        general->addWidget(w);
    general->addStretch();

    Frame2 = make<QGroupBox>(this, "Frame2", QT_TRANSLATE_NOOP("frmOptions", "Video Settings"));
    Label1 = make<QLabel>(Frame2, "Label1",
                          QT_TRANSLATE_NOOP("frmOptions", "Start playing Videos in..."));
    opt100 =
        make<QRadioButton>(Frame2, "opt100", QT_TRANSLATE_NOOP("frmOptions", "100% Resolution"));
    opt200 =
        make<QRadioButton>(Frame2, "opt200", QT_TRANSLATE_NOOP("frmOptions", "200% Resolution"));
    optFullScreen =
        make<QRadioButton>(Frame2, "optFullScreen", QT_TRANSLATE_NOOP("frmOptions", "FullScreen"));
    chkClosePlayerOnMovieClose = make<QCheckBox>(
        Frame2, "chkClosePlayerOnMovieClose",
        // on two lines, so that Options fits a small (or scaled) screen
        QT_TRANSLATE_NOOP("frmOptions", "Shut down the whole player\nwhen closing a movie window"));
    auto* video = new QVBoxLayout(Frame2);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(opt100),
                       static_cast<QWidget*>(opt200), static_cast<QWidget*>(optFullScreen),
                       static_cast<QWidget*>(chkClosePlayerOnMovieClose)})
        video->addWidget(w);
    video->addStretch();

    Frame3 = make<QGroupBox>(this, "Frame3", QT_TRANSLATE_NOOP("frmOptions", "PlayList Settings"));
    Label2 = make<QLabel>(Frame3, "Label2", QT_TRANSLATE_NOOP("frmOptions", "Playlist Font"));
    lstFont_PlayList = make<QListWidget>(Frame3, "lstFont_PlayList");
    lstFont_PlayList->setMinimumHeight(TwipsToPixels(1300));
    // Label2 is not set as the list's buddy, so its text is given to assistive technology as the
    // list's name.
    lstFont_PlayList->setAccessibleName(Label2->text());
    Label3 = make<QLabel>(Frame3, "Label3", QT_TRANSLATE_NOOP("frmOptions", "Font Size"));
    txtFontSize_PlayList = make<QLineEdit>(Frame3, "txtFontSize_PlayList");
    txtFontSize_PlayList->setMaximumWidth(TwipsToPixels(600));
    chkDockPlayList = make<QCheckBox>(
        Frame3, "chkDockPlayList", QT_TRANSLATE_NOOP("frmOptions", "Dock Playlist on main window"));
    chkRandomPlay =
        make<QCheckBox>(Frame3, "chkRandomPlay",
                        QT_TRANSLATE_NOOP("frmOptions", "Play files in random order (shuffle)"));
    cmdHelp = make<QPushButton>(Frame3, "cmdHelp", QT_TRANSLATE_NOOP("frmOptions", "Help"));
    cmdFileTypes =
        make<QPushButton>(Frame3, "cmdFileTypes", QT_TRANSLATE_NOOP("frmOptions", "File Types"));
    cmdAbout =
        make<QPushButton>(Frame3, "cmdAbout", QT_TRANSLATE_NOOP("frmOptions", "About Zel_Player"));
    cmdOk = make<QPushButton>(Frame3, "cmdOk", QT_TRANSLATE_NOOP("frmOptions", "OK"));
    cmdCancel = make<QPushButton>(Frame3, "cmdCancel", QT_TRANSLATE_NOOP("frmOptions", "Cancel"));
    auto* list = new QGridLayout(Frame3);
    list->addWidget(Label2, 0, 0, 1, 2);
    list->addWidget(lstFont_PlayList, 1, 0, 1, 2);
    list->addWidget(Label3, 2, 0);
    list->addWidget(txtFontSize_PlayList, 2, 1);
    list->addWidget(chkDockPlayList, 3, 0, 1, 2);
    list->addWidget(chkRandomPlay, 4, 0, 1, 2);
    list->addWidget(cmdHelp, 5, 0);
    list->addWidget(cmdFileTypes, 5, 1);
    list->addWidget(cmdAbout, 6, 0, 1, 2);

    fraPlayListOrder = make<QGroupBox>(this, "fraPlayListOrder",
                                       QT_TRANSLATE_NOOP("frmOptions", "PlayList Order"));
    chkKeepPlayListSorted =
        make<QCheckBox>(fraPlayListOrder, "chkKeepPlayListSorted",
                        QT_TRANSLATE_NOOP("frmOptions", "Keep the playlist sorted by file name"));
    chkOpeningReplacesPlayList =
        make<QCheckBox>(fraPlayListOrder, "chkOpeningReplacesPlayList",
                        QT_TRANSLATE_NOOP("frmOptions", "Opening files replaces the playlist"));
    chkShowFileNames =
        make<QCheckBox>(fraPlayListOrder, "chkShowFileNames",
                        QT_TRANSLATE_NOOP("frmOptions", "Show file names in the playlist"));
    chkShowFileNamesInCaption =
        make<QCheckBox>(fraPlayListOrder, "chkShowFileNamesInCaption",
                        QT_TRANSLATE_NOOP("frmOptions", "Show file names in the panel's caption"));
    lblAtPlayListEnd = make<QLabel>(fraPlayListOrder, "lblAtPlayListEnd",
                                    QT_TRANSLATE_NOOP("frmOptions", "At the end of the playlist:"));
    comboAtPlayListEnd = make<QComboBox>(fraPlayListOrder, "comboAtPlayListEnd");
    // The order is fixed: Form_Load and comboAtPlayListEnd_Click both take index 0 as "start
    // again" and index 1 as "stop". The texts are translated and so cannot serve as keys.
    comboAtPlayListEnd->addItems({QCoreApplication::translate("frmOptions", "start again"),
                                  QCoreApplication::translate("frmOptions", "stop")});
    chkResumePlayback =
        make<QCheckBox>(fraPlayListOrder, "chkResumePlayback",
                        QT_TRANSLATE_NOOP("frmOptions", "Resume playback on startup"));
    auto* order = new QGridLayout(fraPlayListOrder);
    order->addWidget(chkKeepPlayListSorted, 0, 0, 1, 2);
    order->addWidget(chkOpeningReplacesPlayList, 1, 0, 1, 2);
    order->addWidget(chkShowFileNames, 2, 0, 1, 2);
    order->addWidget(chkShowFileNamesInCaption, 3, 0, 1, 2);
    order->addWidget(lblAtPlayListEnd, 4, 0);
    order->addWidget(comboAtPlayListEnd, 4, 1);
    order->addWidget(chkResumePlayback, 5, 0, 1, 2);

    // The designed frames on the first page; what the player gained since on
    // a second, so the dialog still fits a small screen at twice the scale.
    auto* designedPage = new QWidget;
    auto* designed = new QGridLayout(designedPage);
    // The tab's own frame already sets the page off.
    constexpr int kPageMargin = 4;
    designed->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    // The frames were created as children of the dialog; adding them to this layout moves them
    // onto the page. Frame3 spans both rows, to the right of Frame1 and Frame2.
    designed->addWidget(Frame1, 0, 0);
    designed->addWidget(Frame2, 1, 0);
    designed->addWidget(Frame3, 0, 1, 2, 1);
    auto* playbackPage = new QWidget;
    auto* playback = new QVBoxLayout(playbackPage);
    playback->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    playback->addWidget(fraPlayListOrder);
    // No member keeps this box and nothing is connected to it here. Its controls still take part
    // in Cancel, because ShownNow searches all descendants of the dialog.
    playback->addWidget(new ReplayGainBox(playbackPage));
    playback->addStretch();
    auto* pages = make<QTabWidget>(this, "tabOptions");
    // Both pages were created without a parent; addTab gives them one, and with it an owner.
    pages->addTab(designedPage, QCoreApplication::translate("frmOptions", "Settings"));
    pages->addTab(playbackPage, QCoreApplication::translate("frmOptions", "Playlist and Sound"));

    // OK and Cancel answer for both pages.
    auto* answers = new QHBoxLayout;
    answers->addStretch();
    answers->addWidget(cmdOk);
    answers->addWidget(cmdCancel);
    auto* form = new QVBoxLayout(this);
    form->addWidget(pages);
    form->addLayout(answers);
    const QSize designedSize(TwipsToPixels(6120), TwipsToPixels(4800));
    // The larger value counts for width and height separately: at 15 twips per pixel the design is
    // 408 x 320, so a hint of 450 x 300 gives 450 x 320. This has to stay last, since a control
    // added afterwards would not be counted in the hint.
    setFixedSize(sizeHint().expandedTo(designedSize));
}

void frmOptions::ConnectHandlers() {
    // Connects any signal to a handler without parameters. The signal's arguments are dropped, so
    // each handler reads the new value from its control. The handler pointer is captured by value
    // because the connection outlives this call.
    auto on = [this](auto* sender, auto signal, void (frmOptions::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    };
    // The toggled signal also fires when code changes a box, unlike clicked. Form_Load relies on
    // this to apply stored choices and PutBack to undo changes.
    on(ChkAlwaysOnTop, &QCheckBox::toggled, &frmOptions::ChkAlwaysOnTop_Click);
    on(chkMultipleInstances, &QCheckBox::toggled, &frmOptions::chkMultipleInstances_Click);
    on(chkClosePlayerOnMovieClose, &QCheckBox::toggled,
       &frmOptions::chkClosePlayerOnMovieClose_Click);
    on(chkDockPlayList, &QCheckBox::toggled, &frmOptions::chkDockPlayList_Click);
    on(chkRandomPlay, &QCheckBox::toggled, &frmOptions::chkRandomPlay_Click);
    on(comboTransparent, &QComboBox::currentTextChanged, &frmOptions::comboTransparent_Click);
    on(lstFont_PlayList, &QListWidget::currentRowChanged, &frmOptions::lstFont_PlayList_Click);
    // textChanged, not textEdited, because text set by SelectSavedFont, PutBack and the handler
    // itself must also be processed.
    on(txtFontSize_PlayList, &QLineEdit::textChanged, &frmOptions::txtFontSize_PlayList_Change);
    for (QRadioButton* option : {opt100, opt200, optFullScreen}) {
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            // Picking another option makes two buttons emit toggled, one with false and one with
            // true. Only the newly selected one saves, so one choice gives one write.
            if (selected) RunCommand([this] { SaveMovieScale(); });
        });
    }
    on(cmdOk, &QPushButton::clicked, &frmOptions::cmdOk_Click);
    on(cmdCancel, &QPushButton::clicked, &frmOptions::cmdCancel_Click);
    on(cmdHelp, &QPushButton::clicked, &frmOptions::cmdHelp_Click);
    on(cmdAbout, &QPushButton::clicked, &frmOptions::cmdAbout_Click);
    on(cmdFileTypes, &QPushButton::clicked, &frmOptions::cmdFileTypes_Click);
    on(chkKeepPlayListSorted, &QCheckBox::toggled, &frmOptions::chkKeepPlayListSorted_Click);
    on(chkShowFileNames, &QCheckBox::toggled, &frmOptions::chkShowFileNames_Click);
    on(chkShowFileNamesInCaption, &QCheckBox::toggled,
       &frmOptions::chkShowFileNamesInCaption_Click);
    on(chkOpeningReplacesPlayList, &QCheckBox::toggled,
       &frmOptions::chkOpeningReplacesPlayList_Click);
    on(comboAtPlayListEnd, &QComboBox::currentIndexChanged, &frmOptions::comboAtPlayListEnd_Click);
    on(chkResumePlayback, &QCheckBox::toggled, &frmOptions::chkResumePlayback_Click);
}

// ---- Load ---------------------------------------------------------------------

void frmOptions::Form_Load() {
    PlayerState& s = playerState();
    // Filled by the first step and read by two later ones: a visible playlist is hidden while its
    // font is set and then shown again. It starts as false, so a playlist that was not seen to be
    // visible is never shown by loading the options.
    bool playlistWasVisible = false;
    RunSkipping({
        [&] { playlistWasVisible = forms::frmPlayList().isVisible(); },
        [&] {
            const QSignalBlocker quiet(chkRandomPlay);  // shows the state, toggles nothing
            chkRandomPlay->setChecked(s.RandomPlay);
        },
        [&] {
            // Not blocked: with the state on, checking the box runs its handler, which stores the
            // same value again. With the state off, a new box is already unchecked and nothing
            // runs. The docking and shut-down boxes below work the same way.
            if (s.MultipleInstances) chkMultipleInstances->setChecked(true);
        },
        [&] {
            // Shows the playlist's choices; changes nothing.
            const QSignalBlocker sorted(chkKeepPlayListSorted);
            const QSignalBlocker replaces(chkOpeningReplacesPlayList);
            const QSignalBlocker names(chkShowFileNames);
            const QSignalBlocker captionNames(chkShowFileNamesInCaption);
            const QSignalBlocker end(comboAtPlayListEnd);
            chkKeepPlayListSorted->setChecked(s.KeepPlaylistSorted);
            chkOpeningReplacesPlayList->setChecked(s.OpeningReplacesPlaylist);
            chkShowFileNames->setChecked(s.ShowFileNamesInPlaylist);
            chkShowFileNamesInCaption->setChecked(s.ShowFileNamesInCaption);
            comboAtPlayListEnd->setCurrentIndex(s.StopAtPlaylistEnd ? 1 : 0);
        },
        [&] {
            const QSignalBlocker quiet(chkResumePlayback);
            // Read straight from the settings, as this choice has no playerState() field in use
            // here; its handler likewise writes only the setting.
            chkResumePlayback->setChecked(
                ReadBoolSetting(kS, QStringLiteral("ResumePlayback"), false));
        },
        [&] {
            if (s.DockingPlayList) chkDockPlayList->setChecked(true);
        },
        [&] {
            if (s.ClosePlayerOnMovieExit) chkClosePlayerOnMovieClose->setChecked(true);
        },
        [&] {
            if (!forms::HasMain()) return;
            frmMain& main = forms::frmMain();
            if (s.AlwaysOnTop) {
                // Checking the box runs ChkAlwaysOnTop_Click, which also covers the movie and
                // playlist windows; the call after it concerns the main window alone.
                ChkAlwaysOnTop->setChecked(true);
                main.AlwaysFormOnTop(&main);
            } else {
                main.NoFormOnTop(&main);
            }
        },
        [&] {
            // These three texts must match the ones SaveMovieScale writes.
            if (s.MovieScale == QLatin1String("100"))
                opt100->setChecked(true);
            else if (s.MovieScale == QLatin1String("200"))
                opt200->setChecked(true);
            else if (s.MovieScale == QLatin1String("FullScreen"))
                optFullScreen->setChecked(true);
            else {
                // Any other value starts videos at 100 %: that is what shows,
                // and the stored value stays until the user picks one.
                const QSignalBlocker quiet(opt100);
                opt100->setChecked(true);
            }
        },
        [&] {
            {
                const QSignalBlocker quiet(comboTransparent);  // adding items selects nothing
                // Shown in the user's language, kept as the stored level.
                for (const char* level : {QT_TRANSLATE_NOOP("frmOptions", "Solid"), "10%", "20%",
                                          "30%", "40%", "50%", "60%", "70%", "80%", "90%"})
                    comboTransparent->addItem(QCoreApplication::translate("frmOptions", level),
                                              QLatin1String(level));
                // The first item added to an empty combo box becomes current even with signals
                // blocked. Without this reset a stored "Solid" would already be at index 0, the
                // selection below would change nothing, and the level would not be applied.
                comboTransparent->setCurrentIndex(-1);
            }
            // Looks up the untranslated level kept as item data. A stored "30%" is found at index
            // 3, and the move from -1 to 3 runs comboTransparent_Click, which applies it. An
            // unknown level gives -1, so nothing is selected or applied.
            comboTransparent->setCurrentIndex(comboTransparent->findData(
                s.Transparency, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        },
        [&] {
            if (playlistWasVisible) forms::frmPlayList().hide();
        },
        [&] { FillFonts(); },
        [&] { SelectSavedFont(); },
        [&] {
            if (playlistWasVisible) forms::frmPlayList().show();
        },
    });
}

FontChoices SystemFontChoices(const QStringList& installed, const QString& stored) {
    FontChoices choices;
    choices.installed = installed;
    // QFontInfo reports the family Qt really resolves the name to, which differs from the stored
    // name when that font is not installed.
    choices.substitute = QFontInfo(QFont(stored)).family();
    choices.general = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    // A family counts as readable when it supports Latin and is not a symbol font: Latin with
    // Cyrillic passes, while Latin with Symbol does not. The lambda captures nothing, so it stays
    // valid after this function returns.
    choices.readable = [](const QString& family) {
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        return systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol);
    };
    return choices;
}

void frmOptions::FillFonts() {
    QStringList families = QFontDatabase::families();
    // Sorted without regard to case, so "arial" and "Arial" end up side by side. Removing
    // duplicates is case-sensitive, however, so both of them would stay.
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    families.removeDuplicates();
    const QSignalBlocker quiet(lstFont_PlayList);
    // Items are appended and nothing is cleared first, so the list is expected to be empty here.
    lstFont_PlayList->addItems(families);
}

// A stored font that is not installed shows as the font the system draws in
// its place, so the list names what the playlist shows; no other font is
// ever selected (and so applied or saved) on the user's behalf.
void frmOptions::SelectSavedFont() {
    const QString saved =
        ReadSetting(kS, QStringLiteral("Font_PlayList"), QStringLiteral("verdana"));
    // The installed families are taken from the list's own rows, so a family chosen from them can
    // be found again as a row below.
    QStringList installed;
    for (int row = 0; row < lstFont_PlayList->count(); ++row)
        installed << lstFont_PlayList->item(row)->text();
    const QString family = PlaylistFontFamily(saved, SystemFontChoices(installed, saved));
    const QList<QListWidgetItem*> found = lstFont_PlayList->findItems(family, Qt::MatchExactly);
    // With no matching row, nothing is selected and the playlist keeps its family; the size and
    // style below are still set.
    if (!found.isEmpty()) {
        lstFont_PlayList->setCurrentItem(found.front());
        lstFont_PlayList_Click();  // also when the row was already the current one
    }
    TryStep([&] {
        // Setting the text runs txtFontSize_PlayList_Change, which applies the size to the
        // playlist.
        txtFontSize_PlayList->setText(
            ReadSetting(kS, QStringLiteral("FontSize_PlayList"), QStringLiteral("8")));
    });
    QFont font = playlistList().font();
    font.setItalic(false);
    font.setBold(false);
    playlistList().setFont(font);
}

// ---- Controls -----------------------------------------------------------------

void frmOptions::ChkAlwaysOnTop_Click() {
    // Applies the choice to the main, movie and playlist windows and keeps it in playerState(); no
    // setting is written here.
    PlayerState& s = playerState();
    clsOnTop onTop;
    s.AlwaysOnTop = ChkAlwaysOnTop->isChecked();
    if (s.AlwaysOnTop) {
        onTop.MakeTopMost(mainWindow());
        onTop.MakeTopMost(&forms::frmMovie());
        onTop.MakeTopMost(&forms::frmPlayList());
    } else {
        onTop.MakeNormal(mainWindow());
        onTop.MakeNormal(&forms::frmPlayList());
        onTop.MakeNormal(&forms::frmMovie());
    }
}

void frmOptions::chkMultipleInstances_Click() {
    playerState().MultipleInstances = chkMultipleInstances->isChecked();
    WriteSetting(kS, QStringLiteral("MultipleInstances"),
                 BooleanText(playerState().MultipleInstances));
}

void frmOptions::chkClosePlayerOnMovieClose_Click() {
    playerState().ClosePlayerOnMovieExit = chkClosePlayerOnMovieClose->isChecked();
    WriteSetting(kS, QStringLiteral("ClosePlayerOnMovieExit"),
                 BooleanText(playerState().ClosePlayerOnMovieExit));
}

// Docking places the playlist against the main window's left edge once; the
// main window's mover keeps it there afterwards.
void frmOptions::chkDockPlayList_Click() {
    PlayerState& s = playerState();
    if (chkDockPlayList->isChecked()) {
        RunSkipping({[] {
            // Without a main window there is nothing to dock to, but the choice is still recorded
            // and stored below.
            if (forms::HasMain()) forms::frmMain().DockPlayListAtLeft();
        }});
        s.DockingPlayList = true;
    } else {
        s.DockingPlayList = false;
    }
    WriteSetting(kS, QStringLiteral("DockingPlayList"), BooleanText(s.DockingPlayList));
}

// The playlist's random-order command keeps menu, box and setting in step; a
// change the command itself makes here is not taken as a second toggle.
void frmOptions::chkRandomPlay_Click() {
    if (playerState().blnRandomFromMenu) return;
    forms::frmPlayList().mnuRandomPlay_Click();
}

void frmOptions::chkKeepPlayListSorted_Click() {
    const bool on = chkKeepPlayListSorted->isChecked();
    // The new order is applied by the playlist window; this handler itself only stores the
    // setting.
    forms::frmPlayList().ApplyKeepSorted(on);
    WriteSetting(kS, QStringLiteral("KeepPlaylistSorted"), BooleanText(on));
}

void frmOptions::chkShowFileNames_Click() {
    const bool on = chkShowFileNames->isChecked();
    forms::frmPlayList().ApplyShowFileNames(on);
    WriteSetting(kS, QStringLiteral("ShowFileNamesInPlaylist"), BooleanText(on));
}

void frmOptions::chkShowFileNamesInCaption_Click() {
    const bool on = chkShowFileNamesInCaption->isChecked();
    // Set before the caption is shown again, so the new choice is already in playerState() during
    // that call. With no current file there is no caption to refresh, and only the choice is kept.
    playerState().ShowFileNamesInCaption = on;
    WriteSetting(kS, QStringLiteral("ShowFileNamesInCaption"), BooleanText(on));
    if (forms::HasMain() && !playerState().strCurrentFileName.isEmpty())
        forms::frmMain().ShowTrackCaption();
}

// Read at the next start, where the player decides whether to take up the last entry.
void frmOptions::chkResumePlayback_Click() {
    WriteSetting(kS, QStringLiteral("ResumePlayback"), BooleanText(chkResumePlayback->isChecked()));
}

void frmOptions::chkOpeningReplacesPlayList_Click() {
    playerState().OpeningReplacesPlaylist = chkOpeningReplacesPlayList->isChecked();
    WriteSetting(kS, QStringLiteral("OpeningReplacesPlaylist"),
                 BooleanText(playerState().OpeningReplacesPlaylist));
}

void frmOptions::comboAtPlayListEnd_Click() {
    // The playlist window is told directly; neither playerState() nor a setting is touched here.
    forms::frmPlayList().SetStopAtPlaylistEnd(comboAtPlayListEnd->currentIndex() == 1);
}

void frmOptions::comboTransparent_Click() {
    // Takes the item's data, not its visible text, so the level does not depend on the user's
    // language. With nothing selected the data is invalid and the level becomes an empty string.
    playerState().Transparency = comboTransparent->currentData().toString();
    ApplyTransparency();
}

void frmOptions::lstFont_PlayList_Click() {
    const QListWidgetItem* item = lstFont_PlayList->currentItem();
    // The row can be -1, for example when PutBack restores an empty selection; the playlist then
    // keeps its present font.
    if (!item) return;
    QListView& list = playlistList();
    // Starting from the list's present font keeps its point size; only family, slant and weight
    // are replaced.
    QFont font = list.font();
    font.setFamily(item->text());
    font.setItalic(false);
    font.setBold(false);
    list.setFont(font);
}

void frmOptions::txtFontSize_PlayList_Change() {
    const FontSizeReaction reaction = ReactToFontSizeText(txtFontSize_PlayList->text());
    switch (reaction.kind) {
        case FontSizeReaction::Kind::Nothing:
            return;
        case FontSizeReaction::Kind::ReplaceText:
            // setText emits textChanged and so enters this handler again before returning. It
            // emits only when the text really differs, so a replacement equal to the present text
            // ends the chain.
            txtFontSize_PlayList->setText(reaction.text);  // reacts to the new text in turn
            // Has to follow setText, which drops any selection.
            if (reaction.selectFirstTwo) txtFontSize_PlayList->setSelection(0, 2);
            return;
        case FontSizeReaction::Kind::ApplySize:
            if (reaction.size < 1) return;  // a size the list refuses
            QListView& list = playlistList();
            QFont font = list.font();
            font.setPointSize(reaction.size);
            list.setFont(font);
            // The rows' height follows the font, so the playlist window is made to lay itself out
            // for the new size.
            relayoutPlaylist();
            return;
    }
}

void frmOptions::SaveMovieScale() {
    QString scale;
    if (opt100->isChecked())
        scale = QStringLiteral("100");
    else if (opt200->isChecked())
        scale = QStringLiteral("200");
    else if (optFullScreen->isChecked())
        scale = QStringLiteral("FullScreen");
    else
        return;
    // Reached only with an option checked; with none checked the state and the stored value stay
    // as they are.
    playerState().MovieScale = scale;
    WriteSetting(kS, QStringLiteral("MovieScale"), scale);
}

void frmOptions::cmdOk_Click() {
    const QListWidgetItem* font = lstFont_PlayList->currentItem();
    // These three values were applied while the dialog was open but not yet stored. If the saved
    // font was not installed and a substitute was selected, it is the substitute's name that gets
    // stored here.
    RunSkipping({
        [&] { WriteSetting(kS, QStringLiteral("Font_PlayList"), font ? font->text() : QString()); },
        [&] {
            WriteSetting(kS, QStringLiteral("FontSize_PlayList"), txtFontSize_PlayList->text());
        },
        [&] {
            WriteSetting(kS, QStringLiteral("Transparency"),
                         comboTransparent->currentData().toString());
        },
    });
    hide();
}

void frmOptions::cmdCancel_Click() {
    // Handlers that stored a new value at once store the old one again as their controls go back.
    // Font and transparency are only applied again, since their settings were not written yet.
    PutBack(shownAtOpen_);
    hide();
}

// Each opening is a fresh start for Cancel.
void frmOptions::showEvent(QShowEvent* event) {
    ZelForm::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They must not replace the snapshot, or Cancel would keep the changes made before
    // that. It is taken after the base class's handling, so it includes whatever that does to the
    // controls.
    if (!event->spontaneous()) shownAtOpen_ = ShownNow();
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
    // Plain Escape acts as Cancel, including putting the controls back; with a modifier held, the
    // key goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        RunCommand([this] { cmdCancel_Click(); });
        return;
    }
    ZelForm::keyPressEvent(event);
}

frmOptions::Shown frmOptions::ShownNow() const {
    Shown shown;
    for (QAbstractButton* box : findChildren<QAbstractButton*>()) {
        // Push buttons such as OK and Help are buttons too, but they hold no state worth
        // restoring.
        if (box->isCheckable()) shown.checked.emplace_back(box, box->isChecked());
    }
    for (QComboBox* combo : findChildren<QComboBox*>())
        shown.chosen.emplace_back(combo, combo->currentIndex());
    for (QLineEdit* text : findChildren<QLineEdit*>()) {
        // A combo box's own line is the combo's business.
        if (!qobject_cast<QComboBox*>(text->parentWidget()))
            shown.typed.emplace_back(text, text->text());
    }
    for (QListWidget* list : findChildren<QListWidget*>())
        shown.selected.emplace_back(list, list->currentRow());
    return shown;
}

// Only what differs is set, so each control's own handler applies exactly the
// changes that are undone. The choice of a group of option buttons comes
// back by checking the one that was checked.
void frmOptions::PutBack(const Shown& shown) {
    // An exclusive option that was unchecked is skipped, because Qt does not let the checked one
    // of a group be unchecked directly. If opt100 was checked at opening and opt200 is now,
    // checking opt100 clears opt200 and SaveMovieScale stores "100". The null check covers
    // controls deleted since the snapshot.
    for (const auto& [box, checked] : shown.checked) {
        if (box && box->isChecked() != checked && (checked || !box->autoExclusive()))
            box->setChecked(checked);
    }
    // Values are compared at each control's turn, not beforehand, so one that an earlier handler
    // has already moved back is left alone.
    for (const auto& [combo, index] : shown.chosen) {
        if (combo && combo->currentIndex() != index) combo->setCurrentIndex(index);
    }
    for (const auto& [text, value] : shown.typed) {
        if (text && text->text() != value) text->setText(value);
    }
    for (const auto& [list, row] : shown.selected) {
        if (list && list->currentRow() != row) list->setCurrentRow(row);
    }
}

void frmOptions::cmdHelp_Click() {
    frmHelp& help = forms::frmHelp();
    help.setVisible(!help.isVisible());
}

void frmOptions::cmdAbout_Click() {
    frmAbout& about = forms::frmAbout();
    about.setVisible(!about.isVisible());
}

void frmOptions::cmdFileTypes_Click() {
    forms::frmFileTypes().show();
}

void ToggleOptionsBelowMain() {
    frmOptions& options = forms::frmOptions();
    // Hiding this way is neither OK nor Cancel: nothing is put back, and font and transparency are
    // not stored.
    if (options.isVisible()) {
        options.hide();
        return;
    }
    if (forms::HasMain()) {
        frmMain& main = forms::frmMain();
        SetFormLeft(options, FormLeft(main));
        // The dialog's top edge meets the main window's bottom edge: a top of 1000 and a height of
        // 2000 place it at 3000. This happens on each opening, so the dialog follows a main window
        // that has moved; without one it keeps its position.
        SetFormTop(options, FormTop(main) + FormHeight(main));
    }
    options.show();
}

}  // namespace zel
