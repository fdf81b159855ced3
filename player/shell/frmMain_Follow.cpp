// The panel and the tray follow the engine's announcements: whatever door a
// command came through, the track caption, the position and speed controls
// and the tray's tooltip show what the engine says.
#include <QCoreApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QThreadPool>
#include <cmath>
#include <limits>

#include "player/core/Failure.h"
#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/engine/clsDShowControl.h"
#include "player/mediainfo/TrackTags.h"
#include "player/shell/TrackCaption.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// The position control counts whole seconds.
int WholeSecondsOf(double seconds) {
    const double whole = std::nearbyint(seconds);
    if (!(whole >= 0)) return 0;
    if (whole > double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

}  // namespace

void frmMain::ShowTrackCaption() {
    PlayerState& s = playerState();
    CaptionFacts facts;
    facts.fileName = s.strCurrentFileName;
    facts.showFileName = s.ShowFileNamesInCaption;
    const QString& path = s.strCurrentFilePath;
    if (clDShow && clDShow->IsStream() && !path.isEmpty())
        facts.streamTitle = clDShow->StreamTitle();
    // The current entry first: the tracks of a CUE sheet share one file.
    const int current = s.playlist.CurrentRow();
    const int row = path.isEmpty()                       ? -1
                    : s.playlist.PathAt(current) == path ? current
                                                         : s.playlist.FindPath(path);
    if (const EntryTags* tags = row >= 0 ? s.playlist.TagsAt(row) : nullptr) {
        facts.title = tags->title;
        facts.artist = tags->artist;
    } else if (path == captionTagsPath_) {
        facts.title = captionTitle_;
        facts.artist = captionArtist_;
    } else if (!path.isEmpty() && !facts.showFileName) {
        ReadCaptionTags(path);
    }
    const QString before = s.strCurrentCaption;
    s.strCurrentCaption = TrackCaptionText(facts);
    // The video window's title is the caption and the file's size.
    // The video window's title is the caption and the file's size; it opens
    // with the file name.
    for (const QString& shown : {s.strCurrentFileName, before}) {
        if (shown.isEmpty() || !s.strMovieCaption.startsWith(shown + QStringLiteral(" | ")))
            continue;
        s.strMovieCaption = s.strCurrentCaption + s.strMovieCaption.mid(shown.size());
        break;
    }
    if (!s.blnSliding) lblCurrentTrack->setText(s.strCurrentCaption);
    if (gSysTray) gSysTray->SetToolTip(s.strCurrentCaption);
}

// A file read never blocks the panel: the tags come back as a queued call and
// count only while the same file is still the current one.
void frmMain::ReadCaptionTags(const QString& path) {
    captionTagsPath_.clear();
    QPointer<frmMain> self(this);
    QThreadPool::globalInstance()->start([self, path] {
        MediaTags tags = ReadMediaTags(path);
        // A file without a title tag gets its name as the title: no title.
        const QString title = tags.title == FileNameFromPath(path) ? QString() : tags.title;
        const QString artist = tags.artists.join(QStringLiteral(", "));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, path, title, artist] {
                if (!self || playerState().strCurrentFilePath != path) return;
                self->captionTagsPath_ = path;
                self->captionTitle_ = title;
                self->captionArtist_ = artist;
                self->ShowTrackCaption();
            },
            Qt::QueuedConnection);
    });
}

// A stream's title shows in the caption and in its playlist row (as the
// entry's title) while it plays.
void frmMain::ShowStreamTitle(const QString& title) {
    PlayerState& s = playerState();
    const int row = s.playlist.CurrentRow();
    if (row >= 0 && s.playlist.PathAt(row) == s.strCurrentFilePath && !title.isEmpty()) {
        EntryTags tags;
        tags.title = title;
        s.playlist.SetTags(s.playlist.IdAt(row), tags);
    }
    ShowTrackCaption();
}

void frmMain::FollowEngine() {
    PlaybackEvents& events = clDShow->Events();
    connect(&events, &PlaybackEvents::Started, this, [this] {
        // A stop asked for after the entry before is done with.
        playerState().blnStopAfterCurrent = false;
        SldSeeker->setEnabled(!clDShow->IsStream());  // a stream has no place to go to
        ShowTrackCaption();
        lblCurrentTrack->SetPlaying(true);
    });
    // The caption moves only while something plays.
    connect(&events, &PlaybackEvents::Resumed, this, [this] { lblCurrentTrack->SetPlaying(true); });
    for (auto rest : {&PlaybackEvents::Paused, &PlaybackEvents::Stopped, &PlaybackEvents::Ended})
        connect(&events, rest, this, [this] { lblCurrentTrack->SetPlaying(false); });
    connect(&events, &PlaybackEvents::Failed, this, [this] { lblCurrentTrack->SetPlaying(false); });
    // The end of a file moves on at once, not at the next tick: the tick runs
    // now and takes the step it would have taken (the next entry, a restart or
    // rest). Queued, so the graph that told the end is never let go inside
    // its own notice; an end the tick itself found is already taken.
    connect(&events, &PlaybackEvents::Ended, this, [this] {
        if (!ticking_) QMetaObject::invokeMethod(this, &frmMain::TickAtEnd, Qt::QueuedConnection);
    });
    connect(&events, &PlaybackEvents::StreamTitleChanged, this, &frmMain::ShowStreamTitle);
    connect(&events, &PlaybackEvents::StreamConditionChanged, this, [this] {
        double position = 0;
        TryStep([&] { position = clDShow->DS_GetPosition(); });
        ShowTickTime(position, 0);
    });
    connect(&events, &PlaybackEvents::DurationChanged, this,
            [this](double seconds) { SldSeeker->SetMax(WholeSecondsOf(seconds)); });
    // A value the user set stays on the speed control (it may snap to normal
    // speed in the sound only); a reset or a refusal brings it back to 100 %.
    connect(&events, &PlaybackEvents::RateChanged, this, [this](double, RateChange why) {
        if (why == RateChange::Set) return;
        TryStep([&] { sldRate->SetValue(100); });
        sldRate->setEnabled(why == RateChange::Reset);
    });
}

}  // namespace zel
