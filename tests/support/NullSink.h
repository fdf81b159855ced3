#pragma once
// A PulseAudio daemon with one null sink, private to one runtime folder, for
// the players and graphs of a test that play through the real sound sink (and
// for measuring what reached the sink through its monitor).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <optional>

#include "support/Waiting.h"

namespace zel::test {

class NullSink {
  public:
    // In a runtime folder of its own: players reach it through PULSE_SERVER
    // (Address()).
    NullSink() {
        runtime_.emplace();
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_->path());
        environment_.remove(QStringLiteral("PULSE_SERVER"));
    }
    // In the runtime folder of `environment` (XDG_RUNTIME_DIR), where players
    // started with that environment find it by themselves.
    explicit NullSink(QProcessEnvironment environment) : environment_(std::move(environment)) {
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

    bool Running() const { return running_; }

    // For the sound sinks of this process or a player (PULSE_SERVER).
    QByteArray Address() const { return "unix:" + QFile::encodeName(Socket()); }
    const QProcessEnvironment& Environment() const { return environment_; }

    // Starts `recorder` on the sink's monitor: 16-bit stereo PCM at 44.1 kHz
    // on its standard output (or where the caller sent it), `extra` arguments
    // after these.
    bool Record(QProcess& recorder, const QStringList& extra = {}) const {
        recorder.setProcessEnvironment(environment_);
        recorder.start(QStringLiteral("parec"),
                       QStringList{QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                   QStringLiteral("--channels=2"), QStringLiteral("--raw")} +
                           extra);
        return recorder.waitForStarted(5000);
    }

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
    QString Socket() const {
        return environment_.value(QStringLiteral("XDG_RUNTIME_DIR")) +
               QStringLiteral("/pulse/native");
    }

    std::optional<QTemporaryDir> runtime_;
    QProcessEnvironment environment_;
    bool running_ = false;
};

}  // namespace zel::test
