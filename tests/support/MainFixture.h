#pragma once
// A main window for tests: created with a given graph factory, registered as
// the program's main window, torn down with every other window afterwards.

#include <memory>

#include "player/engine/MediaInterfaces.h"
#include "player/shell/frmMain.h"

namespace zel::test {

// A factory whose graphs cannot be created: the engine stays empty.
std::shared_ptr<media::IGraphFactory> NoGraphFactory();

class MainWindowHolder {
  public:
    // Creates frmMain (not loaded) and registers it.
    explicit MainWindowHolder(std::shared_ptr<media::IGraphFactory> factory = NoGraphFactory());
    ~MainWindowHolder();
    MainWindowHolder(const MainWindowHolder&) = delete;
    MainWindowHolder& operator=(const MainWindowHolder&) = delete;

    frmMain& main() { return *main_; }
    frmMain* operator->() { return main_.get(); }

    // Creates the owned objects the load sequence creates, without running it.
    void CreateOwnedObjects();

  private:
    std::unique_ptr<frmMain> main_;
    std::shared_ptr<media::IGraphFactory> factory_;
};

}  // namespace zel::test
