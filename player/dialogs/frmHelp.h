#pragma once
// The help window.

#include "player/shell/ZelForm.h"

namespace zel {

class frmHelp : public ZelForm {
    Q_OBJECT
  public:
    frmHelp();
};

}  // namespace zel
