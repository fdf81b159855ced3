#pragma once
// The graph's elements as filters: in graph order (following the data from the
// source through demultiplexer, decoders and converters to the renderers),
// named after the file (the source) or their factory's long name.

#include <gst/gst.h>

#include <QString>
#include <memory>
#include <vector>

#include "player/engine/MediaInterfaces.h"
#include "player/engine/gst/GstSupport.h"

namespace zel::media::gst {

// One element of a graph. It refers to its element weakly: a filter kept after
// its graph is gone does not keep the element alive.
class GstFilterInfo final : public IFilterInfo {
  public:
    GstFilterInfo(GstElement* element, QString name);
    ~GstFilterInfo() override;
    GstFilterInfo(const GstFilterInfo&) = delete;
    GstFilterInfo& operator=(const GstFilterInfo&) = delete;

    QString Name() const override { return name_; }
    bool IsSplitter() const override { return splitter_; }

    // A new reference to the element, or nullptr once it is gone.
    ElementPtr Element() const;

  private:
    mutable GWeakRef element_;
    QString name_;
    bool splitter_ = false;
};

// Every element (no bins) of `pipeline` in graph order; the source element is
// named `sourceName`.
std::vector<std::shared_ptr<IFilterInfo>> FiltersInGraphOrder(GstElement* pipeline,
                                                              const QString& sourceName);

// The factory's metadata of an element (long name, klass, description).
QString ElementMetadata(GstElement* element, const char* key);

}  // namespace zel::media::gst
