#pragma once
// A PulseAudio daemon with one null sink, private to a runtime folder of its
// own, for graphs in this process that play through the real sound sink (and
// for measuring what reached the sink through its monitor).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "support/Waiting.h"

namespace zel::test {

class NullSink {
  public:
    NullSink() {
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment_.remove(QStringLiteral("PULSE_SERVER"));
    }
    ~NullSink() { Stop(); }
    NullSink(const NullSink&) = delete;
    NullSink& operator=(const NullSink&) = delete;

    // False when no daemon can start here.
    bool Start() {
        QProcess daemon;
        daemon.setProcessEnvironment(environment_);
        daemon.start(QStringLiteral("pulseaudio"),
                     {QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                      QStringLiteral("-n"),
                      QStringLiteral("--load=module-null-sink sink_name=nullsink norewinds=1"),
                      QStringLiteral("--load=module-native-protocol-unix")});
        if (!daemon.waitForFinished(15000) || daemon.exitStatus() != QProcess::NormalExit ||
            daemon.exitCode() != 0)
            return false;
        running_ = WaitFor([&] { return QFile::exists(Socket()); }, 5000);
        return running_;
    }

    void Stop() {
        if (!running_) return;
        QProcess kill;
        kill.setProcessEnvironment(environment_);
        kill.start(QStringLiteral("pulseaudio"), {QStringLiteral("--kill")});
        kill.waitForFinished(5000);
        running_ = false;
    }

    // For the sound sinks of this process (PULSE_SERVER).
    QByteArray Address() const { return "unix:" + QFile::encodeName(Socket()); }
    const QProcessEnvironment& Environment() const { return environment_; }

    // The output of a tool of the sound server (pactl, parec) run to its end.
    QByteArray Run(const QString& tool, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(tool, arguments);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(2000);
        }
        return process.readAllStandardOutput();
    }

  private:
    QString Socket() const { return runtime_.path() + QStringLiteral("/pulse/native"); }

    QTemporaryDir runtime_;
    QProcessEnvironment environment_;
    bool running_ = false;
};

}  // namespace zel::test
