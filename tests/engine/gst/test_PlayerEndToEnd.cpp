// The real player on real files: it starts with a file on its command line,
// plays it through the desktop's sound server (a PulseAudio null sink whose
// monitor is recorded), and its shut-down on SIGTERM saves the play counters.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GstTestSupport.h"
#include "support/NullSink.h"
#include "support/TestEnvironment.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

// The largest sample of 16-bit PCM.
int Peak(const QByteArray& pcm) {
    int peak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        qint16 sample = 0;
        std::memcpy(&sample, pcm.constData() + i, 2);
        peak = std::max(peak, std::abs(int(sample)));
    }
    return peak;
}

class PlayerEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        environment_ = PlayerProcessFolders(root_.path());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The first start of an empty store asks a question first.
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\n");
        settings.close();
        sound_ = std::make_unique<NullSink>(environment_);
        hasSound_ = sound_->Start();
    }

    void TearDown() override {
        if (recorder_.state() != QProcess::NotRunning) {
            recorder_.kill();
            recorder_.waitForFinished(5000);
        }
        if (player_.state() != QProcess::NotRunning) {
            player_.kill();
            player_.waitForFinished(5000);
        }
        sound_.reset();
    }

    QString SettingsFile() const {
        return root_.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
    }

    QString Statistic(const char* key) const {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Statistics/") + QLatin1String(key)).toString();
    }

    void StartRecording() { ASSERT_TRUE(sound_->Record(recorder_)); }

    // Waits (bounded) until the recording holds a sound well above silence.
    bool HeardSound() {
        return WaitHandlingEvents(
            [&] {
                recording_ += recorder_.readAllStandardOutput();
                return Peak(recording_) > 2000;
            },
            10000);
    }

    void StartPlayer(const QString& file) {
        player_.setProcessEnvironment(environment_);
        player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);  // its messages in the log
        player_.setWorkingDirectory(root_.path());
        player_.start(QStringLiteral(ZEL_PLAYER_EXECUTABLE), {file});
        ASSERT_TRUE(player_.waitForStarted(5000));
    }

    // The player is up once it listens for a second instance, after its load.
    bool PlayerIsUp() {
        const QString socket = root_.filePath(QStringLiteral("run/Zel_Player"));
        return WaitHandlingEvents([&] { return QFile::exists(socket); }, 15000);
    }

    // SIGTERM runs the player's shut-down sequence, which saves the counters.
    void ClosePlayer() {
        ASSERT_EQ(player_.state(), QProcess::Running)
            << "the player ended by itself: exit status " << int(player_.exitStatus()) << ", code "
            << player_.exitCode();
        player_.terminate();
        ASSERT_TRUE(player_.waitForFinished(15000));
        EXPECT_EQ(player_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player_.exitCode(), 0);
    }

    // Plays `file` until it is heard (when the sound server runs) and closes
    // the player.
    void PlayAndClose(const char* file) {
        if (hasSound_) StartRecording();
        StartPlayer(MediaPath(QString::fromLatin1(file)));
        ASSERT_TRUE(PlayerIsUp());
        if (hasSound_) {
            EXPECT_TRUE(HeardSound()) << "the recorded sound is silence";
        }
        ClosePlayer();
    }

    QTemporaryDir root_;
    QProcessEnvironment environment_;
    std::unique_ptr<NullSink> sound_;
    bool hasSound_ = false;
    QProcess recorder_;
    QByteArray recording_;
    QProcess player_;
};

TEST_F(PlayerEndToEnd, AudioFileIsHeardAndCounted) {
    if (!hasSound_) GTEST_SKIP() << "pulseaudio cannot start here";
    PlayAndClose("tone.wav");
    EXPECT_EQ(Statistic("AudioPlayed"), QStringLiteral("1"));
    EXPECT_EQ(Statistic("VideoPlayed"), QStringLiteral("0"));
    EXPECT_EQ(Statistic("TotalPlayed"), QStringLiteral("1"));
}

TEST_F(PlayerEndToEnd, VideoFileIsCountedAsVideo) {
    PlayAndClose("clip.avi");
    EXPECT_EQ(Statistic("VideoPlayed"), QStringLiteral("1"));
    EXPECT_EQ(Statistic("AudioPlayed"), QStringLiteral("0"));
    EXPECT_EQ(Statistic("TotalPlayed"), QStringLiteral("1"));
}

// Left-channel samples of 16-bit stereo PCM.
std::vector<int> LeftChannel(const QByteArray& pcm) {
    std::vector<int> samples;
    samples.reserve(std::size_t(pcm.size() / 4));
    for (qsizetype i = 0; i + 3 < pcm.size(); i += 4) {
        qint16 sample = 0;
        std::memcpy(&sample, pcm.constData() + i, 2);
        samples.push_back(sample);
    }
    return samples;
}

// The first sample of the recording well above silence.
std::size_t FirstSoundAt(const QByteArray& pcm) {
    const std::vector<int> samples = LeftChannel(pcm);
    std::size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < 2000) ++first;
    return first;
}

// Records (bounded) until `seconds` of sound follow the first sound.
bool RecordAfterFirstSound(QProcess& recorder, QByteArray& recording, int seconds) {
    return WaitHandlingEvents(
        [&] {
            recording += recorder.readAllStandardOutput();
            return recording.size() > qsizetype(FirstSoundAt(recording) + 44100 * seconds) * 4;
        },
        40000);
}

// One gapless join of the player as the recording shows it.
struct HeardJoin {
    std::size_t at;   // the first sample of the period where the loudness changes
    bool intoSecond;  // from the first file to the second (else back to the first)
    bool quietNear;   // silence near it: a gap, or the sound server ran dry
    bool phaseMoved;  // a rising zero crossing out of step near it
};

// The joins in a recording of the one-tone list below: the tone has 100
// samples a period, and the first file is twice as loud as the second, so a
// join is where the loudness of a period changes.
std::vector<HeardJoin> HeardJoins(const std::vector<int>& samples, std::size_t from) {
    constexpr std::size_t kPeriod = 100;
    constexpr std::size_t kNear = 882;  // 20 ms
    int loudest = 0;
    for (std::size_t i = from; i < samples.size(); ++i)
        loudest = std::max(loudest, std::abs(samples[i]));
    // Silence: three samples in a row near zero, which the tone never has (it
    // crosses zero by a thousand a sample). The sound server writes it when a
    // stream runs dry under load; a player that leaves a gap makes it too.
    std::vector<std::size_t> quiet;
    for (std::size_t i = from + 2; i < samples.size(); ++i) {
        if (std::abs(samples[i]) < 100 && std::abs(samples[i - 1]) < 100 &&
            std::abs(samples[i - 2]) < 100)
            quiet.push_back(i);
    }
    // A missing or repeated sample moves every rising zero crossing after it.
    std::vector<std::size_t> moves;
    std::size_t lastRise = 0;
    for (std::size_t i = from + 1; i < samples.size(); ++i) {
        if (samples[i - 1] >= 0 || samples[i] < 0) continue;
        if (lastRise != 0 && i - lastRise != kPeriod) moves.push_back(i);
        lastRise = i;
    }
    const auto near = [&](const std::vector<std::size_t>& marks, std::size_t at) {
        return std::any_of(marks.begin(), marks.end(), [&](std::size_t m) {
            return std::max(m, at) - std::min(m, at) <= kNear;
        });
    };
    // Periods are loud (first file), soft (second) or neither (silence or a
    // broken period); a join lies between a loud and a soft one.
    std::vector<HeardJoin> joins;
    int lastKind = 0;
    for (std::size_t start = from; start + kPeriod <= samples.size(); start += kPeriod) {
        int peak = 0;
        for (std::size_t i = start; i < start + kPeriod; ++i)
            peak = std::max(peak, std::abs(samples[i]));
        const int kind = peak > loudest * 3 / 4 ? 1 : peak > loudest / 3 ? 2 : 0;
        if (kind == 0) continue;
        if (lastKind != 0 && kind != lastKind)
            joins.push_back({start, kind == 2, near(quiet, start), near(moves, start)});
        lastKind = kind;
    }
    return joins;
}

// A playlist of two WAV files that continue one 441 Hz tone (the second at
// half the loudness) is heard as one tone at every join, going round: no
// silence and no sample missing or repeated there (either would move every
// rising zero crossing after it out of its place in the period). The sound
// server, short of time on a loaded machine, may run dry anywhere: a join
// with silence near it proves nothing either way, and a player that leaves a
// gap at every join of a kind (into the second file, back to the first) has
// silence at every one of them.
TEST_F(PlayerEndToEnd, TwoFilesOfOneToneJoinWithoutAGap) {
    if (!hasSound_) GTEST_SKIP() << "pulseaudio cannot start here";
    const struct {
        QString name;
        const char* volume;
    } parts[] = {{QStringLiteral("first part.wav"), "0.5"},
                 {QStringLiteral("second part.wav"), "0.25"}};
    QByteArray list;
    for (const auto& part : parts) {
        QProcess encode;
        encode.start(QStringLiteral("gst-launch-1.0"),
                     QStringLiteral("-q audiotestsrc num-buffers=300 samplesperbuffer=441 "
                                    "freq=441 volume=%1 ! audio/x-raw,format=S16LE,rate=44100,"
                                    "channels=2 ! wavenc ! filesink")
                             .arg(QLatin1String(part.volume))
                             .split(u' ') +
                         QStringList{QStringLiteral("location=") + root_.filePath(part.name)});
        ASSERT_TRUE(encode.waitForFinished(60000) && encode.exitCode() == 0) << "3 s of tone";
        list += part.name.toUtf8() + ';' + root_.path().toUtf8() + "/\r\n";
    }
    const QString playlist = root_.filePath(QStringLiteral("one tone.zel"));
    QFile file(playlist);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();

    StartRecording();
    StartPlayer(playlist);
    ASSERT_TRUE(PlayerIsUp());
    ASSERT_TRUE(HeardSound()) << "the recorded sound is silence";
    // 13 s of sound from the first sound on: joins at 3, 6, 9 and 12 s.
    ASSERT_TRUE(RecordAfterFirstSound(recorder_, recording_, 13)) << "too little sound recorded";
    ClosePlayer();
    const std::vector<int> samples = LeftChannel(recording_);
    const std::vector<HeardJoin> joins = HeardJoins(samples, FirstSoundAt(recording_));
    ASSERT_GE(joins.size(), 4u) << "the recording shows too few joins";
    std::size_t clear[2] = {0, 0};  // back to the first file, into the second
    for (const HeardJoin& join : joins) {
        if (join.quietNear) continue;
        ++clear[join.intoSecond];
        EXPECT_FALSE(join.phaseMoved) << "samples missing or repeated at the join at sample "
                                      << join.at << " of the recording";
    }
    // How many joins the sound server let through whole (the XML report keeps them).
    RecordProperty("joins", int(joins.size()));
    RecordProperty("clear_joins", int(clear[0] + clear[1]));
    EXPECT_GT(clear[1], 0u) << "silence at every join into the second file";
    EXPECT_GT(clear[0], 0u) << "silence at every join back to the first file";
    // The list goes round while the recording lasts: every start is counted once.
    EXPECT_GE(Statistic("AudioPlayed").toInt(), 2);
    EXPECT_EQ(Statistic("TotalPlayed"), Statistic("AudioPlayed"));
}

// A WAV of one 441 Hz tone, 16-bit stereo at 44.1 kHz: `loudSeconds` at half
// the full scale, then `softSeconds` at a quarter, its wave unbroken between.
QByteArray ToneWav(int loudSeconds, int softSeconds) {
    constexpr int kRate = 44100;
    const qint64 loud = qint64(loudSeconds) * kRate;
    const qint64 frames = loud + qint64(softSeconds) * kRate;
    QByteArray pcm;
    pcm.reserve(frames * 4);
    for (qint64 i = 0; i < frames; ++i) {
        const double amplitude = i < loud ? 16384 : 8192;
        const auto sample =
            qint16(std::lround(amplitude * std::sin(2 * M_PI * double(i % 100) / 100)));
        for (int channel = 0; channel < 2; ++channel) {
            pcm += char(sample & 0xFF);
            pcm += char((sample >> 8) & 0xFF);
        }
    }
    // Little-endian numbers of the header.
    const auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
        return out;
    };
    const auto le32 = [&](quint32 v) { return le(v, 4); };
    const auto le16 = [&](quint32 v) { return le(v, 2); };
    return "RIFF" + le32(quint32(36 + pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(2) +
           le32(kRate) + le32(kRate * 4) + le16(4) + le16(16) + "data" + le32(quint32(pcm.size())) +
           pcm;
}

// The tracks of a CUE sheet over one file of one tone (the second track at
// half the loudness): at the end of the first track the second is heard
// without a sample missing or repeated, as the file itself sounds. A player
// that stopped and started again at the track's end would leave silence at
// every such join. (Back to the first track the file starts again: that join
// is not counted.)
TEST_F(PlayerEndToEnd, TheTracksOfOneFileJoinWithoutAGap) {
    if (!hasSound_) GTEST_SKIP() << "pulseaudio cannot start here";
    QFile wav(root_.filePath(QStringLiteral("one tone.wav")));
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write(ToneWav(3, 3));
    wav.close();
    const QString sheet = root_.filePath(QStringLiteral("one tone.cue"));
    QFile cue(sheet);
    ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
    cue.write(
        "FILE \"one tone.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"Loud\"\n"
        "    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    TITLE \"Soft\"\n"
        "    INDEX 01 00:03:00\n");
    cue.close();

    StartRecording();
    StartPlayer(sheet);
    ASSERT_TRUE(PlayerIsUp());
    ASSERT_TRUE(HeardSound()) << "the recorded sound is silence";
    // Two rounds of the album: joins inside the file at 3 s and about 9 s.
    ASSERT_TRUE(RecordAfterFirstSound(recorder_, recording_, 11)) << "too little sound recorded";
    ClosePlayer();
    const std::vector<HeardJoin> joins =
        HeardJoins(LeftChannel(recording_), FirstSoundAt(recording_));
    std::size_t clear = 0, intoSecond = 0;
    for (const HeardJoin& join : joins) {
        if (!join.intoSecond) continue;
        ++intoSecond;
        if (join.quietNear) continue;
        ++clear;
        EXPECT_FALSE(join.phaseMoved)
            << "samples missing or repeated at the track change at sample " << join.at
            << " of the recording";
    }
    ASSERT_GE(intoSecond, 2u) << "the recording shows too few track changes";
    EXPECT_GT(clear, 0u) << "silence at every change into the second track";
    // Both tracks and the first again were started.
    EXPECT_GE(Statistic("AudioPlayed").toInt(), 3);
}

// How many of the sound server's playback streams are open and not corked.
// Asks at most five times a second.
int PlayingStreams(const QProcessEnvironment& environment) {
    QThread::msleep(200);
    QProcess pactl;
    pactl.setProcessEnvironment(environment);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000)) return -1;
    return int(pactl.readAllStandardOutput().count("Corked: no"));
}

// How many playback streams the sound server has open, corked or not.
int OpenStreams(const QProcessEnvironment& environment) {
    QProcess pactl;
    pactl.setProcessEnvironment(environment);
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000)) return -1;
    return int(pactl.readAllStandardOutput().count('\n'));
}

// How often a process's main thread has been switched in and out so far.
long MainThreadSwitches(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    long switches = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.contains("ctxt_switches:")) switches += line.split(':').last().trimmed().toLong();
    return switches;
}

// Once a file has ended and nothing follows, the player keeps no stream open
// on the sound server and its main thread sleeps (the progress tick rests
// too): an ended file costs nothing while it stands there.
TEST_F(PlayerEndToEnd, AnEndedFileLeavesNoPlayingStream) {
    if (!hasSound_) GTEST_SKIP() << "pulseaudio cannot start here";
    StartPlayer(MediaPath(QStringLiteral("tone.wav")));
    ASSERT_TRUE(PlayerIsUp());
    EXPECT_TRUE(WaitHandlingEvents([&] { return PlayingStreams(environment_) == 1; }, 10000))
        << "the file plays through the sound server";
    EXPECT_TRUE(WaitHandlingEvents([&] { return PlayingStreams(environment_) == 0; }, 20000))
        << "a stream still plays after the end";
    EXPECT_TRUE(WaitHandlingEvents([&] { return OpenStreams(environment_) == 0; }, 10000))
        << "the stream stays open after the end";
    // Once its last tick and repaints are done, the main thread sleeps: some
    // 3 s (twelve ticks, were the tick still running) bring at most two
    // wake-ups. A loaded machine may delay that last work, so the window is
    // looked for, not assumed to start at once.
    const auto quietFor3s = [&] {
        const long before = MainThreadSwitches(player_.processId());
        QThread::msleep(3000);  // the window measured
        return MainThreadSwitches(player_.processId()) - before <= 2;
    };
    EXPECT_TRUE(WaitFor(quietFor3s, 15000, 0)) << "the player still wakes after the end";
    ClosePlayer();
}

// A file that cannot play counts as an audio play but not in the total. The
// failed start shows a message during the load; SIGTERM dismisses it and still
// runs the shut-down sequence.
TEST_F(PlayerEndToEnd, GarbageFileCountsAsAudioButNotInTheTotal) {
    // The message is seen on an X server: a second window with the panel's caption.
    QProcess xserver;
    const QString display = StartXvfb(xserver);
    if (display.isEmpty()) GTEST_SKIP() << "Xvfb cannot start here";
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.insert(QStringLiteral("DISPLAY"), display);
    const auto titledWindows = [&] {
        QProcess info;
        info.setProcessEnvironment(environment_);
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        info.waitForFinished(10000);
        return info.readAllStandardOutput().count("\"Zel_Player\"");
    };
    StartPlayer(MediaPath(QStringLiteral("random.mp3")));
    EXPECT_TRUE(WaitFor([&] { return titledWindows() >= 2; }, 60000))
        << "the failed start showed no message";
    ClosePlayer();
    StopXvfb(xserver);
    EXPECT_EQ(Statistic("AudioPlayed"), QStringLiteral("1"));
    EXPECT_EQ(Statistic("TotalPlayed"), QStringLiteral("0"));
}

// Hundreds of pauses and resumes at once, decided as the engine decides them
// (by the graph's state, a pending change counting as done), through the
// sound server: the graph ends playing and its position moves on.
TEST_F(PlayerEndToEnd, ABurstOfPausesAndResumesEndsPlayingAndMovingOn) {
    if (!hasSound_) GTEST_SKIP() << "pulseaudio cannot start here";
    const QString file = root_.filePath(QStringLiteral("long.mp3"));
    QProcess encode;
    encode.start(QStringLiteral("gst-launch-1.0"),
                 QStringLiteral("-q audiotestsrc num-buffers=3000 samplesperbuffer=441 freq=440 "
                                "volume=0.5 ! audioconvert ! lamemp3enc ! filesink location=")
                         .split(u' ') +
                     QStringList{file});
    ASSERT_TRUE(encode.waitForFinished(60000) && encode.exitCode() == 0) << "30 s of MP3";
    qputenv(
        "PULSE_SERVER",
        (QStringLiteral("unix:") + root_.filePath(QStringLiteral("run/pulse/native"))).toUtf8());
    media::GstGraphOptions options = QuietOptions();
    options.audioSink = QStringLiteral("pulsesink");
    for (int trial = 0; trial < 4; ++trial) {
        SCOPED_TRACE(trial);
        const auto graph = NewGraph(options);
        graph->RenderFile(file);
        graph->Run();
        ASSERT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > 0.3; }));
        for (int i = 0; i < 300; ++i) {
            if (graph->GetState(100) == 2) {
                graph->Pause();
            } else {
                graph->Run();
            }
        }
        EXPECT_EQ(graph->GetState(-1), 2);
        const double from = graph->CurrentPosition();
        EXPECT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > from + 0.5; }))
            << "the position stands at " << from;
    }
}

}  // namespace
}  // namespace zel::test
