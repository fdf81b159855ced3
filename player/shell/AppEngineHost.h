#pragma once
// The engine's view of the player's windows: the controls it updates.

#include "player/engine/IEngineHost.h"

namespace zel {

class frmMain;

class AppEngineHost final : public IEngineHost {
  public:
    explicit AppEngineHost(frmMain& main) : main_(main) {}
    QWidget& MovieForm() override;
    QWidget& PictureTarget() override;
    QListWidget& FilterList() override;
    void MediaMoved() override;

  private:
    frmMain& main_;
};

}  // namespace zel
