#pragma once
// SIGTERM and SIGINT close the player like its close button does, so settings
// and counters are saved when the session or a terminal ends it.

#include <functional>

namespace zel {

// `onSignal` runs on the user-interface thread, once per signal received.
void InstallShutdownSignalHandlers(std::function<void()> onSignal);

// Whether a termination signal has come since the handlers were installed;
// for waits that run before the event loop does.
bool ShutdownSignalReceived();

}  // namespace zel
