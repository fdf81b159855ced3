// The docked playlist: it moves along with the main window by the same
// distance, in the same event-loop turn as the main window's move. It is only
// placed against the main window at load, when docking is switched on and when
// the main window returns to normal; a playlist the user moved away keeps its
// distance.
#include <QMoveEvent>

#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/shell/frmMain.h"

namespace zel {

void frmMain::moveEvent(QMoveEvent* event) {
    ZelForm::moveEvent(event);
    PlayerState& s = playerState();
    if (!s.DockingPlayList || isMinimized() || !forms::IsLoaded<frmPlayList>()) return;
    const QPoint distance = event->pos() - event->oldPos();
    if (distance.isNull()) return;
    frmPlayList& list = forms::frmPlayList();
    list.move(list.pos() + distance);
    s.intMainTop = FormTop(*this);
    s.intMainLeft = FormLeft(*this);
}

}  // namespace zel
