#include "player/shell/AboveThePanel.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace zel {
namespace {

// Marks a window whose transient parent this set, so it can be let go again.
constexpr char kMadeTransient[] = "zelAboveThePanel";

}  // namespace

AboveThePanel::AboveThePanel(QWidget& panel, std::function<bool()> panelOnTop)
    : panel_(&panel), panelOnTop_(std::move(panelOnTop)) {
    qApp->installEventFilter(this);
}

AboveThePanel::~AboveThePanel() {
    qApp->removeEventFilter(this);
}

// Dialog-like windows only: menus, tooltips and the tray icon's own window are
// no business of the window manager's stacking, and ordinary windows stay
// free windows of their own.
bool AboveThePanel::Applies(const QWidget& window) const {
    if (!window.isWindow() || &window == panel_.data()) return false;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return false;
    if (window.windowFlags().testFlag(Qt::BypassWindowManagerHint)) return false;
    switch (window.windowType()) {
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return true;
        default:
            return false;
    }
}

bool AboveThePanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType())
        Place(*static_cast<QWidget*>(watched));
    return false;
}

// The show event comes before the window is mapped, so the window manager
// learns of the parent when it first sees the window.
void AboveThePanel::Place(QWidget& window) {
    if (!panel_ || !Applies(window)) return;
    QWindow* handle = window.windowHandle();
    QWindow* panelHandle = panel_->windowHandle();
    if (!handle || !panelHandle) return;
    const bool ours = window.property(kMadeTransient).toBool();
    if (panelOnTop_ && panelOnTop_()) {
        if (handle->transientParent() && !ours) return;  // belongs to another window
        handle->setTransientParent(panelHandle);
        window.setProperty(kMadeTransient, true);
    } else if (ours) {
        handle->setTransientParent(nullptr);
        window.setProperty(kMadeTransient, false);
    }
}

}  // namespace zel
