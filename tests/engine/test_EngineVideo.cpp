// Video geometry, full screen, the bit-rate caption and the filter list on a
// scripted graph.
#include <QRegularExpression>

#include "EngineFixture.h"
#include "player/core/Units.h"

namespace zel::test {
namespace {

// ---- GetResolution --------------------------------------------------------------

struct ResolutionCase {
    // Picture size in pixels, given to the scripted graph. The expected sizes below are in twips
    // at 15 to the pixel, so 640 pixels make 9600.
    long width;
    long height;
    const char* scale;
    long twipsWide;
    long twipsHigh;
};

// Joins the engine fixture with a case parameter, so every case gets a fresh engine, host and
// state.
class Resolution : public EngineTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(Resolution, InnerSizeInTwipsIsThePictureDoubledOnlyForScale200) {
    const ResolutionCase c = GetParam();
    // The scale is plain text. Only "200" doubles the size, while an empty text or "FullScreen"
    // counts as the plain size just like "100".
    state.MovieScale = QString::fromLatin1(c.scale);
    OpenVideo(c.width, c.height);
    engine.GetResolution();
    EXPECT_EQ(state.lngMovieWidth, c.twipsWide);
    EXPECT_EQ(state.lngMovieHeight, c.twipsHigh);
}

// 640 x 15 = 9600 at scale 100 and 640 x 15 x 2 = 19200 at 200. The 1x1 picture shows that one
// pixel is exactly 15 twips.
INSTANTIATE_TEST_SUITE_P(Scales, Resolution,
                         ::testing::Values(ResolutionCase{640, 480, "100", 9600, 7200},
                                           ResolutionCase{640, 480, "200", 19200, 14400},
                                           ResolutionCase{320, 240, "", 4800, 3600},
                                           ResolutionCase{320, 240, "FullScreen", 4800, 3600},
                                           ResolutionCase{320, 240, "200", 9600, 7200},
                                           ResolutionCase{1, 1, "100", 15, 15}));

TEST_F(EngineTest, ResolutionOfAFileWithoutVideoIsZero) {
    // Sizes left from an earlier film. They differ from zero so that the test can tell a reset
    // from fields that were not touched.
    state.lngMovieWidth = 4920;
    state.lngMovieHeight = 4005;
    Open();  // audio only
    engine.GetResolution();
    EXPECT_EQ(state.lngMovieWidth, 0);
    EXPECT_EQ(state.lngMovieHeight, 0);

    const auto graph = OpenVideo();
    // The width can be read here and only the height fails. Both fields are already 0 at this
    // point, so a width stored before the failure would show up as a non-zero lngMovieWidth.
    graph->Fail("VideoHeight");  // a failure half-way leaves no half result
    engine.GetResolution();
    EXPECT_EQ(state.lngMovieWidth, 0);
    EXPECT_EQ(state.lngMovieHeight, 0);
}

// ---- HotkeyResize -------------------------------------------------------------------

struct ZoomCase {
    // The step number given to HotkeyResize: 1 is half size, 2 the picture itself and 3 double
    // size. Case 7 shows that another number falls back to the picture itself.
    long hotkey;
    long twipsWide;
    long twipsHigh;
    int pixelsWide;
    int pixelsHigh;
};

// Each case expects the same size twice, once in twips for the state and once in pixels for the
// widgets and the graph. A change to one pair needs the matching change to the other.
class Zoom : public EngineTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(Zoom, TheWindowsInsideIsThePictureZoomed) {
    const ZoomCase c = GetParam();
    // Were the scale consulted, every expected size would come out doubled, for instance 9600 x
    // 7200 at step 2 instead of 4800 x 3600.
    state.MovieScale = QStringLiteral("200");  // not consulted
    const auto graph = OpenVideo(320, 240);
    engine.HotkeyResize(c.hotkey);

    EXPECT_EQ(state.lngMovieWidth, c.twipsWide);
    EXPECT_EQ(state.lngMovieHeight, c.twipsHigh);
    // The zoom has to pass through a chain: the form takes the new size, the picture box fills the
    // form's inside, and the graph's video window takes the size of the picture box. Each link is
    // checked, as a break in any one would leave the picture cut off or bordered.
    EXPECT_EQ(host.frmMovie.size(), QSize(c.pixelsWide, c.pixelsHigh));
    EXPECT_EQ(host.picTarget->geometry(), host.frmMovie.rect());
    EXPECT_EQ(graph->width, c.pixelsWide) << "the picture fills the window";
    EXPECT_EQ(graph->height, c.pixelsHigh);
}

// For the 320x240 picture, step 1 gives 160 pixels, and 160 x 15 = 2400 twips. Step 3 gives 640
// pixels and 9600 twips.
INSTANTIATE_TEST_SUITE_P(Hotkeys, Zoom,
                         ::testing::Values(ZoomCase{1, 2400, 1800, 160, 120},
                                           ZoomCase{2, 4800, 3600, 320, 240},
                                           ZoomCase{3, 9600, 7200, 640, 480},
                                           ZoomCase{7, 4800, 3600, 320, 240}));

// Without video the measured size becomes 0 x 0. That zero is stored in the state but must not be
// applied to the form, which would otherwise collapse.
TEST_F(EngineTest, ZoomingAFileWithoutVideoLeavesTheWindowAlone) {
    const QSize before = host.frmMovie.size();
    state.lngMovieWidth = 4920;
    state.lngMovieHeight = 4005;
    Open();
    engine.HotkeyResize(2);
    EXPECT_EQ(state.lngMovieWidth, 0);
    EXPECT_EQ(state.lngMovieHeight, 0);
    EXPECT_EQ(host.frmMovie.size(), before);
}

// ---- MovieResizeAuto ------------------------------------------------------------------

TEST_F(EngineTest, PictureWindowFillsThePictureBox) {
    const auto graph = OpenVideo();
    // The form helpers take twips, while the graph is told pixels: 4800 / 15 = 320 and 3600 / 15 =
    // 240.
    SetFormWidth(*host.picTarget, 4800);
    SetFormHeight(*host.picTarget, 3600);
    engine.MovieResizeAuto();
    EXPECT_EQ(graph->width, 320);
    EXPECT_EQ(graph->height, 240);
}

TEST_F(EngineTest, PictureWindowResizeEndsAtTheFirstFailure) {
    const auto graph = OpenVideo();
    SetFormWidth(*host.picTarget, 4245);
    graph->Fail("SetWidth");
    // Remembers where the log stands after opening, so that only the calls made by the resize are
    // compared.
    const std::size_t mark = factory->log.size();
    engine.MovieResizeAuto();
    // 4245 / 15 = 283. The refused width is the only entry: no height is tried after it, and the
    // error does not reach the caller.
    EXPECT_EQ(LogFrom(mark), QStringList({"g1.SetWidth(283)"}));
}

// ---- FullScreen --------------------------------------------------------------------------

TEST_F(EngineTest, FullScreenToggles) {
    const auto graph = OpenVideo();
    engine.FullScreen();
    EXPECT_TRUE(graph->fullScreen);
    EXPECT_TRUE(state.blnFullScreen);
    // The same call switches back, so the graph's mode and the state's flag have to change
    // together each time.
    engine.FullScreen();
    EXPECT_FALSE(graph->fullScreen);
    EXPECT_FALSE(state.blnFullScreen);
}

// The flag follows what the graph accepted, not what was asked for. Were it set before a refusal,
// the next call would try to leave a full screen that was never entered.
TEST_F(EngineTest, ARefusedFullScreenLeavesTheFlag) {
    const auto graph = OpenVideo();
    graph->Fail("SetFullScreenMode");
    engine.FullScreen();
    EXPECT_FALSE(state.blnFullScreen);
    OpenAudio();  // nothing to show full screen
    engine.FullScreen();
    EXPECT_FALSE(state.blnFullScreen);
}

// ---- GetMovieBitRate -------------------------------------------------------------------

struct BitRateCase {
    // The rate goes to bytes and then to kilobytes, rounding at both steps, and the caption gets a
    // suffix only if the result is at least 1.
    long bitsPerSecond;
    const char* caption;
};

class BitRate : public EngineTest, public ::testing::WithParamInterface<BitRateCase> {};

TEST_P(BitRate, AppendsWholeKilobytesPerSecondWhenThereIsAtLeastOne) {
    // Has to be set before OpenVideo, because the graph is made from factory->next when the file
    // is opened.
    factory->next.bitRate = GetParam().bitsPerSecond;
    OpenVideo();
    host.frmMovie.setWindowTitle(QStringLiteral("clip.avi | 52,500 KB"));
    engine.GetMovieBitRate();
    EXPECT_EQ(host.frmMovie.windowTitle(), QString::fromLatin1(GetParam().caption));
}

// The two middle cases sit on either side of the limit. 4101 / 8 = 512.6 rounds to 513, and 513 /
// 1024 is just over 0.5, which gives 1. 4100 ends at exactly 0.5, which rounds to the even 0. For
// the last, 1500000 / 8 / 1024 = 183.1, shown as 183.
INSTANTIATE_TEST_SUITE_P(
    Rates, BitRate,
    ::testing::Values(BitRateCase{0, "clip.avi | 52,500 KB"},
                      BitRateCase{4100, "clip.avi | 52,500 KB"},  // 512.5 -> 512, 0.5 -> 0
                      BitRateCase{4101, "clip.avi | 52,500 KB - Video BitRate: 1 KB/s"},
                      BitRateCase{1500000, "clip.avi | 52,500 KB - Video BitRate: 183 KB/s"}));

// Unlike the resizing and full screen calls, this one lets the graph's error out. The title must
// still be whole then, so nothing may be appended before the rate is known.
TEST_F(EngineTest, BitRateFailureGoesToTheCaller) {
    Open();  // audio: no bit rate
    host.frmMovie.setWindowTitle(QStringLiteral("Video"));
    EXPECT_THROW(engine.GetMovieBitRate(), PlatformError);
    EXPECT_EQ(host.frmMovie.windowTitle(), "Video");
}

// ---- Filters ---------------------------------------------------------------------------------

class FilterTest : public EngineTest {
  protected:
    // RefreshFilters only selects a row. This connection turns the selection into a call of
    // SetFilterInfo, which sets objSelectedFilter, so without it the tests below would find no
    // remembered filter.
    FilterTest() {
        // The file information window answers a selection with SetFilterInfo.
        QObject::connect(&host.ListFilters, &QListWidget::currentRowChanged,
                         [this] { engine.SetFilterInfo(); });
    }

    // Opens a video whose graph holds the given filters in this order, so graph->filters[i]
    // belongs to names[i]. The bool marks a demultiplexer. The old list is cleared first because a
    // test may open a second file.
    std::shared_ptr<FakeGraph> OpenWithFilters(const std::vector<std::pair<QString, bool>>& names) {
        factory->next.filters.clear();
        for (const auto& [name, splitter] : names) {
            factory->next.filters.push_back(std::make_shared<FakeFilter>(name, splitter));
        }
        return OpenVideo();
    }

    QStringList Listed() const {
        QStringList lines;
        for (int i = 0; i < host.ListFilters.count(); ++i)
            lines << host.ListFilters.item(i)->text();
        return lines;
    }
};

// Three filters are left out, each for its own reason: the source by its name, one by the word
// "Splitter" and one by its demultiplexer flag. List rows therefore don't match graph positions,
// and row 0 is filters[3].
TEST_F(FilterTest, ListsDecodersAndRenderersInGraphOrderAndSelectsTheFirst) {
    const auto graph = OpenWithFilters({
        {"/media/clip.avi", false},  // the source, named after the file
        {"AVI Splitter", false},     // named a splitter
        {"AVI demuxer", true},       // is a demultiplexer
        {"FFmpeg MPEG-4 decoder", false},
        {"splitter of sorts", false},  // the name test is case-sensitive
        {"Audio/Video sink", false},   // a separator inside the name is fine
    });
    // A leftover from an earlier listing, which the refresh has to clear instead of adding to it.
    host.ListFilters.addItem(QStringLiteral("Old line"));
    engine.RefreshFilters();

    EXPECT_EQ(Listed(),
              QStringList({"FFmpeg MPEG-4 decoder", "splitter of sorts", "Audio/Video sink"}));
    EXPECT_EQ(host.ListFilters.currentRow(), 0);
    EXPECT_EQ(engine.objSelectedFilter, graph->filters[3]);
}

TEST_F(FilterTest, ListingEndsAtTheFirstFailure) {
    const auto graph =
        OpenWithFilters({{"Video decoder", false}, {"Broken", false}, {"Video renderer", false}});
    // The second of three names fails. The first stays listed, the third is not reached, and the
    // selection that ends a complete listing is not made.
    graph->filters[1]->failName = true;
    engine.RefreshFilters();
    EXPECT_EQ(Listed(), QStringList({"Video decoder"}));
    EXPECT_EQ(host.ListFilters.currentRow(), -1) << "nothing selected";

    // The old lines are gone even though the filters can't be read, so the list is emptied before
    // the graph is asked.
    graph->Fail("FilterCollection");
    engine.RefreshFilters();
    EXPECT_TRUE(Listed().isEmpty());
}

TEST_F(FilterTest, SelectedFilterIsTheLastOfEqualNamesAndStaysWithoutAMatch) {
    const auto graph = OpenWithFilters(
        {{"Video decoder", false}, {"Video renderer", false}, {"Video renderer", false}});
    engine.RefreshFilters();
    // The selection is matched by the row's text, not its position. Both renderers carry the text
    // of row 1 and the search doesn't stop at the first, so filters[2] wins over filters[1].
    host.ListFilters.setCurrentRow(1);
    EXPECT_EQ(engine.objSelectedFilter, graph->filters[2]);

    // A text that no filter in the graph has. Row 0 is then selected from row 1, since Qt signals
    // only a change of row.
    host.ListFilters.item(0)->setText(QStringLiteral("Unknown filter"));
    host.ListFilters.setCurrentRow(0);
    EXPECT_EQ(engine.objSelectedFilter, graph->filters[2]);

    // Now the search itself can't start, and the filter remembered before is kept as well.
    graph->Fail("FilterCollection");
    host.ListFilters.setCurrentRow(1);
    EXPECT_EQ(engine.objSelectedFilter, graph->filters[2]);
}

TEST_F(FilterTest, SelectedFilterOutlivesTheGraph) {
    const auto graph = OpenWithFilters({{"Video decoder", false}});
    engine.RefreshFilters();
    const auto chosen = engine.objSelectedFilter;
    ASSERT_TRUE(chosen);
    // A second file replaces the graph, but the list isn't refreshed, so the remembered filter has
    // to remain the same object.
    OpenWithFilters({{"Audio decoder", false}});
    EXPECT_EQ(engine.objSelectedFilter, chosen);
}

TEST_F(FilterTest, PropertiesShowForTheRememberedFilterOwnedByThePictureBox) {
    OpenWithFilters({{"Video decoder", false}});
    engine.ShowProperties();
    // The last log entry still comes from the graph, which shows that no viewer was created.
    EXPECT_TRUE(factory->log.back().startsWith("g1.")) << "nothing remembered, nothing shown";

    engine.RefreshFilters();
    const std::size_t mark = factory->log.size();
    engine.ShowProperties();
    // The viewer lives only for the one call: created, shown for the filter with the picture box
    // as owner, then released.
    EXPECT_EQ(LogFrom(mark).filter(QRegularExpression("Propert")),
              QStringList({"CreatePropertyPageViewer",
                           "ShowPropertyPages(Video decoder, picTarget)", "~PropertyPageViewer"}));
}

TEST_F(FilterTest, PropertyFailuresGoToTheCaller) {
    OpenWithFilters({{"Video decoder", false}});
    engine.RefreshFilters();
    // The viewer exists by the time showing fails, so it has to be released while the error
    // travels to the caller. In the second case creation itself fails.
    factory->failing = {"ShowPropertyPages"};
    EXPECT_THROW(engine.ShowProperties(), PlatformError);
    EXPECT_EQ(factory->log.back(), "~PropertyPageViewer") << "the viewer is released";
    factory->failing = {"CreatePropertyPageViewer"};
    EXPECT_THROW(engine.ShowProperties(), PlatformError);
}

}  // namespace
}  // namespace zel::test
