// ReplayGain through the graph: a file tagged with a gain plays that much
// quieter than the same file untagged, by default; the gain of a file that
// follows without a gap holds from its first sample.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <vector>

#include "GstTestSupport.h"

namespace zel::test {
namespace {

// One second of a 441 Hz tone at 44.1 kHz stereo (whole periods).
constexpr const char* kTone =
    "audiotestsrc num-buffers=100 samplesperbuffer=441 freq=441 volume=0.5 ! "
    "audio/x-raw,format=S16LE,rate=44100,channels=2";

class GstSoundShaping : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // A FLAC of the tone; with `tags` (a taginject description) when given.
    QString Flac(const QString& name, const QString& tags = {}) {
        const QString path = dir_.filePath(name);
        QString description = QString::fromLatin1(kTone);
        if (!tags.isEmpty()) description += QStringLiteral(" ! taginject tags=") + tags;
        description += QStringLiteral(" ! flacenc ! filesink location=") + path;
        QProcess launch;
        launch.start(QStringLiteral("gst-launch-1.0"),
                     QStringList{QStringLiteral("-q")} + description.split(u' '));
        EXPECT_TRUE(launch.waitForFinished(60000) && launch.exitCode() == 0) << name.toStdString();
        return path;
    }

    // A graph whose sound goes as 16-bit stereo into `file`, as fast as it comes.
    std::shared_ptr<media::gst::GstGraph> RecordingGraph(const QString& file) {
        media::GstGraphOptions options = QuietOptions();
        options.audioSink = QStringLiteral(
                                "audioconvert ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! "
                                "filesink sync=false location=") +
                            file;
        return NewGraph(options);
    }

    static std::vector<qint16> Samples(const QString& file) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = in.readAll();
        std::vector<qint16> samples(std::size_t(bytes.size()) / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
        return samples;
    }

    // Decibels of the loudness of [from, to) (stereo frames) of a recording.
    static double Level(const std::vector<qint16>& samples, std::size_t from, std::size_t to) {
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t i = from * 2; i < to * 2 && i < samples.size(); ++i, ++count)
            sum += double(samples[i]) * samples[i];
        return count ? 10 * std::log10(sum / double(count) + 1e-9) : -200;
    }

    // Plays the files one after the other on one graph and returns the recording.
    std::vector<qint16> Play(const QStringList& files) {
        const QString recording = dir_.filePath(QStringLiteral("out%1.raw").arg(++recordings_));
        {
            auto graph = RecordingGraph(recording);
            int next = 1;
            graph->FollowWith(
                [&](const QString&) { return next < files.size() ? files[next++] : QString(); },
                [](const QString&, bool) {});
            bool ready = false;
            graph->BeginRender(files.first(), [&] { ready = true; });
            EXPECT_TRUE(WaitHandlingEvents([&] { return ready; }, 10000));
            graph->SetReplayGain(ReplayGainSettings{});
            graph->Run();
            EXPECT_TRUE(
                WaitHandlingEvents([&] { return graph->WaitForCompletion(0) != 0; }, 20000));
        }
        return Samples(recording);
    }

    QTemporaryDir dir_;
    int recordings_ = 0;
};

TEST_F(GstSoundShaping, ATrackGainPlaysThatMuchQuieterByDefault) {
    const std::vector<qint16> plain = Play({Flac(QStringLiteral("plain.flac"))});
    const std::vector<qint16> tagged =
        Play({Flac(QStringLiteral("tagged.flac"), QStringLiteral("replaygain-track-gain=-6.0"))});
    ASSERT_GT(plain.size(), 44100u);
    ASSERT_GT(tagged.size(), 44100u);
    EXPECT_NEAR(Level(plain, 4410, 40000) - Level(tagged, 4410, 40000), 6.0, 1.0);
}

TEST_F(GstSoundShaping, AFollowingFilesGainHoldsFromItsFirstSample) {
    const std::vector<qint16> joined =
        Play({Flac(QStringLiteral("first.flac")),
              Flac(QStringLiteral("second.flac"), QStringLiteral("replaygain-track-gain=-12.0"))});
    ASSERT_GE(joined.size(), 2u * 88200u);
    // Each side of the join, 441 frames (ten whole periods) long.
    EXPECT_NEAR(Level(joined, 44100 - 441, 44100) - Level(joined, 44100, 44100 + 441), 12.0, 1.0);
}

// A 1 kHz tone through the equalizer: its 1 kHz band at -12 dB takes it down
// by at least 10 dB, and switched off it passes untouched.
TEST_F(GstSoundShaping, TheOneKilohertzBandTakesAOneKilohertzToneDown) {
    const QString tone = dir_.filePath(QStringLiteral("k.wav"));
    QProcess launch;
    launch.start(QStringLiteral("gst-launch-1.0"),
                 QStringLiteral("-q audiotestsrc num-buffers=100 samplesperbuffer=441 freq=1000 "
                                "volume=0.5 ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! "
                                "wavenc ! filesink")
                         .split(u' ') +
                     QStringList{QStringLiteral("location=") + tone});
    ASSERT_TRUE(launch.waitForFinished(60000) && launch.exitCode() == 0);
    const auto play = [&](const EqualizerSettings& settings) {
        const QString recording = dir_.filePath(QStringLiteral("eq%1.raw").arg(++recordings_));
        {
            auto graph = RecordingGraph(recording);
            graph->RenderFile(tone);
            graph->SetEqualizer(settings);
            graph->Run();
            EXPECT_TRUE(
                WaitHandlingEvents([&] { return graph->WaitForCompletion(0) != 0; }, 20000));
        }
        return Samples(recording);
    };
    EqualizerSettings cut;
    cut.enabled = true;
    cut.bandsDb[5] = -12;
    const std::vector<qint16> plain = play(EqualizerSettings{});
    const std::vector<qint16> quieter = play(cut);
    ASSERT_GT(plain.size(), 44100u);
    ASSERT_GT(quieter.size(), 44100u);
    EXPECT_GE(Level(plain, 4410, 40000) - Level(quieter, 4410, 40000), 10.0);
    cut.enabled = false;
    EXPECT_EQ(play(cut), plain) << "switched off, the sound passes untouched";
}

}  // namespace
}  // namespace zel::test
