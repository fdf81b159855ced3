#include "support/MainFixture.h"

#include "player/shell/Forms.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

class NoGraph final : public media::IGraphFactory {
  public:
    std::shared_ptr<media::IMediaControl> CreateFilgraphManager() override {
        throw PlatformError("no graph in this test");
    }
    std::unique_ptr<media::IPropertyPageViewer> CreatePropertyPageViewer() override {
        throw PlatformError("no property pages in this test");
    }
};

}  // namespace

std::shared_ptr<media::IGraphFactory> NoGraphFactory() {
    return std::make_shared<NoGraph>();
}

// The window copies the factory before factory_ takes it by move; this relies on main_ being
// declared first.
MainWindowHolder::MainWindowHolder(std::shared_ptr<media::IGraphFactory> factory)
    : main_(std::make_unique<frmMain>(factory)), factory_(std::move(factory)) {
    forms::SetMain(main_.get());
}

// Other windows unload while the main one is still registered, and it is unregistered before it is
// destroyed.
MainWindowHolder::~MainWindowHolder() {
    forms::UnloadAll();
    DrainEvents();
    forms::SetMain(nullptr);
    main_.reset();
    DrainEvents();
}

void MainWindowHolder::CreateOwnedObjects() {
    main_->CreateEngine();
    main_->clAlwaysOnTop = std::make_unique<clsOnTop>();
    main_->gSysTray = std::make_unique<clsSysTray>();
    main_->ConnectTray();
    main_->blnShowElapsed = true;
}

}  // namespace zel::test
