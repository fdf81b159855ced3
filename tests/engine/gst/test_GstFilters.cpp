// The graph's filters in graph order, and their property pages.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include "GstTestSupport.h"
#include "player/engine/gst/GstFilters.h"
#include "player/engine/gst/GstPropertyDialog.h"

namespace zel::test {
namespace {

using Filters = std::vector<std::shared_ptr<media::IFilterInfo>>;

// Gives the position of the first match, or of the last one when `last` is set, and -1 when
// nothing matches. Callers compare these positions to check order, so a missing filter has to be
// told apart from one at 0.
int IndexOf(const Filters& filters, const std::function<bool(const media::IFilterInfo&)>& match,
            bool last = false) {
    int found = -1;
    for (int i = 0; i < int(filters.size()); ++i)
        if (match(*filters[i])) {
            found = i;
            if (!last) break;
        }
    return found;
}

// Case-sensitive substring match: "AppSink" and "Fake Sink" both contain "Sink".
bool NameHas(const media::IFilterInfo& filter, const char* part) {
    return filter.Name().contains(QString::fromLatin1(part));
}

TEST(GstFilters, AviGraphInGraphOrder) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("clip.avi"));
    const Filters filters = graph->FilterCollection();
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(filters.empty());

    EXPECT_EQ(filters.front()->Name(), MediaPath("clip.avi")) << "the source, named by path";
    EXPECT_FALSE(filters.front()->IsSplitter());
    const int demuxer = IndexOf(filters, [](auto& f) { return f.IsSplitter(); });
    // Position 0 is the source. This also rules out -1 before the value is used as an index below.
    ASSERT_GE(demuxer, 1);
    EXPECT_EQ(filters[demuxer]->Name(), QStringLiteral("Avi demuxer"));
    // Searching for the last splitter must land on the same position as searching for the first,
    // so there is exactly one.
    EXPECT_EQ(IndexOf(
                  filters, [](auto& f) { return f.IsSplitter(); }, true),
              demuxer)
        << "one splitter";

    // The decoders need no check of their own for being found: a missing one gives -1, which fails
    // the comparison with the demuxer's position of at least 1.
    const int videoDecoder =
        IndexOf(filters, [](auto& f) { return NameHas(f, "MPEG-4 part 2 decoder"); });
    const int audioDecoder = IndexOf(filters, [](auto& f) { return NameHas(f, "MP3"); });
    const int firstSink = IndexOf(filters, [](auto& f) { return NameHas(f, "Sink"); });
    // The loop below starts at this position, so -1 would read before the vector.
    ASSERT_GE(firstSink, 0);
    EXPECT_GT(videoDecoder, demuxer);
    EXPECT_GT(audioDecoder, demuxer);
    // Only the later decoder matters; audio and video may come in either order.
    EXPECT_GT(firstSink, std::max(videoDecoder, audioDecoder));
    EXPECT_GT(IndexOf(filters, [](auto& f) { return NameHas(f, "Stereo positioning"); }),
              audioDecoder)
        << "the balance converter sits between decoder and renderer";
    for (int i = firstSink; i < int(filters.size()); ++i)
        EXPECT_TRUE(NameHas(*filters[i], "Sink")) << "renderers close the list";
    // The picture's renderer: the X image sink on X11, the appsink elsewhere.
    const QString pictureSink =
        graph->DrawsOnOverlay() ? QStringLiteral("Video sink") : QStringLiteral("AppSink");
    EXPECT_NE(IndexOf(filters, [&](auto& f) { return f.Name() == pictureSink; }), -1);
    EXPECT_NE(IndexOf(filters, [](auto& f) { return f.Name() == "Fake Sink"; }), -1);
}

// Holds its own reference to the demuxer's element, so that a test can read the reference count
// and must drop that reference to see the element go.
class GstPropertyPages : public ::testing::Test {
  protected:
    void SetUp() override {
        graph->RenderFile(MediaPath("clip.avi"));
        for (auto& filter : graph->FilterCollection())
            if (filter->IsSplitter()) demuxer = filter;
        ASSERT_TRUE(demuxer);
        // release() hands the reference to the raw pointer, which TearDown gives back. The cast to
        // a reference throws if the filter is of another type.
        element = dynamic_cast<media::gst::GstFilterInfo&>(*demuxer).Element().release();
    }
    void TearDown() override {
        // Null when SetUp stopped early or a test has already given the reference back.
        if (element) gst_object_unref(element);
    }
    int References() const { return GST_OBJECT_REFCOUNT_VALUE(element); }

    QWidget owner;
    std::shared_ptr<media::gst::GstGraph> graph = NewGraph();
    std::shared_ptr<media::IFilterInfo> demuxer;
    GstElement* element = nullptr;
};

TEST_F(GstPropertyPages, DialogListsTheElementAndHoldsItOnlyWhileShown) {
    // The baseline already includes the fixture's own reference, so only changes from it mean
    // anything.
    const int before = References();
    auto viewer = QuietFactory()->CreatePropertyPageViewer();
    viewer->ShowPropertyPages(*demuxer, &owner);

    auto* dialog = owner.findChild<media::gst::GstPropertyDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->findChild<QLabel*>("lblName")->text(), QStringLiteral("Avi demuxer"));
    EXPECT_EQ(dialog->findChild<QLabel*>("lblClass")->text(), QStringLiteral("Codec/Demuxer"));
    EXPECT_FALSE(dialog->findChild<QLabel*>("lblDescription")->text().isEmpty());
    QTableWidget* table = dialog->Properties();
    // Searches both names and values for the whole text; the row found then gives the value in
    // column 1.
    const auto rows = table->findItems(QStringLiteral("name"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(table->item(rows[0]->row(), 1)->text(), QString::fromUtf8(GST_OBJECT_NAME(element)));
    EXPECT_EQ(References(), before + 1);

    // The viewer goes first, which leaves the dialog to be closed without it.
    viewer.reset();
    dialog->close();
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by hand
    // before the count is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner.findChild<media::gst::GstPropertyDialog*>(), nullptr);
    EXPECT_EQ(References(), before);
}

// A filter kept after its graph is gone (the engine keeps the selected one)
// does not keep the element alive; its pages can no longer be shown.
TEST_F(GstPropertyPages, FilterOfAReleasedGraphShowsNothing) {
    // The fixture's reference would keep the element alive past the graph; the null stops TearDown
    // from releasing it twice.
    gst_object_unref(element);
    element = nullptr;
    graph.reset();
    auto viewer = QuietFactory()->CreatePropertyPageViewer();
    EXPECT_THROW(viewer->ShowPropertyPages(*demuxer, &owner), PlatformError);
    EXPECT_EQ(owner.findChild<media::gst::GstPropertyDialog*>(), nullptr);
}

TEST(GstPropertyText, ValuesReadAsText) {
    // Needed before any element is made, as this test builds no graph.
    ASSERT_TRUE(media::gst::EnsureGstInitialised());
    GstElement* source = gst_element_factory_make("audiotestsrc", "tone");
    // A new element's reference is floating; sinking it makes it the test's own, for the unref at
    // the end.
    gst_object_ref_sink(source);
    // 523.25 is exact in binary, so its text carries no rounding digits.
    g_object_set(source, "freq", 523.25, "wave", 1, nullptr);
    auto text = [&](const char* property) {
        return media::gst::PropertyValueText(
            G_OBJECT(source), g_object_class_find_property(G_OBJECT_GET_CLASS(source), property));
    };
    EXPECT_EQ(text("name"), QStringLiteral("tone"));
    EXPECT_EQ(text("freq"), QStringLiteral("523.25"));
    EXPECT_EQ(text("wave"), QStringLiteral("square")) << "enumerations by their nick";
    EXPECT_EQ(text("is-live"), QStringLiteral("false"));
    // The element was never put in a bin, so its parent is null.
    EXPECT_EQ(text("parent"), QStringLiteral("(none)"));
    gst_object_unref(source);
}

}  // namespace
}  // namespace zel::test
