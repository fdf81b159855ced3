#pragma once
// Waiting in end-to-end tests for something another process does.

#include <QElapsedTimer>
#include <QThread>
#include <functional>

namespace zel::test {

// Asks `done` every `stepMs` until it is true or `msTimeout` has passed;
// returns its last answer.
inline bool WaitFor(const std::function<bool()>& done, int msTimeout, int stepMs = 50) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > msTimeout) return done();
        QThread::msleep(stepMs);
    }
    return true;
}

}  // namespace zel::test
