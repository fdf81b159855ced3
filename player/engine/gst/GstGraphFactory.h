#pragma once
// The media graph over GStreamer: one playbin per graph.

#include <QString>
#include <functional>
#include <memory>

#include "player/engine/MediaInterfaces.h"

namespace zel::media {

struct GstGraphOptions {
    // Element descriptions (gst-launch syntax) replacing the automatic sinks;
    // empty means the desktop's automatic audio sink and the picture widget.
    // Tests pass "fakesink sync=true" to play in real time without a sound card.
    QString audioSink;
    QString videoSink;
    // How the picture widget shows frames when videoSink is empty. Automatic:
    // an X image sink drawing into the widget's native window on X11 (the
    // cheapest path), frames painted by the widget elsewhere (Wayland,
    // offscreen) or when the X image sink is not installed.
    enum class Picture { Automatic, Painted, Overlay };
    Picture picture = Picture::Automatic;
};

// The factory of GStreamer graphs. GStreamer starts (once per process) when the
// first graph is made, or in the background from StartGstInBackground on; the
// first graph then waits for that start to finish.
std::shared_ptr<IGraphFactory> CreateGstGraphFactory(const GstGraphOptions& options = {});

// Begins starting GStreamer on a worker thread and returns at once (the
// player calls it at launch when it has a file to play, and otherwise when the
// user begins to choose one: a first start in a fresh home scans every plugin).
void StartGstInBackground();
// Waits for a start begun in the background (before the process ends).
void FinishGstStart();
// True when no start in the background is under way (it has finished, or
// none was begun: the first graph then starts GStreamer on its own thread);
// `done` is then dropped. Otherwise `done` is called on the worker thread once
// the start has finished.
bool WhenGstStarted(std::function<void()> done);

}  // namespace zel::media
