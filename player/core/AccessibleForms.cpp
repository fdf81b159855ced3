/*
 * Registers a factory with Qt that gives top-level ZelForm objects the window role for assistive
 * technology.
 */
#include "player/core/AccessibleForms.h"

#include <QAccessibleWidget>

#include "player/core/ZelForm.h"

namespace zel {
namespace {

QAccessibleInterface* DescribeForm(const QString& className, QObject* object) {
    // Qt asks again with each base class name, so forms derived from ZelForm match here too.
    if (className != QLatin1String(ZelForm::staticMetaObject.className())) return nullptr;
    auto* form = qobject_cast<ZelForm*>(object);
    if (!form || !form->isWindow()) return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
}

}  // namespace

void InstallAccessibleForms() {
    static const bool installed = [] {
        QAccessible::installFactory(&DescribeForm);
        return true;
    }();
    (void)installed;
}

}  // namespace zel
