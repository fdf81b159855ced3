// Linked into every executable of the ThreadSanitizer build (and only there).
//
// Qt starts child processes (QProcess) with clone(CLONE_VM | CLONE_VFORK): the
// child runs in the parent's memory until it calls exec. ThreadSanitizer's own
// clone wrapper (GCC 12's run-time) does the bookkeeping of a fork in that
// child, and as the memory is shared it lands in the parent: the parent is
// then taken for a child of a multi-threaded fork (new threads "die", see
// die_after_fork) and the thread that started the process is left ignoring
// synchronisation, so every mutex it takes afterwards is invisible and the
// fields those mutexes guard are reported as races. Calling the C library's
// clone directly for such a shared-memory child leaves the parent's state
// alone; the child only sets up its descriptors and calls exec. A clone with
// memory of its own (a real fork) still goes through ThreadSanitizer.
#include <dlfcn.h>
#include <sched.h>

#include <sys/types.h>
#include <cstdarg>

namespace {

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);

// The C library's own clone, past ThreadSanitizer's.
CloneFunction LibraryClone() {
    static const CloneFunction clone = [] {
        void* library = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<CloneFunction>(dlsym(library, "clone")) : nullptr;
    }();
    return clone;
}

// The next one after this executable: ThreadSanitizer's.
CloneFunction SanitizerClone() {
    static const CloneFunction clone = reinterpret_cast<CloneFunction>(dlsym(RTLD_NEXT, "clone"));
    return clone;
}

}  // namespace

// Same signature as the C library's: the optional arguments follow `arg`.
extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
    va_list rest;
    va_start(rest, arg);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    const CloneFunction next = (flags & CLONE_VM) ? LibraryClone() : SanitizerClone();
    return next ? next(fn, stack, flags, arg, parentTid, tls, childTid) : -1;
}
