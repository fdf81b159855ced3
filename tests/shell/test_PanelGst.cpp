// The main panel on real media through GStreamer (sound to a fake sink that
// keeps real time): files play to their real end, a playlist is walked in
// order and wraps, a list of broken files stops after one round.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "engine/gst/GstTestSupport.h"
#include "player/core/PlayerState.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "shell/PanelMedia.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

const QString kPlayFailed =
    QStringLiteral("An error occurred while trying to play the selected file.");

class PanelOnRealMedia : public ::testing::Test {
  protected:
    PanelOnRealMedia() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(QuietFactory());
        holder->CreateOwnedObjects();
    }
    ~PanelOnRealMedia() override {
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }

    void AddEntry(const QString& path) {
        const QFileInfo file(path);
        forms::frmPlayList().AddEntry(file.fileName(), file.absolutePath() + u'/');
    }

    void Drop(const QString& path) { main().Playback().OpenAndPlay(path); }

    ScriptedModal modal;
    QTemporaryDir dir;
    std::unique_ptr<MainWindowHolder> holder;
};

// A tone of 3.4 s: the whole seconds meet at 3 s, the file ends 0.4 s later.
// The next entry starts only then; resting, the display stops at 00:03.
TEST_F(PanelOnRealMedia, AFilePlaysToItsRealEnd) {
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(WriteToneWav(tone, {{440, 240}, {1000, 100}}));

    AddEntry(MediaPath(QStringLiteral("tone.wav")));
    QElapsedTimer clock;
    Drop(tone);
    clock.start();
    ASSERT_TRUE(WaitHandlingEvents([] { return playerState().lngTotalPlayed == 2; }, 20000));
    EXPECT_GE(clock.elapsed(), 3300) << "the next entry started before the end of the file";

    forms::frmPlayList().menuRemoveAll_Click();
    Drop(tone);
    ASSERT_TRUE(WaitHandlingEvents([&] { return !main().clDShow->DS_StillPlaying(0); }, 20000));
    // The last ticks show the end, then the tick rests with the file.
    WaitHandlingEvents(
        [&] { return main().lblTime->text() == "00:03" && !main().tmrTimer->isActive(); }, 10000);
    EXPECT_EQ(main().lblTime->text(), "00:03");
    EXPECT_EQ(playerState().lngTotalPlayed, 3) << "resting: nothing else started";
    EXPECT_FALSE(main().tmrTimer->isActive()) << "the tick rests with the file";

    main().Rewind_key();  // a seek while resting plays on, and the display follows
    EXPECT_TRUE(WaitHandlingEvents([&] { return main().tmrTimer->isActive(); }));
    EXPECT_TRUE(main().clDShow->DS_StillPlaying(0));
    EXPECT_TRUE(WaitHandlingEvents([&] { return main().lblTime->text() == "00:01"; }, 10000));
}

TEST_F(PanelOnRealMedia, AListPlaysInOrderAndWraps) {
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(WriteToneWav(path, {{440, 50}}));
        AddEntry(path);
    }
    std::vector<QString> played;
    main().imgNext_Click();
    played.push_back(playerState().strCurrentFileName);
    ASSERT_TRUE(WaitHandlingEvents(
        [&] {
            if (played.back() != playerState().strCurrentFileName)
                played.push_back(playerState().strCurrentFileName);
            return played.size() >= 4;
        },
        20000));
    EXPECT_EQ(played, (std::vector<QString>{"a.wav", "b.wav", "c.wav", "a.wav"}));
}

TEST_F(PanelOnRealMedia, AListOfBrokenFilesShowsOneMessageAndStops) {
    for (const char* name : {"random.mp3", "empty.mp3", "missing.mp3"})
        AddEntry(MediaPath(QLatin1String(name)));
    main().imgNext_Click();
    EXPECT_TRUE(main().tmrTimer->isActive());
    ASSERT_TRUE(WaitHandlingEvents([&] { return !main().tmrTimer->isActive(); }, 20000));
    WaitHandlingEvents([] { return false; }, 1000);
    int messages = 0;
    for (const ShownBox& box : modal.shown) messages += box.prompt == kPlayFailed ? 1 : 0;
    EXPECT_EQ(messages, 1);
    EXPECT_FALSE(main().tmrTimer->isActive()) << "the walk stays stopped";
}

}  // namespace
}  // namespace zel::test
