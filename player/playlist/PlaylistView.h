#pragma once
// The playlist as Qt's views see it: an item model over the PlaylistModel
// (one row per entry, nothing stored per row) and the list view of the
// playlist window, with the few row helpers its callers use.
//
// A row shows the file name. Where several entries share a name ("01 -
// Opening.mp3" of five albums) each of them shows its folder's name in front
// ("Album A/01 - Opening.mp3"), so they can be told apart at a glance while
// names that are unique stay short; the tool tip always holds the full path.

#include <QAbstractListModel>
#include <QListView>
#include <functional>

#include "player/playlist/PlaylistModel.h"

namespace zel {

class PlaylistItemModel : public QAbstractListModel, public PlaylistObserver {
    Q_OBJECT
  public:
    explicit PlaylistItemModel(PlaylistModel& model, QObject* parent = nullptr);
    ~PlaylistItemModel() override;

    PlaylistModel& Model() { return model_; }
    // The text a row shows.
    QString RowText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    // A drag inside the list moves its rows (the view calls this).
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

  Q_SIGNALS:
    void CurrentEntryChanged(int row);

  private:
    void BeginInsert(int first, int last) override;
    void EndInsert() override;
    void BeginRemove(int first, int last) override;
    void EndRemove() override;
    void BeginMove(int first, int last, int destination) override;
    void EndMove() override;
    void BeginReorder() override;
    void EndReorder() override;
    void BeginReset() override;
    void EndReset() override;
    void RowsChanged(int first, int last) override;
    void CurrentChanged(int row) override;

    PlaylistModel& model_;
    QModelIndexList reordered_;
    std::vector<EntryId> reorderedIds_;
};

// lstPlayList: one selection of any rows; the current index is the
// playlist's current entry.
class PlayListView : public QListView {
    Q_OBJECT
  public:
    explicit PlayListView(QWidget* parent = nullptr);

    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);
    QString text(int row) const;
    // The selected rows, top to bottom.
    std::vector<int> SelectedRows() const;
    void SelectRows(const std::vector<int>& rows);
    // The row a drop at `pos` (viewport coordinates) goes before.
    int DropRow(const QPoint& pos) const;

  protected:
    // The rows take the list's new width (see PlaylistRowDelegate).
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zel
