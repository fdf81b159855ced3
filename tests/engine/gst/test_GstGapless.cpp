// The graph plays the file that follows right after the current one: the
// join loses and repeats no sample, a seek meanwhile drops the following
// file, and a following file that cannot play lets the current one end as
// usual.
#include <gtest/gtest.h>

#include <atomic>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "GstTestSupport.h"

namespace zel::test {
namespace {

// One second of a 441 Hz tone: exactly 441 periods, so a second file made the
// same way continues the first one's wave without a seam.
constexpr const char* kToneSecond =
    "audiotestsrc num-buffers=100 samplesperbuffer=441 freq=441 volume=0.5 ! "
    "audio/x-raw,format=S16LE,rate=44100,channels=2";

// The graph's sound as 16-bit stereo samples into a file, as fast as it comes
// (sync) or in real time.
media::GstGraphOptions RecordingOptions(const QString& file, bool sync) {
    media::GstGraphOptions options = QuietOptions();
    options.audioSink = QStringLiteral(
                            "audioconvert ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! "
                            "filesink sync=%1 location=")
                            .arg(sync ? QStringLiteral("true") : QStringLiteral("false")) +
                        file;
    return options;
}

class GstGapless : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Runs a gst-launch description ending in `tail`, writing `name`.
    QString Make(const QString& name, const QString& source, const QString& tail) {
        const QString path = Path(name);
        QProcess launch;
        launch.start(QStringLiteral("gst-launch-1.0"),
                     QStringList{QStringLiteral("-q")} +
                         (source + QStringLiteral(" ! ") + tail).split(u' ', Qt::SkipEmptyParts) +
                         QStringList{QStringLiteral("location=") + path});
        EXPECT_TRUE(launch.waitForFinished(60000) && launch.exitCode() == 0) << name.toStdString();
        return path;
    }
    // A WAV of `seconds` seconds of a 441 Hz tone at the test source's own volume.
    QString LongTone(const QString& name, int seconds) {
        return Make(name,
                    QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=441 freq=441")
                        .arg(seconds * 100),
                    QStringLiteral("wavenc ! filesink"));
    }
    QString Tone(const QString& name, const char* encoder) {
        return Make(name, QString::fromLatin1(kToneSecond),
                    QString::fromLatin1(encoder) + QStringLiteral(" ! filesink"));
    }
    QByteArray RawTone() {
        QFile file(Make(QStringLiteral("tone.raw"), QString::fromLatin1(kToneSecond),
                        QStringLiteral("filesink")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens as the engine does, in the background: a short file may be read to
    // its end while it opens, and the graph's question is answered once it has.
    static void Open(media::gst::GstGraph& graph, const QString& path) {
        bool ready = false;
        graph.BeginRender(path, [&] { ready = true; });
        ASSERT_TRUE(WaitHandlingEvents([&] { return ready; }, 10000));
    }

    // Plays `first` and answers the graph's first question with `next`.
    void PlayFollowedBy(media::gst::GstGraph& graph, const QString& first, const QString& next) {
        graph.FollowWith(
            [this, next](const QString& after) {
                ++asked;
                afters << after;
                return asked == 1 ? next : QString();
            },
            [this](const QString& path, bool video) {
                switched << path;
                switchedToVideo = switchedToVideo || video;
            });
        Open(graph, first);
        graph.Run();
    }

    // playbin has taken `file` as the following file: its address is the next
    // one until playbin sets the file up, and the current one after that.
    static bool HandedOver(media::gst::GstGraph& graph, const QString& file) {
        const auto names = [&](const char* property) {
            gchar* uri = nullptr;
            g_object_get(graph.Pipeline(), property, &uri, nullptr);
            const bool named =
                uri && QString::fromUtf8(uri).endsWith(u'/' + QFileInfo(file).fileName());
            g_free(uri);
            return named;
        };
        return names("uri") || names("current-uri");
    }

    static bool Completes(media::gst::GstGraph& graph, int ms = 20000) {
        return WaitHandlingEvents([&] { return graph.WaitForCompletion(0) != 0; }, ms);
    }

    QTemporaryDir dir_;
    int asked = 0;
    QStringList afters;  // what each question named as the file before
    QStringList switched;
    bool switchedToVideo = false;
};

struct LosslessCase {
    const char* name;
    const char* encoder;
};

class GstLosslessJoin : public GstGapless, public ::testing::WithParamInterface<LosslessCase> {};

// Two files that continue one tone come out as the tone itself, sample for
// sample: nothing missing, nothing repeated, no silence at the join.
TEST_P(GstLosslessJoin, KeepsEverySampleOnce) {
    const QByteArray second = RawTone();
    ASSERT_EQ(second.size(), 44100 * 4);
    const QString first = Tone(QStringLiteral("a.") + GetParam().name, GetParam().encoder);
    const QString next = Tone(QStringLiteral("b.") + GetParam().name, GetParam().encoder);
    const QString recording = Path(QStringLiteral("out.raw"));
    auto graph = NewGraph(RecordingOptions(recording, false));
    PlayFollowedBy(*graph, first, next);
    ASSERT_TRUE(Completes(*graph));
    EXPECT_EQ(graph->WaitForCompletion(0), media::gst::kEventComplete);
    EXPECT_EQ(switched, QStringList{next});
    EXPECT_FALSE(switchedToVideo);
    graph.reset();  // the file sink writes all it has
    QFile out(recording);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray heard = out.readAll();
    EXPECT_EQ(heard.size(), 2 * second.size()) << "samples missing or repeated";
    EXPECT_TRUE(heard == second + second) << "the join changed the samples";
}

INSTANTIATE_TEST_SUITE_P(Formats, GstLosslessJoin,
                         ::testing::Values(LosslessCase{"wav", "wavenc"},
                                           LosslessCase{"flac", "flacenc"}),
                         [](const auto& cell) { return std::string(cell.param.name); });

// A join to a file of another rate and channel count keeps the sound sink's
// format (a sink that changes it opens a new stream to the sound server, and
// the join falls silent meanwhile): the sink sees one format, raised from
// the first file's low rate and mono to CD quality, and every second of both
// files arrives there.
TEST_F(GstGapless, AJoinAcrossRatesAndChannelsKeepsTheSinksFormat) {
    const QString first = Make(QStringLiteral("low.wav"),
                               QStringLiteral("audiotestsrc num-buffers=100 samplesperbuffer=220 "
                                              "freq=441 ! audio/x-raw,rate=22050,channels=1"),
                               QStringLiteral("wavenc ! filesink"));
    const QString next = Make(QStringLiteral("high.wav"),
                              QStringLiteral("audiotestsrc num-buffers=100 samplesperbuffer=480 "
                                             "freq=441 ! audio/x-raw,rate=48000,channels=2"),
                              QStringLiteral("wavenc ! filesink"));
    const QString recording = Path(QStringLiteral("out.raw"));
    media::GstGraphOptions options = QuietOptions();
    // In real time: the question comes once the first file has opened.
    options.audioSink = QStringLiteral("filesink sync=true location=") + recording;
    auto graph = NewGraph(options);
    std::atomic<int> formats{0};
    std::atomic<int> rate{0};
    std::atomic<int> channels{0};
    struct Seen {
        std::atomic<int>& formats;
        std::atomic<int>& rate;
        std::atomic<int>& channels;
    } seen{formats, rate, channels};
    GstElement* soundBin = nullptr;
    g_object_get(graph->Pipeline(), "audio-sink", &soundBin, nullptr);
    media::gst::ElementPtr bin(soundBin);
    GstIterator* sinks = gst_bin_iterate_sinks(GST_BIN(bin.get()));
    GValue item = G_VALUE_INIT;
    ASSERT_EQ(gst_iterator_next(sinks, &item), GST_ITERATOR_OK);
    media::gst::PadPtr pad(
        gst_element_get_static_pad(GST_ELEMENT(g_value_get_object(&item)), "sink"));
    g_value_unset(&item);
    gst_iterator_free(sinks);
    ASSERT_TRUE(pad);
    gst_pad_add_probe(
        pad.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
            auto& into = *static_cast<Seen*>(data);
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            const GstStructure* format = gst_caps_get_structure(caps, 0);
            gint value = 0;
            if (gst_structure_get_int(format, "rate", &value)) into.rate = value;
            if (gst_structure_get_int(format, "channels", &value)) into.channels = value;
            ++into.formats;
            return GST_PAD_PROBE_OK;
        },
        &seen, nullptr);
    PlayFollowedBy(*graph, first, next);
    ASSERT_TRUE(Completes(*graph));
    EXPECT_EQ(switched, QStringList{next});
    graph.reset();
    EXPECT_EQ(formats.load(), 1);
    EXPECT_EQ(rate.load(), 44100);
    EXPECT_EQ(channels.load(), 2);
    const qint64 frames = QFileInfo(recording).size() / 4;  // 16-bit stereo
    EXPECT_NEAR(double(frames), 2 * 44100.0, 441.0);
}

// In real time: once the following file is heard the graph holds it from its
// start, with its own length.
TEST_F(GstGapless, TheFollowingFileBringsItsStartAndItsLength) {
    const QString first = Tone(QStringLiteral("a.wav"), "wavenc");
    const QString next = LongTone(QStringLiteral("two.wav"), 2);
    auto graph = NewGraph(RecordingOptions(Path(QStringLiteral("out.raw")), true));
    PlayFollowedBy(*graph, first, next);
    EXPECT_NEAR(graph->Duration(), 1.0, 0.05);
    ASSERT_TRUE(WaitHandlingEvents([&] { return !switched.isEmpty(); }, 10000))
        << "asked " << asked << " times";
    EXPECT_NEAR(graph->Duration(), 2.0, 0.05);
    EXPECT_LT(graph->CurrentPosition(), 0.5);
    EXPECT_EQ(graph->GetState(1000), 2);
    EXPECT_EQ(graph->WaitForCompletion(0), 0);
    ASSERT_TRUE(Completes(*graph));
    EXPECT_EQ(switched, QStringList{next}) << "asked once more, answered with none";
    EXPECT_EQ(afters, (QStringList{first, next}));
}

// playbin loses a seek made after it took the following file: the graph
// loads the current file afresh at the new place instead, and asks again.
TEST_F(GstGapless, ASeekAfterTheHandOverDropsTheFollowingFile) {
    const QString first = LongTone(QStringLiteral("three.wav"), 3);
    const QString next = Tone(QStringLiteral("b.wav"), "wavenc");
    auto graph = NewGraph(RecordingOptions(Path(QStringLiteral("out.raw")), true));
    QStringList answers{next, next};
    graph->FollowWith(
        [&](const QString& after) {
            ++asked;
            afters << after;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        },
        [&](const QString& path, bool) { switched << path; });
    Open(*graph, first);
    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents([&] { return asked == 1 && HandedOver(*graph, next); }, 10000))
        << graph->CurrentPosition() << " " << graph->WaitForCompletion(0);
    ASSERT_TRUE(switched.isEmpty());
    graph->SetCurrentPosition(0.2);
    EXPECT_EQ(graph->GetState(1000), 2) << "plays on after the seek";
    EXPECT_LT(graph->CurrentPosition(), 1.0);
    ASSERT_TRUE(WaitHandlingEvents([&] { return !switched.isEmpty(); }, 10000));
    EXPECT_GE(asked, 2) << "asked again near the new end";
    EXPECT_EQ(afters.mid(0, 2), (QStringList{first, first}));
    EXPECT_EQ(switched, QStringList{next});
    EXPECT_TRUE(Completes(*graph));
}

// playbin sets the following file up on the streaming thread after the
// answer, without looking whether the pipeline is going down meanwhile: a seek
// (or a stop) in that moment waits until the set-up is done, instead of leaving
// a file streaming outside the pipeline and deadlocking the next state change.
TEST_F(GstGapless, ASeekWhilePlaybinSetsUpTheFollowingFileWaitsForIt) {
    const QString first = LongTone(QStringLiteral("two.wav"), 2);
    const QString next = Tone(QStringLiteral("b.wav"), "wavenc");
    auto graph = NewGraph(RecordingOptions(Path(QStringLiteral("out.raw")), true));
    graph->FollowWith([&](const QString&) { return ++asked <= 2 ? next : QString(); },
                      [&](const QString& path, bool) { switched << path; });
    // Runs after the graph's own handler, before playbin sets the file up.
    g_signal_connect(graph->Pipeline(), "about-to-finish",
                     G_CALLBACK(+[](GstElement*, gpointer) { g_usleep(300 * 1000); }), nullptr);
    // And playbin is slow between taking the file's decoder in and starting it.
    static std::atomic<bool> slowDecoders{false};
    g_signal_connect(
        graph->Pipeline(), "element-added", G_CALLBACK(+[](GstBin*, GstElement* element, gpointer) {
            GstElementFactory* factory = gst_element_get_factory(element);
            if (slowDecoders && factory && g_str_equal(GST_OBJECT_NAME(factory), "uridecodebin"))
                g_usleep(200 * 1000);
        }),
        nullptr);
    const auto handedOver = [&] { return HandedOver(*graph, next); };
    Open(*graph, first);
    slowDecoders = true;
    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents(handedOver, 10000));
    graph->SetCurrentPosition(0.5);
    EXPECT_EQ(graph->GetState(1000), 2) << "plays on after the seek";
    EXPECT_LT(graph->CurrentPosition(), 1.5);
    graph->Stop();
    graph->SetCurrentPosition(1.9);
    graph->Run();
    ASSERT_TRUE(WaitHandlingEvents([&] { return asked >= 2 && handedOver(); }, 10000));
    graph.reset();  // and the graph lets go while the set-up may still run
    slowDecoders = false;
}

struct FailingCase {
    const char* name;
    const char* content;  // nullptr: no such file
};

class GstFailingFollower : public GstGapless, public ::testing::WithParamInterface<FailingCase> {};

// A following file that cannot play: the current one still ends normally,
// nothing switches, and the end is told (the walk then goes on as usual).
TEST_P(GstFailingFollower, LetsTheCurrentFileEndAsUsual) {
    const QString first = Tone(QStringLiteral("a.wav"), "wavenc");
    const QString next = Path(QString::fromLatin1(GetParam().name));
    if (GetParam().content) {
        QFile file(next);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(GetParam().content).repeated(4000));
    }
    auto graph = NewGraph(RecordingOptions(Path(QStringLiteral("out.raw")), true));
    PlayFollowedBy(*graph, first, next);
    ASSERT_TRUE(Completes(*graph, 10000));
    EXPECT_EQ(graph->WaitForCompletion(0), media::gst::kEventComplete);
    EXPECT_TRUE(switched.isEmpty());
    EXPECT_NEAR(graph->CurrentPosition(), 1.0, 0.05);
    graph.reset();  // the file sink keeps up to 64 KiB until it lets go
    QFile out(Path(QStringLiteral("out.raw")));
    EXPECT_GE(out.size(), 44100 * 4 * 95 / 100) << "the current file was cut short";
}

INSTANTIATE_TEST_SUITE_P(
    Files, GstFailingFollower,
    ::testing::Values(FailingCase{"garbage.mp3", "\x13\x99\x01 garbage"},
                      FailingCase{"missing.wav", nullptr}),
    [](const auto& cell) {
        return QString::fromLatin1(cell.param.name).replace(u'.', u'_').toStdString();
    });

}  // namespace
}  // namespace zel::test
