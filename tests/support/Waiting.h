#pragma once
// Waiting in tests for something another process, a timer or a media graph
// does.

#include <QCoreApplication>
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

// Like WaitFor, but this process's own events are handled meanwhile: for what
// its timers, D-Bus replies or media graphs bring about.
inline bool WaitHandlingEvents(const std::function<bool()>& done, int msTimeout = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > msTimeout) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace zel::test
