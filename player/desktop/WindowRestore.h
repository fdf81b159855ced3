#pragma once
// Bringing a top-level window back from the tray or from being minimised:
// normal state, shown, raised and active.

#include <QWidget>

namespace zel {

void BringWindowBack(QWidget& window);

}  // namespace zel
