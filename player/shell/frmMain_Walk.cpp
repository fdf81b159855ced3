// Walking the playlist: the move at the end of a file and the Next and
// Previous buttons. The decisions are PlaylistWalk's over the playlist's model
// (its entries in display order and the current one); this file makes the
// chosen entry current, lets the list show it and plays it.
#include <QRandomGenerator>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/engine/clsDShowControl.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/PlaylistWalk.h"
#include "player/shell/frmMain.h"

namespace zel {

// The end of a file: the next entry in list order or at random, the same file
// again (empty list, repeat on), or rest. An entry that did not play (it could
// not start, it ended on an error, it has no length) counts as failed; after a
// whole round of failures the walk stops and the player stays idle until the
// next user command.
bool frmMain::AtEndOfFile(double duration) {
    PlayerState& s = playerState();
    const int count = s.playlist.LiveCount();
    switch (StepAtEndOfFile(count, blnRepeat)) {
        case EndOfFileStep::Rest:
            return true;
        case EndOfFileStep::Restart:
            RunCommand([this] { clDShow->DS_Play(false); });
            return false;
        case EndOfFileStep::PlayEntry:
            break;
    }
    const bool failed = !(duration > 0) || EndedInError();
    failedInARow_ = failed ? failedInARow_ + 1 : 0;
    if (WholeRoundFailed(failedInARow_, count)) {
        tmrTimer->stop();
        return false;
    }
    const double draw = QRandomGenerator::global()->generateDouble();
    const int row =
        RowAfterEnd(count, s.playlist.CurrentRow(), s.RandomPlay, s.intLastRandomPick, draw);
    walking_ = true;
    RunCommand([&] {
        clDShow->DS_Remove();
        // A video shown full screen goes on full screen.
        std::function<void()> fullScreen;
        if (s.blnFullScreen) fullScreen = [this] { clDShow->FullScreen(); };
        PlayRow(row, fullScreen);
    });
    walking_ = false;
    return false;
}

// Makes an entry current and plays it as a double click on it does: the
// current file becomes the entry's full path.
void frmMain::PlayRow(int row, std::function<void()> afterStart) {
    PlayerState& s = playerState();
    const int slot = s.playlist.SlotAtRow(row);
    s.playlist.SetCurrentSlot(slot);
    if (forms::IsLoaded<frmPlayList>()) forms::frmPlayList().ShowCurrentEntry();
    s.strCurrentFileName = s.playlist.strEntryName(slot);
    s.strCurrentFilePath = s.playlist.PathOf(slot);
    PlayListPlay(s.strCurrentFilePath, std::move(afterStart));
}

// Moves to the end of the file and then on as at its natural end.
void frmMain::SkipToEnd() {
    TryStep([this] { clDShow->DS_SetPosition(double(SldSeeker->Max())); });
    AtEndOfFile(clDShow->DS_GetDuration());
}

void frmMain::TakeButtonStep(const ButtonStep& step) {
    if (step.kind == ButtonStep::PlayRow) PlayRow(step.row);
    if (step.kind == ButtonStep::SkipToEnd) SkipToEnd();
}

void frmMain::imgNext_Click() {
    playback_.Next();
}

void frmMain::imgPrev_Click() {
    playback_.Previous();
}

}  // namespace zel
