// The playlist as a new user meets it: the real player under an X server of
// its own, on a private session bus, driven with playerctl. A music folder of
// three albums whose tracks are named alike plays album by album, an M3U's
// hand-made order is kept, and a list closed with SIGTERM comes back at the
// next start with its current entry. CTest starts this binary inside
// dbus-run-session and xvfb-run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell/PanelMedia.h"
#include "support/PlayerOnTheDesktop.h"
#include "support/Waiting.h"

namespace zel {
namespace {

class PlaylistOnTheDesktop : public test::PlayerOnTheDesktop {
  protected:
    void SetUp() override {
        PlayerOnTheDesktop::SetUp();
        if (HasFatalFailure()) return;
        // Thirty seconds each: nothing ends by itself while the test walks.
        tone = root.filePath("tone.wav");
        ASSERT_TRUE(test::WriteToneWav(tone, {{440, 3000}}));
    }

    QString Track(const QString& relative) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(QFile::copy(tone, path)) << path.toStdString();
        return path;
    }

    bool Plays(const QString& path) {
        return test::WaitFor(
            [&] { return CurrentFile() == path && Playerctl({"status"}) == "Playing"; }, 20000);
    }
    // Next, then the file that plays after it.
    bool NextPlays(const QString& path) {
        Playerctl({"next"});
        return Plays(path);
    }

    QString tone;
};

TEST_F(PlaylistOnTheDesktop, AMusicFolderPlaysAlbumByAlbumInTrackOrder) {
    QStringList order;
    for (const char* album : {"Album A", "Album B", "Album C"}) {
        for (const char* track : {"1 - Opening.wav", "2 - Middle.wav", "10 - Ending.wav"})
            order << Track(QStringLiteral("Library/%1/%2").arg(album, track));
    }
    Start({QStringLiteral("Library/")});
    ASSERT_TRUE(Plays(order.front())) << CurrentFile().toStdString();
    for (qsizetype i = 1; i < 5; ++i)
        EXPECT_TRUE(NextPlays(order[i])) << i << ": " << CurrentFile().toStdString();
    Terminate();
}

TEST_F(PlaylistOnTheDesktop, AnM3uPlaysInItsOwnOrder) {
    const QStringList order = {Track("m/C/02 - x.wav"), Track("m/A/01 - x.wav"),
                               Track("m/B/03 - x.wav"), Track("m/A/00 - x.wav")};
    QFile m3u(root.filePath("mine.m3u"));
    ASSERT_TRUE(m3u.open(QIODevice::WriteOnly));
    m3u.write("#EXTM3U\n");
    for (const QString& path : order) m3u.write("#EXTINF:30,x\n" + path.toUtf8() + "\n");
    m3u.close();
    Start({m3u.fileName()});
    ASSERT_TRUE(Plays(order.front())) << CurrentFile().toStdString();
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_TRUE(NextPlays(order[i])) << i << ": " << CurrentFile().toStdString();
    Terminate();
}

TEST_F(PlaylistOnTheDesktop, TheListClosedWithSigtermComesBackAtTheNextStart) {
    const QString a = Track("a.wav");
    const QString b = Track("b.wav");
    Start({QStringLiteral("a.wav"), QStringLiteral("b.wav")});
    ASSERT_TRUE(Plays(a)) << CurrentFile().toStdString();
    Terminate();

    Start({});
    ASSERT_TRUE(test::WaitFor([&] { return Playerctl({"status"}) == "Stopped"; }, 20000));
    Playerctl({"play"});
    EXPECT_TRUE(Plays(a)) << CurrentFile().toStdString();
    EXPECT_TRUE(NextPlays(b)) << CurrentFile().toStdString();
    Terminate();
}

}  // namespace
}  // namespace zel
