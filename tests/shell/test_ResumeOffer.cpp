// A long file played again from its start offers the place it was left at,
// on a main window whose engine builds scripted graphs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "player/core/FileNames.h"
#include "player/core/Modal.h"
#include "player/core/PlayerState.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/ResumeStore.h"
#include "support/FakeGraph.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

// Plays a file on a main window built over a fake graph factory, then checks which questions were
// shown and where the graph was left. A store file written by Keep has to be in place before
// StartMain, which loads the points; PlayBook then plays and lets queued events run. The scripted
// modal records each box and gives the answers set beforehand, so offers are counted by their
// prompt text. The CUE test keeps its place through the player's own timer instead of a file.
class ResumeOffer : public ::testing::Test {
  protected:
    ResumeOffer() {
        ResetPlayerState();
        book = dir.filePath("book.mp3");
        QFile file(book);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(4000));
        // The length comes from the graph, not from the 4000 bytes: an hour is long enough for a
        // place to be kept, and a kept 5000 lies past it.
        factory->next.duration = 3600;
    }
    ~ResumeOffer() override {
        // The window goes first, so a store file it might write while closing is removed as well.
        holder.reset();
        ResetPlayerState();
        QFile::remove(ResumeStorePath());
    }

    void Keep(double position) {
        QDir().mkpath(QFileInfo(ResumeStorePath()).path());
        QFile file(ResumeStorePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One header line, then one record: kind, seconds and name, parted by tabs.
        file.write("ZelResume 1\nfile\t" + QByteArray::number(position) + "\t" + NameToBytes(book) +
                   "\n");
    }
    void StartMain() {
        holder = std::make_unique<MainWindowHolder>(factory);
        holder->CreateOwnedObjects();
        holder->main().LoadResumePoints();
    }
    std::shared_ptr<FakeGraph> PlayBook() {
        playerState().strCurrentFilePath = book;
        holder->main().PlayListPlay(book);
        QCoreApplication::processEvents();  // the offer comes after the start
        return factory->LastGraph();
    }
    int Offers() const {
        int count = 0;
        for (const ShownBox& box : modal.shown) count += box.prompt.contains("was left at");
        return count;
    }

    ScriptedModal modal;
    QTemporaryDir dir;
    QString book;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    std::unique_ptr<MainWindowHolder> holder;
};

TEST_F(ResumeOffer, YesContinuesWhereTheFileWasLeftNoStartsItFromTheBeginning) {
    struct Case {
        int answer;
        double position;
    } cases[] = {{vbYes, 1500}, {vbNo, 0}};
    for (const Case& c : cases) {
        // Each round writes the store again and builds a new window, so what the first answer led
        // to cannot change the second.
        Keep(1500);
        StartMain();
        modal.shown.clear();
        modal.msgBoxAnswers = {c.answer};
        const auto graph = PlayBook();
        ASSERT_EQ(Offers(), 1) << c.answer;
        // 1500 s is 25 times 60, shown as minutes and seconds.
        EXPECT_TRUE(modal.shown.back().prompt.contains("25:00"))
            << modal.shown.back().prompt.toStdString();
        EXPECT_EQ(modal.shown.back().style, vbYesNo | vbQuestion);
        EXPECT_EQ(graph->position, c.position) << c.answer;
        holder.reset();
    }
}

TEST_F(ResumeOffer, NothingIsOfferedForAPlacePastTheEndOrAFileNotKept) {
    Keep(5000);  // the file has become shorter than where it was left
    StartMain();
    const auto graph = PlayBook();
    EXPECT_EQ(Offers(), 0);
    EXPECT_EQ(graph->position, 0);
    book = dir.filePath("other.mp3");
    // The copy has the same bytes and length but another path, so only a lookup by name keeps it
    // from being offered the first file's place.
    QFile(dir.filePath("book.mp3")).copy(book);
    PlayBook();
    EXPECT_EQ(Offers(), 0);
}

// A long track of a CUE sheet (an audiobook's chapter) keeps its own place,
// in the track's terms, apart from the other tracks of its file.
TEST_F(ResumeOffer, AChapterOfOneFileKeepsItsOwnPlace) {
    StartMain();
    std::vector<PlaylistEntry> chapters;
    // The first chapter starts at 0, the second at 1,800,000 ms, halfway through the 3600 s graph.
    for (int t = 0; t < 2; ++t) {
        const EntryStretch chapter{dir.filePath("book.cue"),
                                   t + 1,
                                   t * 1'800'000,
                                   t == 0 ? 1'800'000 : -1,
                                   QStringLiteral("Chapter %1").arg(t + 1),
                                   QString()};
        chapters.push_back({"book.mp3", dir.path() + u'/', chapter});
    }
    forms::frmPlayList().AddEntries(chapters);
    const auto playRow = [&](int row) {
        holder->main().Playback().PlayEntry(row);
        QCoreApplication::processEvents();  // the offer comes after the start
        return factory->LastGraph();
    };
    auto graph = playRow(1);
    // The graph counts from the start of the file: 2400 s is 600 s into the second chapter, hence
    // 10:00 in the prompt and 2400 again after the answer.
    graph->position = 1800 + 600;
    holder->main().tmrTimer_Timer();  // the tick keeps the place
    playRow(0);
    EXPECT_EQ(Offers(), 0) << "the first chapter was left nowhere";
    modal.msgBoxAnswers = {vbYes};
    graph = playRow(1);
    ASSERT_EQ(Offers(), 1);
    EXPECT_TRUE(modal.shown.back().prompt.contains("\"Chapter 2\" was left at 10:00"))
        << modal.shown.back().prompt.toStdString();
    EXPECT_DOUBLE_EQ(graph->position, 2400);
}

}  // namespace
}  // namespace zel::test
