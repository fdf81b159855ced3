#include "player/core/ZelForm.h"

#include <QCloseEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>

#include "player/core/AccessibleForms.h"
#include "player/core/WindowPlace.h"

namespace zel {
namespace {

// How long a window manager takes at most to frame a new window, as far as
// the place check waits for it.
constexpr int kFrameSettleMs = 250;

}  // namespace

ZelForm::ZelForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    InstallAccessibleForms();
}

void ZelForm::Unload() {
    programUnload_ = true;
    close();
}

// The window manager adds its frame only after the window is mapped: the place
// is checked again once it has had the time to (the frame may push a window
// that fitted without it over the area's edge).
void ZelForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || !isWindow()) return;
    KeepInsideAvailableArea(*this);
    const QPointer<ZelForm> self(this);
    for (const int delayMs : {0, kFrameSettleMs}) {
        QTimer::singleShot(delayMs, this, [self] {
            if (self && self->isVisible()) KeepInsideAvailableArea(*self);
        });
    }
}

void ZelForm::closeEvent(QCloseEvent* event) {
    if (unloading_) {  // a second request while the form goes away does nothing
        event->ignore();
        return;
    }
    if (!programUnload_ && !Form_QueryUnloadByUser()) {
        event->ignore();
        return;
    }
    unloading_ = true;
    Form_Unload();
    event->accept();
    hide();
    if (onUnloaded_) {
        auto callback = std::move(onUnloaded_);
        onUnloaded_ = nullptr;
        callback();
    }
}

}  // namespace zel
