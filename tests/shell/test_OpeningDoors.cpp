// Every door that opens files adds them to the playlist (or finds them there)
// and plays the first, keeping the rest of the list: the command line, the
// Open button, a drop on the panel, the remote control's OpenUri, a drop on
// the playlist; "Add to Playlist" adds without playing, and "Opening files
// replaces the playlist" keeps the old way. On a scripted graph.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "player/core/PlayerState.h"
#include "player/mpris/MainWindowPlayer.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

class OpeningDoors : public ::testing::Test {
  protected:
    OpeningDoors() {
        ClearSettings();
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        remote = std::make_unique<mpris::MainWindowPlayer>(main(), nullptr);
    }
    ~OpeningDoors() override {
        remote.reset();
        holder.reset();
        forms::UnloadAll();
        DrainEvents();
        ResetPlayerState();
    }
    frmMain& main() { return holder->main(); }
    QString Make(const QString& relative) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(4000));
        return path;
    }
    std::vector<QString> Names() const {
        std::vector<QString> names;
        const PlaylistModel& list = playerState().playlist;
        for (int row = 0; row < list.Count(); ++row) names.push_back(list.EntryAt(row).name);
        return names;
    }
    QString Playing() const {
        const auto graph = factory->LastGraph();
        return graph ? QFileInfo(graph->renderedFile).fileName() : QString();
    }

    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
    std::unique_ptr<mpris::MainWindowPlayer> remote;
    ScriptedModal modal;
    QTemporaryDir dir;
};

TEST_F(OpeningDoors, EveryDoorAddsItsFileKeepsTheListAndPlaysIt) {
    struct Door {
        const char* name;
        std::function<void(const QString&)> open;
    };
    const Door doors[] = {
        {"command line", [&](const QString& p) { main().Playback().Open({p}); }},
        {"Open button",
         [&](const QString& p) {
             modal.fileAnswers = {{p}};
             main().imgOpenFile_Click();
         }},
        {"drop on the panel",
         [&](const QString& p) { main().DropItems({QUrl::fromLocalFile(p)}); }},
        {"OpenUri", [&](const QString& p) { remote->OpenFile(p); }},
        {"drop on the playlist",
         [&](const QString& p) { main().Playback().Open({p}, OpenAction::AddAndPlay, 0); }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        forms::frmPlayList().menuRemoveAll_Click();
        forms::frmPlayList().AddEntry("kept.mp3", dir.path() + u'/');
        Make("kept.mp3");
        const QString path = Make(QStringLiteral("new.mp3"));
        door.open(path);
        EXPECT_EQ(playerState().playlist.Count(), 2);
        EXPECT_EQ(Playing(), "new.mp3");
        EXPECT_EQ(playerState().playlist.PathAt(playerState().playlist.CurrentRow()), path);
        // Opened again: found in the list, not added twice.
        door.open(path);
        EXPECT_EQ(playerState().playlist.Count(), 2);
    }
}

TEST_F(OpeningDoors, SeveralFilesAndAFolderGoInTheirOrderAndNextReachesTheEarlierEntries) {
    forms::frmPlayList().AddEntry("earlier.mp3", dir.path() + u'/');
    Make("earlier.mp3");
    const QString a = Make("a.mp3");
    Make("album/2 - two.mp3");
    Make("album/10 - ten.mp3");
    const QString b = Make("b.mp3");
    main().Playback().Open({a, dir.filePath("album"), b});
    EXPECT_EQ(Names(), (std::vector<QString>{"earlier.mp3", "a.mp3", "2 - two.mp3", "10 - ten.mp3",
                                             "b.mp3"}));
    EXPECT_EQ(Playing(), "a.mp3");
    main().Playback().Previous();
    EXPECT_EQ(Playing(), "earlier.mp3");
}

TEST_F(OpeningDoors, AddToPlaylistPlaysNothingAndReplacingEmptiesTheListFirst) {
    forms::frmPlayList().AddEntry("kept.mp3", dir.path() + u'/');
    main().Playback().Open({Make("added.mp3")}, OpenAction::Add);
    EXPECT_EQ(Names(), (std::vector<QString>{"kept.mp3", "added.mp3"}));
    EXPECT_EQ(factory->GraphsCreated(), 0);

    playerState().OpeningReplacesPlaylist = true;
    main().Playback().Open({Make("only.mp3")});
    EXPECT_EQ(Names(), (std::vector<QString>{"only.mp3"}));
    EXPECT_EQ(Playing(), "only.mp3");
}

// One file opened with nothing else in the list: at its end the repeat rule
// decides, as without a list, instead of the one entry playing for ever.
TEST_F(OpeningDoors, AListOfTheOneFileOpenedRestsAtItsEndUnlessRepeatIsOn) {
    factory->next.duration = 3;
    main().Playback().Open({Make("one.mp3")});
    ASSERT_EQ(factory->GraphsCreated(), 1);
    auto graph = factory->LastGraph();
    graph->position = graph->duration;
    main().tmrTimer_Timer();
    EXPECT_EQ(factory->GraphsCreated(), 1) << "nothing starts again";
    EXPECT_EQ(remote->LoopStatus(), mpris::IMprisPlayer::Loop::None);
    main().imgRepeat_Click();
    EXPECT_EQ(remote->LoopStatus(), mpris::IMprisPlayer::Loop::Track);
}

// The end of the list: by default it starts again ("Playlist"); with "stop"
// the last entry rests at its end ("None"); "Stop after the current entry"
// stops once, at the end of the entry playing.
TEST_F(OpeningDoors, TheEndOfTheListDoesWhatTheLoopStatusSays) {
    factory->next.duration = 3;
    for (const char* name : {"a.mp3", "b.mp3"}) {
        Make(QLatin1String(name));
        forms::frmPlayList().AddEntry(QLatin1String(name), dir.path() + u'/');
    }
    const auto endAndTick = [&] {
        auto graph = factory->LastGraph();
        graph->completionCode = 1;
        graph->position = graph->duration;
        main().tmrTimer_Timer();
    };
    main().Playback().PlayEntry(1);
    EXPECT_EQ(remote->LoopStatus(), mpris::IMprisPlayer::Loop::Playlist);
    endAndTick();
    EXPECT_EQ(Playing(), "a.mp3") << "the list starts again";

    remote->SetLoopStatus(mpris::IMprisPlayer::Loop::None);
    EXPECT_TRUE(playerState().StopAtPlaylistEnd);
    EXPECT_EQ(remote->LoopStatus(), mpris::IMprisPlayer::Loop::None);
    main().Playback().PlayEntry(1);
    const int started = factory->GraphsCreated();
    endAndTick();
    EXPECT_EQ(factory->GraphsCreated(), started) << "stops after the last entry";

    remote->SetLoopStatus(mpris::IMprisPlayer::Loop::Playlist);
    main().Playback().PlayEntry(0);
    main().Playback().ToggleStopAfterCurrent();
    EXPECT_TRUE(main().Playback().StopsAfterCurrent());
    const int before = factory->GraphsCreated();
    endAndTick();
    EXPECT_EQ(factory->GraphsCreated(), before) << "stopped after the current entry";
    main().Playback().Next();
    EXPECT_EQ(Playing(), "b.mp3");
    EXPECT_FALSE(main().Playback().StopsAfterCurrent()) << "once only";
}

}  // namespace
}  // namespace zel::test
