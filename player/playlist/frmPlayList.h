#pragma once
// The playlist window: a view over the slot table (PlaylistSlots in the shared
// player state). Its list shows the live entries sorted by name; each item
// carries its slot, so the entry a user picks is the one that plays.

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <span>
#include <vector>

#include "player/core/ZelForm.h"
#include "player/playlist/DirectoryScan.h"
#include "player/playlist/PlaylistSlots.h"

namespace zel {

// "PlayList - 1 file in list", "PlayList - 7 files in list".
QString PlaylistCountCaption(int count);

class frmPlayList : public ZelForm {
    Q_OBJECT
  public:
    frmPlayList();
    ~frmPlayList() override;
    void Form_Load() override;

    // Replaces ("NoAppend") or extends the list with the entries of a playlist
    // file. An empty `strCommand` asks the user for the file; a failure to read
    // it is then told to the user. A caller that names the file gets the failure
    // (PlaylistFileError). Either way a file that cannot be read changes nothing.
    void LoadPlayList(const QString& strParameter, const QString& strCommand);

    // Toggles random order, keeps the options dialog's box in step and saves it.
    void mnuRandomPlay_Click();
    // Toggles the file-type filter and saves it.
    void mnuFilter_Click();
    // Set random order or the filter from a stored value: the state, the tick
    // (and the Options box) follow; nothing is stored.
    void ShowRandomPlay(bool on);
    void ShowFiletypeFilter(bool on);
    // Plays the selected entry (double click or Enter on the list).
    void lstPlayList_DblClick();

    void mnuAddFile_Click();
    void mnuAddDir_Click();
    void mnuRemoveSelected_Click();
    void menuRemoveAll_Click();
    void mnuLoadPlayList_Click();
    void mnuAppendPlaylist_Click();
    void mnuSavePlayList_Click();
    void mnuFindFile_Click();
    void mnuClearAll_Click();
    void mnuDelete_Click();

    // Adds one entry: the file name and its folder (ending in "/").
    void AddEntry(const QString& name, const QString& folder);
    // Adds entries in order in one batch. When the table fills up, one message
    // says how many were not added (`alreadyLeftOut` counts entries the caller
    // could not offer for the same reason).
    void AddEntries(std::span<const PlaylistEntry> entries, qsizetype alreadyLeftOut = 0);
    // Adds what a file dialog returned: one full path, or the folder, a NUL and
    // the chosen names each followed by a NUL.
    void AddSelectedFiles(const QString& strFileName);
    // Adds dropped files and folder trees in the order of the drop.
    void AddDroppedPaths(const QStringList& paths);
    // Scans a folder tree into the list, with a progress box that can cancel
    // when it takes long; the caller has set LastPathAdded.
    void ScanFolderTree(const QString& folder, const FileTypeFilter& filter);

    // The full path of the entry shown at `row`; empty when there is none.
    QString EntryPathAt(int row) const;
    // The slot of the entry shown at `row`; -1 when there is none.
    int SlotAt(int row) const;

    // Selects the playlist's current entry in the list.
    void ShowCurrentEntry();

    // "PlayList - N files in list"; the list keeps it up to date itself.
    void UpdateCountCaption();

    QListWidget* lstPlayList = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuRandomPlay = nullptr;
    QAction* mnuFilter = nullptr;

  protected:
    bool Form_QueryUnloadByUser() override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    QMenuBar* MenuBar();
    void BuildList();
    // Shows the slots from `firstSlot` on, which were just added, in the list.
    void ShowAddedSlots(int firstSlot);
    // Refills the list from the slot table, keeping the selected entry.
    void RebuildList();
    // The row at which `slot` belongs in the sorted list.
    int RowFor(int slot) const;
    void RemoveRow(int row);
    bool HandleDrop(QEvent* event);
    bool HandleKey(QEvent* event);

    QMenuBar* menuBar_ = nullptr;   // made on first layout (MenuBar())
    std::vector<QMenu*> barMenus_;  // Add, Remove, PlayList, Settings
};

}  // namespace zel
