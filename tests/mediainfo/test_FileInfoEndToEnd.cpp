// The real player under a real X server (Xvfb), driven with xdotool: the
// "File Info" window opens for a playing MP3 that carries a cover picture in
// its ID3 version 2 tag and for a WAV file shorter than a tag, and no message
// about an unreadable file comes up.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "MediaFiles.h"
#include "support/TestEnvironment.h"
#include "support/Waiting.h"
#include "support/XServer.h"

namespace zel::test {
namespace {

class FileInfoEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        environment_ = PlayerProcessFolders(root_.path());
        QFile settings(
            root_.filePath(QStringLiteral("config/Zel_MediaPlayer/Zel_MediaPlayer.conf")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Settings]\n1stRun=No\n");
        settings.close();
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!StartDisplay()) GTEST_SKIP() << "Xvfb cannot start here";
    }

    void TearDown() override {
        if (player_.state() != QProcess::NotRunning) {
            // Asks the player to quit and kills it after 5 seconds. The second wait lets a killed
            // process be collected, and returns at once when the player has already ended.
            player_.terminate();
            if (!player_.waitForFinished(5000)) player_.kill();
            player_.waitForFinished(5000);
        }
        StopXvfb(display_);
    }

    // Adds DISPLAY to environment_, so it must run before xdotool or the player is started with
    // that environment.
    bool StartDisplay() {
        const QString display = StartXvfb(display_);
        if (display.isEmpty()) return false;
        environment_.insert(QStringLiteral("DISPLAY"), display);
        return true;
    }

    // Runs one command and waits up to 10 seconds for it. The exit code is not looked at: a failed
    // start or a search without a match shows up as an empty text.
    QString XdoTool(const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment_);
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

    // Repeats the search until a window matches, and returns the first id if there are several.
    // The name is a regular expression, hence the ^ and $ in the callers. An empty result means
    // the time ran out.
    QString VisibleWindow(const QString& namePattern, int msTimeout) {
        QString id;
        WaitFor(
            [&] {
                id = XdoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), namePattern})
                         .section(u'\n', 0, 0);
                return !id.isEmpty();
            },
            msTimeout);
        return id;
    }

    // The panel shows before its start file has opened: until the file plays
    // the track caption is empty and File Info has nothing to show, so the
    // user's action is repeated (as a user would) until the window opens.
    QString RepeatUntilWindow(const std::function<void()>& act, const QString& namePattern) {
        QString id;
        WaitFor(
            [&] {
                act();
                id = VisibleWindow(namePattern, 1000);
                return !id.isEmpty();
            },
            30000);
        return id;
    }

    // Declared first and so destroyed last, after the process objects that use the folder.
    QTemporaryDir root_;
    QProcessEnvironment environment_;
    QProcess display_;
    QProcess player_;
};

TEST_F(FileInfoEndToEnd, DoubleClickOnTheTrackCaptionShowsTheFileInfoOfATaggedMp3) {
    const QString cover = root_.filePath(QStringLiteral("cover.jpg"));
    ASSERT_TRUE(EncodeWithGStreamer(
        QStringLiteral("videotestsrc pattern=snow num-buffers=1 ! video/x-raw,width=400,height=400 "
                       "! jpegenc quality=95 ! filesink location=%1"),
        cover));
    QFile picture(cover);
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QString song = root_.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(EncodeWithGStreamer(
        QStringLiteral("audiotestsrc num-buffers=100 samplesperbuffer=2205 ! "
                       "audio/x-raw,rate=22050,channels=1 ! lamemp3enc target=quality quality=4 ! "
                       "xingmux ! id3v2mux name=id3 ! filesink location=%1"),
        song, QString(), picture.readAll()));

    player_.setProcessEnvironment(environment_);
    player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player_.start(QStringLiteral(ZEL_PLAYER_EXE), {song});
    ASSERT_TRUE(player_.waitForStarted(5000));
    const QString main = VisibleWindow(QStringLiteral("^Zel_Player$"), 30000);
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";

    // The track caption runs along the top of the panel.
    const auto doubleClick = [&] {
        XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                 QStringLiteral("130"), QStringLiteral("14")});
        XdoTool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                 QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    };
    EXPECT_FALSE(RepeatUntilWindow(doubleClick, QStringLiteral("^File Info$")).isEmpty())
        << "the File Info window did not open";
    EXPECT_EQ(player_.state(), QProcess::Running);
}

// A WAV file of 96 bytes that plays: a 44-byte header and 26 samples. Such a
// file is shorter than an ID3 version 1 tag; its File Info still opens, with
// its size and empty tag boxes, and no message comes up.
QByteArray TinyWav() {
    // Lowest byte first, as RIFF wants: 88 in four bytes is 58 00 00 00.
    const auto le = [](quint32 n, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out += char((n >> (8 * i)) & 0xFF);
        return out;
    };
    const int dataBytes = 52;
    // The RIFF size leaves out its own 8-byte start: 36 + 52 = 88 for a file of 96. The 16000
    // bytes a second are 8000 samples of 2 bytes.
    QByteArray wav = "RIFF" + le(36 + dataBytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                     le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4);
    // A ramp from 0 to 25000, which stays within the range of signed 16-bit samples.
    for (int i = 0; i < dataBytes / 2; ++i) wav += le(quint32(i * 1000), 2);
    return wav;
}

TEST_F(FileInfoEndToEnd, FileInfoOfA96ByteWavOpensFromThePopupMenuWithoutAMessage) {
    const QString tiny = root_.filePath(QStringLiteral("tiny.wav"));
    const QByteArray bytes = TinyWav();
    ASSERT_EQ(bytes.size(), 96);
    QFile file(tiny);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    player_.setProcessEnvironment(environment_);
    player_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player_.start(QStringLiteral(ZEL_PLAYER_EXE), {tiny});
    ASSERT_TRUE(player_.waitForStarted(5000));
    const QString main = VisibleWindow(QStringLiteral("^Zel_Player$"), 30000);
    ASSERT_FALSE(main.isEmpty()) << "the main window did not appear";

    // "File Info" is the first entry of the panel's popup menu, a window of
    // the player's own that shows above the others.
    const QString pid = QString::number(player_.processId());
    const auto shownWindows = [&] {
        return XdoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--pid"), pid})
            .split(u'\n', Qt::SkipEmptyParts)
            .size();
    };
    const auto chooseFileInfo = [&] {
        const qsizetype before = shownWindows();
        XdoTool({QStringLiteral("mousemove"), QStringLiteral("--window"), main,
                 QStringLiteral("130"), QStringLiteral("14")});
        XdoTool({QStringLiteral("click"), QStringLiteral("3")});
        WaitFor([&] { return shownWindows() > before; }, 5000);
        XdoTool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    };
    EXPECT_FALSE(RepeatUntilWindow(chooseFileInfo, QStringLiteral("^File Info$")).isEmpty())
        << "the File Info window did not open";
    // A message box would be a second window with the program's title.
    const QStringList titled = XdoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), QStringLiteral("^Zel_Player$")})
                                   .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(titled.size(), 1) << "a message came up";
    EXPECT_EQ(player_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zel::test
