// The picture buttons Open, Play, Pause, Stop and Repeat, the drop of files and
// folders, and the clicks on the track caption and the time display.
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/dialogs/Cmdlg.h"
#include "player/engine/StreamSession.h"
#include "player/engine/clsDShowControl.h"
#include "player/mediainfo/ShowFileInfo.h"
#include "player/playlist/ScanDirectoryTree.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"
#include "player/video/PictureFile.h"
#include "player/video/frmMovie.h"

namespace zel {
namespace {

// The kind of a dropped item, asked without following it further than the
// file system does (a broken link is neither).
enum class DroppedKind { File, Folder, Other };
DroppedKind KindOf(const QString& path) {
    const NameFacts facts = FactsOfName(path);
    if (facts.regularFile) return DroppedKind::File;
    if (facts.folder) return DroppedKind::Folder;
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
    for (const auto& entry : buttons) {
        const auto command = entry.second;
        connect(entry.first, &PictureButton::Click, this,
                [this, command] { RunCommand([this, command] { (this->*command)(); }); });
    }
    connect(tmrTimer, &QTimer::timeout, this, [this] { RunCommand([this] { tmrTimer_Timer(); }); });
    connect(tmrFullScreen, &QTimer::timeout, this, [this] { tmrFullScreen_Timer(); });
    lblTime->installEventFilter(this);
    lblCurrentTrack->installEventFilter(this);
    ConnectSliders();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The time display: a left click switches what it shows, the right
    // button opens the popup menu as everywhere on the panel.
    if (watched == lblTime && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            PopupMenu()->popup(mouse->globalPosition().toPoint());
        else if (mouse->button() == Qt::LeftButton)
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

// The first failing step ends the command silently. With several files
// allowed (Add File set that on the shared object) the first chosen one opens.
void frmMain::imgOpenFile_Click() {
    PrepareEngine();
    PlayerState& s = playerState();
    Cmdlg& dialog = FileDialog();
    dialog.SetDialogTitle(QCoreApplication::translate("frmMain", "Open File"));
    dialog.SetFileName(QString());
    dialog.SetFilter(kMediaOrAnyFileFilter);
    dialog.ShowOpen();
    const QStringList chosen = SelectedPaths(dialog.FileName());
    if (chosen.isEmpty()) {
        s.strCurrentFilePath.clear();
        s.strCurrentFileName.clear();
        s.strCurrentCaption.clear();
        return;
    }
    playback_.Open({chosen.front()});
}

// A picture is shown whole in the video window, whose inside takes the
// picture's size (as far as the screen holds it); whatever played is released
// and the tick stops.
void frmMain::ShowPicture(const QString& path) {
    PlayerState& s = playerState();
    s.blnPictureShown = true;
    tmrTimer->stop();
    clDShow->DS_Stop();
    clDShow->DS_Remove();
    frmMovie& movie = forms::frmMovie();
    movie.setWindowTitle(FileNameFromPath(path));
    // Sized before it is shown, so the window manager maps it at its size.
    if (NamesSpecialFile(path)) throw PlatformError("not a regular file");
    const PictureReading reading = ReadPictureFile(path);
    if (!reading.picture.isNull()) movie.ShowPicture(QPixmap::fromImage(reading.picture));
    movie.show();
    if (!reading.picture.isNull()) return;
    // One too large for memory is refused before it is decoded, and said.
    if (reading.tooLarge) MsgBox(reading.problem, vbExclamation, kAppTitle);
    throw PlatformError("the picture cannot be loaded");
}

// ---- Play, Pause, Stop, Repeat ---------------------------------------------------

void frmMain::imgPlay_Click() {
    playback_.Play();
}

void frmMain::imgPause_Click() {
    playback_.PauseUnpause();
}

void frmMain::imgStop_Click() {
    playback_.Stop();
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
    if (!event->mimeData()->hasUrls()) return;
    PrepareEngine();
    event->acceptProposedAction();
}

// Without a file at launch the media platform starts only once the user
// begins to choose something to play, so that an idle player stays small.
void frmMain::PrepareEngine() {
    if (clDShow) clDShow->PrepareAhead();
}

void frmMain::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    const QList<QUrl> items = event->mimeData()->urls();
    RunCommand([&] { DropItems(items); });
}

// Dropped files, folders and stream addresses (http, https) go to the
// playlist in the order of the drop and the first of them plays (a picture
// dropped alone is shown, as Open shows it); anything else (a link to
// nowhere, a socket, an address of another kind) is left out.
void frmMain::DropItems(const QList<QUrl>& items) {
    QStringList paths;
    for (const QUrl& item : items) {
        if (IsStreamUrl(item)) {
            paths << item.toString(QUrl::FullyEncoded);
            continue;
        }
        if (!item.isLocalFile()) continue;
        const QString path = LocalPathFromUrl(item);
        if (KindOf(path) != DroppedKind::Other) paths << path;
    }
    if (!paths.isEmpty()) playback_.Open(paths);
}

}  // namespace zel
