#pragma once
// The notification-area icon of the main window.

#include <QString>

class QWidget;

namespace zel {

class clsSysTray {
  public:
    // The window the icon acts for.
    void SetSourceWindow(QWidget* window) { sourceWindow_ = window; }
    QWidget* SourceWindow() const { return sourceWindow_; }

    // The icon's tooltip; kept equal to the track caption.
    QString ToolTip() const { return toolTip_; }
    void SetToolTip(const QString& text) { toolTip_ = text; }

    // Removes the icon from the notification area (nothing when none is shown).
    void RemoveFromSysTray() {}

  private:
    QWidget* sourceWindow_ = nullptr;
    QString toolTip_;
};

}  // namespace zel
