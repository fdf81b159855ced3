// Volume, balance and rate reach the graph's own elements.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "GstTestSupport.h"

namespace zel::test {
namespace {

// Sets volume, balance and rate through the graph and checks them twice, by the graph's own
// getters and by the properties of the GStreamer elements, so a value that is stored but not
// applied shows up. The fixture gives each of its tests a new graph with the tone already
// rendered. Two tests look at the pipeline itself: one follows the pad links from the balance
// element to the sink, the other searches the bins for the MIDI synthesiser.
double ChainGain(media::gst::GstGraph& graph) {
    float gain = -1;
    g_object_get(graph.GainElement(), "amplification", &gain, nullptr);
    return gain;
}

float Panorama(media::gst::GstGraph& graph) {
    float panorama = -2;
    g_object_get(graph.BalanceElement(), "panorama", &panorama, nullptr);
    return panorama;
}

class GstAudio : public ::testing::Test {
  protected:
    void SetUp() override { graph->RenderFile(MediaPath("tone.wav")); }
    std::shared_ptr<media::gst::GstGraph> graph = NewGraph();
};

TEST_F(GstAudio, VolumeInHundredthsOfDecibelBecomesLinearGain) {
    // The expected gain is 10^(volume/2000): -600 gives 10^-0.3, about 0.501. The lowest volume is
    // an exception: the formula would give 0.00001, which the 1e-6 tolerance rejects, so it must
    // be true silence.
    const struct {
        long volume;
        double gain;
    } cases[] = {{0, 1.0}, {-2000, 0.1}, {-600, std::pow(10.0, -0.3)}, {-10000, 0.0}};
    for (const auto& c : cases) {
        graph->SetVolume(c.volume);
        EXPECT_EQ(graph->Volume(), c.volume);
        EXPECT_NEAR(ChainGain(*graph), c.gain, 1e-6) << c.volume;
    }
}

TEST_F(GstAudio, VolumeOutsideItsRangeIsRefusedAndChangesNothing) {
    // Starts away from full volume, so a refused call that reset the volume would be noticed.
    graph->SetVolume(-1000);
    for (long refused : {101L, 1L, -10001L}) {
        EXPECT_THROW(graph->SetVolume(refused), PlatformError) << refused;
        EXPECT_EQ(graph->Volume(), -1000);
        EXPECT_NEAR(ChainGain(*graph), std::pow(10.0, -0.5), 1e-6);
    }
}

TEST_F(GstAudio, BalanceSetsTheSimplePanorama) {
    int method = -1;
    g_object_get(graph->BalanceElement(), "method", &method, nullptr);
    EXPECT_EQ(method, 1) << "the simple method never boosts the louder side";
    // Panorama is balance / 10000, so 2500 gives 0.25. The centre comes last because the check
    // after the refused values expects 0.
    const struct {
        long balance;
        float panorama;
    } cases[] = {{-10000, -1.0f}, {2500, 0.25f}, {10000, 1.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        graph->SetBalance(c.balance);
        EXPECT_EQ(graph->Balance(), c.balance);
        EXPECT_FLOAT_EQ(Panorama(*graph), c.panorama) << c.balance;
    }
    EXPECT_THROW(graph->SetBalance(10001), PlatformError);
    EXPECT_THROW(graph->SetBalance(-10001), PlatformError);
    EXPECT_EQ(graph->Balance(), 0);
}

// The element that receives what `element` sends, through bin borders.
media::gst::ElementPtr NextElement(GstElement* element) {
    // A sink has no "src" pad: the null skips the loop, and the null result ends the caller's
    // walk.
    media::gst::PadPtr out(gst_element_get_static_pad(element, "src"));
    media::gst::PadPtr peer(out ? gst_pad_get_peer(out.get()) : nullptr);
    while (peer) {
        // A ghost pad is also a proxy pad, so this test must come first. It enters a bin; the
        // branch below leaves one, through the ghost pad to its outside peer.
        if (GST_IS_GHOST_PAD(peer.get())) {
            peer.reset(gst_ghost_pad_get_target(GST_GHOST_PAD(peer.get())));
        } else if (GST_IS_PROXY_PAD(peer.get())) {
            media::gst::PadPtr ghost(
                GST_PAD(gst_proxy_pad_get_internal(GST_PROXY_PAD(peer.get()))));
            peer.reset(ghost ? gst_pad_get_peer(ghost.get()) : nullptr);
        } else {
            return media::gst::ElementPtr(gst_pad_get_parent_element(peer.get()));
        }
    }
    return nullptr;
}

// A change of the balance or the volume is heard as soon as the sink has
// played what it holds: no queue lies between them and the sink.
TEST_F(GstAudio, NothingQueuesSoundBetweenTheBalanceAndTheSink) {
    graph->Run();
    ASSERT_EQ(graph->GetState(100), 2);
    ASSERT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > 0.1; }));
    QStringList after;
    // The extra reference is the one ElementPtr gives up when the walk moves on.
    media::gst::ElementPtr element(GST_ELEMENT(gst_object_ref(graph->BalanceElement())));
    while ((element = NextElement(element.get()))) {
        GstElementFactory* factory = gst_element_get_factory(element.get());
        after << QString::fromUtf8(factory ? GST_OBJECT_NAME(factory) : "?");
    }
    ASSERT_FALSE(after.isEmpty());
    // Proves that the walk got as far as the sink; one that broke off early could miss a queue.
    EXPECT_EQ(after.last(), QStringLiteral("fakesink")) << after.join(u' ').toStdString();
    for (const QString& name : after)
        EXPECT_FALSE(name.contains(QLatin1String("queue"))) << name.toStdString();
}

TEST_F(GstAudio, RateReachesTheTempoElementAndKeepsThePosition) {
    graph->SetCurrentPosition(1.0);
    graph->Run();
    graph->SetRate(1.5);
    EXPECT_DOUBLE_EQ(graph->Rate(), 1.5);
    EXPECT_GE(graph->CurrentPosition(), 1.0);
    EXPECT_TRUE(WaitHandlingEvents([&] {
        double rate = 0;
        g_object_get(graph->TempoElement(), "rate", &rate, nullptr);
        return rate == 1.5;
    }));
}

TEST_F(GstAudio, RateMustBePositive) {
    // NaN fails every comparison, so a plain "rate <= 0" test would let it through.
    for (double refused : {0.0, -1.0, std::nan("")})
        EXPECT_THROW(graph->SetRate(refused), PlatformError) << refused;
    EXPECT_DOUBLE_EQ(graph->Rate(), 1.0);
}

// The General MIDI synthesiser is raised from its very quiet default.
TEST(GstMidi, SynthesiserPlaysLouderThanItsDefault) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tune.mid"));
    GstElement* synthesiser = nullptr;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(graph->Pipeline()));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (g_str_has_prefix(GST_OBJECT_NAME(element), "fluiddec"))
            synthesiser = GST_ELEMENT(gst_object_ref(element));
        // Drops the iterator's reference to the element, which is why the match above takes its
        // own.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    ASSERT_NE(synthesiser, nullptr);
    double gain = 0;
    g_object_get(synthesiser, "synth-gain", &gain, nullptr);
    gst_object_unref(synthesiser);
    EXPECT_GT(gain, 0.2);
}

}  // namespace
}  // namespace zel::test
