// Playing files: PlayFile, PlayListPlay and the size text.
#include <cmath>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/core/Settings.h"
#include "player/core/Units.h"
#include "player/engine/VideoGeometry.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

// Switches a timer on; one that already runs keeps its rhythm.
void SwitchOn(QTimer& timer) {
    if (!timer.isActive()) timer.start();
}

clsDShowControl& EngineOf(frmMain& main) {
    if (!main.clDShow) throw PlatformError("no media engine");
    return *main.clDShow;
}

// The length of a file in bytes as decimal text; a file that cannot be found
// fails the step.
QString FileLengthText(const QString& path) {
    const NameFacts file = FactsOfName(path);
    if (!file.regularFile) throw PlatformError("file not found");
    return QString::number(file.size);
}

// The window's inside takes the picture's size, or as much as the screen holds.
void SizeVideoWindow() {
    const PlayerState& s = playerState();
    if (s.lngMovieWidth <= 0 || s.lngMovieHeight <= 0) return;
    video::ResizeOnScreen(forms::frmMovie(), QSize(TwipsToPixels(double(s.lngMovieWidth)),
                                                   TwipsToPixels(double(s.lngMovieHeight))));
}

// The video window shows the file name and its size in the user's locale:
// "name | 332 KB", "name | 52.5 MB".
void ShowVideoWindow(const QString& path) {
    PlayerState& s = playerState();
    s.lngVideoPlayed = AddToCount(s.lngVideoPlayed, 1);
    frmMovie& movie = forms::frmMovie();
    SizeVideoWindow();  // before it is shown, so the window manager maps it at its size
    movie.show();
    const QString size = FileSizeText(FileLengthText(path).toLongLong());
    const QString caption = s.strCurrentFileName + QStringLiteral(" | ") + size;
    movie.setWindowTitle(caption);
    s.strMovieCaption = caption;
}

// picTarget takes the video window's size and the picture fills it.
void FitPictureToVideoWindow(clsDShowControl& engine) {
    frmMovie& movie = forms::frmMovie();
    movie.picTarget->setGeometry(movie.rect());
    engine.MovieResizeAuto();
}

// A file without picture: the video window goes away, and an open file
// information window shows the new file. Asking whether that window is visible
// creates it; its Load then lists the new graph's filters.
void ShowAudioOnly() {
    frmMovie& movie = forms::frmMovie();
    if (movie.isVisible()) movie.hide();
    if (forms::frmFileInfo().isVisible()) ShowFileInfo();
}

// A CUE track plays its stretch of the file; any other entry the whole file.
std::optional<EntryStretch> TrackOfCurrentEntry(const QString& path) {
    const PlaylistModel& list = playerState().playlist;
    const int row = list.CurrentRow();
    if (row < 0 || list.PathAt(row) != path) return std::nullopt;
    return list.EntryAt(row).stretch;
}

// ---- Size text --------------------------------------------------------------------

// The size text is written with a comma as the decimal separator in every
// locale, so that it reads as a count of kilobytes with a thousands separator.
QString WithDecimalComma(double value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(u'0')) text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text.replace(u'.', u',');
}

// A byte count as text; anything that is not a number counts as 0.
double ReadByteCount(const QString& text) {
    bool ok = false;
    const double value = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Pads a value of 10 to 999 to three decimals after the comma ("52,5" becomes
// "52,500") and a whole value to ",000".
QString PadDecimals(QString text) {
    const qsizetype comma = text.indexOf(u',') + 1;  // 1-based, 0 when none
    const qsizetype length = text.size();
    if (comma == 0) {
        text += QStringLiteral(",000");
    } else if (comma == 4 && length == 6) {
        text += QStringLiteral("0");
    } else if (comma == 4 && length == 5) {
        text += QStringLiteral("00");
    } else if (comma == 3 && length == 5) {
        text += QStringLiteral("0");
    } else if (comma == 3 && length == 4) {
        text += QStringLiteral("00");
    }
    return text;
}

}  // namespace

// Starts the file the caller has just opened (strCurrentFilePath and
// strCurrentFileName are set). A failed start counts as an audio or video play
// but not in the total, and leaves the progress timer as it was. A step that
// fails (the file's length cannot be read) ends the start silently.
void frmMain::PlayFile(const QString& strFileToPlay) {
    failedInARow_ = 0;
    StartOpenedFile(strFileToPlay, StartKind::NewFile);
}

// Opens and starts a playlist entry. An earlier failed start is not forgotten
// here: the video path then stops before the volume and the total, the audio
// path goes on. Full screen on this path comes from the progress timer.
void frmMain::PlayListPlay(const QString& strClickedFile, std::function<void()> afterStart) {
    if (!walking_) failedInARow_ = 0;  // a user's choice starts the walk afresh
    TryStep([&] {
        EngineOf(*this);  // without an engine nothing happens
        playerState().strCurrentFileName = FileNameFromPath(strClickedFile);
        // The tick walks on past an entry that cannot start: it runs from here.
        SwitchOn(*tmrTimer);
        OpenInEngine(strClickedFile, [this, path = strClickedFile, afterStart] {
            StartOpenedFile(path, StartKind::ListEntry);
            if (afterStart) afterStart();
        });
    });
}

// The picture window is placed in pixels: it fills picTarget. What follows
// the open runs once the engine has it open, from the event loop: the UI
// thread never waits for the graph, except in the load sequence.
void frmMain::OpenInEngine(const QString& path, std::function<void()> opened) {
    // A media file takes the video window back from a picture shown before.
    playerState().blnPictureShown = false;
    frmMovie& movie = forms::frmMovie();
    PictureBox& target = *movie.picTarget;
    target.ClearPicture();
    target.setGeometry(movie.rect());
    clsDShowControl& engine = EngineOf(*this);
    following_.clear();  // the graph that was to play them goes
    PlayerState& s = playerState();
    s.currentTrack = TrackOfCurrentEntry(path);
    std::optional<TrackStretch> stretch;
    if (s.currentTrack)
        stretch = StretchOfMilliseconds(s.currentTrack->startMs, s.currentTrack->endMs);
    // Another track of the file that plays: the same graph moves to it.
    if (stretch && engine.DS_ReopenStretch(path, *stretch)) {
        if (opened) RunCommand(opened);
        return;
    }
    engine.DS_SetStretch(stretch);
    if (!loading_) {
        engine.DS_OpenFile(path, 0, 0, target.width(), target.height(), &target, std::move(opened));
        return;
    }
    // The load sequence plays its start file before the main window shows:
    // what the start brings (the video window, the play-error box) comes first.
    engine.DS_OpenFile(path, 0, 0, target.width(), target.height(), &target);
    if (opened) opened();
}

// The one way a file that was just opened starts: video or audio, counted or
// not as `kind` says.
void frmMain::StartOpenedFile(const QString& path, StartKind kind) {
    TryStep([&] {
        PlayerState& s = playerState();
        clsDShowControl& engine = EngineOf(*this);
        const bool counted = kind != StartKind::Replay;
        if (kind == StartKind::NewFile) s.blnPlayFailed = false;
        engine.GetResolution();
        const bool video = s.lngMovieWidth != 0;
        if (video && counted) {
            ShowVideoWindow(path);
            // A bit rate it cannot tell adds nothing.
            if (kind == StartKind::NewFile) TryStep([&] { engine.GetMovieBitRate(); });
        } else if (video) {
            // Again after the window was closed: whole picture, fitted.
            if (!forms::frmMovie().isVisible()) SizeVideoWindow();
            forms::frmMovie().show();
        } else if (counted) {
            s.lngAudioPlayed = AddToCount(s.lngAudioPlayed, 1);
        }
        engine.DS_Play(false);
        if (video && counted) SizeVideoWindow();
        // The walk goes on past an audio entry that failed: its box was told once.
        if (s.blnPlayFailed && (video || kind == StartKind::NewFile)) return;
        SwitchOn(*tmrTimer);
        engine.DS_SetVolume(SldVolume->Value());
        if (video) FitPictureToVideoWindow(engine);
        if (!counted) return;
        if (video) {
            if (kind == StartKind::NewFile && s.MovieScale == QLatin1String("FullScreen"))
                SwitchOn(*tmrFullScreen);
        } else {
            ShowAudioOnly();
        }
        s.lngTotalPlayed = AddToCount(s.lngTotalPlayed, 1);
    });
}

// As StartOpenedFile starts an entry of sound; the engine already plays it.
void frmMain::StartFollowingFile() {
    TryStep([&] {
        PlayerState& s = playerState();
        clsDShowControl& engine = EngineOf(*this);
        engine.GetResolution();  // no picture: 0 x 0
        s.lngAudioPlayed = AddToCount(s.lngAudioPlayed, 1);
        SwitchOn(*tmrTimer);
        engine.DS_SetVolume(SldVolume->Value());
        ShowAudioOnly();
        s.lngTotalPlayed = AddToCount(s.lngTotalPlayed, 1);
    });
}

// Megabytes to three decimals, written so that they read as kilobytes:
// 52.5 MiB gives "52,500", 1 MiB "1,000", 5.4 MiB "5,4".
QString frmMain::BytesToKB(QString& strFileSize) {
    double megabytes = ReadByteCount(strFileSize) / 1024.0 / 1024.0;
    megabytes = std::nearbyint(megabytes * 1000.0) / 1000.0;
    if (megabytes == 0) megabytes = 0;  // no "-0"
    strFileSize = PadDecimals(WithDecimalComma(megabytes));
    return strFileSize;
}

}  // namespace zel
