#pragma once
// A D-Bus session daemon of the test's own, and helpers that wait for calls
// while the event loop keeps running (the service under test answers from the
// same thread).

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QProcess>

#include "support/Waiting.h"

namespace zel::test {

class PrivateBus {
  public:
    PrivateBus() {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(10000)) return;
        WaitHandlingEvents([&] { return daemon_.canReadLine(); }, 10000);
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) daemon_.kill();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString Address() const { return address_; }

    // A new connection to this bus under a name of its own.
    QDBusConnection Connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

  private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// Waits for an asynchronous call's answer with the event loop running.
inline QDBusMessage Await(const QDBusPendingCall& call) {
    WaitHandlingEvents([&] { return call.isFinished(); }, 20000);
    return call.reply();
}

}  // namespace zel::test
