// The main window's load and shut-down sequences.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "player/desktop/frmFileTypes.h"
#include "player/desktop/frmOptions.h"
#include "player/dialogs/frmAbout.h"
#include "player/dialogs/frmHelp.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Settings.h"
#include "player/shell/Units.h"
#include "player/video/frmMovie.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel {
namespace {

const char* const kFirstRunText =
    "If this is the first time the program is started, it is recommended\r\n"
    " that you take a moment to configure what file types you wish to\r\n"
    " associate with Zel_Player. ";

int halfScreenWidth() {
    return ScreenWidthTwips() / 2;
}
int halfScreenHeight() {
    return ScreenHeightTwips() / 2;
}

class MainLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ClearSettings();
        test::ResetPlayerState();
    }
    void TearDown() override {
        holder.reset();
        test::ClearSettings();
    }
    // Stores `ini` (with the first run already done unless it says otherwise),
    // then creates and loads the main window.
    frmMain& load(const QByteArray& ini = {}, const QString& commandLine = {}) {
        QByteArray text = ini;
        if (!text.contains("1stRun")) text = "[Settings]\n1stRun=No\n" + text;
        test::WriteSettingsFile(text);
        holder = std::make_unique<test::MainWindowHolder>();
        holder->main().SetCommandLine(commandLine);
        holder->main().Form_Load();
        return holder->main();
    }
    QString stored(const char* key, const char* section = "Settings") {
        QSettings file(test::SettingsFilePath(), QSettings::IniFormat);
        return file.value(QString::fromLatin1(section) + '/' + key).toString();
    }

    test::ScriptedModal modal;
    std::unique_ptr<test::MainWindowHolder> holder;
};

TEST_F(MainLoad, FirstStartWithAnEmptyStore) {
    test::ClearSettings();
    holder = std::make_unique<test::MainWindowHolder>();
    frmMain& main = holder->main();
    main.Form_Load();

    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0].prompt, QString::fromLatin1(kFirstRunText));
    EXPECT_EQ(modal.shown[0].style, vbOKOnly);
    EXPECT_EQ(modal.shown[0].title, "Zel_Player");
    EXPECT_EQ(stored("1stRun"), "No");

    EXPECT_EQ(FormLeft(main), 4470);
    EXPECT_EQ(FormTop(main), 4245);
    EXPECT_TRUE(main.blnShowElapsed);
    EXPECT_FALSE(main.blnRepeat);
    EXPECT_FALSE(playerState().RandomPlay);
    EXPECT_EQ(main.imgRepeat->Picture(), Art::RepeatOff);

    ASSERT_TRUE(forms::IsLoaded<frmFileTypes>());
    frmFileTypes& types = forms::frmFileTypes();
    EXPECT_TRUE(types.isVisible());
    EXPECT_NEAR(FormLeft(types), halfScreenWidth() - 2000, 15);
    EXPECT_NEAR(FormTop(types), halfScreenHeight() - 2000, 15);

    // The next start shows nothing.
    holder.reset();
    modal.shown.clear();
    holder = std::make_unique<test::MainWindowHolder>();
    holder->main().Form_Load();
    EXPECT_TRUE(modal.shown.empty());
}

TEST_F(MainLoad, OffScreenRuleTestsOnlyTheLeftEdgeStrictly) {
    struct Case {
        int left, top;
        bool moved;
    };
    const Case cases[] = {
        {-48000, 3000, true},  {30001, 100, true},   {30000, 1500, false},
        {-30000, 1500, false}, {1500, 90000, false},
    };
    for (const Case& c : cases) {
        frmMain& main = load("[Settings]\nWinPosLeft=" + QByteArray::number(c.left) +
                             "\nWinPosTop=" + QByteArray::number(c.top) + "\n");
        if (c.moved) {
            EXPECT_NEAR(FormLeft(main), halfScreenWidth(), 15) << c.left;
            EXPECT_NEAR(FormTop(main), halfScreenHeight(), 15) << c.left;
        } else {
            EXPECT_EQ(FormLeft(main), c.left);
            EXPECT_EQ(FormTop(main), c.top);
        }
        holder.reset();
    }
}

TEST_F(MainLoad, PlaylistAndVideoPlacesFollowTheStoreWithTheSameRule) {
    load(
        "[Settings]\nPlayListWinPosLeft=-48000\nPlayListWinPosTop=300\nPlayListWinWidth=6000\n"
        "PlayListWinHeight=7500\nMovieWinPosLeft=45000\nMovieWinPosTop=10\n");
    frmPlayList& list = forms::frmPlayList();
    EXPECT_FALSE(list.isVisible());
    EXPECT_NEAR(FormLeft(list), halfScreenWidth(), 15);
    EXPECT_NEAR(FormTop(list), halfScreenHeight(), 15);
    EXPECT_EQ(FormWidth(list), 6000);
    EXPECT_EQ(FormHeight(list), 7500);
    EXPECT_EQ(playerState().MovieWinPosLeft, halfScreenWidth());
    EXPECT_EQ(playerState().MovieWinPosTop, halfScreenHeight());
}

TEST_F(MainLoad, GarbageValuesAreSkippedOneByOne) {
    frmMain& main = load(
        "[Settings]\nVolume=loud\nRepeat=True\nTimer=maybe\nWinPosLeft=xyz\nWinPosTop=1500\n"
        "FontSize_PlayList=big\nFont_PlayList=DejaVu Sans\nAlwaysOnTop=perhaps\n"
        "[Statistics]\nAudioPlayed=lots\nVideoPlayed=2\n");
    EXPECT_EQ(main.SldVolume->Value(), 100);  // the slider's starting value
    EXPECT_TRUE(main.blnRepeat);
    EXPECT_EQ(main.imgRepeat->Picture(), Art::RepeatOn);
    EXPECT_TRUE(main.blnShowElapsed);
    EXPECT_EQ(FormLeft(main), 4470);
    EXPECT_EQ(FormTop(main), 1500);
    const QFont font = forms::frmPlayList().lstPlayList->font();
    EXPECT_EQ(font.family(), "DejaVu Sans");
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_FALSE(playerState().AlwaysOnTop);
    EXPECT_EQ(playerState().lngAudioPlayed, 0);
    EXPECT_EQ(playerState().lngVideoPlayed, 2);
    EXPECT_EQ(playerState().lngTotalPlayed, 2);
}

TEST_F(MainLoad, PreferencesReachTheWindows) {
    frmMain& main = load(
        "[Settings]\nVolume=70\nTimer=False\nWinPosLeft=6000\nWinPosTop=3000\n"
        "PlayListWinWidth=4050\nDockingPlayList=1\nRandomPlay=True\nAlwaysOnTop=True\n"
        "Transparency=50%\nMovieScale=200\nClosePlayerOnMovieExit=TRUE\nFontSize_PlayList=11\n"
        "[Statistics]\nAudioPlayed=3\nVideoPlayed=4\nTotalPlayed=99\n");
    const PlayerState& s = playerState();
    EXPECT_EQ(main.SldVolume->Value(), 70);
    EXPECT_FALSE(main.blnShowElapsed);
    EXPECT_EQ(s.lngTotalPlayed, 7);  // the stored total is never read

    frmPlayList& list = forms::frmPlayList();
    EXPECT_EQ(FormLeft(list), 6000 - 4050);
    EXPECT_EQ(FormTop(list), 3000);
    EXPECT_EQ(s.intMainLeft, 6000);
    EXPECT_EQ(s.intMainTop, 3000);
    EXPECT_EQ(list.lstPlayList->font().pointSize(), 11);

    EXPECT_TRUE(s.RandomPlay);
    EXPECT_TRUE(list.mnuRandomPlay->isChecked());
    ASSERT_TRUE(forms::IsLoaded<frmOptions>());
    EXPECT_TRUE(forms::frmOptions().chkRandomPlay->isChecked());
    EXPECT_FALSE(forms::frmOptions().isVisible());
    EXPECT_EQ(stored("RandomPlay"), "True");

    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_NEAR(main.windowOpacity(), 125 / 255.0, 0.01);
    EXPECT_NEAR(list.windowOpacity(), 125 / 255.0, 0.01);
    EXPECT_EQ(s.MovieScale, "200");
    EXPECT_TRUE(s.ClosePlayerOnMovieExit);
}

TEST_F(MainLoad, UnknownTransparencyLevelLeavesWindowsOpaque) {
    frmMain& main = load("[Settings]\nTransparency=solid\n");
    EXPECT_EQ(main.windowOpacity(), 1.0);
    EXPECT_EQ(forms::frmPlayList().windowOpacity(), 1.0);
}

TEST_F(MainLoad, CommandLineNamingAMissingFileOpensWithoutPlaying) {
    load({}, "/nowhere/missing.mp3");
    EXPECT_TRUE(playerState().strCurrentFilePath.isEmpty());
    EXPECT_EQ(playerState().lngAudioPlayed, 0);
    EXPECT_TRUE(modal.shown.empty());
    EXPECT_FALSE(forms::IsLoaded<frmMovie>() && forms::frmMovie().isVisible());
}

TEST_F(MainLoad, CommandLinePictureIsShownNotPlayed) {
    QTemporaryDir dir;
    for (const char* name : {"shot.BMP", "shot.Gif", "shot.jpg"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QImage picture(32, 24, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QByteArray format = QByteArray(name).split('.').last().toLower();
        // Qt cannot write GIF; a PNG under a .gif name is still a loadable picture.
        ASSERT_TRUE(picture.save(path, format == "gif" ? "PNG" : format.constData()));

        load({}, path);
        EXPECT_EQ(playerState().strCurrentFilePath, path);
        EXPECT_EQ(playerState().strCurrentFileName, QString::fromLatin1(name));
        ASSERT_TRUE(forms::IsLoaded<frmMovie>());
        frmMovie& movie = forms::frmMovie();
        EXPECT_TRUE(movie.isVisible()) << name;
        EXPECT_EQ(movie.picTarget->size(), QSize(32, 24));
        EXPECT_EQ(playerState().lngAudioPlayed + playerState().lngVideoPlayed, 0);
        holder.reset();
        test::ResetPlayerState();
    }
}

TEST_F(MainLoad, ShutDownWritesEveryKeyAndClosesEveryWindow) {
    frmMain& main = load("[Settings]\nVolume=30\nRepeat=True\n[Statistics]\nAudioPlayed=5\n");
    playerState().lngVideoPlayed = 2;
    playerState().lngTotalPlayed = 6;
    main.move(TwipsToPixels(1500), TwipsToPixels(3000));
    forms::frmAbout();
    forms::frmHelp();
    QSignalSpy unloaded(&main, &frmMain::Unloaded);

    main.Unload();

    EXPECT_EQ(unloaded.count(), 1);
    const std::pair<const char*, const char*> expected[] = {
        {"Volume", "30"},
        {"Repeat", "True"},
        {"Timer", "True"},
        {"WinPosLeft", "1500"},
        {"WinPosTop", "3000"},
        {"PlayListWinPosLeft", "2970"},
        {"PlayListWinPosTop", "2130"},
        {"PlayListWinWidth", "4050"},
        {"PlayListWinHeight", "5190"},
        {"MovieWinPosLeft", "0"},
        {"MovieWinPosTop", "0"},
        {"AlwaysOnTop", "False"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(stored("TotalPlayed", "Statistics"), "6");
    EXPECT_EQ(stored("AudioPlayed", "Statistics"), "5");
    EXPECT_EQ(stored("VideoPlayed", "Statistics"), "2");

    EXPECT_FALSE(forms::IsLoaded<frmPlayList>());
    EXPECT_FALSE(forms::IsLoaded<frmMovie>());
    EXPECT_FALSE(forms::IsLoaded<frmAbout>());
    EXPECT_FALSE(forms::IsLoaded<frmHelp>());
    EXPECT_FALSE(forms::IsLoaded<frmOptions>());
    EXPECT_EQ(main.clDShow, nullptr);

    main.Unload();  // a second request while or after shutting down does nothing
    EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(MainLoad, ShutDownCompletesWhenTheStoreCannotBeWritten) {
    frmMain& main = load("[Settings]\nVolume=30\n");
    // A folder where the settings file should be: every write fails, whatever
    // rights the test runs with.
    QFile::remove(test::SettingsFilePath());
    ASSERT_TRUE(QDir().mkpath(test::SettingsFilePath()));
    ReloadSettings();
    QSignalSpy unloaded(&main, &frmMain::Unloaded);
    main.SldVolume->SetValue(80);
    main.Unload();
    QDir(test::SettingsFilePath()).removeRecursively();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_FALSE(forms::IsLoaded<frmPlayList>());
    EXPECT_FALSE(forms::IsLoaded<frmMovie>());
    EXPECT_EQ(main.clDShow, nullptr);
}

}  // namespace
}  // namespace zel
