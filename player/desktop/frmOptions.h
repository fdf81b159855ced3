#pragma once
// The options dialog.

#include <QCheckBox>

#include "player/shell/ZelForm.h"

namespace zel {

class frmOptions : public ZelForm {
    Q_OBJECT
  public:
    frmOptions();

    QCheckBox* chkRandomPlay = nullptr;

  private:
    void chkRandomPlay_Click();
};

}  // namespace zel
