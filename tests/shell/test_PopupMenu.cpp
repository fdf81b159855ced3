// The main popup menu and fine tuning: items in order, typed positions and
// speeds read as designed, wrong answers ignored without a message.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

#include "player/core/PlayerState.h"
#include "player/shell/FineTune.h"
#include "player/shell/frmMain.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

TEST(FineTune, ReadsPositionsInEveryForm) {
    struct Case {
        const char* answer;
        // An empty value means that the answer is no position. It has to stay distinct from 0,
        // which is a valid one.
        std::optional<long long> seconds;
    };
    // Fields are weighted and added without a limit of 59: 1:20:15 gives 3600 + 1200 + 15 = 4815,
    // and 1:90 gives 60 + 90 = 150. Spaces around the answer are ignored, while signs, fractions,
    // empty fields and a fourth field are refused.
    const Case cases[] = {
        {"320", 320},
        {"05:20", 320},
        {"1:20:15", 4815},
        {"00:07", 7},
        {" 0:05 ", 5},
        {"10:00:00", 36000},
        {"0", 0},
        {"1:90", 150},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"1::2", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"+7", std::nullopt},
        {"99999999999999", std::nullopt},
        {"99999:99:99", 99999LL * 3600 + 99 * 60 + 99},  // read, then refused as too long
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePlayingPosition(c.answer), c.seconds) << c.answer;
}

TEST(FineTune, ReadsSpeedsFrom10To200RoundingHalvesToEven) {
    struct Case {
        const char* answer;
        std::optional<int> speed;
    };
    // The two halves show the rounding: 10.5 goes down to 10 and 199.5 goes up to 200, the even
    // neighbour in each case. 9 and 201 lie just outside the range.
    const Case cases[] = {
        {"150", 150},           {"10", 10},
        {"200", 200},           {"10.5", 10},
        {"199.5", 200},         {"9", std::nullopt},
        {"201", std::nullopt},  {"", std::nullopt},
        {"fast", std::nullopt}, {"-100", std::nullopt},
        {"1e9", std::nullopt},  {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParsePlayingSpeed(c.answer), c.speed) << c.answer;
}

class PopupMenu : public ::testing::Test {
  protected:
    PopupMenu() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
    }
    // The window is destroyed before the state is reset, so nothing it writes while closing
    // reaches the next test.
    ~PopupMenu() override {
        holder.reset();
        ResetPlayerState();
    }
    frmMain& main() { return holder->main(); }

    // The duration has to be set before the start, since the graph takes it from factory->next.
    // The file is really written, with 4000 bytes, and the graph is returned so that a test can
    // move its position or read its rate.
    std::shared_ptr<FakeGraph> Play(double duration) {
        factory->next.duration = duration;
        const QString path = dir.filePath("song.mp3");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(4000));
        file.close();
        main().Playback().OpenAndPlay(path);
        return factory->LastGraph();
    }

    ScriptedModal modal;
    QTemporaryDir dir;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
};

TEST_F(PopupMenu, ItemsInDesignOrder) {
    QStringList names;
    // A submenu sits in the list as an action, but its name is on the menu object, so the name is
    // taken from there. Comparing the whole list fixes both the order and the number of items.
    for (QAction* action : main().PopupMenu()->actions())
        names << (action->menu() ? action->menu()->objectName() : action->objectName());
    EXPECT_EQ(names, QStringList({"mnuFileInfo", "mnuFineTune", "mnuStopAfterCurrent", "sep2",
                                  "mnuSettings", "mnuFileTypes", "mnuOpenUrl", "sep1", "mnuHelp",
                                  "mnuAbout"}));
    QMenu* fineTune = main().PopupMenu()->findChild<QMenu*>("mnuFineTune");
    ASSERT_TRUE(fineTune);
    EXPECT_EQ(fineTune->actions().at(0)->text(), "Playing Position");
    EXPECT_EQ(fineTune->actions().at(1)->text(), "Playing Speed");
}

// The address is trimmed, becomes a playlist entry of its own and plays;
// what is no stream's address is told and adds nothing; Cancel does nothing.
TEST_F(PopupMenu, OpenUrlAddsTheStreamAndPlaysIt) {
    const QString address = QStringLiteral("http://127.0.0.1:8000/live");
    // The answers are used up one per input box, in this order, and the empty one stands for
    // Cancel.
    modal.inputAnswers = {"  " + address + "  ", "ftp://host/a.mp3", ""};
    main().PopupMenu()->findChild<QAction*>("mnuOpenUrl")->trigger();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].title, "Open URL");
    ASSERT_EQ(playerState().playlist.Count(), 1);
    EXPECT_EQ(playerState().playlist.PathAt(0), address);
    ASSERT_TRUE(factory->LastGraph());
    EXPECT_EQ(factory->LastGraph()->renderedFile, address);

    // This call shows two boxes, the question and the message about the wrong address, so the
    // total goes from 1 to 3 and the message is the last. The cancelled call adds just its
    // question.
    main().Playback().OpenUrl();  // no stream
    ASSERT_EQ(modal.shown.size(), 3u);
    EXPECT_FALSE(modal.shown[2].input);
    EXPECT_TRUE(modal.shown[2].prompt.endsWith("ftp://host/a.mp3"));
    main().Playback().OpenUrl();  // cancelled
    EXPECT_EQ(modal.shown.size(), 4u);
    EXPECT_EQ(playerState().playlist.Count(), 1);
}

TEST_F(PopupMenu, PlayingPositionAsksWithTheMaximumAndSeeks) {
    // The fractions test the rounding of the texts: 320.4 is offered as 320 or 05:20, and the
    // position 61.6 becomes the default 01:02. 321 is then the first whole second beyond the end.
    const auto graph = Play(320.4);
    graph->position = 61.6;
    modal.inputAnswers = {"0:05", "321", "junk", ""};
    main().mnuTunePosition_Click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].title, "Enter media position");
    EXPECT_TRUE(
        modal.shown[0].prompt.endsWith("(without the quotes)\r\n\r\nThe largest value accepted for "
                                       "the current file is 320 or 05:20"));
    EXPECT_EQ(modal.shown[0].defaultText, "01:02");
    EXPECT_DOUBLE_EQ(graph->position, 5);
    // The boxes then are: the first question, the question answered with 321 and its message, the
    // question answered with junk, and the cancelled one. That makes five, with the message at
    // index 2.
    for (int i = 0; i < 3; ++i) main().mnuTunePosition_Click();  // too far, junk, cancel
    EXPECT_DOUBLE_EQ(graph->position, 5);
    // Too far is told with the range the box takes; junk and cancel are not.
    ASSERT_EQ(modal.shown.size(), 5u);
    EXPECT_FALSE(modal.shown[2].input);
    EXPECT_EQ(modal.shown[2].title, "Enter media position");
    EXPECT_EQ(modal.shown[2].prompt,
              "The position for the current file is from 0 to 320 seconds (00:00 to 05:20); 321 "
              "seconds is beyond it.");
    EXPECT_TRUE(modal.shown[3].input && modal.shown[4].input);
}

TEST_F(PopupMenu, PositionsBeyond32767SecondsWork) {
    // 36000 seconds does not fit a signed 16-bit number, whose largest value is 32767. The
    // duration of 40000 keeps the position within the file.
    const auto graph = Play(40000);
    modal.inputAnswers = {"10:00:00"};
    main().mnuTunePosition_Click();
    EXPECT_DOUBLE_EQ(graph->position, 36000);
}

TEST_F(PopupMenu, PlayingSpeedMovesTheSliderAndTheRate) {
    const auto graph = Play(100);
    modal.inputAnswers = {"150", "201", ""};
    main().mnuTuneSpeed_Click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].title, "Enter playing speed");
    EXPECT_EQ(modal.shown[0].prompt, "Enter playing speed percentage. Accepted values are 10-200");
    EXPECT_EQ(modal.shown[0].defaultText, "100");
    EXPECT_EQ(main().sldRate->Value(), 150);
    // The slider holds a percentage and the graph a factor, so 150 becomes 1.5.
    EXPECT_DOUBLE_EQ(graph->rate, 1.5);
    // 201 and Cancel both leave the slider at 150. They add three boxes to the first: a question
    // with its message, then a question alone.
    main().mnuTuneSpeed_Click();
    main().mnuTuneSpeed_Click();
    EXPECT_EQ(main().sldRate->Value(), 150);
    // 201 is told with the range; Cancel says nothing.
    ASSERT_EQ(modal.shown.size(), 4u);
    EXPECT_FALSE(modal.shown[2].input);
    EXPECT_EQ(modal.shown[2].prompt,
              "The playing speed is a percentage from 10 to 200; 201 is outside it.");
    EXPECT_TRUE(modal.shown[3].input);
}

}  // namespace
}  // namespace zel::test
