#pragma once
// Which playlist entry plays next: at the end of a file, on the Next button and
// on the Previous button. Plain decisions over the list's size, its selected
// row, the random-order flag and the last random pick; the main window then
// selects and plays what they name.

#include <QString>

namespace zel {

// What the end of a file leads to.
enum class EndOfFileStep {
    PlayEntry,  // select and play another entry of the list
    Restart,    // empty list with repeat on: the file plays again from the start
    Rest,       // empty list, repeat off: the file stays at its end
};
EndOfFileStep StepAtEndOfFile(int entryCount, bool repeat);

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
    int slot = -1;
    QString path;
    int randomPick = 0;  // the last random pick once it is heard
};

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
