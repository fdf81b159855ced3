/*
 * Each function decides from its arguments alone and touches no window or player. The one state
 * that lasts is the caller's `lastRandomPick`, which RowAfterEnd updates. In random order both
 * button functions name no row but skip to the end, which leaves the draw to the end-of-file rule.
 */
#include "player/shell/PlaylistWalk.h"

#include <algorithm>
#include <cmath>

namespace zel {

EndOfFileStep StepAtEndOfFile(int entryCount, bool repeat) {
    if (entryCount > 0) return EndOfFileStep::PlayEntry;
    return repeat ? EndOfFileStep::Restart : EndOfFileStep::Rest;
}

int EntriesToWalk(int entryCount, int currentRow) {
    return entryCount == 1 && currentRow == 0 ? 0 : entryCount;
}

int RowAfterEnd(int entryCount, int selectedRow, bool randomOrder, int& lastRandomPick,
                double draw) {
    if (entryCount <= 0) return -1;
    // This comes before the random branch, so a wrap leaves `lastRandomPick` as it was.
    if (selectedRow == entryCount - 1) return 0;
    if (!randomOrder) return std::max(selectedRow + 1, 0);
    // The negated test also catches NaN, which must not reach the cast to int.
    if (!(draw >= 0.0 && draw < 1.0)) draw = 0.0;
    int pick = static_cast<int>(std::floor(entryCount * draw + 1.0));  // 1 .. entryCount
    pick = std::clamp(pick, 1, entryCount);
    // With 5 entries a draw of 0.5 gives pick 3; if 3 was the last pick, 4 is taken. A repeated 5
    // steps back to 4.
    if (pick == lastRandomPick && entryCount > 1) pick = pick == entryCount ? pick - 1 : pick + 1;
    lastRandomPick = pick;
    return pick - 1;
}

ButtonStep NextButtonStep(int entryCount, int selectedRow, bool randomOrder) {
    if (entryCount <= 0) return {};
    if (randomOrder) return {ButtonStep::SkipToEnd, -1};
    if (selectedRow + 1 >= entryCount) return {ButtonStep::PlayRow, 0};
    return {ButtonStep::PlayRow, std::max(selectedRow + 1, 0)};
}

ButtonStep PreviousButtonStep(int entryCount, int selectedRow, bool randomOrder) {
    if (entryCount <= 0 || selectedRow < 0) return {};
    if (randomOrder) return {ButtonStep::SkipToEnd, -1};
    if (selectedRow == 0) return {};
    // A selected row past the end counts as one past the last: row 9 of 4 entries gives row 3.
    return {ButtonStep::PlayRow, std::min(selectedRow, entryCount) - 1};
}

bool WalkStopsHere(int entryCount, int currentRow, bool randomOrder, bool stopAtListEnd,
                   bool stopAfterCurrent) {
    if (stopAfterCurrent) return true;
    return entryCount > 0 && stopAtListEnd && !randomOrder && currentRow == entryCount - 1;
}

LoopKind LoopAtEnd(int entryCount, bool repeat, bool randomOrder, bool stopAtListEnd) {
    // entryCount: as EntriesToWalk gives it.
    if (entryCount <= 0) return repeat ? LoopKind::Track : LoopKind::None;
    return stopAtListEnd && !randomOrder ? LoopKind::None : LoopKind::Playlist;
}

bool WholeRoundFailed(int failedInARow, int entryCount) {
    // With 3 entries the fourth failure in a row stops the walk; with an empty list the first one
    // does.
    return failedInARow > std::max(entryCount, 0);
}

}  // namespace zel
