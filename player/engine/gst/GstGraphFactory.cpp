#include "player/engine/gst/GstGraphFactory.h"

namespace zel::media {
namespace {

class UnavailableFactory final : public IGraphFactory {
public:
    std::shared_ptr<IMediaControl> CreateFilgraphManager() override {
        throw PlatformError("media graph not available");
    }
    std::unique_ptr<IPropertyPageViewer> CreatePropertyPageViewer() override {
        throw PlatformError("property pages not available");
    }
};

}  // namespace

std::shared_ptr<IGraphFactory> CreateGstGraphFactory(const GstGraphOptions&) {
    return std::make_shared<UnavailableFactory>();
}

}  // namespace zel::media
