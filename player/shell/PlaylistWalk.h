#pragma once
// Which playlist entry plays next: at the end of a file, on the Next button and
// on the Previous button. Plain decisions over the list's size, its selected
// row, the random-order flag and the last random pick; the main window then
// selects and plays what they name.

#include <QString>

#include "player/playlist/PlaylistModel.h"

namespace zel {

// What the end of a file leads to.
enum class EndOfFileStep {
    PlayEntry,  // select and play another entry of the list
    Restart,    // empty list with repeat on: the file plays again from the start
    Rest,       // empty list, repeat off: the file stays at its end
};
EndOfFileStep StepAtEndOfFile(int entryCount, bool repeat);

// The entries the end of a file walks: none when the list holds only the
// entry that plays (every door adds its file to the list), so that repeat
// decides whether that one file plays again, as it does without a list,
// instead of the entry wrapping to itself for ever.
int EntriesToWalk(int entryCount, int currentRow);

// The 0-based row to play after the end of a file, for a list of `entryCount`
// (at least 1) entries of which `selectedRow` is selected (-1: none). The last
// entry wraps to the first, whatever the order. In random order `draw` (a
// number in [0, 1)) picks a 1-based position that never equals
// `lastRandomPick`, which then becomes that position.
int RowAfterEnd(int entryCount, int selectedRow, bool randomOrder, int& lastRandomPick,
                double draw);

// The entry chosen to follow the playing one without a gap, by the same rule
// as at the end of a file, from when the engine asks until it is heard.
struct FollowingEntry {
    EntryId id = 0;
    QString path;
    int randomPick = 0;  // the last random pick once it is heard
};

// Whether the walk stops at the end of the entry at `currentRow` instead of
// moving on: once when the user asked to stop after it, and at the end of the
// list in list order when the user chose to stop there (a random walk has no
// end). An empty list follows the repeat rule instead.
bool WalkStopsHere(int entryCount, int currentRow, bool randomOrder, bool stopAtListEnd,
                   bool stopAfterCurrent);

// What the remote control reports of the end: "Playlist" while the list
// wraps, "Track" while one file repeats, "None" when playback will stop.
enum class LoopKind { None, Track, Playlist };
LoopKind LoopAtEnd(int entryCount, bool repeat, bool randomOrder, bool stopAtListEnd);

// What the Next and Previous buttons do.
struct ButtonStep {
    enum Kind {
        Nothing,
        PlayRow,    // select `row` and play it
        SkipToEnd,  // move to the end of the file: the end-of-file rule picks the entry
    };
    Kind kind = Nothing;
    int row = -1;
};
ButtonStep NextButtonStep(int entryCount, int selectedRow, bool randomOrder);
// With the first entry selected and random order off nothing happens: there is
// no entry above it.
ButtonStep PreviousButtonStep(int entryCount, int selectedRow, bool randomOrder);

// The walk stops once the file the user chose and then a whole round of the
// list's entries have failed in a row (a list of broken files would otherwise
// be tried again and again for ever).
bool WholeRoundFailed(int failedInARow, int entryCount);

}  // namespace zel
