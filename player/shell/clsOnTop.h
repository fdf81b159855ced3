#pragma once
// Keeps a window in front of all normal windows, or returns it to normal. The
// window keeps its place and size; a null window is ignored.

class QWidget;

namespace zel {

class clsOnTop {
  public:
    void MakeTopMost(QWidget* hWnd);
    void MakeNormal(QWidget* hWnd);
};

}  // namespace zel
