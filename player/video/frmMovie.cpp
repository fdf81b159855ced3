#include "player/video/frmMovie.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>

#include "player/engine/clsDShowControl.h"
#include "player/shell/Failure.h"
#include "player/shell/Forms.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Units.h"
#include "player/shell/frmMain.h"

namespace zel {
namespace {

// Designed size and the picture box's place, in twips.
constexpr int kDesignedWidth = 4245;
constexpr int kDesignedHeight = 3195;
constexpr int kPictureLeft = 15;

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void PictureBox::setPixmap(const QPixmap& picture) {
    QLabel::setPixmap(picture);
    resize(picture.deviceIndependentSize().toSize());
}

frmMovie::frmMovie()
    : ZelForm(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMovie"));
    setWindowTitle(QStringLiteral("Video"));
    SetFormWidth(*this, kDesignedWidth);
    SetFormHeight(*this, kDesignedHeight);
    picTarget = new PictureBox(this);
    picTarget->setObjectName(QStringLiteral("picTarget"));
    SetFormLeft(*picTarget, kPictureLeft);
    SetFormTop(*picTarget, 0);
}

clsDShowControl* frmMovie::Engine() {
    return forms::HasMain() ? forms::frmMain().clDShow.get() : nullptr;
}

// A failure of the toggle is the command's: it then has no effect.
void frmMovie::PauseUnpause() {
    RunCommand([] {
        if (clsDShowControl* engine = Engine()) engine->Pause_Unpause();
    });
}

// Each step on its own: a failing one leaves the window as designed there.
void frmMovie::Form_Load() {
    const PlayerState& s = playerState();
    TryStep([&] {
        SetFormLeft(*this, s.MovieWinPosLeft);
        SetFormTop(*this, s.MovieWinPosTop);
    });
    TryStep([&] {
        if (forms::HasMain()) forms::frmMain().ApplyOnTopSetting(this);
    });
    setFocusPolicy(Qt::StrongFocus);  // key preview: the form sees every key first
    // A file without video (sizes 0) leaves the designed size.
    if (s.lngMovieWidth > 0) SetFormWidth(*this, double(s.lngMovieWidth));
    if (s.lngMovieHeight > 0) SetFormHeight(*this, double(s.lngMovieHeight));
    SetFormWidth(*picTarget, FormWidth(*this));
    SetFormHeight(*picTarget, FormHeight(*this));
}

void frmMovie::Form_Resize() {
    if (playerState().blnPictureShown) return;
    SetFormWidth(*picTarget, FormWidth(*this));
    SetFormHeight(*picTarget, FormHeight(*this));
    clsDShowControl* engine = Engine();
    if (engine) engine->MovieResizeAuto();
    const bool maximised = isMaximized();
    if (maximised && !maximisedSeen_ && engine) engine->FullScreen();
    maximisedSeen_ = maximised;
}

void frmMovie::Form_Unload() {
    TryStep([] {
        if (clsDShowControl* engine = Engine()) engine->DS_Stop();
    });
    // The main window ignores this while it is shutting down itself.
    if (playerState().ClosePlayerOnMovieExit && forms::HasMain()) forms::frmMain().Unload();
}

// The size a hidden window was given arrives again when it is first shown (with
// no old size); Load has fitted picTarget to it already, and a picture loaded
// since keeps its own size.
void frmMovie::resizeEvent(QResizeEvent* event) {
    ZelForm::resizeEvent(event);
    if (event->oldSize().isValid()) Form_Resize();
}

// Window managers report maximising as a state change and a resize, in either
// order; both lead to Form_Resize, which switches full screen only once.
void frmMovie::changeEvent(QEvent* event) {
    ZelForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

// The right button belongs to the window's menus.
void frmMovie::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ZelForm::mousePressEvent(event);
        return;
    }
    event->accept();
    PauseUnpause();
}

void frmMovie::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    PauseUnpause();
}

void frmMovie::keyPressEvent(QKeyEvent* event) {
    ZelForm::keyPressEvent(event);
}

}  // namespace zel
