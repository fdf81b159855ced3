// Where listening stopped. The last file, its position and whether it played
// are kept at every shut-down; with "Resume playback on startup" the player
// takes them up again, on the list the playlist keeps itself. Long files
// (audiobooks, mixes) remember their own place, followed by the progress
// tick, and offer it when they are played again from their start.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/playlist/PlaylistAutosave.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// 200 points of the longest names fit many times over; anything bigger is not ours.
constexpr qint64 kMostResumeBytes = 16 * 1024 * 1024;

}  // namespace

void frmMain::LoadResumePoints() {
    QFile file(ResumeStorePath());
    if (file.size() > kMostResumeBytes || !file.open(QIODevice::ReadOnly)) return;
    resume_ = ResumeStore::Read(file.readAll());
}

// The saved list has made its current entry the current file; it starts
// where the last run left it. A file that is gone gives way to the entry
// after it, from its start; a position past its end starts it from 0.
void frmMain::ResumeAtStart() {
    if (!ReadBoolSetting(kSectionSettings, QStringLiteral("ResumePlayback"), false)) return;
    const std::optional<ResumePoint>& last = resume_.Last();
    PlayerState& s = playerState();
    int row = s.playlist.CurrentRow();
    if (!last || last->status == PlaybackStatus::Stopped || row < 0) return;
    if (s.playlist.PathAt(row) != last->path) return;  // the list changed since
    double position = last->position;
    if (!FactsOfName(last->path).regularFile) {
        if (s.playlist.Count() < 2) return;  // nothing else to give way to
        row = (row + 1) % s.playlist.Count();
        position = 0;
    }
    PrepareEngine();
    PlayRow(row, [this, position, paused = last->status == PlaybackStatus::Paused] {
        if (!clDShow || clDShow->Status() == PlaybackStatus::Stopped) return;
        if (paused) playback_.Pause();
        const double at = StartPositionFor(position, clDShow->DS_GetDuration());
        if (at > 0) playback_.SeekTo(at);
    });
}

void frmMain::FollowLongFile(double position, double duration) {
    if (offeringPosition_ || clDShow->Status() == PlaybackStatus::Stopped) return;
    resume_.Remember(playerState().strCurrentFilePath, position, duration);
}

// A long file started from its beginning that was left somewhere else.
void frmMain::OfferLongFilePosition(const QString& path) {
    if (!clDShow || closeOnItsWay_ || offeringPosition_) return;
    if (path != playerState().strCurrentFilePath) return;
    const std::optional<double> kept = resume_.PositionOf(path);
    if (!kept || clDShow->DS_GetPosition() >= ResumeStore::kNearStartSeconds) return;
    const double at = StartPositionFor(*kept, clDShow->DS_GetDuration());
    if (at <= 0) return resume_.Forget(path);
    offeringPosition_ = true;
    const int answer =
        MsgBox(QCoreApplication::translate("frmMain", "\"%1\" was left at %2. Continue from there?")
                   .arg(FileNameFromPath(path), SecondsToTime(static_cast<int>(std::floor(at)))),
               vbYesNo | vbQuestion);
    offeringPosition_ = false;
    if (answer != vbYes || !clDShow || path != playerState().strCurrentFilePath) return;
    if (clDShow->Status() != PlaybackStatus::Stopped) playback_.SeekTo(at);
}

// Shut-down: what plays now and every long file's place, written whole or not at all.
void frmMain::KeepResumePoints() {
    if (!clDShow) return;
    const QString path = playerState().strCurrentFilePath;
    const PlaybackStatus status = clDShow->Status();
    double position = 0;
    if (status != PlaybackStatus::Stopped) TryStep([&] { position = clDShow->DS_GetPosition(); });
    resume_.Remember(path, position, clDShow->DS_GetDuration());
    resume_.SetLast({path, position, status});
    WriteFileAtomically(ResumeStorePath(), resume_.Write());
}

}  // namespace zel
