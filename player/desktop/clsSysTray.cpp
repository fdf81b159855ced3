/*
 * Keeps a tray icon for a source window and turns what happens on the icon into signals. The
 * desktop's activation reason becomes a mouse code, which the host passes to HandleNotification;
 * that restores the window where this is wanted and then emits the matching signal. Wheel turns
 * take a separate path through an event filter to Wheeled. MinToSysTray and Restore are the two
 * opposite moves: one shows the icon and hides the window, the other brings the window back and
 * hides the icon.
 */
#include "player/desktop/clsSysTray.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWheelEvent>

#include "player/desktop/DesktopIcons.h"
#include "player/desktop/WindowRestore.h"

namespace zel {

// Qt reports what the desktop made of the clicks; each becomes the mouse code
// of the button's release or double click.
int TrayMouseCodeOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return kLButtonUp;
        case QSystemTrayIcon::DoubleClick:
            return kLButtonDblClk;
        case QSystemTrayIcon::Context:
            return kRButtonUp;
        case QSystemTrayIcon::MiddleClick:
            return kMButtonUp;
        default:
            return kMouseMove;  // nothing happens
    }
}

namespace {

// Puts QSystemTrayIcon behind the ITrayIconHost interface, so that clsSysTray deals only in plain
// codes and can be given another host. Activations arriving while no handler is set are dropped.
class SystemTrayHost final : public ITrayIconHost {
  public:
    SystemTrayHost() {
        QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (handler_) handler_(TrayMouseCodeOf(reason));
                         });
    }
    bool Available() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void Show() override { icon_.show(); }
    void Hide() override { icon_.hide(); }
    bool Shown() const override { return icon_.isVisible(); }
    void SetIcon(const QIcon& icon) override { icon_.setIcon(icon); }
    void SetToolTip(const QString& text) override { icon_.setToolTip(text); }
    void SetActivationHandler(std::function<void(int)> handler) override {
        handler_ = std::move(handler);
    }
    QRect Geometry() const override { return icon_.geometry(); }
    void SetContextMenu(QMenu* menu) override { icon_.setContextMenu(menu); }
    // Qt hands the wheel over the icon on to the icon object as an event.
    void SetWheelHandler(std::function<void(int)> handler) override {
        wheel_.handler = std::move(handler);
        // Setting a handler again is harmless: Qt keeps a filter object only once per watched
        // object. An empty handler leaves the filter installed, but it then passes wheel events
        // on.
        icon_.installEventFilter(&wheel_);
    }

  private:
    struct WheelFilter final : QObject {
        std::function<void(int)> handler;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() != QEvent::Wheel || !handler)
                return QObject::eventFilter(watched, event);
            const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
            // The vertical turn wins and the horizontal one is used only when there is none: (0,
            // 120) gives 120, (-120, 0) gives -120.
            handler(delta.y() != 0 ? delta.y() : delta.x());
            return true;
        }
    };

    QSystemTrayIcon icon_;
    std::function<void(int)> handler_;
    WheelFilter wheel_;
};

}  // namespace

std::unique_ptr<ITrayIconHost> CreateSystemTrayHost() {
    return std::make_unique<SystemTrayHost>();
}

// A null host selects the real system tray. The handlers capture this object, which is why the
// destructor has to take them back.
clsSysTray::clsSysTray(std::unique_ptr<ITrayIconHost> host)
    : host_(host ? std::move(host) : CreateSystemTrayHost()) {
    host_->SetActivationHandler([this](int code) { HandleNotification(code); });
    host_->SetWheelHandler([this](int angleDelta) { Q_EMIT Wheeled(angleDelta); });
}

clsSysTray::~clsSysTray() {
    // The handlers go first, so that nothing the host does while it is being hidden or destroyed
    // can call into a half-destroyed object.
    host_->SetActivationHandler(nullptr);
    host_->SetWheelHandler(nullptr);
    host_->SetContextMenu(nullptr);
    host_->Hide();
}

void clsSysTray::SetSourceWindow(QWidget* window) {
    if (window == sourceWindow_) return;  // a second setting changes nothing
    sourceWindow_ = window;
    // The icon is taken once, here; a later change of the window's icon is not followed, and the
    // host sees this one only at the next ChangeIcon or IconInSysTray.
    windowIcon_ = window ? window->windowIcon() : QIcon();
}

QString clsSysTray::ShownToolTip() const {
    // Lengths count UTF-16 units. If the limit were 4 and a longer text had an emoji in units 3
    // and 4 (counting from 0), the cut would fall between its halves: unit 3 is a high surrogate,
    // so only 3 units are kept.
    qsizetype length = std::min<qsizetype>(toolTip_.size(), kTrayTipLength);
    if (length > 0 && length < toolTip_.size() && toolTip_.at(length - 1).isHighSurrogate())
        --length;  // never half a character
    return toolTip_.left(length);
}

void clsSysTray::ChangeToolTip(const QString& cNewTip) {
    toolTip_ = cNewTip;
    host_->SetToolTip(ShownToolTip());
    // A minimised window shows the tip as its title, in full length rather than cut to the tray's
    // limit.
    if (sourceWindow_ && sourceWindow_->isMinimized()) sourceWindow_->setWindowTitle(cNewTip);
}

void clsSysTray::ChangeIcon(const QIcon& toNewIcon) {
    icon_ = toNewIcon;
    host_->SetIcon(IconToShow());
}

// An icon with no picture would not be shown at all: until ChangeIcon gives
// one, the source window's icon stands in, or the player's own.
QIcon clsSysTray::IconToShow() const {
    if (!icon_.isNull()) return icon_;
    if (!windowIcon_.isNull()) return windowIcon_;
    if (!QApplication::windowIcon().isNull()) return QApplication::windowIcon();
    return PlayerIcon();
}

void clsSysTray::IconInSysTray() {
    host_->SetIcon(IconToShow());
    host_->SetToolTip(ShownToolTip());
    host_->Show();
}

void clsSysTray::RemoveFromSysTray() {
    host_->Hide();
}

bool clsSysTray::InSysTray() const {
    return host_->Shown();
}

void clsSysTray::MinToSysTray() {
    // Without a tray, a hidden window would leave no icon to bring it back, so it is minimised in
    // the ordinary way instead.
    if (!host_->Available()) {
        if (sourceWindow_ && !sourceWindow_->isMinimized()) sourceWindow_->showMinimized();
        return;
    }
    IconInSysTray();
    if (sourceWindow_) sourceWindow_->hide();
}

void clsSysTray::HandleNotification(int code) {
    if (busy_) return;  // one notification at a time; a nested one is dropped
    // Resets the flag on every way out, even when a slot throws. While a slot runs an event loop
    // of its own, such as a dialog's, further clicks are dropped.
    struct BusyWhileHandled {
        bool& flag;
        explicit BusyWhileHandled(bool& f) : flag(f) { flag = true; }
        ~BusyWhileHandled() { flag = false; }
    } busy(busy_);
    switch (code) {
        case kLButtonDown:
            Q_EMIT LButtonDown();
            break;
        case kLButtonUp:
            // Restoring comes before the signal, so slots find the window already brought back.
            RestoreOnLeftUp();
            Q_EMIT LButtonUp();
            break;
        case kLButtonDblClk:
            RestoreOnLeftDblClk();
            Q_EMIT LButtonDblClk();
            break;
        case kRButtonDown:
            Q_EMIT RButtonDown();
            break;
        case kRButtonUp:
            Q_EMIT RButtonUp();
            break;
        case kRButtonDblClk:
            Q_EMIT RButtonDblClk();
            break;
        case kMButtonUp:
            Q_EMIT MButtonUp();
            break;
        default:
            break;
    }
}

// One flag governs single and double clicks alike; when it is off, the signals are still emitted
// but the window is left alone.
void clsSysTray::RestoreOnLeftUp() {
    if (defaultDblClk_) Restore();
}

void clsSysTray::RestoreOnLeftDblClk() {
    if (defaultDblClk_) Restore();
}

void clsSysTray::Restore() {
    if (sourceWindow_) BringWindowBack(*sourceWindow_);
    RemoveFromSysTray();
}

}  // namespace zel
