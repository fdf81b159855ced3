// The graph's life cycle: unplayable files, completion and errors, and what a
// released graph leaves behind.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <QPointer>
#include <QThread>

#include "GstTestSupport.h"
#include "player/engine/gst/GstPictureWidget.h"

namespace zel::test {
namespace {

using media::gst::kEventComplete;
using media::gst::kEventErrorAbort;

class GstBadFiles : public ::testing::TestWithParam<const char*> {};

// An unplayable file leaves a graph without the file: building fails at once
// (no hang), nothing runs, and the same graph then plays a good file.
TEST_P(GstBadFiles, LeaveAGraphWithoutTheFile) {
    auto graph = NewGraph();
    EXPECT_THROW(graph->RenderFile(MediaPath(GetParam())), PlatformError);
    EXPECT_EQ(graph->GetState(0), 0);
    EXPECT_THROW(graph->Run(), PlatformError);
    EXPECT_THROW(graph->Pause(), PlatformError);
    EXPECT_NO_THROW(graph->Stop());
    EXPECT_THROW(graph->Duration(), PlatformError);
    EXPECT_THROW(graph->SetVolume(0), PlatformError);
    EXPECT_THROW(graph->SetRate(1.5), PlatformError);
    EXPECT_THROW(graph->VideoWidth(), PlatformError);
    EXPECT_EQ(graph->WaitForCompletion(100), 0);
    EXPECT_TRUE(graph->FilterCollection().empty());

    graph->RenderFile(MediaPath("tone.wav"));
    graph->SetCurrentPosition(graph->Duration() - 0.3);
    graph->Run();
    EXPECT_EQ(graph->WaitForCompletion(5000), kEventComplete);
}

INSTANTIATE_TEST_SUITE_P(Media, GstBadFiles,
                         ::testing::Values("empty.mp3", "random.mp3", "truncated.mp3",
                                           "missing.mp3", ""),
                         [](const auto& testCase) {
                             std::string name = *testCase.param ? testCase.param : "folder";
                             return name.substr(0, name.find('.'));
                         });

TEST(GstGraphControl, StopKeepsThePlaceAndRunGoesOnFromIt) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->SetCurrentPosition(2.0);
    graph->Run();
    graph->Stop();
    EXPECT_EQ(graph->GetState(1000), 0);
    const double stoppedAt = graph->CurrentPosition();
    EXPECT_GE(stoppedAt, 2.0);
    graph->Run();
    EXPECT_EQ(graph->GetState(1000), 2);
    EXPECT_GE(graph->CurrentPosition(), stoppedAt);
}

TEST(GstGraphControl, PositionWritesStayInsideTheMedia) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->SetCurrentPosition(-4.0);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), 0.0);
    graph->SetCurrentPosition(99.0);
    EXPECT_NEAR(graph->CurrentPosition(), graph->Duration(), 0.05);
}

// The graph keeps its position while it stands paused instead of asking
// again: every seek, run and pause still shows at the next read.
TEST(GstGraphControl, AStillPositionFollowsEverySeekRunAndPause) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->Pause();
    ASSERT_EQ(graph->GetState(2000), 1);
    for (const double place : {1.0, 2.5, 0.5}) {
        graph->SetCurrentPosition(place);
        EXPECT_NEAR(graph->CurrentPosition(), place, 0.05);
        EXPECT_NEAR(graph->CurrentPosition(), place, 0.05) << "asked twice";
    }
    graph->Run();
    ASSERT_EQ(graph->GetState(2000), 2);
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > 0.8; }))
        << "a running graph's position moves";
    graph->Pause();
    ASSERT_EQ(graph->GetState(2000), 1);
    const double pausedAt = graph->CurrentPosition();
    EXPECT_GT(pausedAt, 0.8);
    WaitHandlingEvents([] { return false; }, 300);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), pausedAt);
    graph->Stop();
    graph->SetCurrentPosition(0.0);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), 0.0);
}

// Completion reaches the UI thread as a signal, besides waking the waiter.
TEST(GstGraphControl, CompletionIsSignalledOnTheUiThread) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    std::vector<long> codes;
    QThread* signalThread = nullptr;
    QObject::connect(graph->Events(), &media::gst::GraphEvents::Completed, [&](long code) {
        codes.push_back(code);
        signalThread = QThread::currentThread();
    });
    graph->SetCurrentPosition(graph->Duration() - 0.3);
    graph->Run();
    EXPECT_TRUE(WaitHandlingEvents([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, std::vector<long>{kEventComplete});
    EXPECT_EQ(signalThread, QCoreApplication::instance()->thread());
}

// A decoder error half-way ends the media as if it had reached its end.
TEST(GstGraphControl, AnErrorWhilePlayingEndsTheMedia) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.mp3"));
    graph->Run();
    ASSERT_EQ(graph->GetState(2000), 2);
    GError* error = g_error_new_literal(GST_STREAM_ERROR, GST_STREAM_ERROR_DECODE, "broken frame");
    gst_element_post_message(graph->Pipeline(),
                             gst_message_new_error(GST_OBJECT(graph->Pipeline()), error, nullptr));
    g_error_free(error);
    EXPECT_EQ(graph->WaitForCompletion(2000), kEventErrorAbort);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), graph->Duration());
    graph->SetCurrentPosition(0.0);
    EXPECT_EQ(graph->WaitForCompletion(0), 0) << "a seek starts the media afresh";
}

GstState PipelineState(media::gst::GstGraph& graph) {
    GstState state = GST_STATE_VOID_PENDING;
    gst_element_get_state(graph.Pipeline(), &state, nullptr, 2 * GST_SECOND);
    return state;
}

// A graph that played to its end rests there: its pipeline stands down to
// READY (no streaming thread, no sound server stream) while every answer stays
// that of a graph that ran to its end; a seek back and Run play it again.
TEST(GstGraphEnd, AnEndedGraphRestsButAnswersAsEnded) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->SetCurrentPosition(graph->Duration() - 0.3);
    graph->Run();
    ASSERT_EQ(graph->WaitForCompletion(5000), kEventComplete);
    EXPECT_TRUE(WaitHandlingEvents([&] { return PipelineState(*graph) == GST_STATE_READY; }));
    EXPECT_EQ(graph->GetState(100), 2) << "it still runs, at its end";
    EXPECT_EQ(graph->WaitForCompletion(0), kEventComplete);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), graph->Duration());

    graph->SetCurrentPosition(0.0);
    graph->Run();
    EXPECT_TRUE(WaitHandlingEvents([&] { return PipelineState(*graph) == GST_STATE_PLAYING; }));
    EXPECT_EQ(graph->WaitForCompletion(0), 0);
    EXPECT_LT(graph->CurrentPosition(), 1.0);
}

// The states a caller sets after the end are the caller's: pause and stop
// report themselves, and a seek while resting runs on from the new place.
TEST(GstGraphEnd, StatesAfterTheEndAreTheCallers) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->SetCurrentPosition(graph->Duration() - 0.2);
    graph->Run();
    ASSERT_EQ(graph->WaitForCompletion(5000), kEventComplete);
    WaitHandlingEvents([&] { return PipelineState(*graph) == GST_STATE_READY; });
    graph->Pause();
    EXPECT_EQ(graph->GetState(100), 1);
    graph->Stop();
    EXPECT_EQ(graph->GetState(100), 0);

    graph->Run();  // at the end without a seek: it ends again and rests
    WaitHandlingEvents([] { return false; }, 300);
    EXPECT_EQ(graph->GetState(100), 2);
    EXPECT_EQ(PipelineState(*graph), GST_STATE_READY);
    graph->SetCurrentPosition(1.0);
    EXPECT_TRUE(WaitHandlingEvents([&] { return PipelineState(*graph) == GST_STATE_PLAYING; }))
        << "a seek while resting runs on";
    EXPECT_EQ(graph->WaitForCompletion(0), 0);
}

// Holds every buffer at the graph's sound sink until released: the graph
// cannot settle meanwhile.
class SoundHold {
  public:
    explicit SoundHold(media::gst::GstGraph& graph) {
        GstElement* sound = nullptr;
        g_object_get(graph.Pipeline(), "audio-sink", &sound, nullptr);
        media::gst::ElementPtr bin(sound);
        GstIterator* sinks = gst_bin_iterate_sinks(GST_BIN(bin.get()));
        GValue item = G_VALUE_INIT;
        if (gst_iterator_next(sinks, &item) == GST_ITERATOR_OK)
            pad_.reset(gst_element_get_static_pad(GST_ELEMENT(g_value_get_object(&item)), "sink"));
        g_value_unset(&item);
        gst_iterator_free(sinks);
        if (pad_)
            probe_ = gst_pad_add_probe(
                pad_.get(), GstPadProbeType(GST_PAD_PROBE_TYPE_BLOCK | GST_PAD_PROBE_TYPE_BUFFER),
                [](GstPad*, GstPadProbeInfo*, gpointer) { return GST_PAD_PROBE_OK; }, nullptr,
                nullptr);
    }
    ~SoundHold() { Release(); }
    bool Holding() const { return probe_ != 0; }
    void Release() {
        if (probe_) gst_pad_remove_probe(pad_.get(), probe_);
        probe_ = 0;
    }

  private:
    media::gst::PadPtr pad_;
    gulong probe_ = 0;
};

// A seek that wakes a graph at rest returns before the graph has settled
// (the UI thread never waits for a preroll): meanwhile the graph stands at
// the new place and reports the state it goes to; once it settles it plays
// on from there.
TEST(GstGraphEnd, ASeekThatWakesTheGraphDoesNotWaitForItToSettle) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->SetCurrentPosition(graph->Duration() - 0.2);
    graph->Run();
    ASSERT_EQ(graph->WaitForCompletion(5000), kEventComplete);
    ASSERT_TRUE(WaitHandlingEvents([&] { return PipelineState(*graph) == GST_STATE_READY; }));
    SoundHold hold(*graph);
    ASSERT_TRUE(hold.Holding());
    // Released from another thread only when the seek has not returned by
    // then: a seek that waited for the graph would return only after it.
    std::atomic<bool> returned{false};
    std::atomic<bool> releasedFirst{false};
    std::thread releaser([&] {
        if (!WaitFor([&] { return returned.load(); }, 3000)) {
            releasedFirst = true;
            hold.Release();
        }
    });
    graph->SetCurrentPosition(1.0);
    returned = true;
    releaser.join();
    EXPECT_FALSE(releasedFirst) << "the seek waited for the graph to settle";
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), 1.0);
    EXPECT_EQ(graph->GetState(-1), 2);
    graph->Pause();
    EXPECT_EQ(graph->GetState(-1), 1) << "a pause meanwhile is the state it settles to";
    graph->Run();
    hold.Release();
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > 1.2; }, 5000));
    EXPECT_EQ(PipelineState(*graph), GST_STATE_PLAYING);
}

// A video at rest still tells its picture size and its filters (the stood-down
// elements no longer can), and plays again from a seek.
TEST(GstGraphEnd, AVideoAtRestKeepsItsSizeAndFilters) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("clip.avi"));
    QStringList playing;
    for (const auto& filter : graph->FilterCollection()) playing << filter->Name();
    graph->SetCurrentPosition(graph->Duration() - 0.3);
    graph->Run();
    ASSERT_EQ(graph->WaitForCompletion(5000), kEventComplete);
    ASSERT_TRUE(WaitHandlingEvents([&] { return PipelineState(*graph) == GST_STATE_READY; }));
    EXPECT_EQ(graph->VideoWidth(), 320);
    EXPECT_EQ(graph->VideoHeight(), 240);
    QStringList resting;
    for (const auto& filter : graph->FilterCollection()) resting << filter->Name();
    EXPECT_EQ(resting, playing);

    graph->SetCurrentPosition(1.0);
    EXPECT_EQ(graph->GetState(2000), 2);
    EXPECT_EQ(PipelineState(*graph), GST_STATE_PLAYING);
    EXPECT_GE(graph->CurrentPosition(), 0.9);
    EXPECT_EQ(graph->VideoWidth(), 320);
}

// The end arriving while the graph is paused (a paused seek to the very end)
// leaves it paused and ended; nothing hangs.
TEST(GstGraphEnd, EndWhilePausedStaysPaused) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("clip.avi"));
    graph->Pause();
    graph->SetCurrentPosition(graph->Duration());
    WaitHandlingEvents([] { return false; }, 300);
    EXPECT_EQ(graph->GetState(100), 1);
    graph->SetCurrentPosition(0.5);
    graph->Run();
    EXPECT_EQ(graph->GetState(2000), 2);
    EXPECT_GE(graph->CurrentPosition(), 0.5);
}

// Waiting without a timeout on a graph that does not run returns instead of
// hanging.
TEST(GstGraphControl, EndlessWaitOnAPausedGraphReturns) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone.wav"));
    graph->Pause();
    EXPECT_EQ(graph->WaitForCompletion(-1), 0);
}

// Releasing the last reference frees the pipeline with every element in it
// and the picture widget.
TEST(GstGraphControl, ReleasingTheGraphFreesEverything) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("clip.avi"));
    graph->Run();
    ASSERT_EQ(graph->GetState(2000), 2);
    GWeakRef pipeline, sink;
    g_weak_ref_init(&pipeline, graph->Pipeline());
    GstElement* appsink = gst_bin_get_by_name(GST_BIN(graph->Pipeline()), "picture");
    ASSERT_NE(appsink, nullptr);
    g_weak_ref_init(&sink, appsink);
    gst_object_unref(appsink);
    QPointer<QWidget> picture = graph->PictureWidget();
    ASSERT_TRUE(picture);

    graph.reset();
    EXPECT_EQ(g_weak_ref_get(&pipeline), nullptr);
    EXPECT_EQ(g_weak_ref_get(&sink), nullptr);
    EXPECT_TRUE(picture.isNull());
    g_weak_ref_clear(&pipeline);
    g_weak_ref_clear(&sink);
}

}  // namespace
}  // namespace zel::test
