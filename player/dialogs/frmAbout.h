#pragma once
// The about window.

#include "player/shell/ZelForm.h"

namespace zel {

class frmAbout : public ZelForm {
    Q_OBJECT
  public:
    frmAbout();
    void Form_Load() override;
};

}  // namespace zel
