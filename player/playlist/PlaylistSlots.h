#pragma once
// The playlist's slot table: up to 10 000 entries (file name and folder) in the
// order they were added. A removed entry leaves its slot empty; slots are not
// reused until the table is emptied. The list window shows the live slots
// sorted by name and keeps each item's slot, so the entry a user picks is the
// one that plays even when two entries share a name.

#include <QString>
#include <span>
#include <vector>

namespace zel {

inline constexpr int kPlaylistCapacity = 10000;

struct PlaylistEntry {
    QString name;    // file name without folder, e.g. song.mp3
    QString folder;  // folder ending in "/", e.g. /home/me/Music/
    bool operator==(const PlaylistEntry&) const = default;
};

// What an add of several entries did.
struct AddOutcome {
    int firstSlot = 0;  // slot of the first entry added
    int added = 0;
    qsizetype notAdded = 0;  // entries left out because the table was full
};

class PlaylistSlots {
  public:
    PlaylistSlots();

    // Number of slots used so far; the next entry goes into this slot.
    int lngNextEntry() const { return next_; }
    // How many more entries fit.
    int Room() const { return kPlaylistCapacity - next_; }
    // Number of entries that have not been removed.
    int LiveCount() const { return live_; }

    // Adds one entry; returns its slot, or -1 when the table is full.
    int Add(const QString& name, const QString& folder);
    // Adds entries in order while there is room; the rest are counted, not added.
    AddOutcome AddAll(std::span<const PlaylistEntry> entries);
    // Empties one slot (nothing happens for a slot outside the used range).
    void Remove(int slot);
    // Empties the table.
    void Clear();

    const QString& strEntryName(int slot) const;
    const QString& strEntryFolder(int slot) const;
    bool IsLive(int slot) const;
    // The folder followed by the file name; empty for an empty or unused slot.
    QString PathOf(int slot) const;

    // The first used slot whose file name equals `text` exactly; -1 when none.
    int FindByName(const QString& text) const;
    // The full path of the first entry named `text`; empty when there is none.
    QString ResolveEntry(const QString& text) const;

    // The live slots in display order: by name ignoring case, then by name,
    // then by slot.
    std::vector<int> SortedLiveSlots() const;
    // True when slot `a` is shown before slot `b`.
    bool ShownBefore(int a, int b) const;
    // The live entries in slot order (what a saved playlist holds).
    std::vector<PlaylistEntry> LiveEntries() const;

    // The current entry: the one the walk stands on (playing, or chosen by the
    // user); the list window shows it selected. -1 when there is none. A
    // removed entry stops being current.
    int CurrentSlot() const { return current_; }
    void SetCurrentSlot(int slot);
    // The current entry's row in display order; -1 when there is none.
    int CurrentRow() const;
    // The live slot shown at `row` of the display order; -1 outside it.
    int SlotAtRow(int row) const;

  private:
    std::vector<PlaylistEntry> entries_;
    int next_ = 0;
    int live_ = 0;
    int current_ = -1;
};

}  // namespace zel
