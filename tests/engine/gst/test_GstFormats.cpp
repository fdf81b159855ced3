// Every format the player plays, on real generated files: it opens, is told
// apart as audio or video, runs, reports its length, moves, stops in place and
// completes.
#include <gtest/gtest.h>

#include "GstTestSupport.h"

namespace zel::test {
namespace {

struct FormatCase {
    const char* file;
    bool video;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.file;
}

constexpr double kClipSeconds = 3.0;  // the length make-fixtures.sh gives every clip

class GstFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GstFormats, PlaysSeeksAndCompletes) {
    const FormatCase& format = GetParam();
    auto graph = NewGraph();
    graph->RenderFile(MediaPath(format.file));

    if (format.video) {
        EXPECT_EQ(graph->VideoWidth(), 320);
        EXPECT_EQ(graph->VideoHeight(), 240);
    } else {
        EXPECT_THROW(graph->VideoWidth(), PlatformError);
    }
    const double duration = graph->Duration();
    EXPECT_NEAR(duration, kClipSeconds, 0.1);
    EXPECT_EQ(graph->GetState(1000), 0) << "a graph just built stands stopped";

    const double start = graph->CurrentPosition();
    graph->Run();
    EXPECT_EQ(graph->GetState(2000), 2);
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph->CurrentPosition() > start + 0.2; }))
        << "the position moves while the graph runs";
    EXPECT_EQ(graph->WaitForCompletion(0), 0) << "still playing";

    graph->Pause();
    EXPECT_EQ(graph->GetState(2000), 1);
    graph->SetCurrentPosition(1.5);
    EXPECT_NEAR(graph->CurrentPosition(), 1.5, 0.1);
    graph->Stop();
    EXPECT_EQ(graph->GetState(2000), 0);
    EXPECT_NEAR(graph->CurrentPosition(), 1.5, 0.1) << "Stop keeps the position";

    graph->SetRate(2.0);
    EXPECT_DOUBLE_EQ(graph->Rate(), 2.0);
    graph->SetCurrentPosition(duration - 0.6);
    graph->Run();
    EXPECT_NE(graph->WaitForCompletion(5000), 0);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), graph->Duration())
        << "completed media stands at its end";
}

INSTANTIATE_TEST_SUITE_P(
    Media, GstFormats,
    ::testing::Values(FormatCase{"tone.wav", false}, FormatCase{"tone.mp3", false},
                      FormatCase{"tone-noxing.mp3", false}, FormatCase{"tone.wma", false},
                      FormatCase{"tune.mid", false}, FormatCase{"clip.mpg", true},
                      FormatCase{"clip.avi", true}, FormatCase{"clip.divx", true},
                      FormatCase{"clip.wmv", true}, FormatCase{"clip.asf", true}),
    [](const auto& testCase) {
        std::string name = testCase.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// An MP3 cut in the middle plays what it has; when its data ends early it
// still completes and stands at its end, so the player moves on.
TEST(GstGraphEnd, CutMp3CompletesAtItsEnd) {
    auto graph = NewGraph();
    graph->RenderFile(MediaPath("tone-half.mp3"));
    EXPECT_GT(graph->Duration(), 0.0);
    graph->Run();
    EXPECT_NE(graph->WaitForCompletion(5000), 0);
    EXPECT_DOUBLE_EQ(graph->CurrentPosition(), graph->Duration());
}

}  // namespace
}  // namespace zel::test
