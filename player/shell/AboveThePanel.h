#pragma once
// While the panel stays on top of other windows, every dialog and box the
// player opens would open under it and be covered. Each such window is made
// transient for the panel as it is shown, which window managers keep above
// the panel. Windows that stay on top themselves (the playlist, the video
// window) and windows that already belong to another window are left alone.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace zel {

class AboveThePanel final : public QObject {
    Q_OBJECT
  public:
    // `panelOnTop` says whether the panel stays on top right now.
    AboveThePanel(QWidget& panel, std::function<bool()> panelOnTop);
    ~AboveThePanel() override;

    // Whether `window` is one this keeps above the panel.
    bool Applies(const QWidget& window) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place(QWidget& window);

    QPointer<QWidget> panel_;
    std::function<bool()> panelOnTop_;
};

}  // namespace zel
