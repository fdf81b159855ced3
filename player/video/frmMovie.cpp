#include "player/video/frmMovie.h"

#include "player/shell/Forms.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Units.h"
#include "player/shell/frmMain.h"

namespace zel {

frmMovie::frmMovie() : ZelForm(nullptr, Qt::Window | Qt::WindowMinimizeButtonHint |
                                            Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMovie"));
    setWindowTitle(QStringLiteral("Video"));
    SetFormWidth(*this, 4245);
    SetFormHeight(*this, 3195);
    picTarget = new QLabel(this);
    picTarget->setObjectName(QStringLiteral("picTarget"));
    picTarget->setStyleSheet(QStringLiteral("background: black;"));
    picTarget->move(TwipsToPixels(15), 0);
}

void frmMovie::Form_Load() {
    PlayerState& s = playerState();
    SetFormLeft(*this, s.MovieWinPosLeft);
    SetFormTop(*this, s.MovieWinPosTop);
    if (forms::HasMain()) {
        if (s.AlwaysOnTop) {
            forms::frmMain().AlwaysFormOnTop(this);
        } else {
            forms::frmMain().NoFormOnTop(this);
        }
    }
    if (s.lngMovieWidth > 0) SetFormWidth(*this, double(s.lngMovieWidth));
    if (s.lngMovieHeight > 0) SetFormHeight(*this, double(s.lngMovieHeight));
    picTarget->resize(size());
}

}  // namespace zel
