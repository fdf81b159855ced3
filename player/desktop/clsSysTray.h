#pragma once
// The notification-area icon of one window, its source window. Minimising into
// the tray hides the window and shows the icon; a left click on the icon (or a
// double click) brings the window back and removes the icon. Where the desktop
// has no notification area the window is minimised the ordinary way instead, so
// it never vanishes with no way back.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>
#include <QWidget>
#include <functional>
#include <memory>

namespace zel {

// The desktop's notification area (QSystemTrayIcon in the player; a fake in
// tests). Activations arrive through the callback as mouse message codes.
class ITrayIconHost {
  public:
    virtual ~ITrayIconHost() = default;
    virtual bool Available() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Shown() const = 0;
    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    virtual void SetActivationHandler(std::function<void(int code)> handler) = 0;
    // Where the icon stands on the screen; empty when unknown.
    virtual QRect Geometry() const { return {}; }
    // The menu a right click on the icon opens (nullptr: none).
    virtual void SetContextMenu(QMenu* menu) { (void)menu; }
    // The wheel turned over the icon, in eighths of a degree (120 a notch).
    virtual void SetWheelHandler(std::function<void(int angleDelta)> handler) { (void)handler; }
};

// The desktop's notification area through Qt.
std::unique_ptr<ITrayIconHost> CreateSystemTrayHost();

// Mouse message codes of the icon's notifications.
enum TrayMouseCode : int {
    kMouseMove = 512,
    kLButtonDown = 513,
    kLButtonUp = 514,
    kLButtonDblClk = 515,
    kRButtonDown = 516,
    kRButtonUp = 517,
    kRButtonDblClk = 518,
    kMButtonUp = 520,
};

// The mouse code of an activation Qt reports (left release, left double
// click, right release, middle release; anything else is a mere move).
int TrayMouseCodeOf(QSystemTrayIcon::ActivationReason reason);

// The longest tooltip the icon shows; longer texts are cut.
inline constexpr int kTrayTipLength = 63;

class clsSysTray : public QObject {
    Q_OBJECT
  public:
    // `host` is the notification area to use; the desktop's when none is given.
    explicit clsSysTray(std::unique_ptr<ITrayIconHost> host = nullptr);
    ~clsSysTray() override;

    // The window the icon stands for.
    void SetSourceWindow(QWidget* window);
    QWidget* SourceWindow() const { return sourceWindow_; }

    // The last tooltip text set (the icon shows at most its first 63 characters).
    QString ToolTip() const { return toolTip_; }
    void SetToolTip(const QString& text) { ChangeToolTip(text); }
    void ChangeToolTip(const QString& cNewTip);

    QIcon Icon() const { return icon_; }
    void SetIcon(const QIcon& icon) { ChangeIcon(icon); }
    void ChangeIcon(const QIcon& toNewIcon);

    // When True a left click or double click on the icon restores the window.
    bool DefaultDblClk() const { return defaultDblClk_; }
    void SetDefaultDblClk(bool value) { defaultDblClk_ = value; }

    // Shows the icon.
    void IconInSysTray();
    // Removes the icon (nothing when none is shown).
    void RemoveFromSysTray();
    // Shows the icon and hides the source window; with no notification area
    // the window is minimised instead and no icon is shown.
    void MinToSysTray();
    void MinimizeToSysTray() { MinToSysTray(); }

    // Whether the icon is shown right now.
    bool InSysTray() const;
    // What a click on the icon does: the source window comes back (restored
    // and raised) and the icon goes.
    void Restore();
    QRect IconGeometry() const { return host_->Geometry(); }
    // The text the icon's tooltip shows.
    QString ShownToolTip() const;

    // One notification of the icon, as a mouse message code. A notification
    // that arrives while another is handled is dropped.
    void HandleNotification(int code);

    // The menu of the icon's right click.
    void SetContextMenu(QMenu* menu) { host_->SetContextMenu(menu); }

  Q_SIGNALS:
    void LButtonDblClk();
    void LButtonDown();
    void LButtonUp();
    void RButtonDblClk();
    void RButtonDown();
    void RButtonUp();
    void MButtonUp();
    // The wheel turned over the icon (120 to a notch, less from fine wheels).
    void Wheeled(int angleDelta);

  private:
    void RestoreOnLeftUp();
    void RestoreOnLeftDblClk();
    QIcon IconToShow() const;

    std::unique_ptr<ITrayIconHost> host_;
    QPointer<QWidget> sourceWindow_;
    QString toolTip_;
    QIcon icon_;
    QIcon windowIcon_;  // the source window's icon, shown until ChangeIcon
    bool defaultDblClk_ = true;
    bool busy_ = false;
};

}  // namespace zel
