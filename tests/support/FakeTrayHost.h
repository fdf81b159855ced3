#pragma once
// A scripted notification area for the tray icon: whether the desktop has one,
// what the icon shows, and the icon's clicks delivered as mouse codes.

#include <functional>

#include "player/desktop/clsSysTray.h"

namespace zel::test {

class FakeTrayHost final : public ITrayIconHost {
  public:
    explicit FakeTrayHost(bool available = true) : available_(available) {}
    bool Available() const override { return available_; }
    void Show() override { shown_ = true; }
    void Hide() override { shown_ = false; }
    bool Shown() const override { return shown_; }
    void SetIcon(const QIcon& icon) override { iconNull = icon.isNull(); }
    void SetToolTip(const QString& text) override { tip = text; }
    void SetActivationHandler(std::function<void(int)> handler) override {
        handler_ = std::move(handler);
    }
    void SetContextMenu(QMenu* contextMenu) override { menu = contextMenu; }
    void SetWheelHandler(std::function<void(int)> handler) override { wheel_ = std::move(handler); }
    // A click on the icon, as the desktop reports it.
    void Activate(int code) {
        if (handler_) handler_(code);
    }
    // The wheel over the icon.
    void Wheel(int angleDelta) {
        if (wheel_) wheel_(angleDelta);
    }

    QString tip;
    bool iconNull = true;
    QMenu* menu = nullptr;

  private:
    bool available_;
    bool shown_ = false;
    std::function<void(int)> handler_;
    std::function<void(int)> wheel_;
};

}  // namespace zel::test
