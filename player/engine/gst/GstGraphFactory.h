#pragma once
// The media graph over GStreamer: one playbin per graph.

#include <QString>
#include <memory>

#include "player/engine/MediaInterfaces.h"

namespace zel::media {

struct GstGraphOptions {
    // Element descriptions (gst-launch syntax) replacing the automatic sinks;
    // empty means the desktop's automatic audio sink and the picture widget.
    QString audioSink;
    QString videoSink;
};

std::shared_ptr<IGraphFactory> CreateGstGraphFactory(const GstGraphOptions& options = {});

}  // namespace zel::media
