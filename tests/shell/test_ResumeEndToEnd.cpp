// Resume playback on startup as a user meets it: the real player under an X
// server of its own, a private session bus and a PulseAudio null sink, driven
// with playerctl and closed with SIGTERM. It comes back at the file, position
// and state it was closed at; a file that is gone gives way to the next
// entry, a kept position past the end starts the file from 0. CTest starts
// this binary inside dbus-run-session and xvfb-run.
#include <gtest/gtest.h>

#include <QFile>

#include "shell/PanelMedia.h"
#include "support/NullSink.h"
#include "support/PlayerOnTheDesktop.h"
#include "support/Waiting.h"

namespace zel {
namespace {

class ResumeOnTheDesktop : public test::PlayerOnTheDesktop {
  protected:
    ResumeOnTheDesktop() : PlayerOnTheDesktop("ResumePlayback=True\n") {}

    void SetUp() override {
        PlayerOnTheDesktop::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(sink.Start()) << "no PulseAudio daemon";
        environment.insert("PULSE_SERVER", QString::fromUtf8(sink.Address()));
        // A minute each: nothing ends by itself while the test waits.
        a = root.filePath("a.wav");
        b = root.filePath("b.wav");
        ASSERT_TRUE(test::WriteToneWav(a, {{440, 6000}}));
        ASSERT_TRUE(QFile::copy(a, b));
    }

    double Position() { return Playerctl({"position"}).toDouble(); }
    // `path` is current in `status`, at a position from `from` to `to`.
    bool Stands(const QString& path, const char* status, double from, double to) {
        return test::WaitFor(
            [&] {
                if (CurrentFile() != path || Playerctl({"status"}) != QLatin1String(status))
                    return false;
                const double at = Position();
                return at >= from && at <= to;
            },
            20000);
    }
    std::string Shown() {
        return (CurrentFile() + " " + Playerctl({"status"}) + " " + Playerctl({"position"}))
            .toStdString();
    }
    // The list a, b with a playing at `seconds`.
    void PlayAAt(double seconds) {
        Start({a, b});
        ASSERT_TRUE(Stands(a, "Playing", 0, 60)) << Shown();
        Playerctl({"position", QString::number(seconds)});
        ASSERT_TRUE(Stands(a, "Playing", seconds - 1, seconds + 5)) << Shown();
    }
    void KeepResumeFile(const QByteArray& bytes) {
        QFile file(root.filePath("data/zel_player/resume"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    test::NullSink sink;
    QString a, b;
};

TEST_F(ResumeOnTheDesktop, StartsAgainWhereItWasClosedPausedOrPlaying) {
    PlayAAt(42);
    Playerctl({"pause"});
    ASSERT_TRUE(Stands(a, "Paused", 41, 47)) << Shown();
    const double pausedAt = Position();
    Terminate();

    Start({});
    EXPECT_TRUE(Stands(a, "Paused", pausedAt - 1, pausedAt + 1)) << Shown();
    Playerctl({"play"});
    ASSERT_TRUE(Stands(a, "Playing", pausedAt - 1, 60)) << Shown();
    const double playingAt = Position();
    Terminate();

    Start({});
    EXPECT_TRUE(Stands(a, "Playing", playingAt - 1, playingAt + 5)) << Shown();
    Terminate();
}

TEST_F(ResumeOnTheDesktop, AFileThatIsGoneGivesWayToTheNextEntry) {
    PlayAAt(42);
    Terminate();
    ASSERT_TRUE(QFile::remove(a));
    Start({});
    EXPECT_TRUE(Stands(b, "Playing", 0, 10)) << Shown();
    Terminate();
}

TEST_F(ResumeOnTheDesktop, APositionPastTheEndStartsTheFileFromZero) {
    PlayAAt(42);
    Terminate();
    KeepResumeFile("ZelResume 1\nlast\tplaying\t500\t" + QFile::encodeName(a) + "\n");
    Start({});
    EXPECT_TRUE(Stands(a, "Playing", 0, 10)) << Shown();
    Terminate();
}

}  // namespace
}  // namespace zel
