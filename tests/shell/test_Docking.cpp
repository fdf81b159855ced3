// The docked playlist follows the main window from its move events: after each
// move the distance is unchanged, with docking off it stays, and nothing polls.
#include <gtest/gtest.h>

#include <QTimer>

#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"
#include "player/shell/frmMain.h"
#include "support/MainFixture.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

namespace zel::test {
namespace {

class Docking : public ::testing::Test {
  protected:
    Docking() {
        ResetPlayerState();
        holder.CreateOwnedObjects();
        holder->move(400, 300);
        holder->show();
        list().move(100, 300);
        list().show();
        DrainEvents();
    }
    ~Docking() override {
        forms::UnloadAll();
        ResetPlayerState();
    }
    frmPlayList& list() { return forms::frmPlayList(); }
    QPoint Distance() { return holder->pos() - list().pos(); }

    ScriptedModal modal;
    MainWindowHolder holder;
};

TEST_F(Docking, PlaylistKeepsItsDistanceAfterEveryMove) {
    playerState().DockingPlayList = true;
    const QPoint distance = Distance();
    const QPoint steps[] = {{100, 50}, {-30, 7}, {0, -120}, {1, 1}};
    for (const QPoint& step : steps) {
        holder->move(holder->pos() + step);
        DrainEvents();
        EXPECT_EQ(Distance(), distance);
    }
    // Moved away by hand, the playlist follows from its new place.
    list().move(list().pos() + QPoint(-40, 20));
    DrainEvents();
    const QPoint newDistance = Distance();
    holder->move(holder->pos() + QPoint(25, 25));
    DrainEvents();
    EXPECT_EQ(Distance(), newDistance);
}

TEST_F(Docking, WithDockingOffThePlaylistStays) {
    const QPoint before = list().pos();
    holder->move(holder->pos() + QPoint(100, 50));
    DrainEvents();
    EXPECT_EQ(list().pos(), before);
}

TEST_F(Docking, NoTimerPollsForTheDock) {
    playerState().DockingPlayList = true;
    EXPECT_FALSE(holder->TimerFormMover->isActive());
}

}  // namespace
}  // namespace zel::test
