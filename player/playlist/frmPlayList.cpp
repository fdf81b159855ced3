#include "player/playlist/frmPlayList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QUrl>
#include <algorithm>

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
#include "player/playlist/LikePattern.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/ScanDirectoryTree.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

constexpr int kSlotRole = Qt::UserRole;
// Adding more entries than this at once refills the list in one pass instead
// of inserting each at its place.
constexpr int kRebuildThreshold = 64;
// A scan that runs longer than this shows its progress box.
constexpr int kProgressDelayMs = 500;
// How often a long scan lets the window paint and the box answer.
constexpr int kProgressIntervalMs = 50;

const QString kNoAppend = QStringLiteral("NoAppend");
const QString kAppend = QStringLiteral("Append");
const QString kOpenFilter = QStringLiteral("PlayLists (*.Zel;*.m3u)|*.Zel;*.m3u");
const QString kSaveFilter = QStringLiteral("PlayLists (*.Zel)|*.Zel");
constexpr long kAddFileFlags = 0x382200;

PlaylistSlots& table() {
    return playerState().playlist;
}

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

void TellTableFull(qsizetype notAdded) {
    if (notAdded <= 0) return;
    const QString count = notAdded == 1
                              ? QStringLiteral("1 entry was")
                              : QString::number(notAdded) + QStringLiteral(" entries were");
    MsgBox(QStringLiteral("The playlist is full (%1 entries): ").arg(kPlaylistCapacity) + count +
               QStringLiteral(" not added."),
           vbExclamation);
}

// ---- The shared file dialog ------------------------------------------------------
// Load, Append, Save and Add File go through the main window's file dialog.

Cmdlg& SharedDialog() {
    if (!forms::HasMain()) throw PlatformError("no main window");
    return forms::frmMain().FileDialog();
}

// With several files allowed (Add File leaves that on the shared dialog), a
// playlist command takes the first file chosen.
QString FirstChosenPath(const QString& chosen) {
    if (!chosen.contains(QChar(0))) return chosen;
    const QStringList parts = chosen.split(QChar(0), Qt::SkipEmptyParts);
    if (parts.size() < 2) return QString();
    const QString& folder = parts.front();
    return folder.endsWith(kPathSeparator) ? folder + parts[1] : folder + kPathSeparator + parts[1];
}

QString AskPlaylistToOpen(const QString& title) {
    Cmdlg& dialog = SharedDialog();
    dialog.SetDialogTitle(title);
    dialog.SetFilter(kOpenFilter);
    dialog.SetFileName(QString());
    dialog.ShowOpen();
    return FirstChosenPath(dialog.FileName());
}

// The dialog proposes the name it holds from its last use (the playlist just
// loaded, for example). A typed name without an extension gets ".zel", so the
// file is known as a playlist later.
QString AskPlaylistToSave() {
    Cmdlg& dialog = SharedDialog();
    dialog.SetDialogTitle(QStringLiteral("Save PlayList"));
    dialog.SetFilter(kSaveFilter);
    dialog.SetDefaultExtension(QStringLiteral("zel"));
    dialog.ShowSave();
    dialog.SetDefaultExtension(QString());
    return WithPlaylistExtension(FirstChosenPath(dialog.FileName()));
}

QString AskFilesToAdd() {
    Cmdlg& dialog = SharedDialog();
    dialog.SetDialogTitle(QStringLiteral("Add Files"));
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
    const char* caption;
    void (frmPlayList::*handler)();
};

}  // namespace

frmPlayList::frmPlayList()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmPlayList"));
    setWindowTitle(QStringLiteral("PlayList"));
    setStyleSheet(QStringLiteral("frmPlayList { background: black; }"));
    setAttribute(Qt::WA_StyledBackground);
    BuildMenus();
    BuildList();
    setMinimumHeight((2000 + kTwipsPerPixel - 1) / kTwipsPerPixel);  // at least 2000 twips
    SetFormPlace(*this, 2970, 2130, 4050, 5190);
    RebuildList();  // the table outlives the window
}

void frmPlayList::BuildMenus() {
    mnuPopUp = new QMenu(QStringLiteral("PopUp"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    static const MenuItem items[] = {
        {"mnuAdd", "mnuAddFile", "File", &frmPlayList::mnuAddFile_Click},
        {"mnuAdd", "mnuAddDir", "Directory", &frmPlayList::mnuAddDir_Click},
        {"mnuRemove", "mnuRemoveSelected", "Selected", &frmPlayList::mnuRemoveSelected_Click},
        {"mnuRemove", "menuRemoveAll", "All", &frmPlayList::menuRemoveAll_Click},
        {"mnuPlayList", "mnuLoadPlayList", "Load PlayList", &frmPlayList::mnuLoadPlayList_Click},
        {"mnuPlayList", "mnuAppendPlaylist", "Append PlayList",
         &frmPlayList::mnuAppendPlaylist_Click},
        {"mnuPlayList", "mnuSeperator", nullptr, nullptr},
        {"mnuPlayList", "mnuSavePlayList", "Save PlayList", &frmPlayList::mnuSavePlayList_Click},
        {"mnuSettings", "mnuRandomPlay", "Play files in Random order",
         &frmPlayList::mnuRandomPlay_Click},
        {"mnuSettings", "mnuFilter", "Filetype Filter", &frmPlayList::mnuFilter_Click},
        {"mnuPopUp", "mnuFindFile", "Find file (search playlist)", &frmPlayList::mnuFindFile_Click},
        {"mnuPopUp", "mnuSep4", nullptr, nullptr},
        {"mnuPopUp", "mnuClearAll", "Clear Playlist", &frmPlayList::mnuClearAll_Click},
        {"mnuPopUp", "mnuSep3", nullptr, nullptr},
        {"mnuPopUp", "mnuDelete", "Delete file from disk", &frmPlayList::mnuDelete_Click},
    };
    static const std::pair<const char*, const char*> bar[] = {{"mnuAdd", "Add"},
                                                              {"mnuRemove", "Remove"},
                                                              {"mnuPlayList", "PlayList"},
                                                              {"mnuSettings", "Settings"}};
    for (const auto& [name, caption] : bar) {
        QMenu* menu = new QMenu(QString::fromLatin1(caption), this);
        menu->setObjectName(QString::fromLatin1(name));
        barMenus_.push_back(menu);
    }
    for (const MenuItem& item : items) {
        const QString menuName = QString::fromLatin1(item.menu);
        QMenu* menu = menuName == QLatin1String("mnuPopUp")
                          ? mnuPopUp
                          : findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
        QAction* action = item.caption ? menu->addAction(QString::fromLatin1(item.caption))
                                       : menu->addSeparator();
        action->setObjectName(QString::fromLatin1(item.name));
        if (!item.handler) continue;
        const auto handler = item.handler;
        connect(action, &QAction::triggered, this,
                [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
    }
    mnuRandomPlay = findChild<QAction*>(QStringLiteral("mnuRandomPlay"));
    mnuFilter = findChild<QAction*>(QStringLiteral("mnuFilter"));
    // Qt ticks these before their handlers run; the handlers then set the tick
    // from the player's state, so the two cannot drift apart.
    for (QAction* check : {mnuRandomPlay, mnuFilter}) check->setCheckable(true);
}

// The list goes while the window is still whole, and unheard: its model
// announces the emptied list and its viewport gets events on the way out, and
// neither the caption nor this window's filter may see a list half taken down.
frmPlayList::~frmPlayList() {
    lstPlayList->model()->disconnect(this);
    lstPlayList->disconnect(this);
    lstPlayList->viewport()->removeEventFilter(this);
    lstPlayList->removeEventFilter(this);
    delete lstPlayList;
    lstPlayList = nullptr;
}

void frmPlayList::BuildList() {
    lstPlayList = new QListWidget(this);
    lstPlayList->setAccessibleName(QStringLiteral("Playlist"));
    lstPlayList->setObjectName(QStringLiteral("lstPlayList"));
    lstPlayList->setSortingEnabled(false);  // the window keeps the order itself
    lstPlayList->setUniformItemSizes(true);
    lstPlayList->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPlayList->setStyleSheet(
        QStringLiteral("QListWidget { background: black; color: rgb(0, 192, 192); }"));
    lstPlayList->setFont(QFont(QStringLiteral("Verdana"), 8));
    lstPlayList->setAcceptDrops(true);
    lstPlayList->viewport()->setAcceptDrops(true);
    lstPlayList->setDragDropMode(QAbstractItemView::DropOnly);
    lstPlayList->setContextMenuPolicy(Qt::CustomContextMenu);
    lstPlayList->installEventFilter(this);
    lstPlayList->viewport()->installEventFilter(this);
    // The caption counts the entries whatever added or removed them.
    QAbstractItemModel* model = lstPlayList->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &frmPlayList::UpdateCountCaption);
    connect(model, &QAbstractItemModel::modelReset, this, &frmPlayList::UpdateCountCaption);
    // The user's choice in the list becomes the current entry the walk goes on from.
    connect(lstPlayList, &QListWidget::currentRowChanged, this,
            [this](int row) { table().SetCurrentSlot(SlotAt(row)); });
    connect(lstPlayList, &QListWidget::itemDoubleClicked, this,
            [this] { RunCommand([this] { lstPlayList_DblClick(); }); });
    connect(lstPlayList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mnuPopUp->popup(lstPlayList->viewport()->mapToGlobal(at));
    });
}

void frmPlayList::Form_Load() {
    if (forms::HasMain()) forms::frmMain().ApplyOnTopSetting(this);
    UpdateCountCaption();
    TryStep([this] {
        ShowFiletypeFilter(
            ReadBoolSetting(kSectionSettings, QStringLiteral("FiletypeFilter"), false));
    });
    mnuRandomPlay->setChecked(playerState().RandomPlay);
}

QString PlaylistCountCaption(int count) {
    return QStringLiteral("PlayList - %1 %2 in list")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("file") : QStringLiteral("files"));
}

void frmPlayList::UpdateCountCaption() {
    setWindowTitle(PlaylistCountCaption(lstPlayList->count()));
}

// ---- The list as a view of the slot table ------------------------------------------

int frmPlayList::SlotAt(int row) const {
    const QListWidgetItem* item = lstPlayList->item(row);
    return item ? item->data(kSlotRole).toInt() : -1;
}

QString frmPlayList::EntryPathAt(int row) const {
    return table().PathOf(SlotAt(row));
}

int frmPlayList::RowFor(int slot) const {
    const PlaylistSlots& t = table();
    int low = 0, high = lstPlayList->count();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (t.ShownBefore(SlotAt(mid), slot))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void frmPlayList::RebuildList() {
    const int selectedSlot = table().CurrentSlot();
    const PlaylistSlots& t = table();
    const std::vector<int> order = t.SortedLiveSlots();
    lstPlayList->setUpdatesEnabled(false);
    const QSignalBlocker keepCurrent(lstPlayList);
    lstPlayList->clear();
    int selectedRow = -1;
    for (const int slot : order) {
        auto* item = new QListWidgetItem(t.strEntryName(slot));
        item->setData(kSlotRole, slot);
        if (slot == selectedSlot) selectedRow = lstPlayList->count();
        lstPlayList->addItem(item);
    }
    if (selectedRow >= 0) lstPlayList->setCurrentRow(selectedRow);
    lstPlayList->setUpdatesEnabled(true);
}

void frmPlayList::ShowCurrentEntry() {
    const int slot = table().CurrentSlot();
    const int row = slot < 0 ? -1 : RowFor(slot);
    if (row >= 0 && SlotAt(row) == slot) lstPlayList->setCurrentRow(row);
}

void frmPlayList::ShowAddedSlots(int firstSlot) {
    const PlaylistSlots& t = table();
    if (t.lngNextEntry() - firstSlot > kRebuildThreshold) {
        RebuildList();
        return;
    }
    for (int slot = firstSlot; slot < t.lngNextEntry(); ++slot) {
        if (!t.IsLive(slot)) continue;
        auto* item = new QListWidgetItem(t.strEntryName(slot));
        item->setData(kSlotRole, slot);
        lstPlayList->insertItem(RowFor(slot), item);
    }
}

void frmPlayList::AddEntries(std::span<const PlaylistEntry> entries, qsizetype alreadyLeftOut) {
    const AddOutcome outcome = table().AddAll(entries);
    ShowAddedSlots(outcome.firstSlot);
    TellTableFull(outcome.notAdded + alreadyLeftOut);
}

void frmPlayList::AddEntry(const QString& name, const QString& folder) {
    const PlaylistEntry entry{name, folder};
    AddEntries({&entry, 1});
}

void frmPlayList::RemoveRow(int row) {
    table().Remove(SlotAt(row));
    delete lstPlayList->takeItem(row);
    const int count = lstPlayList->count();
    lstPlayList->setCurrentRow(row == count ? row - 1 : row);
}

// ---- Playing, removing, deleting -----------------------------------------------------

void frmPlayList::lstPlayList_DblClick() {
    const int row = lstPlayList->currentRow();
    if (row < 0) return;
    if (forms::HasMain()) forms::frmMain().Playback().PlayEntry(row);
}

void frmPlayList::mnuRemoveSelected_Click() {
    const int row = lstPlayList->currentRow();
    if (lstPlayList->count() == 0 || row < 0) return;
    RemoveRow(row);
}

void frmPlayList::menuRemoveAll_Click() {
    lstPlayList->clear();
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
    if (MsgBox(name + QStringLiteral(" will be moved to the trash and removed from the "
                                     "playlist.\nDo you wish to continue?"),
               vbYesNo, QStringLiteral("Confirm delete")) != vbYes)
        return;
    const QFileInfo file(path);
    bool gone = file.isFile() && QFile::moveToTrash(path);
    if (!gone && file.isFile() &&
        MsgBox(name + QStringLiteral(" cannot be moved to the trash.\nDelete it permanently?"),
               vbYesNo | vbExclamation, QStringLiteral("Confirm delete")) == vbYes)
        gone = QFile::remove(path);
    if (!gone) {
        MsgBox(QStringLiteral("The file %1 could not be deleted; it stays in the playlist.")
                   .arg(quoted(path)),
               vbExclamation);
        return;
    }
    RemoveRow(row);
}

void frmPlayList::mnuFindFile_Click() {
    if (lstPlayList->count() == 0) return;
    const QString answer = InputBox(QStringLiteral("Enter the text string you want to search for"),
                                    QStringLiteral("Find file"));
    if (answer.isEmpty()) return;
    const QString pattern = u'*' + answer.toLower() + u'*';
    for (int row = 0; row < lstPlayList->count(); ++row) {
        lstPlayList->setCurrentRow(row);
        const QString text = lstPlayList->item(row)->text();
        if (!LikeMatch(text.toLower(), pattern)) continue;
        if (MsgBox(QStringLiteral("Found a match: ") + text +
                       QStringLiteral("\r\nContinue searching?"),
                   vbYesNo) == vbYes)
            continue;
        if (MsgBox(QStringLiteral("Do you wish to play the found file now?"), vbYesNo,
                   QStringLiteral("Play file?")) == vbYes)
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
    mnuRandomPlay->setChecked(on);
    // Options not yet loaded reads the state as it loads; turning the order on
    // loads it, as the player always did.
    if (!on && !forms::IsLoaded<frmOptions>()) return;
    s.blnRandomFromMenu = true;
    TryStep([&] { forms::frmOptions().chkRandomPlay->setChecked(on); });
    s.blnRandomFromMenu = false;
}

void frmPlayList::ShowFiletypeFilter(bool on) {
    playerState().FiletypeFilter = on;
    mnuFilter->setChecked(on);
}

void frmPlayList::mnuRandomPlay_Click() {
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
    const QString path = !asked ? strCommand
                         : strParameter == kNoAppend
                             ? AskPlaylistToOpen(QStringLiteral("Load PlayList"))
                             : AskPlaylistToOpen(QStringLiteral("Append PlayList"));
    if (path.isEmpty()) return;
    std::vector<PlaylistEntry> entries;
    try {
        entries = ReadPlaylistFile(path);  // before anything changes
    } catch (const PlaylistFileError& error) {
        if (!asked) throw;
        MsgBox(QStringLiteral("The playlist %1 cannot be loaded: %2. The list is unchanged.")
                   .arg(quoted(path), QString::fromUtf8(error.what())),
               vbExclamation);
        return;
    }
    if (strParameter == kNoAppend) {
        lstPlayList->clear();
        table().Clear();
    }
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
        SavePlaylistFile(path, table().LiveEntries());
    } catch (const PlaylistFileError& error) {
        MsgBox(
            QStringLiteral("The playlist cannot be saved to %1: %2. The file on disk is unchanged.")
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
        entries.push_back({FileNameFromPath(path), FolderFromPath(path)});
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
            s.LastPathAdded = BrowseForDirectory(this, QStringLiteral("Select A Directory to add"),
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

void frmPlayList::AddDroppedPaths(const QStringList& paths) {
    PlayerState& s = playerState();
    std::vector<PlaylistEntry> files;
    const auto addFiles = [&] {
        if (!files.empty()) AddEntries(files);
        files.clear();
    };
    for (const QString& path : paths) {
        if (FactsOfName(path).regularFile) {
            s.LastPathAdded = FolderFromPath(path);
            files.push_back({FileNameFromPath(path), FolderFromPath(path)});
            continue;
        }
        addFiles();  // the drop's order is kept
        s.LastPathAdded = path;
        QDir::setCurrent(path);
        ScanDirectoryTree();
    }
    addFiles();
}

void frmPlayList::ScanFolderTree(const QString& folder, const FileTypeFilter& filter) {
    QPointer<frmPlayList> self(this);
    QProgressDialog progress(QStringLiteral("Adding files from %1").arg(folder),
                             QStringLiteral("Cancel"), 0, 0, isVisible() ? this : nullptr);
    progress.setWindowTitle(QStringLiteral("Add Directory"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    QElapsedTimer sinceStart, sinceEvents;
    sinceStart.start();
    sinceEvents.start();
    const auto keepGoing = [&](const ScanProgress& at) {
        if (sinceEvents.elapsed() < kProgressIntervalMs) return true;
        sinceEvents.restart();
        if (sinceStart.elapsed() >= kProgressDelayMs) {
            progress.setLabelText(QStringLiteral("Adding files from %1\n%2 files in %3 folders")
                                      .arg(folder)
                                      .arg(at.filesTaken)
                                      .arg(at.foldersRead));
            progress.setValue(0);  // shows the box once its delay has passed
        }
        QCoreApplication::processEvents();
        return self && !IsUnloading() && !progress.wasCanceled();
    };
    const ScanResult result = ScanTree(folder, filter, table().Room(), keepGoing);
    if (!self || IsUnloading()) return;
    progress.reset();
    AddEntries(result.entries, result.notAdded);
    UpdateCountCaption();
    if (result.unreadableFolders > 0) {
        const QString count =
            result.unreadableFolders == 1
                ? QStringLiteral("1 folder")
                : QString::number(result.unreadableFolders) + QStringLiteral(" folders");
        MsgBox(
            count + QStringLiteral(" could not be read and ") +
                (result.unreadableFolders == 1 ? QStringLiteral("was") : QStringLiteral("were")) +
                QStringLiteral(" skipped."),
            vbExclamation);
    }
}

// ---- Window behaviour -------------------------------------------------------------------

bool frmPlayList::Form_QueryUnloadByUser() {
    hide();  // the user's close only hides the playlist
    return false;
}

// The menu bar is made when the window is first laid out, not at start: the
// first menu bar of a program loads every image reader of the system for its
// overflow arrow, a cost the hidden playlist need not add to the start.
QMenuBar* frmPlayList::MenuBar() {
    if (menuBar_) return menuBar_;
    menuBar_ = new QMenuBar(this);
    for (QMenu* menu : barMenus_) menuBar_->addMenu(menu);
    menuBar_->show();
    return menuBar_;
}

void frmPlayList::resizeEvent(QResizeEvent* event) {
    ZelForm::resizeEvent(event);
    // The list fills the window below the menu bar, with the designed margins.
    const int barHeight = MenuBar()->sizeHint().height();
    MenuBar()->setGeometry(0, 0, width(), barHeight);
    const int margin = TwipsToPixels(120);
    lstPlayList->setGeometry(margin, barHeight + margin / 2, std::max(0, width() - 2 * margin),
                             std::max(0, height() - barHeight - margin));
}

void frmPlayList::contextMenuEvent(QContextMenuEvent* event) {
    mnuPopUp->popup(event->globalPos());
}

bool frmPlayList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstPlayList && event->type() == QEvent::KeyPress) return HandleKey(event);
    if (watched == lstPlayList->viewport()) return HandleDrop(event);
    return ZelForm::eventFilter(watched, event);
}

bool frmPlayList::HandleKey(QEvent* event) {
    const int key = static_cast<QKeyEvent*>(event)->key();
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
                if (url.isLocalFile()) paths << LocalPathFromUrl(url);
            }
            if (paths.isEmpty()) return false;
            drop->acceptProposedAction();
            RunCommand([this, paths] { AddDroppedPaths(paths); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zel
