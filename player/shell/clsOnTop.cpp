#include "player/shell/clsOnTop.h"

#include <QWidget>

#include "player/core/Units.h"

namespace zel {
namespace {

// Changing a top-level window's flags hides it (the native window is rebuilt);
// put it back where it was and show it again if it was shown.
// Where the window system lets no program order its windows, nothing changes.
void setStaysOnTop(QWidget* w, bool onTop) {
    if (!w || !w->isWindow() || !CanPlaceWindows()) return;
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        if (w->isVisible()) w->raise();
        return;
    }
    // The place is the frame's corner, as it is saved and restored: setting the
    // inner geometry instead would put the inside where the frame was, and the
    // window would climb by its title bar on every run.
    const QPoint place = w->pos();
    const QSize size = w->size();
    const bool wasVisible = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    w->resize(size);
    w->move(place);
    if (wasVisible) {
        w->show();
        w->raise();
    }
}

}  // namespace

void clsOnTop::MakeTopMost(QWidget* hWnd) {
    setStaysOnTop(hWnd, true);
}
void clsOnTop::MakeNormal(QWidget* hWnd) {
    setStaysOnTop(hWnd, false);
}

}  // namespace zel
