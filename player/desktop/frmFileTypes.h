#pragma once
// The file-type association window; it also carries the main popup menu.

#include "player/shell/ZelForm.h"

namespace zel {

class frmFileTypes : public ZelForm {
    Q_OBJECT
  public:
    frmFileTypes();
};

}  // namespace zel
