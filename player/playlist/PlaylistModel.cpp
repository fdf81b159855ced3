/*
 * Keeps a playlist as two vectors: order_ holds identities in list order, and items_ holds what
 * belongs to an identity at offset id - firstId_, so a row leads to an identity and from there to
 * its entry and tags. The way back, from identity to row, is a number stored in the item and
 * rewritten only when RowOf meets one that may be stale. Inserts, removals, moves and reorders
 * announce themselves to the observer, change order_, lower dirtyFrom_ and then close the
 * announcement. Sorting works outside this state: SortItems copies the data out, SortedOrder
 * computes identities, and ApplyOrder merges them into the list as it stands by then.
 */
#include "player/playlist/PlaylistModel.h"

#include <algorithm>

namespace zel {
namespace {

// EntryAt returns a reference, so a miss needs an empty entry that outlives the call.
const PlaylistEntry& noEntry() {
    static const PlaylistEntry none;
    return none;
}

// Sorted, without duplicates, inside [0, count).
std::vector<int> validRows(std::vector<int> rows, int count) {
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    // unique drops only equal neighbours, so the sort comes first. Remove and Move also rely on
    // the sorted result for their binary searches.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

// observer_ is left at its nullptr default. Tags are shared with the other model, which is
// harmless because SetTags replaces the object and never writes into it.
PlaylistModel::PlaylistModel(const PlaylistModel& other)
    : order_(other.order_),
      items_(other.items_),
      firstId_(other.firstId_),
      current_(other.current_),
      nameCounts_(other.nameCounts_),
      dirtyFrom_(other.dirtyFrom_),
      revision_(other.revision_) {}

PlaylistModel& PlaylistModel::operator=(const PlaylistModel& other) {
    if (this == &other) return *this;
    if (observer_) observer_->BeginReset();
    order_ = other.order_;
    items_ = other.items_;
    firstId_ = other.firstId_;
    current_ = other.current_;
    nameCounts_ = other.nameCounts_;
    dirtyFrom_ = other.dirtyFrom_;
    // Goes past both counters, so a caller that remembers either model's last revision sees a
    // change. With 7 here and 4 there, the result is 8.
    revision_ = std::max(revision_, other.revision_) + 1;
    if (observer_) {
        observer_->EndReset();
        observer_->CurrentChanged(CurrentRow());
    }
    return *this;
}

// The lower bound is tested first because the subtraction is unsigned and would wrap. Identity 0
// fails that test, as firstId_ starts at 1 and only grows. A removed item still has its slot but
// is reported as absent.
PlaylistModel::Item* PlaylistModel::ItemOf(EntryId id) {
    if (id < firstId_ || id - firstId_ >= items_.size()) return nullptr;
    Item& item = items_[std::size_t(id - firstId_)];
    return item.live ? &item : nullptr;
}

const PlaylistModel::Item* PlaylistModel::ItemOf(EntryId id) const {
    return const_cast<PlaylistModel*>(this)->ItemOf(id);
}

EntryId PlaylistModel::IdAt(int row) const {
    return row >= 0 && row < Count() ? order_[std::size_t(row)] : 0;
}

// The reference points into items_, so an insert that makes the vector grow, or a Clear, ends its
// life. Copy the entry to keep it across changes.
const PlaylistEntry& PlaylistModel::EntryAt(int row) const {
    const Item* item = ItemOf(IdAt(row));
    return item ? item->entry : noEntry();
}

QString PlaylistModel::PathAt(int row) const {
    const Item* item = ItemOf(IdAt(row));
    return item ? item->entry.Path() : QString();
}

// The pointer is borrowed: it lasts until SetTags replaces the tags or the entry goes, unless a
// copy of the model still shares them.
const EntryTags* PlaylistModel::TagsAt(int row) const {
    const Item* item = ItemOf(IdAt(row));
    return item ? item->tags.get() : nullptr;
}

int PlaylistModel::RowOf(EntryId id) const {
    const Item* item = ItemOf(id);
    if (!item) return -1;
    // A stored row below dirtyFrom_ is still right, because later changes touched only rows from
    // there on. Otherwise one pass renumbers the tail, and further lookups are direct until the
    // next change.
    if (item->row >= dirtyFrom_) Renumber();
    return item->row;
}

int PlaylistModel::FindPath(const QString& path) const {
    // The slash stays with the folder: "/music/a.flac" splits into "/music/" and "a.flac". Without
    // a slash lastIndexOf gives -1, cut becomes 0 and the folder is empty.
    const qsizetype cut = path.lastIndexOf(u'/') + 1;
    const QStringView name = QStringView(path).mid(cut);
    const QStringView folder = QStringView(path).left(cut);
    // A stream's entry is its whole address, without a folder.
    const bool address = nameCounts_.contains(path);
    // The name counts answer most misses without walking the list; the walk is needed only to find
    // which row it is and whether the folder matches too.
    if (!address && (name.isEmpty() || !nameCounts_.contains(name.toString()))) return -1;
    for (int row = 0; row < Count(); ++row) {
        const PlaylistEntry& e = EntryAt(row);
        if (e.name == name && e.folder == folder) return row;
        if (address && e.folder.isEmpty() && e.name == path) return row;
    }
    return -1;
}

QString PlaylistModel::ResolveEntry(const QString& text) const {
    if (text.isEmpty() || !nameCounts_.contains(text)) return QString();
    for (int row = 0; row < Count(); ++row) {
        if (EntryAt(row).name == text) return PathAt(row);
    }
    return QString();
}

// Const because it changes only mutable bookkeeping, yet it does write: even a lookup through
// RowOf may modify the items.
void PlaylistModel::Renumber() const {
    for (int row = dirtyFrom_; row < Count(); ++row)
        items_[std::size_t(order_[std::size_t(row)] - firstId_)].row = row;
    dirtyFrom_ = INT_MAX;
}

// A name stays in the table only while its count is above zero, so contains() means that at least
// one listed entry has it. FindPath and ResolveEntry depend on this.
void PlaylistModel::CountName(const QString& name, int by) {
    auto at = nameCounts_.find(name);
    if (at == nameCounts_.end()) {
        if (by > 0) nameCounts_.insert(name, by);
        return;
    }
    *at += by;
    if (*at <= 0) nameCounts_.erase(at);
}

namespace {
// A CUE track's tags come with it from its sheet; the file's own would be
// the whole album's.
std::shared_ptr<const EntryTags> StretchTags(const PlaylistEntry& entry) {
    if (!entry.stretch) return nullptr;
    const EntryStretch& s = *entry.stretch;
    EntryTags tags{s.title, s.performer, {}, s.track, 0};
    // An open end (-1) or an end not after the start leaves the length at 0, which means unknown.
    // A stretch from 180000 to 420500 ms gives 240.5 seconds.
    if (s.endMs > s.startMs) tags.lengthSeconds = double(s.endMs - s.startMs) / 1000.0;
    return std::make_shared<const EntryTags>(tags);
}
}  // namespace

int PlaylistModel::Insert(int row, std::span<const PlaylistEntry> entries) {
    // Any row outside the list means the end, which is how Append's -1 works.
    if (row < 0 || row > Count()) row = Count();
    if (entries.empty()) return row;
    const int count = int(entries.size());
    if (observer_) observer_->BeginInsert(row, row + count - 1);
    std::vector<EntryId> ids;
    ids.reserve(entries.size());
    // Room grows by halves, so that adding one entry at a time stays cheap.
    if (items_.capacity() < items_.size() + entries.size())
        items_.reserve(std::max(items_.size() + entries.size(), items_.capacity() * 3 / 2));
    if (count > 1000) nameCounts_.reserve(nameCounts_.size() + count);
    for (const PlaylistEntry& entry : entries) {
        // Taken before the push, so the identity matches the slot about to be filled: with
        // firstId_ 1 and three items, the new identity is 4 at offset 3.
        ids.push_back(firstId_ + items_.size());
        // INT_MAX as the row is never below dirtyFrom_, so the first RowOf for this item is sure
        // to renumber.
        items_.push_back(Item{entry, StretchTags(entry), true, INT_MAX});
        CountName(entry.name, 1);
    }
    order_.insert(order_.begin() + row, ids.begin(), ids.end());
    RowsChangedFrom(row);
    Changed();
    if (observer_) observer_->EndInsert();
    return row;
}

EntryId PlaylistModel::Add(const QString& name, const QString& folder) {
    const PlaylistEntry entry{name, folder};
    return IdAt(Append({&entry, 1}));
}

void PlaylistModel::Remove(std::vector<int> rows) {
    rows = validRows(std::move(rows), Count());
    if (rows.empty()) return;
    // A view may make a neighbour current while the rows go.
    const bool currentGoes = std::binary_search(rows.begin(), rows.end(), CurrentRow());
    // Cleared before the observer hears of the removal, so that a row it makes current meanwhile
    // is kept; the final check reports -1 only if none was chosen.
    if (currentGoes) current_ = 0;
    // Runs of neighbouring rows go in one step each, from the bottom up, so
    // that the rows still to go keep their numbers.
    for (auto end = rows.end(); end != rows.begin();) {
        // Walks back while the rows are consecutive: for 1, 2, 5 the first step removes 5 and the
        // second removes 1 to 2.
        auto begin = std::prev(end);
        while (begin != rows.begin() && *std::prev(begin) == *begin - 1) --begin;
        const int first = *begin;
        const int last = *std::prev(end);
        if (observer_) observer_->BeginRemove(first, last);
        for (int row = first; row <= last; ++row) {
            Item& item = items_[std::size_t(order_[std::size_t(row)] - firstId_)];
            CountName(item.entry.name, -1);
            // The slot is emptied but not erased, since erasing it would shift the offsets of all
            // later identities.
            item = Item{};
        }
        order_.erase(order_.begin() + first, order_.begin() + last + 1);
        RowsChangedFrom(first);
        if (observer_) observer_->EndRemove();
        end = begin;
    }
    Changed();
    if (currentGoes && current_ == 0 && observer_) observer_->CurrentChanged(-1);
}

void PlaylistModel::Clear() {
    if (observer_) observer_->BeginReset();
    // Must precede items_.clear(), which sets the size to 0. With firstId_ 1 and five slots used,
    // the next identity is 6, and late results for old ones find nothing.
    firstId_ += items_.size();  // identities of this list are never given again
    order_.clear();
    order_.shrink_to_fit();
    items_.clear();
    items_.shrink_to_fit();
    nameCounts_.clear();
    dirtyFrom_ = INT_MAX;
    current_ = 0;
    Changed();
    if (observer_) {
        observer_->EndReset();
        observer_->CurrentChanged(-1);
    }
}

std::vector<int> PlaylistModel::Move(std::vector<int> rows, int destination) {
    rows = validRows(std::move(rows), Count());
    destination = std::clamp(destination, 0, Count());
    if (rows.empty()) return rows;
    std::vector<EntryId> moving;
    for (const int row : rows) moving.push_back(order_[std::size_t(row)]);
    // The first entry from `destination` on that stays where it is: the
    // moved rows end up before it (0: at the end).
    int beforeRow = destination;
    while (beforeRow < Count() && std::binary_search(rows.begin(), rows.end(), beforeRow))
        ++beforeRow;
    // One row at a time, each after the one moved before it; they end up
    // as one block ending where the last one landed.
    int landed = 0;
    for (std::size_t i = 0; i < moving.size(); ++i) {
        // Earlier steps may have shifted the remaining rows, so they are found again by identity;
        // only the first still has its given row.
        const int from = i == 0 ? rows.front() : RowOf(moving[i]);
        const int to = i > 0 ? landed + 1 : beforeRow;
        // `to` counts rows before the move. Taking an entry out above it pulls the target up by
        // one, so it lands at to - 1. Moving rows 0 and 2 of A B C D E to 4 gives B C D A E, then
        // B D A C E: both steps land on 3, and the result is rows 2 and 3.
        landed = from < to ? to - 1 : to;
        // The entry already stands there. Qt's row moves do not accept a destination inside the
        // moved row or directly after it, so the observer is not told.
        if (from == to || from + 1 == to) {
            landed = from;
            continue;
        }
        if (observer_) observer_->BeginMove(from, from, to);
        if (from < to) {
            std::rotate(order_.begin() + from, order_.begin() + from + 1, order_.begin() + to);
        } else {
            std::rotate(order_.begin() + to, order_.begin() + from, order_.begin() + from + 1);
        }
        RowsChangedFrom(std::min(from, to));
        if (observer_) observer_->EndMove();
    }
    Changed();
    std::vector<int> now;
    const int count = int(moving.size());
    for (int i = 0; i < count; ++i) now.push_back(landed - count + 1 + i);
    return now;
}

// Only the sign of `by` counts; a larger value still moves one row. Every row moved is a separate
// Move, with its own notice and revision step.
std::vector<int> PlaylistModel::Shift(std::vector<int> rows, int by) {
    rows = validRows(std::move(rows), Count());
    if (rows.empty() || by == 0) return rows;
    if (by < 0) {
        if (rows.front() == 0) return rows;  // the block stands at the top already
        std::vector<int> now = rows;
        // Each row goes above the one above it; from the top down.
        for (int& row : now) {
            Move({row}, row - 1);
            --row;
        }
        return now;
    }
    if (rows.back() == Count() - 1) return rows;
    std::vector<int> now = rows;
    // From the bottom up, so a row steps over a neighbour outside the block and not over another
    // selected row. The destination is row + 2 because Move places an entry before the one named:
    // for rows 2 and 3, 3 goes to 4 first, then 2 to 3.
    for (auto row = now.rbegin(); row != now.rend(); ++row) {
        Move({*row}, *row + 2);
        ++*row;
    }
    return now;
}

// The result is always a permutation of the present list, whatever `order` holds. With 1 2 3 4
// listed, the order 3 9 1 3 gives 3 1 2 4: 9 is unknown, the second 3 is a repeat, and 2 and 4
// follow. An unchanged order causes no notice and no new revision.
void PlaylistModel::ApplyOrder(const std::vector<EntryId>& order) {
    std::vector<EntryId> next;
    next.reserve(order_.size());
    std::vector<char> taken(items_.size(), 0);
    for (const EntryId id : order) {
        if (!ItemOf(id)) continue;
        char& seen = taken[std::size_t(id - firstId_)];
        if (seen) continue;
        seen = 1;
        next.push_back(id);
    }
    for (const EntryId id : order_) {
        if (!taken[std::size_t(id - firstId_)]) next.push_back(id);
    }
    if (next == order_) return;
    if (observer_) observer_->BeginReorder();
    order_ = std::move(next);
    RowsChangedFrom(0);
    Changed();
    if (observer_) observer_->EndReorder();
}

void PlaylistModel::Sort(PlaylistSortKey key) {
    ApplyOrder(SortedOrder(SortItems(), key));
}

bool PlaylistModel::SetTags(EntryId id, const EntryTags& tags) {
    Item* item = ItemOf(id);
    if (!item) return false;
    item->tags = std::make_shared<const EntryTags>(tags);
    ++revision_;
    if (observer_) observer_->RowsChanged(RowOf(id), RowOf(id));
    return true;
}

// A row outside the list yields identity 0 and so clears the current entry, reported as -1.
// Choosing the same entry again is silent.
void PlaylistModel::SetCurrentRow(int row) {
    const EntryId id = IdAt(row);
    if (id == current_) return;
    current_ = id;
    if (observer_) observer_->CurrentChanged(RowOf(id));
}

std::vector<PlaylistEntry> PlaylistModel::Entries() const {
    std::vector<PlaylistEntry> entries;
    entries.reserve(order_.size());
    // ItemOf cannot return null here: removal takes an identity out of order_ in the same step
    // that empties its item.
    for (const EntryId id : order_) entries.push_back(ItemOf(id)->entry);
    return entries;
}

std::vector<PlaylistModel::SortItem> PlaylistModel::SortItems() const {
    std::vector<SortItem> items;
    items.reserve(order_.size());
    for (const EntryId id : order_) {
        const Item* item = ItemOf(id);
        items.push_back({id, item->entry, item->tags ? *item->tags : EntryTags{}});
    }
    return items;
}

// ---- Sorting -------------------------------------------------------------------------

int NaturalCompare(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < n && j < m) {
        const QChar x = a.at(i);
        const QChar y = b.at(j);
        if (x.isDigit() && y.isDigit()) {
            // Leading zeros do not count; then the longer run is the larger number.
            qsizetype si = i;
            qsizetype sj = j;
            while (si < n && a.at(si) == u'0') ++si;
            while (sj < m && b.at(sj) == u'0') ++sj;
            qsizetype ei = si;
            qsizetype ej = sj;
            while (ei < n && a.at(ei).isDigit()) ++ei;
            while (ej < m && b.at(ej).isDigit()) ++ej;
            // Without leading zeros, more digits mean a larger number: 10 beats 9 by length alone.
            // Digits are compared in place and never converted, so long runs cannot overflow. A
            // run of zeros only becomes empty and counts as the smallest.
            if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
            for (qsizetype k = 0; k < ei - si; ++k) {
                const int d = a.at(si + k).digitValue() - b.at(sj + k).digitValue();
                if (d != 0) return d < 0 ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        const char32_t fx = x.toCaseFolded().unicode();
        const char32_t fy = y.toCaseFolded().unicode();
        if (fx != fy) return fx < fy ? -1 : 1;
        ++i;
        ++j;
    }
    // One text has run out, so the one with something left comes after it.
    if (i < n) return 1;
    if (j < m) return -1;
    // Reached when the texts differ at most in case or leading zeros, such as "track 007" and
    // "track 7". The exact comparison settles these, so 0 is returned only for identical texts.
    const int exact = a.compare(b);
    return exact < 0 ? -1 : exact > 0 ? 1 : 0;
}

namespace {

// Digits are plain characters here, so "10.mp3" comes before "2.mp3", unlike in the Path order.
int byName(const QString& a, const QString& b) {
    const int byCase = a.compare(b, Qt::CaseInsensitive);
    return byCase != 0 ? byCase : a.compare(b);
}

// Known values first, alphabetical ignoring case.
int byKnownText(const QString& a, const QString& b) {
    // Two unknown values fall through and compare equal, which leaves them in their present order.
    if (a.isEmpty() != b.isEmpty()) return a.isEmpty() ? 1 : -1;
    return a.compare(b, Qt::CaseInsensitive);
}

int compareItems(const PlaylistModel::SortItem& a, const PlaylistModel::SortItem& b,
                 PlaylistSortKey key) {
    switch (key) {
        case PlaylistSortKey::FileName:
            return byName(a.entry.name, b.entry.name);
        case PlaylistSortKey::Path:
            if (const int folder = NaturalCompare(a.entry.folder, b.entry.folder); folder != 0)
                return folder;
            return NaturalCompare(a.entry.name, b.entry.name);
        case PlaylistSortKey::Title:
            return byKnownText(a.tags.title, b.tags.title);
        case PlaylistSortKey::Artist:
            return byKnownText(a.tags.artist, b.tags.artist);
        case PlaylistSortKey::Album:
            return byKnownText(a.tags.album, b.tags.album);
        case PlaylistSortKey::Track: {
            if (const int album = byKnownText(a.tags.album, b.tags.album); album != 0) return album;
            // An unknown track number (0) counts as the largest, so those entries follow the
            // numbered ones of their album.
            const int ta = a.tags.track > 0 ? a.tags.track : INT_MAX;
            const int tb = b.tags.track > 0 ? b.tags.track : INT_MAX;
            if (ta != tb) return ta < tb ? -1 : 1;
            return NaturalCompare(a.entry.name, b.entry.name);
        }
    }
    return 0;
}

}  // namespace

// Works only on its own copies, so it can run while the model changes. The comparison must be
// strict: treating equal items as less would break the ordering stable_sort requires.
std::vector<EntryId> SortedOrder(std::vector<PlaylistModel::SortItem> items, PlaylistSortKey key) {
    std::stable_sort(items.begin(), items.end(),
                     [key](const auto& a, const auto& b) { return compareItems(a, b, key) < 0; });
    std::vector<EntryId> order;
    order.reserve(items.size());
    for (const auto& item : items) order.push_back(item.id);
    return order;
}

}  // namespace zel
