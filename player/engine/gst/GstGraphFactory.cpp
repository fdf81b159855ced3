/*
 * Makes GStreamer media graphs and the viewer for their elements' properties, both behind abstract
 * interfaces. The factory keeps one set of options and passes it to each graph it makes. Starting
 * GStreamer ahead is optional, since making a graph ensures the start itself and throws
 * PlatformError if that fails.
 */
#include "player/engine/gst/GstGraphFactory.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "player/engine/gst/GstFilters.h"
#include "player/engine/gst/GstGraph.h"
#include "player/engine/gst/GstPropertyDialog.h"

namespace zel::media {
namespace {

class GstPropertyPageViewer final : public IPropertyPageViewer {
  public:
    void ShowPropertyPages(IFilterInfo& filter, QWidget* owner) override {
        // The pointer form of the cast gives null for a foreign filter, so the caller gets
        // PlatformError instead of std::bad_cast.
        auto* info = dynamic_cast<gst::GstFilterInfo*>(&filter);
        if (!info) throw PlatformError("not an element of a media graph");
        gst::ElementPtr element = info->Element();
        if (!element) throw PlatformError("the element's graph is gone");
        auto* dialog = new gst::GstPropertyDialog(element.get(), info->Name(), owner);
        dialog->show();
    }
};

class GstFactory final : public IGraphFactory {
  public:
    explicit GstFactory(GstGraphOptions options) : options_(std::move(options)) {}

    std::shared_ptr<IMediaControl> CreateFilgraphManager() override {
        if (!gst::EnsureGstInitialised()) throw PlatformError("GStreamer cannot start");
        return std::make_shared<gst::GstGraph>(options_);
    }
    std::unique_ptr<IPropertyPageViewer> CreatePropertyPageViewer() override {
        return std::make_unique<GstPropertyPageViewer>();
    }
    void PrepareAhead() override { StartGstInBackground(); }
    // Once GStreamer has started, at once; before, the worker that starts it
    // hands `ready` to the user-interface thread's event loop.
    void WhenReady(std::function<void()> ready) override {
        QCoreApplication* app = QCoreApplication::instance();
        // Without an application object there is no event loop to post to, so `ready` runs at once
        // on the calling thread.
        if (!app) return ready();
        const auto later = [app, ready]() mutable {
            QMetaObject::invokeMethod(app, std::move(ready), Qt::QueuedConnection);
        };
        // `later` holds its own copy of `ready`, so the original is still callable when true comes
        // back and `later` is dropped.
        if (WhenGstStarted(later)) ready();
    }

  private:
    GstGraphOptions options_;
};

}  // namespace

std::shared_ptr<IGraphFactory> CreateGstGraphFactory(const GstGraphOptions& options) {
    return std::make_shared<GstFactory>(options);
}

}  // namespace zel::media
