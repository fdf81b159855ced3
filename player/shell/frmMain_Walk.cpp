// Walking the playlist: the move at the end of a file and the Next and
// Previous buttons. The decisions are PlaylistWalk's over the playlist's model
// (its entries in display order and the current one); this file makes the
// chosen entry current, lets the list show it and plays it.
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <algorithm>
#include <vector>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/engine/StreamSession.h"
#include "player/engine/clsDShowControl.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/PlaylistWalk.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// Whether the walk stops at the end of the current entry, by the user's choices.
bool StopsHere(const PlayerState& s) {
    return WalkStopsHere(s.playlist.Count(), s.playlist.CurrentRow(), s.RandomPlay,
                         s.StopAtPlaylistEnd, s.blnStopAfterCurrent);
}

// An entry may follow without a gap when it is a file with content whose type
// is sound (by its name, by its content when the name does not tell). Anything
// else starts the usual way, which handles its failure or its picture.
bool CanFollowWithoutGap(const QString& path) {
    const NameFacts facts = FactsOfName(path);
    if (!facts.regularFile || facts.size <= 0) return false;
    static const QMimeDatabase types;
    return types.mimeTypeForFile(path).name().startsWith(QLatin1String("audio/"));
}

// How long before the end of a video the graph of the next one is built:
// ample for its preroll on a busy machine, short enough that the two graphs
// stand side by side only a moment.
constexpr double kPrepareAheadSeconds = 3.0;

// A file with content whose type is video, by its name (by its content
// when the name does not tell).
bool IsVideoFile(const QString& path) {
    const NameFacts facts = FactsOfName(path);
    if (!facts.regularFile || facts.size <= 0) return false;
    static const QMimeDatabase types;
    return types.mimeTypeForFile(path).name().startsWith(QLatin1String("video/"));
}

}  // namespace

// While a video plays (or has just ended, before the walk moves on) and its
// end is near, the engine holds the graph of the video the end will start;
// otherwise none.
void frmMain::PrepareNextVideo(double position, double duration) {
    const bool videoOn =
        clDShow->HasVideo() && (clDShow->Status() == PlaybackStatus::Playing ||
                                clDShow->CurrentEnd() == clsDShowControl::EndState::Complete);
    const bool near = duration > 0 && duration - position <= kPrepareAheadSeconds;
    const QString next = videoOn && near ? KnownNextEntry() : QString();
    if (next == clDShow->PreparedFile()) return;
    clDShow->PrepareNext(IsVideoFile(next) ? next : QString());
}

// The entry the end of the current file starts, by the rule AtEndOfFile
// follows, when that is known before the end (list order: a random pick is
// drawn only then) and it is a video; empty otherwise.
QString frmMain::KnownNextEntry() const {
    const PlayerState& s = playerState();
    if (closeOnItsWay_ || !tmrTimer->isActive() || s.RandomPlay) return {};
    const int current = s.playlist.CurrentRow();
    if (current < 0 || s.playlist.PathAt(current) != s.strCurrentFilePath) return {};
    const int count = EntriesToWalk(s.playlist.Count(), current);
    if (StepAtEndOfFile(count, blnRepeat) != EndOfFileStep::PlayEntry || StopsHere(s)) return {};
    int pick = s.intLastRandomPick;
    const int next = RowAfterEnd(count, current, false, pick, 0.0);
    if (s.playlist.EntryAt(next).stretch) return {};  // a CUE track starts with a seek
    const QString path = s.playlist.PathAt(next);
    if (IsStreamUrl(QUrl(path))) return {};
    return path;
}

// The end of a file: the next entry in list order or at random, the same file
// again (empty list, repeat on), or rest. An entry that did not play (it could
// not start, it ended on an error, it has no length) counts as failed; after a
// whole round of failures the walk stops and the player stays idle until the
// next user command.
bool frmMain::AtEndOfFile(double duration, bool byUser) {
    PlayerState& s = playerState();
    const int count = EntriesToWalk(s.playlist.Count(), s.playlist.CurrentRow());
    // The stop the user asked for (until the next file starts), or the end of
    // the list when it does not start again: the file rests at its end. A
    // skip by the user goes on.
    if (!byUser && StopsHere(s)) return true;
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
    following_.clear();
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

// The engine can play the entry after `after` without a gap: the current
// entry's file, or an entry chosen before and not heard yet (a short file is
// read to its end before the one before it has played out). The same rule as
// at the end of a file chooses it, now. Nothing follows where the end would
// not move on (repeat of a lone file, rest, a walk given up, a close on its
// way) or where the entry cannot follow without a gap; the end then takes its
// usual way. The random pick counts only once the entry is heard.
QString frmMain::ChooseFollowingEntry(const QString& after) {
    PlayerState& s = playerState();
    const int count = EntriesToWalk(s.playlist.Count(), s.playlist.CurrentRow());
    if (closeOnItsWay_ || !tmrTimer->isActive()) return {};
    if (StepAtEndOfFile(count, blnRepeat) != EndOfFileStep::PlayEntry) return {};
    if (s.blnStopAfterCurrent) return {};
    if (IsStreamUrl(QUrl(after))) return {};  // a stream is never joined onto
    int row = -1;
    int pick = s.intLastRandomPick;
    const auto chosen = std::find_if(following_.rbegin(), following_.rend(),
                                     [&](const FollowingEntry& e) { return e.path == after; });
    if (chosen != following_.rend()) {
        row = s.playlist.RowOf(chosen->id);
        if (row < 0) return {};
        pick = chosen->randomPick;
        following_.erase(chosen.base(), following_.end());  // chosen after it: stale
    } else if (after == s.strCurrentFilePath) {
        following_.clear();
        row = s.playlist.CurrentRow();
    } else {
        return {};
    }
    if (WalkStopsHere(count, row, s.RandomPlay, s.StopAtPlaylistEnd, false)) return {};
    const double draw = QRandomGenerator::global()->generateDouble();
    const int next = RowAfterEnd(count, row, s.RandomPlay, pick, draw);
    const QString path = s.playlist.PathAt(next);
    if (s.playlist.EntryAt(next).stretch) return {};  // a CUE track starts with a seek
    if (!CanFollowWithoutGap(path)) return {};
    following_.push_back(FollowingEntry{s.playlist.IdAt(next), path, pick});
    return path;
}

// The oldest chosen entry is heard (any chosen before it that the graph did
// not take are dropped): it becomes the current entry and starts as the walk
// starts an entry. One that turned out to have a picture starts afresh the
// usual way instead (after this notice: the graph that told it goes).
bool frmMain::FollowingEntryStarts(const QString& path, bool video) {
    std::optional<FollowingEntry> entry;
    while (!entry && !following_.empty()) {
        if (following_.front().path == path) entry = following_.front();
        following_.pop_front();
    }
    if (video) {
        QMetaObject::invokeMethod(
            this, [this, entry, path] { RestartFollowingEntry(entry, path); },
            Qt::QueuedConnection);
        return false;
    }
    PlayerState& s = playerState();
    if (entry && s.playlist.RowOf(entry->id) >= 0) {
        s.intLastRandomPick = entry->randomPick;
        s.playlist.SetCurrentId(entry->id);
        if (forms::IsLoaded<frmPlayList>()) forms::frmPlayList().ShowCurrentEntry();
        s.strCurrentFileName = s.playlist.EntryAt(s.playlist.CurrentRow()).name;
    } else {
        s.strCurrentFileName = FileNameFromPath(path);  // removed from the list meanwhile
    }
    s.strCurrentFilePath = path;
    failedInARow_ = 0;
    StartFollowingFile();
    return true;
}

// The usual start of an entry the graph began to play without a gap but
// cannot show: on a new graph, from its beginning, counted there.
void frmMain::RestartFollowingEntry(const std::optional<FollowingEntry>& entry,
                                    const QString& path) {
    if (!clDShow || closeOnItsWay_) return;
    PlayerState& s = playerState();
    walking_ = true;
    RunCommand([&] {
        clDShow->DS_Remove();
        if (entry && entry->path == path && s.playlist.RowOf(entry->id) >= 0) {
            s.intLastRandomPick = entry->randomPick;
            s.playlist.SetCurrentId(entry->id);
            PlayRow(s.playlist.CurrentRow());
        } else {
            s.strCurrentFilePath = path;
            PlayListPlay(path);
        }
    });
    walking_ = false;
}

// Makes an entry current and plays it as a double click on it does: the
// current file becomes the entry's full path.
void frmMain::PlayRow(int row, std::function<void()> afterStart) {
    MakeRowCurrent(row);
    PlayListPlay(playerState().strCurrentFilePath, std::move(afterStart));
}

// An entry a door opened: it becomes current and starts as an opened file
// does (counted, a failure told, full screen when so set).
void frmMain::PlayOpenedRow(int row) {
    MakeRowCurrent(row);
    const QString path = playerState().strCurrentFilePath;
    if (path.isEmpty()) return;
    OpenInEngine(path, [this, path] { PlayFile(path); });
}

void frmMain::MakeRowCurrent(int row) {
    PlayerState& s = playerState();
    s.playlist.SetCurrentRow(row);
    if (forms::IsLoaded<frmPlayList>()) forms::frmPlayList().ShowCurrentEntry();
    s.strCurrentFileName = s.playlist.EntryAt(row).name;
    s.strCurrentFilePath = s.playlist.PathAt(row);
}

// Moves to the end of the file and then on as at its natural end.
void frmMain::SkipToEnd() {
    TryStep([this] { clDShow->DS_SetPosition(double(SldSeeker->Max())); });
    AtEndOfFile(clDShow->DS_GetDuration(), true);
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
