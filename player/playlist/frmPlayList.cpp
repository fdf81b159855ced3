#include "player/playlist/frmPlayList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/BrowseDirectorysOnly.h"
#include "player/dialogs/Cmdlg.h"
#include "player/engine/StreamSession.h"
#include "player/playlist/LikePattern.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/PlaylistFormats.h"
#include "player/playlist/PlaylistTagSource.h"
#include "player/playlist/ScanDirectoryTree.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// A scan that runs longer than this shows its progress box.
constexpr int kProgressDelayMs = 500;
// How often a long scan lets the window paint and the box answer.
constexpr int kProgressIntervalMs = 8;
// Changes closer together than this are written once.
constexpr int kAutosaveDelayMs = 1000;
// Work on lists larger than this (entries, or bytes of a playlist file) runs
// on a thread of its own while the window goes on answering; the entries go
// into the list this many at a time, the window answering between them.
constexpr int kAsideFromEntries = 5000;
// 64 KB: a 10 000-entry M3U (about 400 KB) read on the UI thread held the
// window for 80 ms right after it showed.
constexpr qint64 kAsideFromBytes = 64 * 1024;
constexpr std::size_t kEntriesPerSlice = 10000;

const QString kNoAppend = QStringLiteral("NoAppend");
const QString kAppend = QStringLiteral("Append");
// The name chooses the format: .m3u and .m3u8 are written as M3U.
const QString kSaveFilter = QStringLiteral(
    "PlayLists (*.Zel)|*.Zel|M3U PlayLists (*.m3u)|*.m3u|M3U8 PlayLists (*.m3u8)|*.m3u8");
const QString kOpenFilter = QStringLiteral(
    "PlayLists (*.Zel;*.m3u;*.m3u8;*.pls;*.xspf;*.cue)|*.Zel;*.m3u;*.m3u8;*.pls;*.xspf;*.cue");
constexpr long kAddFileFlags = 0x382200;

PlaylistModel& table() {
    return playerState().playlist;
}

// Runs `work` on a thread of its own while the event loop goes on (the
// windows paint and answer the window manager); its result, or what it
// threw, comes back here. The caller checks afterwards that its window is
// still there.
template <class Work>
auto RunAside(Work work) -> decltype(work()) {
    std::optional<decltype(work())> result;
    std::exception_ptr failure;
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            result.emplace(work());
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!done) loop.exec();
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// ---- The shared file dialog ------------------------------------------------------
// Load, Append, Save and Add File go through the main window's file dialog.

Cmdlg& SharedDialog() {
    // A reference cannot stand for "no dialog", so without a main window the command ends here,
    // before any dialog setting is touched.
    if (!forms::HasMain()) throw PlatformError("no main window");
    return forms::frmMain().FileDialog();
}

// With several files allowed (Add File leaves that on the shared dialog), a
// playlist command takes the first file chosen.
QString FirstChosenPath(const QString& chosen) {
    // Without a NUL the answer is already one full path, or empty, and passes through unchanged.
    if (!chosen.contains(QChar(0))) return chosen;
    const QStringList parts = chosen.split(QChar(0), Qt::SkipEmptyParts);
    // A folder with no name after it counts as no choice, and callers stop on the empty path.
    if (parts.size() < 2) return QString();
    const QString& folder = parts.front();
    // The parts "/music", "a.zel" and "b.zel" give the folder, one separator and "a.zel"; a folder
    // that already ends in the separator gets no second one.
    return folder.endsWith(kPathSeparator) ? folder + parts[1] : folder + kPathSeparator + parts[1];
}

QString AskPlaylistToOpen(const QString& title) {
    Cmdlg& dialog = SharedDialog();
    dialog.SetDialogTitle(title);
    dialog.SetFilter(kOpenFilter);
    // The shared dialog still holds the name from its last use. It is cleared because LoadPlayList
    // takes an empty name as "nothing chosen".
    dialog.SetFileName(QString());
    dialog.ShowOpen();
    return FirstChosenPath(dialog.FileName());
}

// The dialog proposes the name it holds from its last use (the playlist just
// loaded, for example). A typed name without an extension gets ".zel", so the
// file is known as a playlist later.
QString AskPlaylistToSave() {
    Cmdlg& dialog = SharedDialog();
    dialog.SetDialogTitle(QCoreApplication::translate("frmPlayList", "Save PlayList"));
    dialog.SetFilter(kSaveFilter);
    dialog.SetFilterIndex(1);
    dialog.SetDefaultExtension(QStringLiteral("zel"));
    dialog.ShowSave();
    dialog.SetDefaultExtension(QString());
    return WithPlaylistExtension(FirstChosenPath(dialog.FileName()));
}

QString AskFilesToAdd() {
    Cmdlg& dialog = SharedDialog();
    dialog.SetDialogTitle(QCoreApplication::translate("frmPlayList", "Add Files"));
    dialog.SetFilter(kMediaFilesFilter);
    dialog.SetFileName(QString());
    dialog.SetFlags(kAddFileFlags);
    dialog.ShowOpen();
    return dialog.FileName();
}

// ---- Menus as data ----------------------------------------------------------------

struct MenuItem {
    const char* menu;  // object name of the menu; empty for a separator
    const char* name;
    // A null caption makes the row a separator. Such rows have a null handler too, and BuildMenus
    // connects nothing for them.
    const char* caption;
    void (frmPlayList::*handler)();
};

}  // namespace

frmPlayList::frmPlayList()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPlayList"));
    setWindowTitle(QCoreApplication::translate("frmPlayList", "PlayList"));
    setStyleSheet(QStringLiteral("frmPlayList { background: black; }"));
    setAttribute(Qt::WA_StyledBackground);
    BuildMenus();
    BuildList();
    setMinimumHeight((2000 + kTwipsPerPixel - 1) / kTwipsPerPixel);  // at least 2000 twips
    SetFormPlace(*this, 2970, 2130, 4050, 5190);
    // Every menu title shows: where the font or the screen's scale makes the
    // titles wider than the designed width, the window starts wide enough.
    resize(std::max(width(), MenuBarWidthNeeded()), height());
}

// The playlist outlives the window: it is kept once more and told nothing
// more once the window goes. The list goes while the window is still whole,
// and unheard: neither the caption nor this window's filter may see a list
// half taken down.
frmPlayList::~frmPlayList() {
    SaveListNow();
    delete autosave_;
    autosave_ = nullptr;
    entries_->disconnect(this);
    lstPlayList->disconnect(this);
    lstPlayList->viewport()->removeEventFilter(this);
    lstPlayList->removeEventFilter(this);
    delete lstPlayList;
    lstPlayList = nullptr;
    delete entries_;
    entries_ = nullptr;
}

void frmPlayList::BuildMenus() {
    mnuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    static const MenuItem items[] = {
        {"mnuAdd", "mnuAddFile", QT_TRANSLATE_NOOP("frmPlayList", "File"),
         &frmPlayList::mnuAddFile_Click},
        {"mnuAdd", "mnuAddDir", QT_TRANSLATE_NOOP("frmPlayList", "Directory"),
         &frmPlayList::mnuAddDir_Click},
        {"mnuRemove", "mnuRemoveSelected", QT_TRANSLATE_NOOP("frmPlayList", "Selected"),
         &frmPlayList::mnuRemoveSelected_Click},
        {"mnuRemove", "menuRemoveAll", QT_TRANSLATE_NOOP("frmPlayList", "All"),
         &frmPlayList::menuRemoveAll_Click},
        {"mnuPlayList", "mnuLoadPlayList", QT_TRANSLATE_NOOP("frmPlayList", "Load PlayList"),
         &frmPlayList::mnuLoadPlayList_Click},
        {"mnuPlayList", "mnuAppendPlaylist", QT_TRANSLATE_NOOP("frmPlayList", "Append PlayList"),
         &frmPlayList::mnuAppendPlaylist_Click},
        {"mnuPlayList", "mnuSeperator", nullptr, nullptr},
        {"mnuPlayList", "mnuSavePlayList", QT_TRANSLATE_NOOP("frmPlayList", "Save PlayList"),
         &frmPlayList::mnuSavePlayList_Click},
        {"mnuSettings", "mnuRandomPlay",
         QT_TRANSLATE_NOOP("frmPlayList", "Play files in Random order"),
         &frmPlayList::mnuRandomPlay_Click},
        {"mnuSettings", "mnuFilter", QT_TRANSLATE_NOOP("frmPlayList", "Filetype Filter"),
         &frmPlayList::mnuFilter_Click},
        {"mnuPopUp", "mnuFindFile", QT_TRANSLATE_NOOP("frmPlayList", "Find file (search playlist)"),
         &frmPlayList::mnuFindFile_Click},
        {"mnuPopUp", "mnuSep4", nullptr, nullptr},
        {"mnuPopUp", "mnuClearAll", QT_TRANSLATE_NOOP("frmPlayList", "Clear Playlist"),
         &frmPlayList::mnuClearAll_Click},
        {"mnuPopUp", "mnuSep3", nullptr, nullptr},
        {"mnuPopUp", "mnuDelete", QT_TRANSLATE_NOOP("frmPlayList", "Delete file from disk"),
         &frmPlayList::mnuDelete_Click},
    };
    static const std::pair<const char*, const char*> bar[] = {
        {"mnuAdd", QT_TRANSLATE_NOOP("frmPlayList", "Add")},
        {"mnuRemove", QT_TRANSLATE_NOOP("frmPlayList", "Remove")},
        {"mnuPlayList", QT_TRANSLATE_NOOP("frmPlayList", "PlayList")},
        {"mnuSort", QT_TRANSLATE_NOOP("frmPlayList", "Sort")},
        {"mnuSettings", QT_TRANSLATE_NOOP("frmPlayList", "Settings")}};
    for (const auto& [name, caption] : bar) {
        QMenu* menu = new QMenu(QCoreApplication::translate("frmPlayList", caption), this);
        menu->setObjectName(QString::fromLatin1(name));
        barMenus_.push_back(menu);
    }
    for (const MenuItem& item : items) {
        const QString menuName = QString::fromLatin1(item.menu);
        QMenu* menu = menuName == QLatin1String("mnuPopUp")
                          ? mnuPopUp
                          : findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
        QAction* action =
            item.caption ? menu->addAction(QCoreApplication::translate("frmPlayList", item.caption))
                         : menu->addSeparator();
        action->setObjectName(QString::fromLatin1(item.name));
        if (!item.handler) continue;
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    }
    BuildSortMenu();
    mnuRandomPlay = findChild<QAction*>(QStringLiteral("mnuRandomPlay"));
    mnuFilter = findChild<QAction*>(QStringLiteral("mnuFilter"));
    // Qt ticks these before their handlers run; the handlers then set the tick
    // from the player's state, so the two cannot drift apart.
    for (QAction* check : {mnuRandomPlay, mnuFilter}) check->setCheckable(true);
}

// Title, artist, album and track number sort once those are known (entries
// without them keep their order at the end).
void frmPlayList::BuildSortMenu() {
    mnuSort = findChild<QMenu*>(QStringLiteral("mnuSort"), Qt::FindDirectChildrenOnly);
    static const std::tuple<const char*, const char*, PlaylistSortKey> keys[] = {
        {"mnuSortByName", QT_TRANSLATE_NOOP("frmPlayList", "By File Name"),
         PlaylistSortKey::FileName},
        {"mnuSortByPath", QT_TRANSLATE_NOOP("frmPlayList", "By Folder and File Name"),
         PlaylistSortKey::Path},
        {"mnuSortByTitle", QT_TRANSLATE_NOOP("frmPlayList", "By Title"), PlaylistSortKey::Title},
        {"mnuSortByArtist", QT_TRANSLATE_NOOP("frmPlayList", "By Artist"), PlaylistSortKey::Artist},
        {"mnuSortByAlbum", QT_TRANSLATE_NOOP("frmPlayList", "By Album"), PlaylistSortKey::Album},
        {"mnuSortByTrack", QT_TRANSLATE_NOOP("frmPlayList", "By Album and Track Number"),
         PlaylistSortKey::Track},
    };
    for (const auto& [name, caption, key] : keys) {
        QAction* action = mnuSort->addAction(QCoreApplication::translate("frmPlayList", caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this,
                [this, key = key] { RunCommand([this, key] { SortBy(key); }); });
    }
}

void frmPlayList::BuildList() {
    lstPlayList = new PlayListView(this);
    lstPlayList->setAccessibleName(QCoreApplication::translate("frmPlayList", "Playlist"));
    lstPlayList->setObjectName(QStringLiteral("lstPlayList"));
    lstPlayList->setStyleSheet(
        QStringLiteral("QListView { background: black; color: rgb(0, 192, 192); }"));
    lstPlayList->setFont(QFont(QStringLiteral("Verdana"), 8));
    lstPlayList->setContextMenuPolicy(Qt::CustomContextMenu);
    lstPlayList->installEventFilter(this);
    lstPlayList->viewport()->installEventFilter(this);
    entries_ = new PlaylistItemModel(table());
    lstPlayList->setModel(entries_);
    // Titles and lengths come in from a worker; a row shows its length at
    // the right.
    lstPlayList->setItemDelegate(new PlaylistRowDelegate(lstPlayList));
    tagSource_ = new PlaylistTagSource(table(), *lstPlayList);
    tagSource_->setParent(this);
    lblTotalLength = new QLabel(this);
    lblTotalLength->setObjectName(QStringLiteral("lblTotalLength"));
    lblTotalLength->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLeftOut = new QLabel(this);
    lblLeftOut->setObjectName(QStringLiteral("lblLeftOut"));
    lblLeftOut->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption counts the entries whatever added or removed them; the
    // autosave hears of every change.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(entries_, signal, this, &frmPlayList::ListChanged);
    connect(entries_, &QAbstractItemModel::modelReset, this, &frmPlayList::ListChanged);
    connect(entries_, &QAbstractItemModel::rowsMoved, this, &frmPlayList::ListChanged);
    connect(entries_, &QAbstractItemModel::layoutChanged, this, &frmPlayList::ListChanged);
    connect(entries_, &QAbstractItemModel::dataChanged, this, &frmPlayList::ListChanged);
    // The user's choice in the list becomes the current entry the walk goes on from.
    connect(lstPlayList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (!showingCurrent_) table().SetCurrentRow(index.isValid() ? index.row() : -1);
            });
    connect(entries_, &PlaylistItemModel::CurrentEntryChanged, this, [this] {
        ShowCurrentEntry();
        ListChanged();
    });
    connect(lstPlayList, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand([this] { lstPlayList_DblClick(); }); });
    connect(lstPlayList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mnuPopUp->popup(lstPlayList->viewport()->mapToGlobal(at));
    });
    ShowCurrentEntry();
}

// The sum runs over the whole list: once for all the changes of a moment.
void frmPlayList::ScheduleTotalLength() {
    if (totalScheduled_) return;
    totalScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        totalScheduled_ = false;
        lblTotalLength->setText(TotalLengthCaption(table()));
    });
}

void frmPlayList::ListChanged() {
    UpdateCountCaption();
    ScheduleTotalLength();
    if (autosave_) autosave_->Changed();
}

void frmPlayList::Form_Load() {
    if (forms::HasMain()) forms::frmMain().ApplyOnTopSetting(this);
    UpdateCountCaption();
    TryStep([this] {
        ShowFiletypeFilter(
            ReadBoolSetting(kSectionSettings, QStringLiteral("FiletypeFilter"), false));
    });
    mnuRandomPlay->setChecked(playerState().RandomPlay);
    ReadPlaylistChoices();
}

QString PlaylistCountCaption(int count) {
    return QCoreApplication::translate("frmPlayList", "PlayList - %1 %2 in list")
        .arg(count)
        .arg(count == 1 ? QCoreApplication::translate("frmPlayList", "file")
                        : QCoreApplication::translate("frmPlayList", "files"));
}

QString LeftOutCaption(qsizetype files) {
    if (files <= 0) return {};
    if (files == 1) return QCoreApplication::translate("frmPlayList", "1 file left out");
    return QCoreApplication::translate("frmPlayList", "%1 files left out").arg(files);
}

void frmPlayList::UpdateCountCaption() {
    const int count = table().Count();
    const QString caption = PlaylistCountCaption(count);
    if (windowTitle() != caption) setWindowTitle(caption);
    if (leftOut_ && leftOut_->listCount != count) leftOut_.reset();
    const QString leftOut = LeftOutCaption(leftOut_ ? leftOut_->files : 0);
    if (lblLeftOut && lblLeftOut->text() != leftOut) lblLeftOut->setText(leftOut);
}

// ---- The list as a view of the playlist ---------------------------------------------

QString frmPlayList::EntryPathAt(int row) const {
    return table().PathAt(row);
}

void frmPlayList::ShowCurrentEntry() {
    const int row = table().CurrentRow();
    if (lstPlayList->currentRow() == row &&
        (row < 0 || lstPlayList->selectionModel()->isRowSelected(row)))
        return;
    showingCurrent_ = true;
    lstPlayList->setCurrentRow(row);
    showingCurrent_ = false;
}

EntryId frmPlayList::AddEntries(std::span<const PlaylistEntry> entries, int row) {
    if (entries.empty()) return 0;
    QPointer<frmPlayList> self(this);
    EntryId first = 0;
    for (std::size_t at = 0; at < entries.size(); at += kEntriesPerSlice) {
        if (at > 0) {
            QCoreApplication::processEvents();
            if (!self || IsUnloading()) return first;
        }
        const auto slice = entries.subspan(at, std::min(kEntriesPerSlice, entries.size() - at));
        const int placed = table().Insert(row, slice);
        if (!first) first = table().IdAt(placed);
        if (row >= 0) row = placed + int(slice.size());
    }
    if (playerState().KeepPlaylistSorted) SortBy(PlaylistSortKey::FileName);
    return first;
}

void frmPlayList::AddEntry(const QString& name, const QString& folder) {
    const PlaylistEntry entry{name, folder};
    // The span only points at the local entry, which lives until AddEntries has returned.
    AddEntries({&entry, 1});
}

void frmPlayList::RemoveRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    const int first = rows.front();
    table().Remove(rows);
    const int count = table().Count();
    const int select = first < count ? first : count - 1;
    showingCurrent_ = true;
    lstPlayList->setCurrentRow(select);
    showingCurrent_ = false;
    table().SetCurrentRow(select);
}

// Sorting is a new order of the same entries: the current entry and the
// selection go with their entries.
void frmPlayList::SortBy(PlaylistSortKey key) {
    if (table().Count() < kAsideFromEntries) return table().Sort(key);
    QPointer<frmPlayList> self(this);
    const std::vector<EntryId> order = RunAside([items = table().SortItems(), key]() mutable {
        return SortedOrder(std::move(items), key);
    });
    if (self && !IsUnloading()) table().ApplyOrder(order);
}

void frmPlayList::MoveSelected(int by) {
    std::vector<int> rows = lstPlayList->SelectedRows();
    if (rows.empty() && lstPlayList->currentRow() >= 0) rows = {lstPlayList->currentRow()};
    if (rows.empty()) return;
    const EntryId current = table().IdAt(lstPlayList->currentRow());
    const std::vector<int> now = table().Shift(rows, by);
    showingCurrent_ = true;
    lstPlayList->selectionModel()->setCurrentIndex(entries_->index(table().RowOf(current)),
                                                   QItemSelectionModel::NoUpdate);
    lstPlayList->SelectRows(now);
    showingCurrent_ = false;
    lstPlayList->scrollTo(entries_->index(by < 0 ? now.front() : now.back()));
}

void frmPlayList::ApplyKeepSorted(bool on) {
    playerState().KeepPlaylistSorted = on;
    if (on) SortBy(PlaylistSortKey::FileName);
}

void frmPlayList::SetStopAtPlaylistEnd(bool stop) {
    playerState().StopAtPlaylistEnd = stop;
    WriteSetting(kSectionSettings, QStringLiteral("AtPlaylistEnd"),
                 stop ? QStringLiteral("Stop") : QStringLiteral("StartAgain"));
    if (forms::HasMain()) forms::frmMain().WakeTick();  // a file resting at its end may go on
    Q_EMIT EndOfListChanged();
}

void frmPlayList::ReadPlaylistChoices() {
    PlayerState& s = playerState();
    RunSkipping({
        [&] {
            ApplyKeepSorted(
                ReadBoolSetting(kSectionSettings, QStringLiteral("KeepPlaylistSorted"), false));
        },
        [&] {
            s.OpeningReplacesPlaylist =
                ReadBoolSetting(kSectionSettings, QStringLiteral("OpeningReplacesPlaylist"), false);
        },
        [&] {
            s.StopAtPlaylistEnd =
                ReadSetting(kSectionSettings, QStringLiteral("AtPlaylistEnd"),
                            QStringLiteral("StartAgain")) == QLatin1String("Stop");
        },
        [&] {
            ApplyShowFileNames(ReadBoolSetting(kSectionSettings,
                                               QStringLiteral("ShowFileNamesInPlaylist"), false));
        },
        [&] {
            s.ShowFileNamesInCaption =
                ReadBoolSetting(kSectionSettings, QStringLiteral("ShowFileNamesInCaption"), false);
        },
    });
}

void frmPlayList::ApplyShowFileNames(bool on) {
    playerState().ShowFileNamesInPlaylist = on;
    if (entries_ && entries_->rowCount() > 0)
        Q_EMIT entries_->dataChanged(entries_->index(0), entries_->index(entries_->rowCount() - 1));
}

// ---- Keeping the list across runs ---------------------------------------------------------

void frmPlayList::StartAutosave(const QString& path) {
    delete autosave_;
    // What stands in the list now is what was read (or the list starts here).
    autosave_ = new PlaylistAutosave(table(), path, kAutosaveDelayMs, this);
    autosave_->Changed();
    connect(autosave_, &PlaylistAutosave::Failed, this, [this](const QString& reason) {
        // Said once a run: the list goes on working, and is tried again at
        // every change.
        if (autosaveFailureTold_ || IsUnloading()) return;
        autosaveFailureTold_ = true;
        MsgBox(
            QCoreApplication::translate("frmPlayList",
                                        "The playlist cannot be kept for the next start: %1. It is "
                                        "written again with every change.")
                .arg(reason),
            vbExclamation);
    });
}

bool frmPlayList::RestoreSavedList(const QString& path) {
    QPointer<frmPlayList> self(this);
    RestoreOutcome outcome = QFileInfo(path).size() < kAsideFromBytes
                                 ? RestoreSavedPlaylist(path)
                                 : RunAside([path] { return RestoreSavedPlaylist(path); });
    if (!self || IsUnloading()) return false;
    switch (outcome.kind) {
        case RestoreOutcome::Nothing:
            return false;
        case RestoreOutcome::SetAside:
            table().Clear();
            MsgBox(outcome.setAsideAs.isEmpty()
                       ? QCoreApplication::translate(
                             "frmPlayList",
                             "The playlist kept from the last run cannot be read. "
                             "The player starts with an empty playlist.")
                       : QCoreApplication::translate(
                             "frmPlayList",
                             "The playlist kept from the last run cannot be read; it "
                             "was put aside as %1. The player starts with an empty "
                             "playlist.")
                             .arg(quoted(outcome.setAsideAs)),
                   vbExclamation);
            return true;
        case RestoreOutcome::Restored:
            break;
    }
    table().Clear();
    const EntryId first = AddEntries(outcome.list.entries);
    if (!self || IsUnloading()) return true;
    PlaylistModel& model = table();
    if (outcome.list.currentRow >= 0)
        model.SetCurrentRow(model.RowOf(first) + outcome.list.currentRow);
    if (autosave_) autosave_->MarkSaved();
    UpdateCountCaption();
    return true;
}

void frmPlayList::SaveListNow() {
    if (!autosave_) return;
    autosaveFailureTold_ = true;  // no box at shut-down
    autosave_->SaveNow();
}

// ---- Playing, removing, deleting -----------------------------------------------------

void frmPlayList::lstPlayList_DblClick() {
    // Works from the current row, not from the item clicked, so the Enter key and the search in
    // mnuFindFile_Click can use it as well.
    const int row = lstPlayList->currentRow();
    if (row < 0) return;
    if (forms::HasMain()) forms::frmMain().Playback().PlayEntry(row);
}

void frmPlayList::mnuRemoveSelected_Click() {
    std::vector<int> rows = lstPlayList->SelectedRows();
    if (rows.empty() && lstPlayList->currentRow() >= 0) rows = {lstPlayList->currentRow()};
    if (table().IsEmpty() || rows.empty()) return;
    RemoveRows(rows);
}

void frmPlayList::menuRemoveAll_Click() {
    table().Clear();
}

void frmPlayList::mnuClearAll_Click() {
    menuRemoveAll_Click();
}

// The question names the file and says it goes to the trash. Where the trash
// refuses it (a file system without one), the user decides whether it is
// deleted for good. A file that stays keeps its entry.
void frmPlayList::mnuDelete_Click() {
    const int row = lstPlayList->currentRow();
    if (row < 0) return;
    const QString path = EntryPathAt(row);
    const QString name = quoted(QFileInfo(path).fileName());
    if (MsgBox(QCoreApplication::translate("frmPlayList",
                                           "%1 will be moved to the trash and removed from the "
                                           "playlist.\nDo you wish to continue?")
                   .arg(name),
               vbYesNo, QCoreApplication::translate("frmPlayList", "Confirm delete")) != vbYes)
        return;
    const QFileInfo file(path);
    bool gone = file.isFile() && QFile::moveToTrash(path);
    if (!gone && file.isFile() &&
        MsgBox(QCoreApplication::translate(
                   "frmPlayList", "%1 cannot be moved to the trash.\nDelete it permanently?")
                   .arg(name),
               vbYesNo | vbExclamation,
               QCoreApplication::translate("frmPlayList", "Confirm delete")) == vbYes)
        gone = QFile::remove(path);
    if (!gone) {
        MsgBox(QCoreApplication::translate(
                   "frmPlayList", "The file %1 could not be deleted; it stays in the playlist.")
                   .arg(quoted(path)),
               vbExclamation);
        return;
    }
    RemoveRows({row});
}

void frmPlayList::mnuFindFile_Click() {
    if (lstPlayList->count() == 0) return;
    const QString answer = InputBox(
        QCoreApplication::translate("frmPlayList", "Enter the text string you want to search for"),
        QCoreApplication::translate("frmPlayList", "Find file"));
    if (answer.isEmpty()) return;
    const QString pattern = u'*' + answer.toLower() + u'*';
    for (int row = 0; row < lstPlayList->count(); ++row) {
        lstPlayList->setCurrentRow(row);
        const QString text = lstPlayList->text(row);
        if (!LikeMatch(text.toLower(), pattern)) continue;
        if (MsgBox(QCoreApplication::translate("frmPlayList",
                                               "Found a match: %1\r\nContinue searching?")
                       .arg(text),
                   vbYesNo) == vbYes)
            continue;
        if (MsgBox(QCoreApplication::translate("frmPlayList",
                                               "Do you wish to play the found file now?"),
                   vbYesNo, QCoreApplication::translate("frmPlayList", "Play file?")) == vbYes)
            lstPlayList_DblClick();
        return;
    }
}

// ---- Settings toggles -----------------------------------------------------------------

// The player's state is the one truth: the tick and the Options box show it,
// and a user's change is stored at once.
void frmPlayList::ShowRandomPlay(bool on) {
    PlayerState& s = playerState();
    s.RandomPlay = on;
    // setChecked does not emit triggered, the signal BuildMenus connects, so this cannot start
    // mnuRandomPlay_Click again.
    mnuRandomPlay->setChecked(on);
    // Options not yet loaded reads the state as it loads; turning the order on
    // loads it, as the player always did.
    if (!on && !forms::IsLoaded<frmOptions>()) return;
    // Raised just while this method changes the box, so that code reading the flag can tell this
    // change from one made in the Options window.
    s.blnRandomFromMenu = true;
    TryStep([&] { forms::frmOptions().chkRandomPlay->setChecked(on); });
    s.blnRandomFromMenu = false;
}

void frmPlayList::ShowFiletypeFilter(bool on) {
    playerState().FiletypeFilter = on;
    mnuFilter->setChecked(on);
}

void frmPlayList::mnuRandomPlay_Click() {
    // The new value is the opposite of the state, not of the tick, so the method works the same
    // whether a click or other code calls it.
    ShowRandomPlay(!playerState().RandomPlay);
    WriteSetting(kSectionSettings, QStringLiteral("RandomPlay"),
                 BooleanText(playerState().RandomPlay));
}

void frmPlayList::mnuFilter_Click() {
    ShowFiletypeFilter(!playerState().FiletypeFilter);
    WriteSetting(kSectionSettings, QStringLiteral("FiletypeFilter"),
                 BooleanText(playerState().FiletypeFilter));
}

// ---- Playlist files -------------------------------------------------------------------

void frmPlayList::LoadPlayList(const QString& strParameter, const QString& strCommand) {
    const bool asked = strCommand.isEmpty();
    const QString path =
        !asked ? strCommand
        : strParameter == kNoAppend
            ? AskPlaylistToOpen(QCoreApplication::translate("frmPlayList", "Load PlayList"))
            : AskPlaylistToOpen(QCoreApplication::translate("frmPlayList", "Append PlayList"));
    if (path.isEmpty()) return;
    std::vector<PlaylistEntry> entries;
    QPointer<frmPlayList> self(this);
    try {
        // Before anything changes; a large file is read aside.
        entries = QFileInfo(path).size() < kAsideFromBytes
                      ? ReadPlaylistFile(path)
                      : RunAside([path] { return ReadPlaylistFile(path); });
        if (!self || IsUnloading()) return;
    } catch (const PlaylistFileError& error) {
        if (!asked) throw;
        MsgBox(QCoreApplication::translate(
                   "frmPlayList", "The playlist %1 cannot be loaded: %2. The list is unchanged.")
                   .arg(quoted(path), QString::fromUtf8(error.what())),
               vbExclamation);
        return;
    }
    if (strParameter == kNoAppend) table().Clear();
    AddEntries(entries);
    UpdateCountCaption();
}

void frmPlayList::mnuLoadPlayList_Click() {
    LoadPlayList(kNoAppend, QString());
}

void frmPlayList::mnuAppendPlaylist_Click() {
    LoadPlayList(kAppend, QString());
}

void frmPlayList::mnuSavePlayList_Click() {
    const QString path = AskPlaylistToSave();
    if (path.isEmpty()) return;
    try {
        // What is known of each entry goes with the copy the save writes.
        const PlaylistModel& model = table();
        std::vector<EntryTags> known(std::size_t(model.Count()));
        std::vector<const EntryTags*> tags(known.size(), nullptr);
        for (int row = 0; row < model.Count(); ++row) {
            if (const EntryTags* t = model.TagsAt(row)) {
                known[std::size_t(row)] = *t;
                tags[std::size_t(row)] = &known[std::size_t(row)];
            }
        }
        const auto save = [path, entries = model.Entries(), &tags] {
            SavePlaylistFile(path, entries, {}, tags);
            return true;
        };
        model.Count() < kAsideFromEntries ? save() : RunAside(save);
    } catch (const PlaylistFileError& error) {
        MsgBox(QCoreApplication::translate(
                   "frmPlayList",
                   "The playlist cannot be saved to %1: %2. The file on disk is unchanged.")
                   .arg(quoted(path), QString::fromUtf8(error.what())),
               vbExclamation);
    }
}

// ---- Adding files and folders ---------------------------------------------------------

void frmPlayList::mnuAddFile_Click() {
    const QString chosen = AskFilesToAdd();
    if (!chosen.isEmpty()) AddSelectedFiles(chosen);
}

void frmPlayList::AddSelectedFiles(const QString& strFileName) {
    std::vector<PlaylistEntry> entries;
    for (const QString& path : SelectedPaths(strFileName))
        for (PlaylistEntry& e :
             WithNeighbourCueSheet({FileNameFromPath(path), FolderFromPath(path)}))
            entries.push_back(std::move(e));
    AddEntries(entries);
}

void frmPlayList::mnuAddDir_Click() {
    PlayerState& s = playerState();
    RunSkipping({
        [&] {
            s.LastPathAdded =
                ReadSetting(kSectionSettings, QStringLiteral("LastPathAdded"), s.LastPathAdded);
        },
        [&] {
            s.LastPathAdded = BrowseForDirectory(
                this, QCoreApplication::translate("frmPlayList", "Select A Directory to add"),
                s.LastPathAdded);
        },
        [&] { WriteSetting(kSectionSettings, QStringLiteral("LastPathAdded"), s.LastPathAdded); },
        [&] {
            if (s.LastPathAdded.isEmpty()) return;
            QDir::setCurrent(s.LastPathAdded);
            ScanDirectoryTree();
        },
    });
}

EntryId frmPlayList::AddDroppedPaths(const QStringList& paths, int row) {
    PlayerState& s = playerState();
    QPointer<frmPlayList> self(this);
    std::vector<PlaylistEntry> files;
    EntryId first = 0;
    // Each part goes after the one before it, so the order given is kept.
    const auto took = [&](EntryId added, int count) {
        if (!added) return;
        if (!first) first = added;
        if (row >= 0) row = table().RowOf(added) + count;
    };
    const auto addFiles = [&] {
        if (files.empty()) return;
        took(AddEntries(files, row), int(files.size()));
        files.clear();
    };
    for (const QString& path : paths) {
        if (IsStreamUrl(QUrl(path))) {
            files.push_back({path, QString()});  // an address is its own name
            continue;
        }
        if (FactsOfName(path).regularFile) {
            s.LastPathAdded = FolderFromPath(path);
            const bool sheet = path.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
            for (PlaylistEntry& e :
                 sheet ? CueSheetEntries(ReadCueSheetFile(path), path)
                       : WithNeighbourCueSheet({FileNameFromPath(path), FolderFromPath(path)}))
                files.push_back(std::move(e));
            continue;
        }
        addFiles();
        s.LastPathAdded = path;
        QDir::setCurrent(path);
        const int before = table().Count();
        const EntryId added = ScanDirectoryTree(row);
        if (!self || IsUnloading()) return first;
        took(added, table().Count() - before);
    }
    addFiles();
    return first;
}

EntryId frmPlayList::ScanFolderTree(const QString& folder, const FileTypeFilter& filter, int row) {
    QPointer<frmPlayList> self(this);
    QProgressDialog progress(
        QCoreApplication::translate("frmPlayList", "Adding files from %1").arg(folder),
        QCoreApplication::translate("frmPlayList", "Cancel"), 0, 0, isVisible() ? this : nullptr);
    progress.setWindowTitle(QCoreApplication::translate("frmPlayList", "Add Directory"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    QElapsedTimer sinceStart, sinceEvents;
    sinceStart.start();
    sinceEvents.start();
    const auto keepGoing = [&](const ScanProgress& at) {
        if (sinceEvents.elapsed() < kProgressIntervalMs) return true;
        sinceEvents.restart();
        if (sinceStart.elapsed() >= kProgressDelayMs) {
            progress.setLabelText(QCoreApplication::translate(
                                      "frmPlayList", "Adding files from %1\n%2 files in %3 folders")
                                      .arg(folder)
                                      .arg(at.filesTaken)
                                      .arg(at.foldersRead));
            progress.setValue(0);  // shows the box once its delay has passed
        }
        QCoreApplication::processEvents();
        return self && !IsUnloading() && !progress.wasCanceled();
    };
    const ScanResult result = ScanTree(folder, filter, keepGoing);
    if (!self || IsUnloading()) return 0;
    progress.reset();
    std::vector<PlaylistEntry> entries;
    entries.reserve(result.entries.size());
    for (const PlaylistEntry& found : result.entries)
        for (PlaylistEntry& e : WithNeighbourCueSheet(found)) entries.push_back(std::move(e));
    const EntryId first = AddEntries(entries, row);
    leftOut_.reset();
    if (result.leftOut > 0) leftOut_ = LeftOutNotice{result.leftOut, table().Count()};
    UpdateCountCaption();
    if (result.unreadableFolders > 0) {
        MsgBox(result.unreadableFolders == 1
                   ? QCoreApplication::translate("frmPlayList",
                                                 "1 folder could not be read and was skipped.")
                   : QCoreApplication::translate("frmPlayList",
                                                 "%1 folders could not be read and were skipped.")
                         .arg(result.unreadableFolders),
               vbExclamation);
    }
    return first;
}

// ---- Window behaviour -------------------------------------------------------------------

bool frmPlayList::Form_QueryUnloadByUser() {
    hide();  // the user's close only hides the playlist
    return false;
}

// The width the menu bar takes to show every title, worked out as QMenuBar
// lays its items out (its frame and margins, each title with the style's
// padding and the spacing after it) without making one: the bar itself waits
// for the window's first layout.
int frmPlayList::MenuBarWidthNeeded() const {
    const QStyle* style = QApplication::style();
    const QFont font = QApplication::font("QMenuBar");
    const QFontMetrics metrics(font);
    const int spacing = style->pixelMetric(QStyle::PM_MenuBarItemSpacing);
    int needed = 2 * (style->pixelMetric(QStyle::PM_MenuBarPanelWidth) +
                      style->pixelMetric(QStyle::PM_MenuBarHMargin));
    for (const QMenu* menu : barMenus_) {
        QStyleOptionMenuItem item;
        item.font = font;
        item.fontMetrics = metrics;
        item.text = menu->title();
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.state = QStyle::State_Enabled;
        const QSize text = metrics.size(Qt::TextShowMnemonic, item.text);
        needed += style->sizeFromContents(QStyle::CT_MenuBarItem, &item, text).width() + spacing;
    }
    return needed;
}

// The menu bar is made when the window is first laid out, not at start: the
// first menu bar of a program loads every image reader of the system for its
// overflow arrow, a cost the hidden playlist need not add to the start.
QMenuBar* frmPlayList::MenuBar() {
    if (menuBar_) return menuBar_;
    menuBar_ = new QMenuBar(this);
    // addMenu does not take ownership; the menus stay children of the window.
    for (QMenu* menu : barMenus_) menuBar_->addMenu(menu);
    // A child widget created after its parent has been shown stays hidden until it is shown
    // explicitly.
    menuBar_->show();
    return menuBar_;
}

// A window narrower than the titles with the style's spacing between them
// (placed beside the panel on a small or scaled-up screen) sets them closer
// together rather than fold the last ones behind the overflow button.
void frmPlayList::FitMenuTitles() {
    const bool compact = width() < MenuBarWidthNeeded();
    if (compact == compactMenuBar_) return;
    compactMenuBar_ = compact;
    MenuBar()->setStyleSheet(compact ? QStringLiteral("QMenuBar { spacing: 0px; }") : QString());
}

void frmPlayList::resizeEvent(QResizeEvent* event) {
    ZelForm::resizeEvent(event);
    // The list fills the window below the menu bar, with the designed margins.
    FitMenuTitles();
    const int barHeight = MenuBar()->sizeHint().height();
    MenuBar()->setGeometry(0, 0, width(), barHeight);
    const int margin = TwipsToPixels(120);
    // The total length has a line of its own under the list.
    const int totalHeight = lblTotalLength->sizeHint().height();
    lstPlayList->setGeometry(margin, barHeight + margin / 2, std::max(0, width() - 2 * margin),
                             std::max(0, height() - barHeight - margin - totalHeight));
    lblTotalLength->setGeometry(margin, lstPlayList->geometry().bottom() + 1, lstPlayList->width(),
                                totalHeight);
    lblLeftOut->setGeometry(lblTotalLength->geometry());
}

void frmPlayList::contextMenuEvent(QContextMenuEvent* event) {
    // Covers the window outside the list; the list asks for the same menu through
    // customContextMenuRequested.
    mnuPopUp->popup(event->globalPos());
}

// True ends the event here, false lets the list or viewport handle it as usual. All viewport
// events pass through HandleDrop, which lets everything but drags and drops go on.
bool frmPlayList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstPlayList && event->type() == QEvent::KeyPress) return HandleKey(event);
    if (watched == lstPlayList->viewport()) return HandleDrop(event);
    return ZelForm::eventFilter(watched, event);
}

bool frmPlayList::HandleKey(QEvent* event) {
    const auto* press = static_cast<QKeyEvent*>(event);
    const int key = press->key();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && press->modifiers() == Qt::AltModifier) {
        RunCommand([this, key] { MoveSelected(key == Qt::Key_Up ? -1 : +1); });
        return true;
    }
    if (key == Qt::Key_Delete) {
        RunCommand([this] { mnuRemoveSelected_Click(); });
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        RunCommand([this] { lstPlayList_DblClick(); });
        return true;
    }
    return false;
}

bool frmPlayList::HandleDrop(QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!drag->mimeData()->hasUrls()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls()) {
                if (IsStreamUrl(url)) paths << url.toString(QUrl::FullyEncoded);
                if (url.isLocalFile()) paths << LocalPathFromUrl(url);
            }
            if (paths.isEmpty()) return false;
            drop->acceptProposedAction();
            // They go where they were dropped; they play when nothing else does.
            const int row = lstPlayList->DropRow(drop->position().toPoint());
            RunCommand([this, paths, row] {
                if (!forms::HasMain()) {
                    AddDroppedPaths(paths, row);
                    return;
                }
                PlaybackController& playback = forms::frmMain().Playback();
                playback.Open(paths,
                              playback.Status() != PlaybackStatus::Playing ? OpenAction::AddAndPlay
                                                                           : OpenAction::Add,
                              row);
            });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zel
