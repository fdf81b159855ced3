/*
 * Carries a termination signal out of the handler into the event loop, where ordinary code may
 * run. The handler sets a flag and writes a byte to a socket pair; a notifier at the other end
 * reads it and calls `onSignal`.
 */
#include "player/shell/ShutdownSignals.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace zel {
namespace {

int g_signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signalReceived = 0;

// Only async-signal-safe work here: wake the event loop through the pipe.
extern "C" void onTerminationSignal(int) {
    g_signalReceived = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

}  // namespace

bool ShutdownSignalReceived() {
    return g_signalReceived != 0;
}

void InstallShutdownSignalHandlers(std::function<void()> onSignal) {
    // A second call changes nothing: the first callback stays.
    if (g_signalPipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
    // The application owns the notifier and releases it when it ends.
    auto* notifier =
        new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [onSignal = std::move(onSignal)] {
                         char byte = 0;
                         // One byte is taken per activation; while more are waiting, the notifier
                         // fires again.
                         [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
                         onSignal();
                     });
    // The handlers go in last, so that the pair is already open when the first signal arrives.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace zel
