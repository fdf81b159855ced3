#pragma once
// See-through main and playlist windows.

#include <QString>
#include <optional>

class QWidget;

namespace zel {

// The opacity (0..255) of a level text such as "Solid" or "30%"; none for any
// other text (compared exactly).
std::optional<int> TransparencyAlpha(const QString& level);

// 0 when done, 1 when alpha lies outside 0..255 (nothing changes).
int SetTransparency(QWidget* window, int alpha);

// Applies the in-memory level to the main window, then the playlist window.
void ApplyTransparency();

}  // namespace zel
