/*
 * Keeps playlist entries in a vector indexed by slot, where an empty name marks a slot that is not
 * live. Adding moves the next free slot forward and removing only blanks a slot, so slot numbers
 * held elsewhere keep their meaning until the table is cleared. The live count and the current
 * slot are kept in step with these changes. Display rows are not stored but worked out from the
 * names on request.
 */
#include "player/playlist/PlaylistSlots.h"

#include <algorithm>

namespace zel {
namespace {

const QString& emptyText() {
    static const QString empty;
    return empty;
}

}  // namespace

PlaylistSlots::PlaylistSlots() {
    entries_.reserve(256);
}

// An entry with an empty name still uses up a slot but is not counted as live.
int PlaylistSlots::Add(const QString& name, const QString& folder) {
    if (next_ >= kPlaylistCapacity) return -1;
    if (static_cast<int>(entries_.size()) <= next_) entries_.resize(next_ + 1);
    entries_[next_] = {name, folder};
    if (!name.isEmpty()) ++live_;
    return next_++;
}

// With 9998 slots used and five entries given, two are added and three are reported as not added.
// The vector is resized once up front, so the single adds need not grow it. When nothing fits, the
// first slot reported holds no entry.
AddOutcome PlaylistSlots::AddAll(std::span<const PlaylistEntry> entries) {
    AddOutcome outcome;
    outcome.firstSlot = next_;
    const qsizetype fit = std::min<qsizetype>(entries.size(), Room());
    if (static_cast<qsizetype>(entries_.size()) < next_ + fit) entries_.resize(next_ + fit);
    for (qsizetype i = 0; i < fit; ++i) Add(entries[i].name, entries[i].folder);
    outcome.added = static_cast<int>(fit);
    outcome.notAdded = entries.size() - fit;
    return outcome;
}

void PlaylistSlots::Remove(int slot) {
    if (!IsLive(slot)) return;
    entries_[slot] = {};
    --live_;
    if (slot == current_) current_ = -1;
}

void PlaylistSlots::Clear() {
    next_ = 0;
    live_ = 0;
    current_ = -1;
    entries_.clear();
}

// Returns a reference into the table, so it must not be kept across a change to the entries; slots
// out of range share one static empty string.
const QString& PlaylistSlots::strEntryName(int slot) const {
    return slot >= 0 && slot < next_ ? entries_[slot].name : emptyText();
}

const QString& PlaylistSlots::strEntryFolder(int slot) const {
    return slot >= 0 && slot < next_ ? entries_[slot].folder : emptyText();
}

bool PlaylistSlots::IsLive(int slot) const {
    return !strEntryName(slot).isEmpty();
}

QString PlaylistSlots::PathOf(int slot) const {
    return IsLive(slot) ? entries_[slot].folder + entries_[slot].name : QString();
}

int PlaylistSlots::FindByName(const QString& text) const {
    // Removed slots have empty names, so an empty search text would otherwise find one of them.
    if (text.isEmpty()) return -1;
    for (int slot = 0; slot < next_; ++slot) {
        if (entries_[slot].name == text) return slot;
    }
    return -1;
}

QString PlaylistSlots::ResolveEntry(const QString& text) const {
    return PathOf(FindByName(text));
}

// The slot number breaks the last tie, so two different slots never compare equal and the order is
// the same on every sort. "Song.mp3" comes before "song.mp3" because the exact comparison puts "S"
// first.
bool PlaylistSlots::ShownBefore(int a, int b) const {
    const QString& x = strEntryName(a);
    const QString& y = strEntryName(b);
    if (const int byCase = x.compare(y, Qt::CaseInsensitive); byCase != 0) return byCase < 0;
    if (const int exact = x.compare(y); exact != 0) return exact < 0;
    return a < b;
}

std::vector<int> PlaylistSlots::SortedLiveSlots() const {
    std::vector<int> order;
    order.reserve(live_);
    for (int slot = 0; slot < next_; ++slot) {
        if (!entries_[slot].name.isEmpty()) order.push_back(slot);
    }
    std::sort(order.begin(), order.end(), [this](int a, int b) { return ShownBefore(a, b); });
    return order;
}

std::vector<PlaylistEntry> PlaylistSlots::LiveEntries() const {
    std::vector<PlaylistEntry> live;
    live.reserve(live_);
    for (int slot = 0; slot < next_; ++slot) {
        if (!entries_[slot].name.isEmpty()) live.push_back(entries_[slot]);
    }
    return live;
}

void PlaylistSlots::SetCurrentSlot(int slot) {
    current_ = IsLive(slot) ? slot : -1;
}

// Counts the live slots shown before the current one, which gives its index in the sorted list
// without sorting.
int PlaylistSlots::CurrentRow() const {
    if (!IsLive(current_)) return -1;
    int row = 0;
    for (int slot = 0; slot < next_; ++slot) {
        if (IsLive(slot) && ShownBefore(slot, current_)) ++row;
    }
    return row;
}

int PlaylistSlots::SlotAtRow(int row) const {
    // The live count equals the length of the sorted list, so this check keeps the index below in
    // range.
    if (row < 0 || row >= live_) return -1;
    return SortedLiveSlots()[std::size_t(row)];
}

}  // namespace zel
