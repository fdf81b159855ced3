// A VBR MP3 without a Xing, Info or VBRI header on the real graph: loud noise
// first (a high bit rate), then quiet tones (a low one), so that the bit rate
// of the first frames says a length far too short. The graph reports the
// length its frames make, and a seek lands where it was asked to: the tone
// heard after it is the tone of that second.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <mutex>
#include <vector>

#include "GstTestSupport.h"
#include "mediainfo/MediaFiles.h"
#include "mediainfo/MpegTestFiles.h"

namespace zel::test {
namespace {

constexpr int kSeconds = 40;
constexpr int kNoiseSeconds = 6;
constexpr int kRate = 44100;

// The mono samples the graph's sound sink receives from a given time on.
class Ear {
  public:
    void Listen(GstElement* sink, double fromSeconds) {
        {
            std::lock_guard lock(mutex_);
            from_ = GstClockTime(fromSeconds * GST_SECOND);
            samples_.clear();
            firstAt_ = -1;
        }
        if (pad_) return;
        pad_ = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(pad_, GST_PAD_PROBE_TYPE_BUFFER, &Ear::OnBuffer, this, nullptr);
    }
    ~Ear() {
        if (pad_) gst_object_unref(pad_);
    }

    size_t Heard() const {
        std::lock_guard lock(mutex_);
        return samples_.size();
    }
    double FirstAt() const {
        std::lock_guard lock(mutex_);
        return firstAt_;
    }

    // The frequency of a steady tone in [start, start + length) seconds of
    // what was heard, from its zero crossings.
    double ToneHz(double start, double length) const {
        std::lock_guard lock(mutex_);
        const size_t from = size_t(start * kRate);
        const size_t to = std::min(samples_.size(), size_t((start + length) * kRate));
        int crossings = 0;
        for (size_t i = from + 1; i < to; ++i)
            if ((samples_[i - 1] < 0) != (samples_[i] < 0)) ++crossings;
        return to > from ? crossings / 2.0 / (double(to - from) / kRate) : 0.0;
    }

  private:
    static GstPadProbeReturn OnBuffer(GstPad*, GstPadProbeInfo* info, gpointer self) {
        static_cast<Ear*>(self)->Take(GST_PAD_PROBE_INFO_BUFFER(info));
        return GST_PAD_PROBE_OK;
    }
    void Take(GstBuffer* buffer) {
        if (!buffer) return;
        std::lock_guard lock(mutex_);
        if (!GST_BUFFER_PTS_IS_VALID(buffer) || GST_BUFFER_PTS(buffer) < from_) return;
        if (samples_.empty()) firstAt_ = double(GST_BUFFER_PTS(buffer)) / GST_SECOND;
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return;
        const auto* begin = reinterpret_cast<const gint16*>(map.data);
        samples_.insert(samples_.end(), begin, begin + map.size / sizeof(gint16));
        gst_buffer_unmap(buffer, &map);
    }

    mutable std::mutex mutex_;
    GstPad* pad_ = nullptr;
    GstClockTime from_ = 0;
    double firstAt_ = -1;
    std::vector<gint16> samples_;
};

class GstMpegLength : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        path_ = new QString(folder_->filePath(QStringLiteral("vbr-noheader.mp3")));
        const QString pipeline = SteppedSoundPipeline(
            kSeconds, kNoiseSeconds, QStringLiteral("lamemp3enc target=quality quality=2"),
            QStringLiteral("id3v2mux"));
        encoded_ = EncodeWithGStreamer(pipeline, *path_);
    }
    static void TearDownTestSuite() {
        delete path_;
        delete folder_;
    }

    void SetUp() override {
        ASSERT_TRUE(encoded_) << "GStreamer could not encode the test file";
        ASSERT_FALSE(ContainsVbrHeaderTag(*path_)) << "the file must have no VBR header";
        media::GstGraphOptions options;
        options.audioSink = QStringLiteral(
            "audioconvert ! audio/x-raw,format=S16LE,channels=1 ! fakesink name=ear sync=true");
        graph = NewGraph(options);
        graph->RenderFile(*path_);
    }

    GstElement* EarSink() {
        GstElement* sink = gst_bin_get_by_name(GST_BIN(graph->Pipeline()), "ear");
        if (sink) gst_object_unref(sink);  // the graph keeps it
        return sink;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString* path_ = nullptr;
    static inline bool encoded_ = false;
    std::shared_ptr<media::gst::GstGraph> graph;
};

// The length counts every frame, also once GStreamer has announced lengths of
// its own while the file plays.
TEST_F(GstMpegLength, ReportsTheLengthOfAllFrames) {
    EXPECT_NEAR(graph->Duration(), kSeconds, 0.2);
    graph->Run();
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > 1.0; }));
    EXPECT_NEAR(graph->Duration(), kSeconds, 0.2);
}

TEST_F(GstMpegLength, SeekPlaysFromTheSecondAskedFor) {
    const struct { double to; } cases[] = {{30.0}, {12.0}, {kSeconds - 2.0}};
    Ear ear;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        graph->Pause();
        ear.Listen(EarSink(), c.to - 0.5);
        graph->SetCurrentPosition(c.to);
        EXPECT_NEAR(graph->CurrentPosition(), c.to, 0.1);
        graph->Run();
        ASSERT_TRUE(WaitHandlingEvents([&] { return ear.Heard() > kRate * 0.4; }));
        EXPECT_NEAR(ear.FirstAt(), c.to, 0.1);
        // 0.1 s to 0.3 s after the seek the tone of that second sounds (the
        // encoder's delay shifts the sound by some 25 ms).
        EXPECT_NEAR(StepSecond(ear.ToneHz(0.1, 0.2)), c.to, 0.2);
    }
    EXPECT_NEAR(graph->Duration(), kSeconds, 0.2);
}

}  // namespace
}  // namespace zel::test
