#include "player/core/ZelForm.h"

#include <QCloseEvent>

namespace zel {

ZelForm::ZelForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void ZelForm::Unload() {
    programUnload_ = true;
    close();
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
