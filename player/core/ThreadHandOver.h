#pragma once

// Marks for ThreadSanitizer where work passes from one thread to another
// through Qt's event queue or GStreamer's threads. Those libraries are not
// built with ThreadSanitizer and their futex locks are out of its sight, so a
// hand-over they order looks like a race to it. Only hand-overs that a
// library's lock really orders are marked here; a value our threads share
// otherwise needs a std::atomic or a std::mutex of ours. Without
// ThreadSanitizer every mark is empty.

#if defined(__SANITIZE_THREAD__)
#define ZEL_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZEL_THREAD_SANITIZER 1
#endif
#endif

#ifdef ZEL_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
// Exported by the ThreadSanitizer run-time, not declared by its header:
// memory this thread writes in between is not recorded.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace zel {

// Everything this thread wrote so far is seen by the thread that later calls
// TakeHandOver with the same key.
inline void GiveHandOver([[maybe_unused]] const void* key) {
#ifdef ZEL_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(key));
#endif
}

inline void TakeHandOver([[maybe_unused]] const void* key) {
#ifdef ZEL_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(key));
#endif
}

// Posts work through a library call (`post`) whose own code, inlined into
// ours, builds the parcel the other thread opens (Qt's slot object for a
// queued call). Everything written before is handed over under `key`; the
// parcel itself is written inside the library's hand-over and is left out
// of the checks. The receiving side starts with TakeHandOver(key).
template <class Post>
void PostHandingOver(const void* key, Post&& post) {
    GiveHandOver(key);
#ifdef ZEL_THREAD_SANITIZER
    __tsan_ignore_thread_begin();
#endif
    post();
#ifdef ZEL_THREAD_SANITIZER
    __tsan_ignore_thread_end();
#endif
}

}  // namespace zel
