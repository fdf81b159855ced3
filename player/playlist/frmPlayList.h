#pragma once
// The playlist window: a view over the playlist (the PlaylistModel in the
// shared player state). Its list shows the entries in the playlist's order;
// the user reorders them by dragging, by Alt+Up/Down or with the Sort menu.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <span>
#include <vector>

#include "player/core/ZelForm.h"
#include "player/playlist/DirectoryScan.h"
#include "player/playlist/PlaylistAutosave.h"
#include "player/playlist/PlaylistView.h"

namespace zel {

// "PlayList - 1 file in list", "PlayList - 7 files in list".
QString PlaylistCountCaption(int count);

class PlaylistTagSource;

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
    // Adds entries in order in one batch before `row` (-1: at the end; with
    // the list kept sorted they go to their places). Returns the identity of
    // the first one added (0: none).
    EntryId AddEntries(std::span<const PlaylistEntry> entries, int row = -1);
    // Adds what a file dialog returned: one full path, or the folder, a NUL and
    // the chosen names each followed by a NUL.
    void AddSelectedFiles(const QString& strFileName);
    // Adds files and folder trees in the given order before `row` (-1: at the
    // end). Returns the identity of the first entry added (0: none).
    EntryId AddDroppedPaths(const QStringList& paths, int row = -1);
    // Scans a folder tree into the list, with a progress box that can cancel
    // when it takes long; the caller has set LastPathAdded. Returns the
    // identity of the first entry added.
    EntryId ScanFolderTree(const QString& folder, const FileTypeFilter& filter, int row = -1);

    // The full path of the entry shown at `row`; empty when there is none.
    QString EntryPathAt(int row) const;

    // The Sort menu: the order of the whole list by one key.
    void SortBy(PlaylistSortKey key);
    // Alt+Up / Alt+Down: the selected rows one place up (-1) or down (+1).
    void MoveSelected(int by);
    // The "Keep the playlist sorted by file name" choice: on, the list is
    // sorted at once and every entry added goes to its place.
    void ApplyKeepSorted(bool on);
    // Rows show their file names rather than "Artist - Title".
    void ApplyShowFileNames(bool on);
    // "At the end of the playlist: stop" (true) or "start again": kept in
    // the settings store at once.
    void SetStopAtPlaylistEnd(bool stop);
    // The three playlist choices from the settings store (the window's load).
    void ReadPlaylistChoices();

    // The list is written to the user's data folder after every change from
    // now on (the load sequence starts it once the saved list is back).
    void StartAutosave(const QString& path);
    // Replaces the list with the one kept at `path`; false when none was
    // kept. A kept list that cannot be read is set aside under another name,
    // and the user is told once; the list then starts empty.
    bool RestoreSavedList(const QString& path);
    // Writes the list now (shut-down).
    void SaveListNow();
    PlaylistAutosave* Autosave() { return autosave_; }

    // Selects the playlist's current entry in the list.
    void ShowCurrentEntry();

    // "PlayList - N files in list"; the list keeps it up to date itself.
    void UpdateCountCaption();

    PlayListView* lstPlayList = nullptr;
    PlaylistItemModel* Entries() { return entries_; }
    QMenu* mnuPopUp = nullptr;
    QAction* mnuRandomPlay = nullptr;
    QAction* mnuFilter = nullptr;
    QMenu* mnuSort = nullptr;

  Q_SIGNALS:
    // What the end of the list does changed (the remote control reports it).
    void EndOfListChanged();

  protected:
    bool Form_QueryUnloadByUser() override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    QMenuBar* MenuBar();
    int MenuBarWidthNeeded() const;
    void FitMenuTitles();
    void BuildSortMenu();
    void BuildList();
    void RemoveRows(const std::vector<int>& rows);
    bool HandleDrop(QEvent* event);
    bool HandleKey(QEvent* event);
    void ListChanged();

    PlaylistItemModel* entries_ = nullptr;
    PlaylistTagSource* tagSource_ = nullptr;  // the rows' titles and lengths
    QLabel* lblTotalLength = nullptr;         // under the list: "Total 1:23:45"
    bool totalScheduled_ = false;
    void ScheduleTotalLength();
    PlaylistAutosave* autosave_ = nullptr;
    bool autosaveFailureTold_ = false;
    // The list shows the model's current entry: the view's own changes of its
    // current index then are no choice of the user's.
    bool showingCurrent_ = false;

    QMenuBar* menuBar_ = nullptr;   // made on first layout (MenuBar())
    bool compactMenuBar_ = false;   // titles closer together (FitMenuTitles())
    std::vector<QMenu*> barMenus_;  // Add, Remove, PlayList, Sort, Settings
};

}  // namespace zel
