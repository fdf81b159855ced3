// Tests of PlayFile, PlayListPlay and BytesToKB on a main window whose engine
// builds scripted graphs.
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <ostream>

#include "player/core/Functions.h"
#include "player/core/PlayerState.h"
#include "player/core/Units.h"
#include "player/mediainfo/frmFileInfo.h"
#include "player/shell/Forms.h"
#include "player/video/frmMovie.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

// Starts files on a real main window and then looks at what the start left behind: the graph's
// state and volume, the played counters, captions, timers and the video window. A test first
// scripts the factory's next graph, then plays a file through one of two paths: PlayFile, which
// expects the file to be open already, or PlayListPlay, which opens it itself. The script stays in
// force for later graphs until a test changes it. Counters and the failure flag live in the global
// player state, which the fixture resets around each test. This printer makes QString values
// readable in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zel::test {
namespace {

constexpr qint64 kMiB = 1024 * 1024;
const QString kPlayFailed =
    QStringLiteral("An error occurred while trying to play the selected file.");

// ---- BytesToKB ------------------------------------------------------------------

struct SizeCase {
    // Text on both sides, because BytesToKB takes its size as a string and gives one back.
    const char* bytes;
    const char* text;
};

class SizeText : public ::testing::TestWithParam<SizeCase> {};

// The same text whatever the user's locale: megabytes with a decimal comma,
// padded so that they read as kilobytes.
TEST_P(SizeText, ReadsAsKilobytesInEveryLocale) {
    // BytesToKB is a member of the main window, so even this text conversion needs one.
    MainWindowHolder holder;
    // Holds the default locale as it is now. The default belongs to the whole process, so it is
    // put back at the end; the checks are EXPECT, not ASSERT, so that a mismatch does not leave
    // the test before that.
    const QLocale before;
    for (QLocale::Language language : {QLocale::German, QLocale::English, QLocale::French}) {
        QLocale::setDefault(QLocale(language));
        // Made anew for each language, because the call overwrites its argument with the result.
        QString size = QString::fromLatin1(GetParam().bytes);
        EXPECT_EQ(holder->BytesToKB(size), QString::fromLatin1(GetParam().text)) << language;
        EXPECT_EQ(size, QString::fromLatin1(GetParam().text)) << "the argument receives it too";
    }
    QLocale::setDefault(before);
}

// The bytes are divided by 1048576 and rounded to three decimals. Whole megabytes get three zeros
// however long they are, as 1500 gives 1500,000. A fraction is filled up to three decimals after
// two or three leading digits, so 52.5 gives 52,500, but 5,4 and 1234,5 stay short. Text that is
// no number counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeText,
    ::testing::Values(SizeCase{"55050240", "52,500"},    // 52.5 MiB
                      SizeCase{"1048576", "1,000"},      // 1 MiB
                      SizeCase{"262144000", "250,000"},  // 250 MiB
                      SizeCase{"5662310", "5,4"},        // 5.4 MiB: one digit, no padding
                      SizeCase{"129446707", "123,450"},  // 123.45 MiB
                      SizeCase{"129394278", "123,400"},  // 123.4 MiB
                      SizeCase{"10747904", "10,250"},    // 10.25 MiB
                      SizeCase{"1294467072", "1234,5"},  // four digits: no padding either
                      SizeCase{"1572864000", "1500,000"}, SizeCase{"0", "0,000"},
                      SizeCase{"1000", "0,001"},  // 0.00095 MiB rounds to three decimals
                      SizeCase{"not a size", "0,000"}));

// ---- PlayFile and PlayListPlay ----------------------------------------------------

class Playback : public ::testing::Test {
  protected:
    // The state is reset before the window is built, so that nothing from an earlier test is there
    // when it starts.
    Playback() {
        ResetPlayerState();
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        // The tests look for -1000 because it differs from the 0 of a graph that was never given a
        // volume.
        main().SldVolume->SetValue(50);  // the engine gets -1000
    }
    // The window goes first, so that the reset also covers whatever its closing leaves in the
    // state.
    ~Playback() override {
        holder.reset();
        ResetPlayerState();
    }

    frmMain& main() { return holder->main(); }
    frmMovie& movie() { return forms::frmMovie(); }

    // A file of the given length (sparse: nothing is written).
    QString MakeFile(const QString& name, qint64 length) {
        const QString path = dir.filePath(name);
        QFile file(path);
        // EXPECT because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Only the length counts, as it appears in the video caption; the scripted graph does not
        // need real content.
        EXPECT_TRUE(file.resize(length));
        return path;
    }

    // Acts on graphs built afterwards, so call it before the file is opened. It replaces the
    // filter list but leaves the bit rate and the failing steps alone.
    void ScriptVideo(long width = 320, long height = 240) {
        factory->next.hasVideo = true;
        factory->next.videoWidth = width;
        factory->next.videoHeight = height;
        factory->next.filters = {std::make_shared<FakeFilter>("Video decoder")};
    }

    // Opens the file the way the open command does, then starts it.
    std::shared_ptr<FakeGraph> OpenAndPlay(const QString& path) {
        // PlayFile does not open the file, so the path, the name and the graph must be in place
        // before it is called.
        PlayerState& s = playerState();
        s.strCurrentFilePath = path;
        s.strCurrentFileName = FileNameFromPath(path);
        PictureBox& target = *movie().picTarget;
        main().clDShow->DS_OpenFile(path, 0, 0, target.width(), target.height(), &target);
        main().PlayFile(path);
        // The newest graph is the one just built for this file. The shared pointer keeps it
        // readable after the engine has moved on to another.
        return factory->LastGraph();
    }

    // Sets only the path: PlayListPlay works out the name and opens the file itself.
    std::shared_ptr<FakeGraph> PlayEntry(const QString& path) {
        playerState().strCurrentFilePath = path;
        main().PlayListPlay(path);
        return factory->LastGraph();
    }

    // The counters add up over a test, so after several files the expected values are sums, not
    // steps.
    void ExpectCounts(long audio, long video, long total) {
        const PlayerState& s = playerState();
        EXPECT_EQ(s.lngAudioPlayed, audio);
        EXPECT_EQ(s.lngVideoPlayed, video);
        EXPECT_EQ(s.lngTotalPlayed, total);
    }

    // Counts only boxes with exactly the play failure text; a test that expects no box at all must
    // look at modal.shown itself.
    int Warnings() const {
        int count = 0;
        for (const ShownBox& box : modal.shown) count += box.prompt == kPlayFailed ? 1 : 0;
        return count;
    }

    ScriptedModal modal;
    QTemporaryDir dir;
    // Shared with the window's engine, so that a test can script the next graph and fetch the last
    // one. It is declared before the holder because the constructor passes it on.
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
};

TEST_F(Playback, AudioFileCountsStartsTheTimerAndHidesTheVideoWindow) {
    // Shown first, because otherwise the check that it is hidden would pass without PlayFile doing
    // anything.
    movie().show();
    const auto graph = OpenAndPlay(MakeFile("song.mp3", 4000));

    ExpectCounts(1, 0, 1);
    // A playing graph is in state 2, one that was never started in state 0.
    EXPECT_EQ(graph->state, 2);
    EXPECT_EQ(graph->volume, -1000);
    EXPECT_TRUE(main().tmrTimer->isActive());
    EXPECT_FALSE(movie().isVisible());
    EXPECT_EQ(main().lblCurrentTrack->text(), "song.mp3");
    EXPECT_FALSE(playerState().blnPlayFailed);
}

// Asking whether the file information window is visible creates it; its Load
// lists the filters of the graph that has just started.
TEST_F(Playback, AudioFileBringsTheFileInformationWindowUpToDate) {
    factory->next.filters = {std::make_shared<FakeFilter>("MPEG audio decoder")};
    // Without this the test could not tell that playing the file is what created the window.
    ASSERT_FALSE(forms::IsLoaded<frmFileInfo>());
    OpenAndPlay(MakeFile("song.mp3", 4000));
    ASSERT_TRUE(forms::IsLoaded<frmFileInfo>());
    EXPECT_FALSE(forms::frmFileInfo().isVisible());
    ASSERT_EQ(forms::frmFileInfo().ListFilters->count(), 1);
    EXPECT_EQ(forms::frmFileInfo().ListFilters->item(0)->text(), "MPEG audio decoder");

    // From here the window already exists, so its Load cannot fill it a second time; the new name
    // has to come from the start itself.
    forms::frmFileInfo().show();
    const QString next = MakeFile("next.mp3", 4000);
    OpenAndPlay(next);
    EXPECT_EQ(forms::frmFileInfo().lblFileName->text(), next) << "filled again for the new file";
}

TEST_F(Playback, VideoFileOpensTheVideoWindowAtTheEngineSize) {
    ScriptVideo(320, 240);
    factory->next.bitRate = 1500000;
    // 52.5 MiB are the 55050240 bytes named in the captions below.
    const auto graph = OpenAndPlay(MakeFile("clip.avi", 52 * kMiB + kMiB / 2));

    ExpectCounts(0, 1, 1);
    EXPECT_TRUE(movie().isVisible());
    // The scripted 1500000 bits per second are 187500 bytes, and divided by 1024 that is 183 KB/s.
    // The stored caption below leaves the bit rate out.
    EXPECT_EQ(movie().windowTitle(),
              "clip.avi | " + FileSizeText(55050240) + " - Video BitRate: 183 KB/s");
    EXPECT_EQ(playerState().strMovieCaption, "clip.avi | " + FileSizeText(55050240));
    // Form sizes are in units of 15 to the pixel: 320 gives 4800 and 240 gives 3600.
    EXPECT_EQ(FormWidth(movie()), 4800);
    EXPECT_EQ(FormHeight(movie()), 3600);
    EXPECT_EQ(movie().picTarget->size(), movie().size());
    EXPECT_EQ(graph->width, 320) << "the picture fills the window";
    EXPECT_EQ(graph->height, 240);
    EXPECT_EQ(graph->volume, -1000);
    EXPECT_TRUE(main().tmrTimer->isActive());
    EXPECT_FALSE(main().tmrFullScreen->isActive());
}

TEST_F(Playback, VideoWithFullScreenScaleArmsTheFullScreenTimer) {
    playerState().MovieScale = QStringLiteral("FullScreen");
    ScriptVideo();
    OpenAndPlay(MakeFile("clip.avi", kMiB));
    EXPECT_TRUE(main().tmrFullScreen->isActive());
}

TEST_F(Playback, VideoWhoseBitRateCannotBeToldStillPlays) {
    ScriptVideo();
    // Steps are made to fail by name. Only the question for the bit rate fails here, so the title
    // just lacks that part.
    factory->next.failing = {"BitRate"};
    const auto graph = OpenAndPlay(MakeFile("clip.avi", kMiB));
    EXPECT_EQ(movie().windowTitle(), "clip.avi | " + FileSizeText(1048576));
    EXPECT_EQ(graph->state, 2);
    ExpectCounts(0, 1, 1);
}

// A failed start counts as audio or video but not in the total, leaves the
// timer off, and warns once per PlayFile.
TEST_F(Playback, FailedStartsCountByKindOnly) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "audio");
        // Both rounds share one window and fixture, so counters, boxes and the timer are brought
        // back to their start by hand.
        ResetPlayerState();
        modal.shown.clear();
        main().tmrTimer->stop();
        factory->next.hasVideo = video;
        // Opening still succeeds and only the start fails, so the kind of the file is known and
        // can be counted.
        factory->next.failing = {"Run"};
        OpenAndPlay(MakeFile("broken.avi", kMiB));
        OpenAndPlay(MakeFile("broken.avi", kMiB));

        ExpectCounts(video ? 0 : 2, video ? 2 : 0, 0);
        EXPECT_TRUE(playerState().blnPlayFailed);
        EXPECT_EQ(Warnings(), 2) << "PlayFile forgets the earlier failure";
        EXPECT_FALSE(main().tmrTimer->isActive());
        // The video window is already open when the start fails, and it stays open.
        EXPECT_EQ(movie().isVisible(), video);
    }
}

// The file vanished after it was opened: its length cannot be read, and the
// start ends there without a message.
TEST_F(Playback, VideoFileThatCannotBeMeasuredEndsTheStart) {
    ScriptVideo();
    // The file never exists. The scripted graph opens it all the same, so the first step to notice
    // is the reading of its length.
    const auto graph = OpenAndPlay(dir.filePath("gone.avi"));
    // The video count is raised before the length is read, the total only after the start, so they
    // differ here.
    ExpectCounts(0, 1, 0);
    EXPECT_EQ(graph->state, 0) << "not started";
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_FALSE(main().tmrTimer->isActive());
}

TEST_F(Playback, PlaylistAudioEntryOpensPlaysAndShowsItsName) {
    movie().show();
    const QString path = MakeFile("song.mp3", 4000);
    const auto graph = PlayEntry(path);

    EXPECT_EQ(graph->renderedFile, path);
    // PlayEntry did not set the name, so PlayListPlay must have taken it from the path.
    EXPECT_EQ(playerState().strCurrentFileName, "song.mp3");
    EXPECT_EQ(main().lblCurrentTrack->text(), "song.mp3");
    EXPECT_EQ(graph->state, 2);
    EXPECT_EQ(graph->volume, -1000);
    EXPECT_TRUE(main().tmrTimer->isActive());
    EXPECT_FALSE(movie().isVisible());
    ExpectCounts(1, 0, 1);
}

TEST_F(Playback, PlaylistVideoEntryNeitherAddsTheBitRateNorGoesFullScreen) {
    // The full screen scale and the bit rate are both set up, so that their absence below is a
    // decision of PlayListPlay and not a lack of input.
    playerState().MovieScale = QStringLiteral("FullScreen");
    ScriptVideo(320, 240);
    factory->next.bitRate = 1500000;
    const auto graph = PlayEntry(MakeFile("clip.avi", 52 * kMiB + kMiB / 2));

    EXPECT_EQ(movie().windowTitle(), "clip.avi | " + FileSizeText(55050240));
    EXPECT_EQ(playerState().strMovieCaption, "clip.avi | " + FileSizeText(55050240));
    EXPECT_EQ(FormWidth(movie()), 4800);
    EXPECT_EQ(FormHeight(movie()), 3600);
    EXPECT_EQ(graph->width, 320);
    EXPECT_FALSE(main().tmrFullScreen->isActive());
    EXPECT_EQ(main().lblCurrentTrack->text(), "clip.avi");
    ExpectCounts(0, 1, 1);
}

// PlayListPlay keeps an earlier failure: no further warning; a video entry stops
// before volume, caption and total, an audio entry goes on.
TEST_F(Playback, PlaylistRemembersAnEarlierFailure) {
    // The failure of this first entry sets the flag that PlayListPlay, unlike PlayFile, does not
    // clear; the two later entries run under it.
    factory->next.failing = {"Run"};
    PlayEntry(MakeFile("broken.mp3", 4000));
    ASSERT_EQ(Warnings(), 1);
    ExpectCounts(1, 0, 1);  // the audio path counts even a failed start

    factory->next.failing.clear();
    ScriptVideo();
    // A known old text, so that the new name below can only come from the start of the video.
    main().lblCurrentTrack->setText(QStringLiteral("broken.mp3"));
    const auto video = PlayEntry(MakeFile("clip.avi", kMiB));
    EXPECT_EQ(video->state, 2) << "it does play";
    EXPECT_EQ(video->volume, 0) << "but gets no volume";
    EXPECT_EQ(main().lblCurrentTrack->text(), "clip.avi") << "DS_Play sets the caption";
    // The video count went up but the total did not, because the entry ended in between.
    ExpectCounts(1, 1, 1);

    // Turning the video flag off is enough for an audio graph; the size and filters of the earlier
    // script may stay.
    factory->next.hasVideo = false;
    const auto audio = PlayEntry(MakeFile("song.mp3", 4000));
    EXPECT_EQ(audio->volume, -1000);
    ExpectCounts(2, 1, 2);
    // Still the warning of the first entry: the two later ones added none.
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(Playback, WithoutAnEngineNothingHappens) {
    // With no engine both calls must return before they count anything or start the timer. The
    // path need not exist, since it is never opened.
    main().clDShow.reset();
    main().PlayFile(QStringLiteral("/media/song.mp3"));
    main().PlayListPlay(QStringLiteral("/media/song.mp3"));
    ExpectCounts(0, 0, 0);
    EXPECT_FALSE(main().tmrTimer->isActive());
}

}  // namespace
}  // namespace zel::test
