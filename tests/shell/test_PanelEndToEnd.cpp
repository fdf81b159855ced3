// The real player under a real X server (Xvfb), driven with xdotool, its sound
// going to a PulseAudio null sink whose monitor is recorded: the keys of the
// main window act on what is heard, and a file plays to its real end.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <optional>

#include "shell/PanelMedia.h"
#include "support/NullSink.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

constexpr int kBytesPerSecond = 44100 * 4;  // s16le stereo

// Loudness and pitch of a piece of recorded sound (left channel).
struct Heard {
    int peak = 0;
    double frequency = 0;  // from the rate of sign changes
};

Heard Analyse(const QByteArray& pcm) {
    Heard heard;
    int crossings = 0;
    int previous = 0;
    const qsizetype frames = pcm.size() / 4;
    for (qsizetype i = 0; i < frames; ++i) {
        qint16 sample = 0;
        std::memcpy(&sample, pcm.constData() + i * 4, 2);
        heard.peak = std::max(heard.peak, std::abs(int(sample)));
        const int sign = sample > 200 ? 1 : (sample < -200 ? -1 : 0);
        if (sign != 0 && previous != 0 && sign != previous) ++crossings;
        if (sign != 0) previous = sign;
    }
    if (frames > 0) heard.frequency = crossings / 2.0 / (double(frames) / 44100.0);
    return heard;
}

class PanelEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        environment_ = PlayerProcessFolders(root_.path());
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!StartDisplay()) GTEST_SKIP() << "Xvfb cannot start here";
        if (!StartSoundServer()) GTEST_SKIP() << "pulseaudio cannot start here";
    }

    void TearDown() override {
        for (QProcess* process : {&player_, &recorder_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->kill();
            process->waitForFinished(5000);
        }
        sound_.reset();
        StopXvfb(display_);
    }

    bool StartDisplay() {
        const QString display = StartXvfb(display_);
        if (display.isEmpty()) return false;
        environment_.insert(QStringLiteral("DISPLAY"), display);
        return true;
    }

    // In the runtime folder the player is given, where it finds the server.
    bool StartSoundServer() {
        sound_.emplace(environment_);
        return sound_->Start();
    }

    void WriteSettings(const QByteArray& settings) {
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\n1stRun=No\n" + settings);
    }

    QString SettingsFile() const {
        return root_.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
    }

    QString Setting(const char* key) const {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        return settings.value(QLatin1String(key)).toString();
    }

    void StartRecording() {
        ASSERT_TRUE(sound_->Record(recorder_, {QStringLiteral("--latency-msec=20")}));
    }

    // Everything recorded from now on for `ms` milliseconds.
    QByteArray Listen(int ms) {
        recorder_.waitForReadyRead(10);
        recorder_.readAllStandardOutput();  // what came before
        QByteArray pcm;
        const qsizetype wanted = qsizetype(kBytesPerSecond) * ms / 1000;
        WaitFor(
            [&] {
                recorder_.waitForReadyRead(50);
                pcm += recorder_.readAllStandardOutput();
                return pcm.size() >= wanted;
            },
            ms + 5000, 20);
        return pcm;
    }

    // Waits until a sound well above silence is heard.
    bool HearsSound(int msTimeout = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < msTimeout) {
            if (Analyse(Listen(100)).peak > 2000) return true;
        }
        return false;
    }

    // Waits until a steady tone near `hertz` is heard (a short gap while the
    // sound restarts after a jump is allowed; silence for good is not).
    bool HearsTone(double hertz, double tolerance, int msTimeout) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < msTimeout) {
            const Heard heard = Analyse(Listen(300));
            if (heard.peak > 2000 && std::abs(heard.frequency - hertz) < tolerance) return true;
        }
        return false;
    }

    void StartPlayer(const QString& file) {
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        player_.setProcessEnvironment(environment_);
        player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player_.start(QStringLiteral(ZEL_PLAYER_EXE), {file});
        ASSERT_TRUE(player_.waitForStarted(5000));
    }

    // The main window's X id, once it is shown.
    QString MainWindow() {
        QString id;
        WaitFor(
            [&] {
                id = XdoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral("^Zel_Player$")})
                         .section(u'\n', 0, 0);
                return !id.isEmpty();
            },
            20000, 20);
        return id;
    }

    QString XdoTool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // Gives the window the keyboard and presses a key (xdotool's key names).
    void Press(const QString& window, const QString& key) {
        XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        XdoTool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), key});
    }

    void ClosePlayer() {
        player_.terminate();
        ASSERT_TRUE(player_.waitForFinished(15000));
        EXPECT_EQ(player_.exitCode(), 0);
    }

    QTemporaryDir root_;
    QProcessEnvironment environment_;
    QProcess display_;
    QProcess recorder_;
    QProcess player_;
    std::optional<NullSink> sound_;
};

// An MP3 of 440 Hz up to 6 s and 880 Hz after it: Space pauses (silence) and
// resumes, Right jumps 5 s (the higher tone comes well before 6 s), Alt+V halves the
// volume slider (the sound gets quieter, and 50 is saved at the end).
TEST_F(PanelEndToEnd, KeysOfTheMainWindowPauseSeekAndSetTheVolume) {
    const QString song = root_.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(WriteToneWav(song, {{440, 600}, {880, 2400}}));
    WriteSettings("Volume=100\n");
    StartRecording();
    StartPlayer(song);
    const QString window = MainWindow();
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    ASSERT_TRUE(HearsSound()) << "nothing heard";

    const Heard start = Analyse(Listen(400));
    EXPECT_NEAR(start.frequency, 440, 60);

    Press(window, QStringLiteral("space"));
    Listen(600);  // what was on its way to the sink
    EXPECT_LT(Analyse(Listen(1000)).peak, 300) << "Space did not pause";

    Press(window, QStringLiteral("space"));
    ASSERT_TRUE(HearsSound(5000)) << "the second Space did not resume";
    EXPECT_NEAR(Analyse(Listen(300)).frequency, 440, 60) << "resumed where it paused";

    // The jump lands 5 s on, in the higher tone, long before the file itself
    // would reach it.
    Press(window, QStringLiteral("Right"));
    EXPECT_TRUE(HearsTone(880, 100, 2500)) << "Right did not move 5 s on";

    const int loud = Analyse(Listen(500)).peak;
    Press(window, QStringLiteral("alt+v"));
    Listen(500);
    const int quiet = Analyse(Listen(500)).peak;
    EXPECT_LT(quiet, loud * 0.5) << "Alt+V did not lower the volume";
    EXPECT_GT(quiet, 500);

    ClosePlayer();
    EXPECT_EQ(Setting("Settings/Volume"), QStringLiteral("50"));
}

// A tone of 3.4 s whose last second is 1000 Hz, played with repeat on: the
// whole last second is heard before the file starts again (cutting at the
// whole seconds would lose its last 0.4 s).
TEST_F(PanelEndToEnd, AFilePlaysToItsRealEndBeforeItRepeats) {
    const QString tone = root_.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteToneWav(tone, {{440, 240}, {1000, 100}}));
    WriteSettings("Repeat=True\n");
    StartRecording();
    StartPlayer(tone);
    ASSERT_TRUE(HearsSound()) << "nothing heard";
    const QByteArray pcm = Listen(7000);
    ClosePlayer();

    // The longest run of 50 ms pieces at 1000 Hz.
    const qsizetype piece = kBytesPerSecond / 20;
    int run = 0;
    int longest = 0;
    for (qsizetype at = 0; at + piece <= pcm.size(); at += piece) {
        const Heard heard = Analyse(pcm.mid(at, piece));
        run = heard.peak > 2000 && std::abs(heard.frequency - 1000) < 150 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest * 50, 850) << "the last second of the file was cut";
}

}  // namespace
}  // namespace zel::test
