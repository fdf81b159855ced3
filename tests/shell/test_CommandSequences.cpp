// Playback commands in any order, from every door, with files that fail to
// open or to start, and with boxes that let the player go on while they wait:
// nothing crashes, no box opens over another, and a closing run of play,
// pause, resume and stop commands ends in the state the last of them says.
// The sequences are drawn from fixed seeds, so a failure repeats.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <set>
#include <vector>

#include "player/core/Failure.h"
#include "player/core/PlayerState.h"
#include "player/mpris/MainWindowPlayer.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "support/BusyModal.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

constexpr int kSeeds = 40;
constexpr int kCommands = 60;
constexpr int kClosing = 12;

class CommandSequences : public ::testing::TestWithParam<int> {
  public:
    CommandSequences() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        remote = std::make_unique<mpris::MainWindowPlayer>(main(), nullptr);
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}) {
            QFile file(dir.filePath(QLatin1String(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            forms::frmPlayList().AddEntry(QLatin1String(name), dir.path() + u'/');
        }
    }
    ~CommandSequences() override {
        remote.reset();
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }
    int Draw(int below) { return int(random.bounded(below)); }

    // The open file's graph starts well, fails to start, or cannot be built.
    void NextGraphIs(int kind) {
        static const std::set<QString> kinds[] = {{}, {"Run"}, {"RenderFile"}};
        factory->next.failing = kinds[kind];
    }

    // Any command a door can give, the next graph good or not. While a box
    // waits only the progress tick and the remote control reach the player.
    void AnyCommand(bool whileABoxWaits = false) {
        const std::vector<std::function<void()>> background = {
            [&] { main().tmrTimer_Timer(); }, [&] { remote->OpenFile(dir.filePath("c.mp3")); },
            [&] { remote->PlayPause(); },     [&] { remote->Play(); },
            [&] { remote->Next(); },          [&] { remote->Stop(); },
        };
        const std::vector<std::function<void()>> doors = {
            [&] { main().Playback().OpenAndPlay(dir.filePath("a.mp3")); },
            [&] {
                main().Playback().OpenAll({dir.filePath("b.mp3"), dir.filePath("gone.mp3")});
            },
            [&] { main().Playback().Play(); },
            [&] { main().Playback().PauseUnpause(); },
            [&] { main().Playback().Pause(); },
            [&] { main().Playback().Resume(); },
            [&] { main().Playback().Stop(); },
            [&] { main().Playback().Next(); },
            [&] { main().Playback().Previous(); },
            [&] { main().Playback().PlayEntry(Draw(4)); },
            [&] { main().Playback().SeekBy(Draw(2) ? 5 : -5); },
            [&] { main().Playback().SeekTo(Draw(120)); },
            [&] { NextGraphIs(Draw(3)); },
            [&] {  // the open file reaches its end
                if (const auto graph = factory->LastGraph()) graph->completionCode = 1;
            },
        };
        const int pick = Draw(int(background.size() + (whileABoxWaits ? 0 : doors.size())));
        RunCommand(pick < int(background.size()) ? background[pick]
                                                 : doors[pick - background.size()]);
        EXPECT_LE(boxes.deepest, 1) << "a box opened over another";
    }

    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
    std::unique_ptr<mpris::MainWindowPlayer> remote;
    QTemporaryDir dir;
    BusyModal boxes;
    QRandomGenerator random{quint32(GetParam())};
};

TEST_P(CommandSequences, NoBoxOverAnotherAndTheLastCommandDecides) {
    boxes.rounds = 1000;
    boxes.whileOpen = [&] { AnyCommand(true); };
    for (int i = 0; i < kCommands; ++i) AnyCommand();
    ASSERT_EQ(ModalDepth(), 0);

    // A file that plays, then the closing run, kept in a model of what each
    // command means.
    NextGraphIs(0);
    main().Playback().OpenAndPlay(dir.filePath("d.mp3"));
    ASSERT_EQ(main().Playback().Status(), PlaybackStatus::Playing);
    PlaybackStatus expected = PlaybackStatus::Playing;
    const auto playing = [&] { return expected == PlaybackStatus::Playing; };
    for (int i = 0; i < kClosing; ++i) {
        switch (Draw(6)) {
            case 0:
                main().Playback().PauseUnpause();
                expected = playing() ? PlaybackStatus::Paused : PlaybackStatus::Playing;
                break;
            case 1:
                RunCommand([&] { remote->PlayPause(); });
                expected = playing() ? PlaybackStatus::Paused : PlaybackStatus::Playing;
                break;
            case 2:
                main().Playback().Pause();
                if (playing()) expected = PlaybackStatus::Paused;
                break;
            case 3:
                main().Playback().Resume();
                expected = PlaybackStatus::Playing;
                break;
            case 4:
                main().Playback().Stop();
                expected = PlaybackStatus::Stopped;
                break;
            case 5:
                main().Playback().SeekBy(5);
                break;
        }
    }
    // The graph's own state: 2 running, 1 paused, 0 stopped.
    const long graphState = expected == PlaybackStatus::Playing  ? 2
                            : expected == PlaybackStatus::Paused ? 1
                                                                 : 0;
    EXPECT_EQ(main().Playback().Status(), expected);
    EXPECT_EQ(factory->LastGraph()->state, graphState);
    EXPECT_LE(boxes.deepest, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CommandSequences, ::testing::Range(1, kSeeds + 1));

}  // namespace
}  // namespace zel::test
