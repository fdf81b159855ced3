/*
 * Shows the PlaylistModel to Qt and gives the playlist window a list view addressed by row
 * numbers. PlaylistItemModel keeps no copy of the entries: it reads texts on demand and, as the
 * model's observer, turns each Begin and End call into Qt's counterpart, so the playlist must
 * change between the two. Changes asked for by the view go to the PlaylistModel first and reach Qt
 * through those same calls. PlayListView works on whatever model is set and uses -1 for no current
 * row.
 */
#include "player/playlist/PlaylistView.h"

#include <QItemSelectionModel>
#include <QResizeEvent>
#include <algorithm>

#include "player/core/PlayerState.h"
#include "player/playlist/PlaylistTagSource.h"

namespace zel {
namespace {

// The last folder of an entry's folder ("/m/Album A/" gives "Album A").
QString folderName(const QString& folder) {
    // For "/m/Album A/" end is 10, the slash before it is at 2, so start is 3 and the 7 characters
    // "Album A" remain. Without any slash, start is 0 and the whole text is returned.
    const qsizetype end = folder.endsWith(u'/') ? folder.size() - 1 : folder.size();
    const qsizetype start = folder.lastIndexOf(u'/', end - 1) + 1;
    return folder.mid(start, end - start);
}

}  // namespace

PlaylistItemModel::PlaylistItemModel(PlaylistModel& model, QObject* parent)
    : QAbstractListModel(parent), model_(model) {
    model_.SetObserver(this);
}

PlaylistItemModel::~PlaylistItemModel() {
    // The playlist can outlive this object, so it must not keep a pointer to it.
    model_.SetObserver(nullptr);
}

QString PlaylistItemModel::RowText(int row) const {
    // "Artist - Title", unless the user chose the file names.
    const QString tagged =
        playerState().ShowFileNamesInPlaylist ? QString() : TaggedRowText(model_.TagsAt(row));
    if (!tagged.isEmpty()) return tagged;
    const PlaylistEntry& entry = model_.EntryAt(row);
    if (model_.NameCount(entry.name) < 2) return entry.name;
    const QString folder = folderName(entry.folder);
    // An entry without a folder, such as a stream address, shows its name alone even when the name
    // is shared.
    return folder.isEmpty() ? entry.name : folder + u'/' + entry.name;
}

int PlaylistItemModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : model_.Count();
}

QVariant PlaylistItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= model_.Count()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return RowText(index.row());
        case Qt::ToolTipRole:
            return model_.PathAt(index.row());
        case kRowLengthRole:
            return RowLengthText(model_.TagsAt(index.row()));
        default:
            return {};
    }
}

Qt::ItemFlags PlaylistItemModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    // Rows can be dragged but add no drop flag of their own; the invalid root index takes drops,
    // which suits drops between rows rather than onto one.
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base | Qt::ItemIsDropEnabled;
}

Qt::DropActions PlaylistItemModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

bool PlaylistItemModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                 const QModelIndex& destinationParent, int destinationChild) {
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0) return false;
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) rows.push_back(sourceRow + i);
    // No beginMoveRows here: the observer calls announce the move, and a second announcement would
    // upset the views. The destination counts rows as they stand before the move.
    model_.Move(rows, destinationChild);
    return true;
}

void PlaylistItemModel::BeginInsert(int first, int last) {
    beginInsertRows({}, first, last);
}
void PlaylistItemModel::EndInsert() {
    endInsertRows();
}
void PlaylistItemModel::BeginRemove(int first, int last) {
    beginRemoveRows({}, first, last);
}
void PlaylistItemModel::EndRemove() {
    endRemoveRows();
}
void PlaylistItemModel::BeginMove(int first, int last, int destination) {
    // Qt refuses a destination from first to last + 1, where nothing would move, and endMoveRows
    // must not follow a refusal; the playlist therefore has to announce real moves only.
    beginMoveRows({}, first, last, {}, destination);
}
void PlaylistItemModel::EndMove() {
    endMoveRows();
}

// The selection and the current index follow their entries to the new rows.
void PlaylistItemModel::BeginReorder() {
    Q_EMIT layoutAboutToBeChanged();
    // Row numbers mean nothing after the reorder, so each persistent index is remembered by its
    // entry's id, in the same order as reordered_.
    reordered_ = persistentIndexList();
    reorderedIds_.clear();
    for (const QModelIndex& index : reordered_) reorderedIds_.push_back(model_.IdAt(index.row()));
}

void PlaylistItemModel::EndReorder() {
    QModelIndexList now;
    for (const EntryId id : reorderedIds_) {
        const int row = model_.RowOf(id);
        // If the entry at row 2 now stands at row 0, its index becomes row 0. An id that is gone
        // still adds an invalid index, because both lists must match position by position.
        now << (row >= 0 ? index(row) : QModelIndex());
    }
    changePersistentIndexList(reordered_, now);
    reordered_.clear();
    reorderedIds_.clear();
    Q_EMIT layoutChanged();
}

void PlaylistItemModel::BeginReset() {
    beginResetModel();
}
void PlaylistItemModel::EndReset() {
    endResetModel();
}
void PlaylistItemModel::RowsChanged(int first, int last) {
    Q_EMIT dataChanged(index(first), index(last));
}
void PlaylistItemModel::CurrentChanged(int row) {
    Q_EMIT CurrentEntryChanged(row);
}

// ---- The view --------------------------------------------------------------------------

// The size of one row, which all rows share, is worked out again for the new width.
void PlayListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // A change of height alone leaves the rows as wide as they were, so their size still holds.
    if (event->size().width() == event->oldSize().width()) return;
    setUniformItemSizes(false);
    setUniformItemSizes(true);
    scheduleDelayedItemsLayout();
}

PlayListView::PlayListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);  // 100 000 rows cost nothing to lay out
    // Rows are no wider than the list (PlaylistRowDelegate): a long text is
    // cut short instead of scrolling sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

int PlayListView::count() const {
    return model() ? model()->rowCount() : 0;
}

int PlayListView::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void PlayListView::setCurrentRow(int row) {
    if (!model()) return;
    const QModelIndex index = model()->index(row, 0);
    // Row -1 or one past the end clears both the selection and the current index, which is how the
    // window shows that there is no current entry.
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    // Replaces any selection of several rows with this one. It also emits currentRowChanged, so
    // the window sets showingCurrent_ around its own calls to keep them from being taken for the
    // user's choice.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString PlayListView::text(int row) const {
    return model() ? model()->index(row, 0).data().toString() : QString();
}

std::vector<int> PlayListView::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection comes in no promised order, while callers such as RemoveRows take the front as
    // the topmost row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PlayListView::SelectRows(const std::vector<int>& rows) {
    // Collected first and applied in one call, so the selection changes once; rows outside the
    // list are skipped, and the current index stays where it is.
    QItemSelection selection;
    for (const int row : rows) {
        const QModelIndex index = model()->index(row, 0);
        if (index.isValid()) selection.select(index, index);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int PlayListView::DropRow(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) return count();
    const QRect rect = visualRect(index);
    // The upper half of a row means before it, the rest after it: for row 4 covering y 80 to 99
    // the centre is 89, so a drop at 85 gives 4 and one at 95 gives 5. Below the last row, the
    // result is count(), the end of the list.
    return pos.y() < rect.center().y() ? index.row() : index.row() + 1;
}

}  // namespace zel
