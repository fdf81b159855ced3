// The picture buttons Open, Play, Pause, Stop and Repeat, the drop of files and
// folders, and the clicks on the track caption and the time display.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <filesystem>

#include "player/dialogs/Cmdlg.h"
#include "player/engine/clsDShowControl.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/playlist/ScanDirectoryTree.h"
#include "player/shell/Failure.h"
#include "player/shell/Forms.h"
#include "player/shell/Functions.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Units.h"
#include "player/shell/frmMain.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

// The open button's file types: five entries, blanks as they stand.
const QString kOpenFilter = QStringLiteral(
    "All Supported Types (*.wav;*.mp3;*.wma; *.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf; "
    "*.jpg;*.jpeg;*.bmp;*.ico)|*.wav;*.mp3;*.wma; *.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf; "
    "*.jpg;*.jpeg;*.bmp;*.ico |Audio (*.wav;*.mp3;*.wma)|*.wav;*.mp3;*.wma |Movies "
    "(*.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf)|*.mpg;*.mpeg;*.avi;*.divx;*.wmv;*.asf |Pictures "
    "(*.jpg;*.jpeg;*.bmp;*.ico)|*.jpg;*.jpeg;*.bmp;*.ico |All Files (*.*)|*.*");

// Pictures the open button shows itself, without the media engine.
bool IsPictureName(const QString& fileName) {
    const QString kind = ExtensionFromPath(fileName).toLower();
    return kind == QLatin1String("jpg") || kind == QLatin1String("gif") ||
           kind == QLatin1String("bmp");
}

// The kind of a dropped item, asked without following it further than the
// file system does (a broken link is neither).
enum class DroppedKind { File, Folder, Other };
DroppedKind KindOf(const QString& path) {
    std::error_code error;
    const std::filesystem::path where(path.toStdString());
    if (std::filesystem::is_regular_file(where, error)) return DroppedKind::File;
    if (std::filesystem::is_directory(where, error)) return DroppedKind::Folder;
    return DroppedKind::Other;
}

}  // namespace

void frmMain::ConnectPlaybackCommands() {
    const std::pair<PictureButton*, void (frmMain::*)()> buttons[] = {
        {imgOpenFile, &frmMain::imgOpenFile_Click}, {imgPlay, &frmMain::imgPlay_Click},
        {imgPause, &frmMain::imgPause_Click},       {imgStop, &frmMain::imgStop_Click},
        {imgRepeat, &frmMain::imgRepeat_Click},     {imgNext, &frmMain::imgNext_Click},
        {imgPrev, &frmMain::imgPrev_Click},
    };
    for (const auto& [button, command] : buttons) {
        connect(button, &PictureButton::Click, this,
                [this, command] { RunCommand([this, command] { (this->*command)(); }); });
    }
    connect(tmrTimer, &QTimer::timeout, this, [this] { RunCommand([this] { tmrTimer_Timer(); }); });
    connect(tmrFullScreen, &QTimer::timeout, this, [this] { tmrFullScreen_Timer(); });
    lblTime->installEventFilter(this);
    lblCurrentTrack->installEventFilter(this);
    ConnectSliders();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTime && event->type() == QEvent::MouseButtonPress) {
        lblTime_Click();
        return true;
    }
    if (watched == lblCurrentTrack && event->type() == QEvent::MouseButtonDblClick) {
        RunCommand([this] { lblCurrentTrack_DblClick(); });
        return true;
    }
    return ZelForm::eventFilter(watched, event);
}

// ---- Open ----------------------------------------------------------------------

// The first failing step ends the command silently.
void frmMain::imgOpenFile_Click() {
    PlayerState& s = playerState();
    Cmdlg& dialog = FileDialog();
    dialog.SetFileName(QString());
    dialog.SetFilter(kOpenFilter);
    dialog.ShowOpen();
    // With several files allowed (Add File set that on the shared object) the
    // first chosen file is opened.
    QString chosen = dialog.FileName();
    if (chosen.contains(QChar(u'\0'))) {
        const QStringList parts = chosen.split(QChar(u'\0'), Qt::SkipEmptyParts);
        chosen = parts.size() > 1 ? parts.at(0) + kPathSeparator + parts.at(1) : QString();
        if (chosen.startsWith(QStringLiteral("//"))) chosen.remove(0, 1);
    }
    s.strCurrentFilePath = chosen;
    s.strCurrentFileName = FileNameFromPath(chosen);
    if (chosen.isEmpty()) return;
    failedInARow_ = 0;
    if (IsPictureName(s.strCurrentFileName)) {
        ShowPicture(chosen);
    } else {
        OpenForPlaying(chosen);
    }
}

// The file goes to the engine and starts.
void frmMain::OpenForPlaying(const QString& path) {
    PictureBox& target = *forms::frmMovie().picTarget;
    clDShow->DS_OpenFile(path, 0, 0, FormWidth(target), FormHeight(target), &target);
    PlayFile(path);
}

// A picture is shown in the video window, sized to the picture plus the
// window's borders; whatever played is released and the tick stops.
void frmMain::ShowPicture(const QString& path) {
    PlayerState& s = playerState();
    s.blnPictureShown = true;
    tmrTimer->stop();
    clDShow->DS_Stop();
    clDShow->DS_Remove();
    frmMovie& movie = forms::frmMovie();
    movie.show();
    QPixmap picture;
    if (!picture.load(path)) throw PlatformError("the picture cannot be loaded");
    movie.picTarget->setPixmap(picture);
    SetFormWidth(movie, FormWidth(*movie.picTarget) + 120);
    SetFormHeight(movie, FormHeight(*movie.picTarget) + 400);
    movie.picTarget->update();
}

// ---- Play, Pause, Stop, Repeat ---------------------------------------------------

// With the video window up, Play pauses and resumes; otherwise it starts the
// current file again from its beginning (no counter changes).
void frmMain::imgPlay_Click() {
    PlayerState& s = playerState();
    failedInARow_ = 0;
    if (forms::frmMovie().isVisible()) {
        clDShow->Pause_Unpause();
        return;
    }
    if (lblCurrentTrack->text().isEmpty()) return;
    PictureBox& target = *forms::frmMovie().picTarget;
    clDShow->DS_OpenFile(s.strCurrentFilePath, 0, 0, FormWidth(target), FormHeight(target),
                         &target);
    clDShow->GetResolution();
    if (s.lngMovieWidth > 0) forms::frmMovie().show();
    clDShow->DS_Play(false);
    clDShow->DS_SetVolume(SldVolume->Value());
    if (!tmrTimer->isActive()) tmrTimer->start();
}

void frmMain::imgPause_Click() {
    clDShow->Pause_Unpause();
}

// Stops and rewinds; the tick goes on.
void frmMain::imgStop_Click() {
    clDShow->DS_Stop();
}

void frmMain::imgRepeat_Click() {
    blnRepeat = !blnRepeat;
    SwapRepeatPictures();
    WakeTick();
}

// ---- Track caption ---------------------------------------------------------------

void frmMain::lblCurrentTrack_DblClick() {
    ShowFileInfo();
}

// ---- Drop ------------------------------------------------------------------------

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    const QList<QUrl> items = event->mimeData()->urls();
    RunCommand([&] { DropItems(items); });
}

// Only the first item counts. A file plays (pictures too, through the engine);
// a folder goes to the playlist; anything else (a link to nowhere, a socket, an
// address that is not a local file) is ignored.
void frmMain::DropItems(const QList<QUrl>& items) {
    if (items.isEmpty() || !items.front().isLocalFile()) return;
    const QString path = items.front().toLocalFile();
    switch (KindOf(path)) {
        case DroppedKind::Folder:
            DropFolder(path);
            return;
        case DroppedKind::Other:
            return;
        case DroppedKind::File:
            break;
    }
    PlayerState& s = playerState();
    failedInARow_ = 0;
    s.strCurrentFilePath = path;
    s.strCurrentFileName = FileNameFromPath(path);
    OpenForPlaying(path);
}

// A dropped folder is added to the playlist by the playlist's directory scan,
// which starts at LastPathAdded.
void frmMain::DropFolder(const QString& path) {
    playerState().LastPathAdded = path;
    QDir::setCurrent(path);
    ScanDirectoryTree();
}

}  // namespace zel
