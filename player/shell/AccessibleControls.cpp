#include "player/shell/AccessibleControls.h"

#include <QAccessibleWidget>

#include "player/shell/PictureButton.h"

namespace zel {
namespace {

class AccessiblePictureButton : public QAccessibleWidget {
  public:
    // A toggle reads as a check box: Qt's AT-SPI bridge has no toggle button,
    // and a screen reader says a check box's state ("checked") as it changes.
    explicit AccessiblePictureButton(PictureButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return button()->IsToggle() ? QAccessible::CheckBox : QAccessible::Button;
    }

    // The accessible name set on the button; its tooltip when it has none
    // (the tooltip is its description as well).
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->IsPressed();
        if (button()->IsToggle()) {
            s.checkable = true;
            s.checked = button()->IsOn();
        }
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{PressName()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != PressName()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (button()->isEnabled()) button()->Press();
    }

  private:
    QString PressName() const { return button()->IsToggle() ? toggleAction() : pressAction(); }
    PictureButton* button() const { return static_cast<PictureButton*>(widget()); }
};

QAccessibleInterface* DescribeControl(const QString& className, QObject* object) {
    if (!object->isWidgetType()) return nullptr;
    if (className == QLatin1String(PictureButton::staticMetaObject.className()))
        return new AccessiblePictureButton(static_cast<PictureButton*>(object));
    if (className == QLatin1String(Announcement::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    InstallAccessibleControls();
    setObjectName(QStringLiteral("announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);  // nothing to see
    hide();
}

// Appearing is what tells: the notice goes away and comes back with the text.
void Announcement::Say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

void InstallAccessibleControls() {
    static const bool installed = [] {
        QAccessible::installFactory(&DescribeControl);
        return true;
    }();
    (void)installed;
}

}  // namespace zel
