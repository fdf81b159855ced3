#pragma once
// The playlist: its entries in the order the user sees and plays them, each
// with an identity that stays with it through moves and sorts (a tag reader
// working in the background posts its results by identity), the current
// entry the walk stands on, and what is known of each file beyond its name.
//
// Order is data: row r is simply the r-th entry. A lookup by row or by
// identity takes constant time; an insert, a removal or a move shifts the
// order (a few hundred kilobytes for 100 000 entries) and nothing is sorted
// unless the user asks for it. Plain code without widgets: the list window
// is one observer of it.

#include <QHash>
#include <QString>
#include <algorithm>
#include <climits>
#include <memory>
#include <span>
#include <vector>

#include "player/playlist/PlaylistEntry.h"

namespace zel {

// Stable for the life of an entry; never given to another entry of the same
// list. 0 is no entry.
using EntryId = quint64;

// What a tag reader learns of a file. Empty texts and 0 mean "not known".
struct EntryTags {
    QString title;
    QString artist;
    QString album;
    int track = 0;
    double lengthSeconds = 0;
    bool operator==(const EntryTags&) const = default;
};

enum class PlaylistSortKey { FileName, Path, Title, Artist, Album, Track };

// Told of every change, before and after, in the shape Qt's item models use.
class PlaylistObserver {
  public:
    virtual ~PlaylistObserver() = default;
    virtual void BeginInsert(int first, int last) = 0;
    virtual void EndInsert() = 0;
    virtual void BeginRemove(int first, int last) = 0;
    virtual void EndRemove() = 0;
    // Rows first..last go before the row that is `destination` now.
    virtual void BeginMove(int first, int last, int destination) = 0;
    virtual void EndMove() = 0;
    // The same entries in another order (a sort).
    virtual void BeginReorder() = 0;
    virtual void EndReorder() = 0;
    virtual void BeginReset() = 0;
    virtual void EndReset() = 0;
    virtual void RowsChanged(int first, int last) = 0;
    virtual void CurrentChanged(int row) = 0;
};

class PlaylistModel {
  public:
    PlaylistModel() = default;
    // A copy holds the same entries with the same identities and no observer;
    // assigning one keeps this model's observer and tells it of the reset.
    PlaylistModel(const PlaylistModel& other);
    PlaylistModel& operator=(const PlaylistModel& other);
    ~PlaylistModel() = default;

    void SetObserver(PlaylistObserver* observer) { observer_ = observer; }

    int Count() const { return int(order_.size()); }
    bool IsEmpty() const { return order_.empty(); }

    // 0 / empty outside the list.
    EntryId IdAt(int row) const;
    const PlaylistEntry& EntryAt(int row) const;
    QString PathAt(int row) const;
    // Nothing known yet: nullptr.
    const EntryTags* TagsAt(int row) const;
    // -1 when the entry is not (or no longer) in the list.
    int RowOf(EntryId id) const;

    // How many entries carry this file name (the list shows the folder of
    // names that repeat, so that they can be told apart).
    int NameCount(const QString& name) const { return nameCounts_.value(name); }
    // The first row whose file is `path`; -1 when none is.
    int FindPath(const QString& path) const;
    // The full path of the first entry whose file name is exactly `text`.
    QString ResolveEntry(const QString& text) const;

    // Inserts entries before `row` (-1 or Count(): at the end) in their order;
    // returns the row of the first one.
    int Insert(int row, std::span<const PlaylistEntry> entries);
    int Append(std::span<const PlaylistEntry> entries) { return Insert(-1, entries); }
    EntryId Add(const QString& name, const QString& folder);
    // Removes the given rows (any order, duplicates ignored).
    void Remove(std::vector<int> rows);
    void RemoveAt(int row) { Remove({row}); }
    void Clear();
    // Moves the given rows, keeping their order among themselves, so that they
    // stand together before the entry now at `destination` (Count(): at the
    // end). Returns the rows they hold afterwards.
    std::vector<int> Move(std::vector<int> rows, int destination);
    // One row up (-1) or down (+1) for each of the given rows, as a block
    // that stops at the list's edge. Returns their rows afterwards.
    std::vector<int> Shift(std::vector<int> rows, int by);

    // Puts the entries in this order; entries it does not name (added since
    // the order was worked out) follow in their present order, identities no
    // longer in the list are ignored.
    void ApplyOrder(const std::vector<EntryId>& order);
    // Sorts at once (stable): the order SortedOrder gives.
    void Sort(PlaylistSortKey key);

    // What the tag reader found; false when the entry is no longer there.
    bool SetTags(EntryId id, const EntryTags& tags);

    // The current entry: the one that plays or the user chose; the walk goes
    // on from it. It follows its entry through moves and sorts; removing it
    // leaves none.
    EntryId CurrentId() const { return current_; }
    int CurrentRow() const { return RowOf(current_); }
    void SetCurrentRow(int row);
    void SetCurrentId(EntryId id) { SetCurrentRow(RowOf(id)); }

    // The entries in order (what a saved playlist holds).
    std::vector<PlaylistEntry> Entries() const;

    // Grows by one with every change of entries or order (not of the current
    // entry): the autosave knows from it that there is something to write.
    quint64 Revision() const { return revision_; }

    // A list of what the sort needs, independent of the model, so that a
    // large list can be sorted on another thread.
    struct SortItem {
        EntryId id = 0;
        PlaylistEntry entry;
        EntryTags tags;
    };
    std::vector<SortItem> SortItems() const;

  private:
    struct Item {
        PlaylistEntry entry;
        std::shared_ptr<const EntryTags> tags;
        bool live = false;  // false once removed
        // Its row, as long as it is below dirtyFrom_ (rewritten on demand).
        mutable int row = 0;
    };
    Item* ItemOf(EntryId id);
    const Item* ItemOf(EntryId id) const;
    // Rows from `first` on may have changed: the items learn their rows again
    // when one of them is asked for, so that a move or an insert costs only
    // the shift of the order.
    void RowsChangedFrom(int first) { dirtyFrom_ = std::min(dirtyFrom_, first); }
    void Renumber() const;
    void CountName(const QString& name, int by);
    void Changed() { ++revision_; }

    std::vector<EntryId> order_;
    // Items by identity: items_[id - firstId_]. Removed items stay (emptied)
    // until the list is cleared, so an identity is never reused.
    std::vector<Item> items_;
    EntryId firstId_ = 1;
    EntryId current_ = 0;
    QHash<QString, int> nameCounts_;
    // Every item whose stored row is below this knows its row.
    mutable int dirtyFrom_ = INT_MAX;
    quint64 revision_ = 0;
    PlaylistObserver* observer_ = nullptr;
};

// The order `key` gives (stable: equal entries keep their order). File name:
// alphabetical ignoring case, then by case; path: folder by folder with
// numbers in names compared by value; title, artist, album: alphabetical
// ignoring case, entries whose value is not known last; track: by album,
// then track number, then file name.
std::vector<EntryId> SortedOrder(std::vector<PlaylistModel::SortItem> items, PlaylistSortKey key);

// Compares names as a file manager does: case ignored, runs of digits by
// their value ("2 - x" before "10 - y"), then by case. Negative, 0, positive.
int NaturalCompare(const QString& a, const QString& b);

}  // namespace zel
