#pragma once
// The notification-area icon of the main window.

class QWidget;

namespace zel {

class clsSysTray {
  public:
    // The window the icon acts for.
    void SetSourceWindow(QWidget* window) { sourceWindow_ = window; }
    QWidget* SourceWindow() const { return sourceWindow_; }

    // Removes the icon from the notification area (nothing when none is shown).
    void RemoveFromSysTray() {}

  private:
    QWidget* sourceWindow_ = nullptr;
};

}  // namespace zel
