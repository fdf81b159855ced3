// Starting GStreamer: once per process, on a worker thread begun at launch, so
// that the first window never waits for the plugin registry (a first start in
// a fresh home scans every plugin). Whoever needs GStreamer waits for it there.
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "player/engine/gst/GstGraphFactory.h"
#include "player/engine/gst/GstSupport.h"

namespace zel::media {
namespace {

// Every graph starts and ends its own streaming threads, and glibc gives new
// threads arenas of their own: over many files the freed memory of old graphs
// stays spread over many arenas (tens of megabytes after a few hundred
// files). Two arenas, trimmed whenever a graph goes, keep the player's
// resident memory flat.
void LimitAllocatorArenas() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

// MP3 files decode through mpg123 rather than libav: both rank alike, and
// libav's plugin alone brings some 35 MB of libraries into memory (its filter
// library with speech voices, encoders, renderers). Videos (their sound too,
// see OnAutoplugSelect) and WMA still take libav's decoders.
void PreferSmallMp3Decoder() {
    GstRegistry* registry = gst_registry_get();
    GstPluginFeature* mpg123 = gst_registry_lookup_feature(registry, "mpg123audiodec");
    if (!mpg123) return;
    guint rank = GST_RANK_MARGINAL;
    if (GstPluginFeature* libav = gst_registry_lookup_feature(registry, "avdec_mp3")) {
        rank = gst_plugin_feature_get_rank(libav);
        gst_object_unref(libav);
    }
    if (gst_plugin_feature_get_rank(mpg123) <= rank) gst_plugin_feature_set_rank(mpg123, rank + 1);
    gst_object_unref(mpg123);
}

bool InitialiseNow() {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
    PreferSmallMp3Decoder();
    return true;
}

// The one start of GStreamer: its result once it is known, and the worker
// that produces it (when one was started).
struct GstStart {
    std::mutex mutex;
    std::shared_future<bool> result;
    std::thread worker;
    bool settled = false;                         // the result is known
    std::vector<std::function<void()>> whenDone;  // told on the worker once it is
};

GstStart& Start() {
    static GstStart start;
    return start;
}

// Claims the start for the caller; false when it was claimed before.
bool ClaimStart(GstStart& start, std::promise<bool>& promise) {
    if (start.result.valid()) return false;
    LimitAllocatorArenas();
    start.result = promise.get_future().share();
    return true;
}

}  // namespace

void StartGstInBackground() {
    GstStart& start = Start();
    std::lock_guard lock(start.mutex);
    std::promise<bool> promise;
    if (!ClaimStart(start, promise)) return;
    start.worker = std::thread([promise = std::move(promise), &start]() mutable {
        promise.set_value(InitialiseNow());
        std::vector<std::function<void()>> waiting;
        {
            std::lock_guard settledLock(start.mutex);
            start.settled = true;
            waiting.swap(start.whenDone);
        }
        for (const auto& done : waiting) done();
    });
}

bool WhenGstStarted(std::function<void()> done) {
    GstStart& start = Start();
    std::lock_guard lock(start.mutex);
    // Without a start in the background the first graph starts GStreamer on
    // its own thread, as ever.
    if (start.settled || !start.worker.joinable()) return true;
    start.whenDone.push_back(std::move(done));
    return false;
}

void FinishGstStart() {
    GstStart& start = Start();
    std::thread worker;
    {
        // Not held while waiting: the worker takes it to tell who waits.
        std::lock_guard lock(start.mutex);
        worker = std::move(start.worker);
    }
    if (worker.joinable()) worker.join();
}

namespace gst {

// Without a start begun at launch (tests, tools) GStreamer starts on the
// calling thread.
bool EnsureGstInitialised() {
    GstStart& start = Start();
    std::shared_future<bool> result;
    {
        std::lock_guard lock(start.mutex);
        std::promise<bool> promise;
        if (ClaimStart(start, promise)) {
            promise.set_value(InitialiseNow());
            start.settled = true;
        }
        result = start.result;
    }
    return result.get();
}

}  // namespace gst
}  // namespace zel::media
