#pragma once
// One failure type for the whole program. Platform calls (settings store, media
// graph, file system) throw it; each handler then applies its own rule: skip the
// step, end the handler, or let the command's entry point swallow it.

#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace zel {

class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Runs one step; reports whether it completed. Any failure is cleared here,
// so a failing step never ends the program.
inline bool TryStep(const std::function<void()>& step) noexcept {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
}

// Runs each step of a group, skipping the ones that fail.
inline void RunSkipping(std::initializer_list<std::function<void()>> steps) noexcept {
    for (const auto& step : steps) TryStep(step);
}

// Entry point guard for user commands: a failure passed up to a command means
// the command has no effect and the program goes on.
inline void RunCommand(const std::function<void()>& command) noexcept {
    TryStep(command);
}

}  // namespace zel
