/*
 * Routes keyboard events through one filter that sits on the window and on each control registered
 * through ActivateWith. Keyboard menu requests are taken from the window, plain Enter from a
 * registered control, and other events go on to their receiver. Escape is a shortcut on the window
 * instead.
 */
#include "player/shell/KeyboardAccess.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace zel {

KeyboardAccess::KeyboardAccess(QWidget& window, std::function<void(QPoint)> popup)
    : QObject(&window), window_(window), popup_(std::move(popup)) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this,
            [this] { window_.setFocus(Qt::OtherFocusReason); });
    window.installEventFilter(this);
}

void KeyboardAccess::ActivateWith(QWidget* control, std::function<void()> command) {
    commands_[control] = std::move(command);
    control->installEventFilter(this);
}

// Below the focused control, or in the panel's middle when it holds the focus.
QPoint KeyboardAccess::PopupPlace() const {
    const QWidget* focused = window_.focusWidget();
    if (focused && focused != &window_ && window_.isAncestorOf(focused))
        return focused->mapToGlobal(QPoint(0, focused->height()));
    return window_.mapToGlobal(window_.rect().center());
}

bool KeyboardAccess::eventFilter(QObject* watched, QEvent* event) {
    // A right click also sends a context menu event; the reason check leaves that one to the
    // window's own handling.
    if (watched == &window_ && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        popup_(PopupPlace());
        return true;
    }
    const auto command = commands_.find(watched);
    if (command != commands_.end() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only these three modifiers count: the keypad's Enter carries KeypadModifier, so testing
        // all modifiers would turn it away.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (enter && !held) {  // Alt+Enter stays full screen
            // Repeats of a held key are swallowed without running the command again.
            if (!key->isAutoRepeat()) command->second();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zel
