// The real player on a real desktop: Xvfb with a window manager (openbox), a
// tray host (trayer) and a session bus of its own, driven with xdotool the way
// a user drives it. The main popup menu runs each of its items in order, the
// typed position and speed reach the playing file (read back over the
// player's remote-control interface), the docked playlist follows a move, and
// minimising sends both windows into the tray, from where a click brings them
// back with the playlist docked at the main window's left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "player/core/Functions.h"
#include "shell/PanelMedia.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

class MainWindowEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveTools({"Xvfb", "xdotool", "xprop", "openbox", "trayer", "dbus-daemon", "gdbus"}))
            GTEST_SKIP() << "Xvfb, xdotool, xprop, openbox, trayer, dbus-daemon or gdbus is "
                            "missing (tools/install-deps.sh --tests)";
        ASSERT_TRUE(root_.isValid());
        environment_ = PlayerProcessFolders(root_.path());
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const QString display = StartXvfb(display_);
        if (display.isEmpty()) GTEST_SKIP() << "Xvfb cannot start here";
        environment_.insert(QStringLiteral("DISPLAY"), display);
        ASSERT_TRUE(StartSessionBus());
        Launch(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(WaitFor(
            [&] {
                return Run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"));
            },
            30000))
            << "the window manager did not start";
        // The tray host stands alone in the top left corner.
        Launch(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("left"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                QStringLiteral("--width"), QStringLiteral("64"), QStringLiteral("--heighttype"),
                QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")});
    }

    void TearDown() override {
        if (player_.state() != QProcess::NotRunning) {
            player_.kill();
            player_.waitForFinished(5000);
        }
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(5000)) (*it)->kill();
            (*it)->waitForFinished(2000);
        }
        StopXvfb(display_);
    }

    bool StartSessionBus() {
        QProcess& bus =
            Launch(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!WaitFor(
                [&] {
                    bus.waitForReadyRead(50);
                    return bus.canReadLine();
                },
                20000))
            return false;
        environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                            QString::fromUtf8(bus.readLine()).trimmed());
        return true;
    }

    QProcess& Launch(const QString& program, const QStringList& arguments) {
        auto& process = children_.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment_);
        process->start(program, arguments);
        process->waitForStarted(10000);
        return *process;
    }

    QString Run(const QString& program, const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start(program, arguments);
        if (!tool.waitForFinished(30000)) tool.kill();
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }
    QString XdoTool(const QStringList& arguments) {
        return Run(QStringLiteral("xdotool"), arguments);
    }

    void WriteSettings(const QByteArray& settings) {
        QFile file(root_.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\n1stRun=No\nWinPosLeft=7500\nWinPosTop=6000\n" + settings);
    }

    void StartPlayer(const QStringList& arguments = {}) {
        player_.setProcessEnvironment(environment_);
        player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        player_.start(QStringLiteral(ZEL_PLAYER_EXE), arguments);
        ASSERT_TRUE(player_.waitForStarted(10000));
    }

    // The shown windows of the player whose title matches `pattern`.
    QStringList Shown(const QString& pattern) {
        const QString found =
            XdoTool({QStringLiteral("search"), QStringLiteral("--all"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(player_.processId()), QStringLiteral("--name"), pattern});
        return found.isEmpty() ? QStringList() : found.split(u'\n');
    }
    // Every shown window of the player, named or not (popup menus have no name).
    QStringList AllShown() {
        const QString found =
            XdoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--pid"), QString::number(player_.processId())});
        return found.isEmpty() ? QStringList() : found.split(u'\n');
    }
    // The first shown window of the player with that title, once it shows.
    // A fresh store and a 440 Hz song of `hundredths` hundredths of a second
    // given on the command line; `main` gets the main window's id once the
    // song plays.
    void StartPlayingTone(int hundredths, QString& main) {
        const QString song = root_.filePath(QStringLiteral("song.wav"));
        ASSERT_TRUE(WriteToneWav(song, {{440, hundredths}}));
        WriteSettings("");
        StartPlayer({song});
        main = WaitForWindow(QStringLiteral("^Zel_Player$"));
        ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
        ASSERT_TRUE(WaitFor(
            [&] { return Property(QStringLiteral("PlaybackStatus")) == "'Playing'"; }, 30000))
            << "the file does not play";
    }

    QString WaitForWindow(const QString& pattern, int msTimeout = 30000) {
        QString id;
        WaitFor(
            [&] {
                id = Shown(pattern).value(0);
                return !id.isEmpty();
            },
            msTimeout);
        return id;
    }
    bool WaitUntilGone(const QString& pattern, int msTimeout = 30000) {
        return WaitFor([&] { return Shown(pattern).isEmpty(); }, msTimeout);
    }

    // A window's client area on the screen.
    QRect Geometry(const QString& window) {
        int x = 0, y = 0, w = 0, h = 0;
        const QString shell =
            XdoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        for (const QString& line : shell.split(u'\n')) {
            const QString value = line.section(u'=', 1);
            if (line.startsWith(QLatin1String("X="))) x = value.toInt();
            if (line.startsWith(QLatin1String("Y="))) y = value.toInt();
            if (line.startsWith(QLatin1String("WIDTH="))) w = value.toInt();
            if (line.startsWith(QLatin1String("HEIGHT="))) h = value.toInt();
        }
        return QRect(x, y, w, h);
    }
    // The frame's top-left corner: the client's less the window manager's border.
    // The window manager's border around a window: left, right, top, bottom.
    QList<int> FrameExtents(const QString& window) {
        const QString extents =
            Run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
        QList<int> numbers;
        for (const QString& n : extents.section(u'=', 1).split(u','))
            numbers << n.trimmed().toInt();
        while (numbers.size() < 4) numbers << 0;
        return numbers;
    }

    void Click(const QString& window, int x, int y, int button = 1) {
        XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                 QString::number(x), QString::number(y), QStringLiteral("click"),
                 QString::number(button)});
    }
    void Keys(const QStringList& keys) {
        XdoTool(
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150")} +
            keys);
    }

    // Opens the main popup menu with the right button on the panel's
    // background and walks it with the keys given.
    void ChooseFromMenu(const QString& main, const QStringList& keys) {
        const int before = AllShown().size();
        Click(main, 30, 90, 3);
        ASSERT_TRUE(WaitFor([&] { return AllShown().size() > before; }, 15000)) << "no popup menu";
        Keys(keys);
    }

    // Answers a shown input box: its text replaced by `answer`, then Enter.
    void Answer(const QString& box, const QString& answer) {
        XdoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
        Keys({QStringLiteral("ctrl+a")});
        XdoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), answer});
        Keys({QStringLiteral("Return")});
    }

    // A property of the player's remote-control interface as gdbus prints
    // it inside "(<...>,)".
    QString Property(const QString& name) {
        const QString answer =
            Run(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                 QStringLiteral("org.mpris.MediaPlayer2.zel_player"),
                 QStringLiteral("--object-path"), QStringLiteral("/org/mpris/MediaPlayer2"),
                 QStringLiteral("--method"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                 QStringLiteral("org.mpris.MediaPlayer2.Player"), name});
        return answer.mid(2, answer.size() - 5);
    }
    double PositionSeconds() {
        return Property(QStringLiteral("Position")).section(u' ', -1).toDouble() / 1e6;
    }

    QTemporaryDir root_;
    QProcessEnvironment environment_;
    QProcess display_;
    QProcess player_;
    std::vector<std::unique_ptr<QProcess>> children_;
};

// The menu holds File Info, Fine tune (Playing Position, Playing Speed), Stop
// after the current entry, a line, Settings, File Type Associations, a line,
// Help and About: walking it with the arrow keys reaches each item where it
// belongs.
TEST_F(MainWindowEndToEnd, PopupMenuItemsInOrderAndFineTuneReachesThePlayingFile) {
    QString main;
    ASSERT_NO_FATAL_FAILURE(StartPlayingTone(3000, main));

    ChooseFromMenu(main, {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Right"),
                          QStringLiteral("Return")});
    const QString positionBox = WaitForWindow(QStringLiteral("^Enter media position$"));
    ASSERT_FALSE(positionBox.isEmpty()) << "Fine tune > Playing Position asked nothing";
    Answer(positionBox, QStringLiteral("0:05"));
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("^Enter media position$")));
    EXPECT_TRUE(WaitFor([&] { return PositionSeconds() >= 5.0; }, 10000));
    EXPECT_LT(PositionSeconds(), 12.0) << "the position did not go to 5 s";

    ChooseFromMenu(main, {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Right"),
                          QStringLiteral("Down"), QStringLiteral("Return")});
    const QString speedBox = WaitForWindow(QStringLiteral("^Enter playing speed$"));
    ASSERT_FALSE(speedBox.isEmpty()) << "Fine tune > Playing Speed asked nothing";
    Answer(speedBox, QStringLiteral("150"));
    EXPECT_TRUE(WaitFor([&] { return Property(QStringLiteral("Rate")) == "1.5"; }, 10000))
        << "rate " << Property(QStringLiteral("Rate")).toStdString();

    struct Item {
        QStringList keys;
        const char* window;
    };
    const Item items[] = {
        {{QStringLiteral("Down"), QStringLiteral("Return")}, "^File Info$"},
        {{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
          QStringLiteral("Down"), QStringLiteral("Return")},
         "^Options$"},
        {{QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
          QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")},
         "^File Type handling$"},
        {{QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")}, "^Help$"},
        {{QStringLiteral("Up"), QStringLiteral("Return")}, "^About Zel_Player$"},
    };
    for (const Item& item : items) {
        ChooseFromMenu(main, item.keys);
        const QString shown = WaitForWindow(QLatin1String(item.window));
        EXPECT_FALSE(shown.isEmpty()) << item.window;
        // Out of the way of the panel, where the next right click goes.
        if (!shown.isEmpty())
            XdoTool({QStringLiteral("windowmove"), QStringLiteral("--sync"), shown,
                     QStringLiteral("900"), QStringLiteral("600")});
    }
}

TEST_F(MainWindowEndToEnd, DockedPlaylistFollowsAMoveGoesIntoTheTrayAndComesBackDocked) {
    WriteSettings("DockingPlayList=True\n");
    StartPlayer();
    const QString main = WaitForWindow(QStringLiteral("^Zel_Player$"));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
    Click(main, 310, 68);  // the playlist button
    const QString list = WaitForWindow(QStringLiteral("^PlayList"));
    ASSERT_FALSE(list.isEmpty()) << "the playlist button showed no playlist";
    const QRect listClient = Geometry(list);

    // Moved by (100, 50), the playlist moves by the same distance.
    const QPoint mainBefore = Geometry(main).topLeft();
    const QPoint listBefore = listClient.topLeft();
    XdoTool({QStringLiteral("windowmove"), QStringLiteral("--sync"), main,
             QString::number(mainBefore.x() + 100), QString::number(mainBefore.y() + 50)});
    ASSERT_TRUE(
        WaitFor([&] { return Geometry(main).topLeft() == mainBefore + QPoint(100, 50); }, 15000));
    EXPECT_TRUE(
        WaitFor([&] { return Geometry(list).topLeft() == listBefore + QPoint(100, 50); }, 15000))
        << "the playlist stands at " << Geometry(list).x() << "," << Geometry(list).y();

    // Moved away by hand, so that coming back docked is seen.
    XdoTool({QStringLiteral("windowmove"), QStringLiteral("--sync"), list, QStringLiteral("20"),
             QStringLiteral("600")});
    ASSERT_TRUE(WaitFor([&] { return Geometry(list).y() >= 600; }, 15000));

    // Minimised: both windows go and only the tray icon is left.
    Click(main, 341, 13);
    EXPECT_TRUE(WaitUntilGone(QStringLiteral("^Zel_Player$"))) << "the main window stayed";
    EXPECT_TRUE(WaitUntilGone(QStringLiteral("^PlayList"))) << "the playlist stayed";
    QString icon;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QStringList shown = AllShown();
            icon = shown.size() == 1 ? shown.front() : QString();
            return !icon.isEmpty() && Geometry(icon).width() > 0;
        },
        30000))
        << "no tray icon";
    const QRect iconPlace = Geometry(icon);
    EXPECT_LE(iconPlace.right(), 64 + 8) << "the icon is not in the tray";

    // A click on the icon brings both back, the playlist against the main
    // window's left edge.
    // The tray host may still be taking the icon in: the click is repeated
    // until the window answers.
    QString mainBack;
    for (int attempt = 0; attempt < 3 && mainBack.isEmpty(); ++attempt) {
        XdoTool({QStringLiteral("mousemove"), QString::number(iconPlace.center().x()),
                 QString::number(iconPlace.center().y()), QStringLiteral("click"),
                 QStringLiteral("1")});
        mainBack = WaitForWindow(QStringLiteral("^Zel_Player$"), 10000);
    }
    ASSERT_FALSE(mainBack.isEmpty()) << "the main window did not come back";
    ASSERT_FALSE(WaitForWindow(QStringLiteral("^PlayList")).isEmpty())
        << "the playlist did not come back";
    // Docked: the playlist's right edge against the main window's left, the
    // tops level. Qt and the window manager may place a framed window off by
    // the frame's own width, which is what is allowed here.
    const QPoint mainPlace = Geometry(mainBack).topLeft();
    const QList<int> frame = FrameExtents(list);
    auto docked = [&] {
        const QRect client = Geometry(list);
        const int right = client.x() + client.width();
        return std::abs(right - mainPlace.x()) <= frame[0] + frame[1] + 1 &&
               std::abs(client.y() - mainPlace.y()) <= 2 * frame[2] + 1;
    };
    EXPECT_TRUE(WaitFor(docked, 15000))
        << "main at " << mainPlace.x() << "," << mainPlace.y() << ", playlist at "
        << Geometry(list).x() << "," << Geometry(list).y() << " " << Geometry(list).width()
        << " wide";
    EXPECT_TRUE(AllShown().size() >= 2);
}

// A 640x480 film fills a video window whose inside is exactly 640x480, with
// its title bar on the screen; Alt+Enter covers the whole screen and comes
// back; a click on the film pauses it; a window left alone comes back to the
// same stored place run after run; a 1024x768 photo named on the command line
// shows whole.
TEST_F(MainWindowEndToEnd, TheVideoWindowFitsItsPictureStaysOnTheScreenAndKeepsItsPlace) {
    const QString film = root_.filePath(QStringLiteral("film.mp4"));
    const QString photo = root_.filePath(QStringLiteral("photo.jpg"));
    Run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", "num-buffers=300", "!",
         "video/x-raw,width=640,height=480,framerate=30/1", "!", "x264enc", "!", "mp4mux", "!",
         "filesink", "location=" + film});
    Run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", "num-buffers=1", "!", "video/x-raw,width=1024,height=768", "!",
         "jpegenc", "!", "filesink", "location=" + photo});
    ASSERT_TRUE(QFile::exists(film) && QFile::exists(photo)) << "the media were not made";
    WriteSettings("");
    const QString settings =
        root_.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf"));
    auto storedPlace = [&] {
        QSettings stored(settings, QSettings::IniFormat);
        return stored.value(QStringLiteral("Settings/MovieWinPosLeft")).toString() + u',' +
               stored.value(QStringLiteral("Settings/MovieWinPosTop")).toString();
    };
    auto closePlayer = [&] {
        player_.terminate();
        ASSERT_TRUE(player_.waitForFinished(20000));
    };

    QString places[3];
    for (QString& place : places) {
        StartPlayer({film});
        const QString video = WaitForWindow(QStringLiteral("^film\\.mp4"));
        ASSERT_FALSE(video.isEmpty()) << "the video window did not show";
        ASSERT_TRUE(WaitFor([&] { return Geometry(video).size() == QSize(640, 480); }, 10000))
            << "inside " << Geometry(video).width() << "x" << Geometry(video).height();
        const QRect inside = Geometry(video);
        EXPECT_GE(inside.top() - FrameExtents(video).value(2), 0) << "title bar above the screen";
        if (&place == &places[0]) {
            XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), video});
            Keys({QStringLiteral("alt+Return")});
            EXPECT_TRUE(WaitFor([&] { return Geometry(video) == QRect(0, 0, 1280, 1024); }, 10000))
                << "full screen does not cover the screen";
            Keys({QStringLiteral("alt+Return")});
            EXPECT_TRUE(WaitFor([&] { return Geometry(video) == inside; }, 10000))
                << "full screen did not come back to the same place and size: "
                << Geometry(video).x() << "," << Geometry(video).y() << " "
                << Geometry(video).width() << "x" << Geometry(video).height() << " instead of "
                << inside.x() << "," << inside.y();
            // A click on the film itself pauses it, and a second one resumes.
            Click(video, 320, 240);
            EXPECT_TRUE(WaitFor(
                [&] { return Property(QStringLiteral("PlaybackStatus")) == "'Paused'"; }, 10000))
                << "a click on the film did not pause it";
            Click(video, 320, 240);
            EXPECT_TRUE(WaitFor(
                [&] { return Property(QStringLiteral("PlaybackStatus")) == "'Playing'"; }, 10000))
                << "a second click did not resume it";
        }
        if (&place == &places[1]) {
            // Alt+Enter from the panel too.
            const QString main = WaitForWindow(QStringLiteral("^Zel_Player$"));
            XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
            Keys({QStringLiteral("alt+Return")});
            EXPECT_TRUE(WaitFor([&] { return Geometry(video) == QRect(0, 0, 1280, 1024); }, 10000))
                << "Alt+Enter on the panel did not go full screen";
            Keys({QStringLiteral("alt+Return")});
            EXPECT_TRUE(WaitFor([&] { return Geometry(video) == inside; }, 10000));
            // Closed and played again from the panel, the whole picture shows:
            // the colour bars reach the window's right edge.
            XdoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), video});
            Keys({QStringLiteral("alt+F4")});
            ASSERT_TRUE(WaitUntilGone(QStringLiteral("^film\\.mp4"))) << "the window stayed";
            Click(main, 195, 68);  // Play
            const QString again = WaitForWindow(QStringLiteral("^film\\.mp4"));
            ASSERT_FALSE(again.isEmpty()) << "Play did not bring the film back";
            EXPECT_TRUE(WaitFor([&] { return Geometry(again).size() == QSize(640, 480); }, 10000));
            if (HaveTools({"import"})) {
                const QRect back = Geometry(again);
                EXPECT_TRUE(WaitFor(
                    [&] {
                        const QString pixel = Run(QStringLiteral("import"),
                                                  {QStringLiteral("-window"),
                                                   QStringLiteral("root"), QStringLiteral("-crop"),
                                                   QStringLiteral("1x1+%1+%2")
                                                       .arg(back.right() - 4)
                                                       .arg(back.top() + 100),
                                                   QStringLiteral("-depth"), QStringLiteral("8"),
                                                   QStringLiteral("txt:-")});
                        return pixel.contains(u'#') && !pixel.contains(QLatin1String("#000000"));
                    },
                    10000))
                    << "the picture does not reach the window's right edge";
            }
        }
        closePlayer();
        place = storedPlace();
    }
    EXPECT_EQ(places[1], places[0]) << "the place climbed";
    EXPECT_EQ(places[2], places[1]) << "the place climbed";

    StartPlayer({photo});
    const QString shown = WaitForWindow(QStringLiteral("^photo\\.jpg$"));
    ASSERT_FALSE(shown.isEmpty()) << "the photo did not show";
    EXPECT_TRUE(WaitFor([&] { return Geometry(shown).size() == QSize(1024, 768); }, 10000))
        << "photo window " << Geometry(shown).width() << "x" << Geometry(shown).height();
    closePlayer();
}

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// What a new user meets on a fresh store: the playlist opened by its button
// stands beside the panel, not over it, and the Open button's dialog is
// titled by what it does.
TEST_F(MainWindowEndToEnd, OnAFreshStoreThePlaylistStandsBesideThePanelAndOpenIsTitled) {
    QFile file(root_.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\n1stRun=No\n");
    file.close();
    StartPlayer();
    const QString main = WaitForWindow(QStringLiteral("^Zel_Player$"));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
    Click(main, 310, 68);  // the playlist button
    const QString list = WaitForWindow(QStringLiteral("^PlayList"));
    ASSERT_FALSE(list.isEmpty()) << "the playlist did not open";
    auto framed = [&](const QString& window) {
        const QList<int> frame = FrameExtents(window);
        return Geometry(window).adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    };
    ASSERT_TRUE(WaitFor([&] { return !framed(list).intersects(framed(main)); }, 5000))
        << "the playlist at " << framed(list).x() << "," << framed(list).y()
        << " covers the panel at " << framed(main).x() << "," << framed(main).y();
    EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(framed(list)));

    Click(main, 287, 68);  // Open
    const QString dialog = WaitForWindow(QStringLiteral("^Open File$"));
    ASSERT_FALSE(dialog.isEmpty()) << "no dialog titled \"Open File\"";
    XdoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog});
    Keys({QStringLiteral("Escape")});
    EXPECT_TRUE(WaitUntilGone(QStringLiteral("^Open File$")));
}

// The track caption's tooltip promises more on a double click: the press
// must not turn into a window move that swallows the second click.
TEST_F(MainWindowEndToEnd, ADoubleClickOnTheTrackCaptionOpensFileInfo) {
    QString main;
    ASSERT_NO_FATAL_FAILURE(StartPlayingTone(1000, main));
    const QPoint before = Geometry(main).topLeft();
    XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("140"),
             QStringLiteral("15"), QStringLiteral("click"), QStringLiteral("--repeat"),
             QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
             QStringLiteral("1")});
    EXPECT_FALSE(WaitForWindow(QStringLiteral("^File Info$"), 15000).isEmpty())
        << "a double click on the caption opened nothing";
    EXPECT_EQ(Geometry(main).topLeft(), before) << "the clicks moved the panel";
}

// At twice the scale on a 1280x1024 screen, a panel stored where its right
// end would pass the edge opens inside the screen, and Options, opened by
// the settings button below it, too (with its OK button reachable).
TEST_F(MainWindowEndToEnd, AtTwiceTheScaleThePanelAndOptionsLieInsideTheScreen) {
    environment_.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    WriteSettings("");  // the panel stored at 500,400 (in pixels of the scale)
    StartPlayer();
    const QString main = WaitForWindow(QStringLiteral("^Zel_Player$"));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
    const QRect screen(0, 0, 1280, 1024);
    auto framed = [&](const QString& window) {
        const QList<int> frame = FrameExtents(window);
        return Geometry(window).adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    };
    ASSERT_TRUE(WaitFor([&] { return screen.contains(framed(main)); }, 10000))
        << "the panel at " << framed(main).x() << "," << framed(main).y() << " "
        << framed(main).width() << "x" << framed(main).height();
    const QRect panel = Geometry(main);
    Click(main, 356 * 2, 68 * 2);  // the settings button, at the right end
    const QString options = WaitForWindow(QStringLiteral("^Options$"));
    ASSERT_FALSE(options.isEmpty()) << "the settings button opened nothing";
    EXPECT_TRUE(WaitFor([&] { return screen.contains(framed(options)); }, 10000))
        << "Options at " << framed(options).x() << "," << framed(options).y() << " "
        << framed(options).width() << "x" << framed(options).height();
    EXPECT_EQ(Geometry(main), panel);
}

// A film's caption gives its size in the unit it names, in the user's locale.
TEST_F(MainWindowEndToEnd, AFilmsCaptionGivesItsSizeInTheUnitItNames) {
    const QString film = root_.filePath(QStringLiteral("clip.avi"));
    Run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", "num-buffers=60", "!",
         "video/x-raw,width=320,height=240,framerate=30/1", "!", "jpegenc", "!", "avimux", "!",
         "filesink", "location=" + film});
    ASSERT_TRUE(QFile::exists(film)) << "the film was not made";
    const qint64 bytes = QFileInfo(film).size();
    ASSERT_GT(bytes, 2048);
    ASSERT_LT(bytes, 1000 * 1024) << "a film of a few hundred KB";
    WriteSettings("");
    StartPlayer({film});
    const QString video = WaitForWindow(QStringLiteral("^clip\\.avi"));
    ASSERT_FALSE(video.isEmpty()) << "the video window did not show";
    const QString expected = QStringLiteral("clip.avi | ") + FileSizeText(bytes, QLocale::system());
    QString title;
    EXPECT_TRUE(WaitFor(
        [&] {
            title = XdoTool({QStringLiteral("getwindowname"), video});
            return title.startsWith(expected + QStringLiteral(" |")) || title == expected;
        },
        10000))
        << "the caption reads " << title.toStdString() << ", not " << expected.toStdString();
    EXPECT_TRUE(expected.endsWith(QLatin1String(" KB")));
}

// The first start asks which file types to take over in a window shown once
// the panel shows: at either scale it leaves the panel whole and the panel
// leaves it whole (it stands clear of the panel, or, where the screen has no
// room for that, above it), both inside the screen.
class FirstStartEndToEnd : public MainWindowEndToEnd, public ::testing::WithParamInterface<int> {};

TEST_P(FirstStartEndToEnd, TheFileTypesWindowStaysClearOfThePanel) {
    environment_.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(GetParam()));
    StartPlayer();  // a fresh store: the panel, then the first-run box
    // Both carry the player's name, and a busy machine may show them before
    // the first look: the box is the one the window manager knows as a dialog.
    const auto dialog = [&](const QString& window) {
        return Run(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_WINDOW_TYPE")})
            .contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG"));
    };
    QString main, box;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QStringList shown = Shown(QStringLiteral("^Zel_Player$"));
            if (shown.size() < 2) return false;
            for (const QString& window : shown) (dialog(window) ? box : main) = window;
            return !main.isEmpty() && !box.isEmpty();
        },
        30000))
        << "the panel and the first-run box did not both appear";
    XdoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    Keys({QStringLiteral("Return")});
    const QString types = WaitForWindow(QStringLiteral("^File Type handling$"));
    ASSERT_FALSE(types.isEmpty()) << "the file types window did not appear";
    auto framed = [&](const QString& window) {
        const QList<int> frame = FrameExtents(window);
        return Geometry(window).adjusted(-frame[0], -frame[2], frame[1], frame[3]);
    };
    // The window manager's stacking order, bottom to top.
    auto above = [&](const QString& upper, const QString& lower) {
        const QString stacking =
            Run(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        QList<qulonglong> order;
        for (const QString& id : stacking.section(u'#', 1).split(u','))
            order << id.trimmed().toULongLong(nullptr, 16);
        return order.indexOf(upper.toULongLong()) > order.indexOf(lower.toULongLong());
    };
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_TRUE(WaitFor(
        [&] { return !framed(types).intersects(framed(main)) || above(types, main); }, 5000))
        << "the panel at " << framed(main).x() << "," << framed(main).y()
        << " covers the file types window at " << framed(types).x() << "," << framed(types).y();
    // The window manager may still be placing either window (a busy machine
    // answers late): where they come to rest counts.
    EXPECT_TRUE(WaitFor([&] { return screen.contains(framed(types)); }, 5000))
        << "the file types window at " << framed(types).x() << "," << framed(types).y()
        << " leaves the screen";
    EXPECT_TRUE(WaitFor([&] { return screen.contains(framed(main)); }, 5000))
        << "the panel at " << framed(main).x() << "," << framed(main).y() << " "
        << framed(main).width() << "x" << framed(main).height() << " leaves the screen";
}

INSTANTIATE_TEST_SUITE_P(Scales, FirstStartEndToEnd, ::testing::Values(1, 2),
                         [](const auto& cell) { return "x" + std::to_string(cell.param); });

}  // namespace
}  // namespace zel::test

namespace zel::test {
namespace {

// Whether `upper` stands above `lower` in the window manager's stacking order.
bool StandsAbove(const QString& stacking, const QString& upper, const QString& lower) {
    QList<qulonglong> order;
    for (const QString& id : stacking.section(u'#', 1).split(u','))
        order << id.trimmed().toULongLong(nullptr, 16);
    const qsizetype up = order.indexOf(upper.toULongLong());
    return up >= 0 && up > order.indexOf(lower.toULongLong());
}

// What a desktop user's hands expect of the panel: a drag moves it exactly as
// far as the pointer, one wheel notch on the position slider seeks 5 seconds
// and one on the volume slider moves it 5 percent, Ctrl+O asks for a file,
// and About, opened while the panel stays on top, stands above it.
TEST_F(MainWindowEndToEnd, DragWheelKeysAndAboutAboveThePanelOnTop) {
    const QString song = root_.filePath(QStringLiteral("song.wav"));
    ASSERT_TRUE(WriteToneWav(song, {{440, 6000}}));
    WriteSettings("AlwaysOnTop=True\nVolume=50\n");
    StartPlayer({song});
    const QString main = WaitForWindow(QStringLiteral("^Zel_Player$"));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
    ASSERT_TRUE(
        WaitFor([&] { return Property(QStringLiteral("PlaybackStatus")) == "'Playing'"; }, 30000));

    // A 200 pixel drag on the background.
    const QPoint before = Geometry(main).topLeft();
    XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), main, QStringLiteral("30"),
             QStringLiteral("90"), QStringLiteral("mousedown"), QStringLiteral("1")});
    XdoTool({QStringLiteral("mousemove_relative"), QStringLiteral("--sync"), QStringLiteral("200"),
             QStringLiteral("0")});
    XdoTool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(WaitFor([&] { return Geometry(main).x() != before.x(); }, 10000));
    const QPoint after = Geometry(main).topLeft();
    EXPECT_LE(std::abs(after.x() - before.x() - 200), 1) << "moved " << after.x() - before.x();
    EXPECT_LE(std::abs(after.y() - before.y()), 1);

    // One notch up on the position slider, paused so that the position holds still.
    XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), main});
    Keys({QStringLiteral("c")});
    ASSERT_TRUE(
        WaitFor([&] { return Property(QStringLiteral("PlaybackStatus")) == "'Paused'"; }, 10000))
        << "C did not pause";
    const double position = PositionSeconds();
    Click(main, 186, 40, 4);
    EXPECT_TRUE(WaitFor([&] { return PositionSeconds() > position + 3; }, 10000));
    EXPECT_NEAR(PositionSeconds() - position, 5.0, 1.0);
    Click(main, 115, 62, 4);  // the volume slider
    EXPECT_TRUE(
        WaitFor([&] { return Property(QStringLiteral("Volume")).toDouble() > 0.52; }, 10000));
    EXPECT_NEAR(Property(QStringLiteral("Volume")).toDouble(), 0.55, 0.001);

    Keys({QStringLiteral("ctrl+o")});
    const QString open = WaitForWindow(QStringLiteral("^Open File$"));
    EXPECT_FALSE(open.isEmpty()) << "Ctrl+O opened nothing";
    if (!open.isEmpty()) {
        XdoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), open});
        Keys({QStringLiteral("Escape")});
        ASSERT_TRUE(WaitUntilGone(QStringLiteral("^Open File$")));
    }

    ChooseFromMenu(main, {QStringLiteral("Up"), QStringLiteral("Return")});
    const QString about = WaitForWindow(QStringLiteral("^About Zel_Player$"));
    ASSERT_FALSE(about.isEmpty()) << "About did not show";
    EXPECT_TRUE(WaitFor(
        [&] {
            return StandsAbove(
                Run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}),
                about, main);
        },
        10000))
        << "About stands under the panel";
}

// The tray icon's right click opens its menu, whose last item ends the player.
TEST_F(MainWindowEndToEnd, TheTrayMenuQuitsThePlayer) {
    WriteSettings("");
    StartPlayer();
    const QString main = WaitForWindow(QStringLiteral("^Zel_Player$"));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";
    Click(main, 341, 13);  // minimise into the tray
    ASSERT_TRUE(WaitUntilGone(QStringLiteral("^Zel_Player$")));
    QString icon;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QStringList shown = AllShown();
            icon = shown.size() == 1 ? shown.front() : QString();
            return !icon.isEmpty() && Geometry(icon).width() > 0;
        },
        30000))
        << "no tray icon";
    const QPoint centre = Geometry(icon).center();
    // The tray host may still be taking the icon in: the click is repeated
    // until a menu shows.
    bool menu = false;
    for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
        XdoTool({QStringLiteral("mousemove"), QString::number(centre.x()),
                 QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("3")});
        menu = WaitFor([&] { return AllShown().size() >= 2; }, 10000);
    }
    ASSERT_TRUE(menu) << "a right click on the icon showed no menu";
    if (HaveTools({"import"}))
        Run(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), root_.filePath("tray-menu.png")});
    Keys({QStringLiteral("Up"), QStringLiteral("Return")});  // the last item: Quit
    EXPECT_TRUE(player_.waitForFinished(30000)) << "Quit did not end the player";
}

// A double click on a playing film covers the screen and Escape brings the
// window back; a PNG is shown as a picture titled with its name.
TEST_F(MainWindowEndToEnd, DoubleClickGoesFullScreenEscapeBackAndAPngIsAPicture) {
    const QString film = root_.filePath(QStringLiteral("film.mp4"));
    const QString shot = root_.filePath(QStringLiteral("shot.png"));
    Run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", "num-buffers=600", "!",
         "video/x-raw,width=320,height=240,framerate=30/1", "!", "x264enc", "!", "mp4mux", "!",
         "filesink", "location=" + film});
    Run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", "num-buffers=1", "!", "video/x-raw,width=200,height=150", "!",
         "pngenc", "!", "filesink", "location=" + shot});
    ASSERT_TRUE(QFile::exists(film) && QFile::exists(shot)) << "the media were not made";
    WriteSettings("");
    StartPlayer({film});
    const QString video = WaitForWindow(QStringLiteral("^film\\.mp4"));
    ASSERT_FALSE(video.isEmpty()) << "the video window did not show";
    ASSERT_TRUE(WaitFor([&] { return Geometry(video).size() == QSize(320, 240); }, 10000));
    ASSERT_TRUE(WaitFor([&] { return PositionSeconds() > 0.5; }, 15000))
        << "the film does not play";
    const QRect inside = Geometry(video);
    XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), video, QStringLiteral("160"),
             QStringLiteral("120"), QStringLiteral("click"), QStringLiteral("--repeat"),
             QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
             QStringLiteral("1")});
    EXPECT_TRUE(WaitFor([&] { return Geometry(video) == QRect(0, 0, 1280, 1024); }, 10000))
        << "a double click did not cover the screen";
    EXPECT_TRUE(
        WaitFor([&] { return Property(QStringLiteral("PlaybackStatus")) == "'Playing'"; }, 10000))
        << "the double click left the film paused";
    Keys({QStringLiteral("Escape")});
    EXPECT_TRUE(WaitFor([&] { return Geometry(video) == inside; }, 10000))
        << "Escape did not bring the window back";
    player_.terminate();
    ASSERT_TRUE(player_.waitForFinished(20000));

    StartPlayer({shot});
    const QString picture = WaitForWindow(QStringLiteral("^shot\\.png$"));
    ASSERT_FALSE(picture.isEmpty()) << "the PNG was not shown titled with its name";
    EXPECT_TRUE(WaitFor([&] { return Geometry(picture).size() == QSize(200, 150); }, 10000));
}

// A film with a subtitle file beside it shows the text on its picture, and
// S takes it away again.
TEST_F(MainWindowEndToEnd, ASubtitleFileBesideAFilmShowsOnThePicture) {
    if (!HaveTools({"import", "convert"})) GTEST_SKIP() << "ImageMagick is missing";
    const QString film = root_.filePath(QStringLiteral("dark.mp4"));
    Run(QStringLiteral("gst-launch-1.0"),
        {"-q", "videotestsrc", "pattern=black", "num-buffers=900", "!",
         "video/x-raw,width=320,height=240,framerate=30/1", "!", "x264enc", "!", "mp4mux", "!",
         "filesink", "location=" + film});
    QFile subtitles(root_.filePath(QStringLiteral("dark.srt")));
    ASSERT_TRUE(subtitles.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 30; ++i)
        subtitles.write(QStringLiteral("%1\n00:00:%2,000 --> 00:00:%3,000\nWords of line %1\n\n")
                            .arg(i)
                            .arg(i - 1, 2, 10, QLatin1Char('0'))
                            .arg(i, 2, 10, QLatin1Char('0'))
                            .toUtf8());
    subtitles.close();
    ASSERT_TRUE(QFile::exists(film)) << "the film was not made";
    WriteSettings("");
    StartPlayer({film});
    const QString video = WaitForWindow(QStringLiteral("^dark\\.mp4"));
    ASSERT_FALSE(video.isEmpty()) << "the video window did not show";
    // The brightest pixel of the band where subtitles stand, clear of the
    // window's edges (the film itself is black).
    auto brightestBelow = [&] {
        const QRect inside = Geometry(video);
        const QString shot = root_.filePath(QStringLiteral("subtitles.png"));
        Run(QStringLiteral("import"),
            {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
             QStringLiteral("%1x%2+%3+%4")
                 .arg(inside.width() - 16)
                 .arg(inside.height() * 3 / 10)
                 .arg(inside.x() + 8)
                 .arg(inside.y() + inside.height() * 6 / 10),
             shot});
        return Run(QStringLiteral("convert"),
                   {shot, QStringLiteral("-format"), QStringLiteral("%[fx:maxima.intensity]"),
                    QStringLiteral("info:")})
            .toDouble();
    };
    EXPECT_TRUE(WaitFor([&] { return brightestBelow() > 0.8; }, 15000))
        << "no subtitle text on the picture";
    XdoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), video});
    Keys({QStringLiteral("s")});
    EXPECT_TRUE(WaitFor([&] { return brightestBelow() < 0.3; }, 15000))
        << "S left the subtitles on";
}

}  // namespace
}  // namespace zel::test
