#pragma once
// The panel's commands that the mouse reaches without a button, reached from
// the keyboard too: Enter on a focused label runs its click (the track
// caption's file information, the time display's mode), the context menu key
// (or Shift+F10) opens the popup menu, and Escape hands the focus back to the
// window itself, whose keys then act as designed.

#include <QObject>
#include <QPoint>
#include <functional>
#include <map>

class QWidget;

namespace zel {

class KeyboardAccess : public QObject {
    Q_OBJECT
  public:
    // `popup` opens the popup menu at a global position.
    KeyboardAccess(QWidget& window, std::function<void(QPoint)> popup);

    // Enter on `control` (a label the Tab key reaches) runs `command`.
    void ActivateWith(QWidget* control, std::function<void()> command);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPoint PopupPlace() const;

    QWidget& window_;
    std::function<void(QPoint)> popup_;
    std::map<QObject*, std::function<void()>> commands_;
};

}  // namespace zel
