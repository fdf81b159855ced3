#pragma once
// An engine on a scripted graph with plain widgets for the windows it works
// in, and a record of what it announces.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>

#include "player/engine/clsDShowControl.h"
#include "player/core/PlayerState.h"
#include "support/Announcements.h"
#include "support/FakeGraph.h"
#include "support/ScriptedModal.h"
#include "support/TestEnvironment.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zel::test {

inline const QString kClip = QStringLiteral("/media/clip.avi");
inline const QString kPlayFailed =
    QStringLiteral("An error occurred while trying to play the selected file.");
inline const QString kRateUnsupported =
    QStringLiteral("Speed adjustment not supported in this Codec/Media type");

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { ResetPlayerState(); }
    ~EngineTest() override { ResetPlayerState(); }

    // Opens kClip the way the player does (picture box size, in twips) and
    // returns the graph built for it.
    std::shared_ptr<FakeGraph> Open() {
        engine.DS_OpenFile(kClip, 0, 0, 4245, 3195, host.picTarget);
        return factory->LastGraph();
    }
    std::shared_ptr<FakeGraph> OpenAudio() {
        factory->next.hasVideo = false;
        return Open();
    }
    std::shared_ptr<FakeGraph> OpenVideo(long width = 320, long height = 240) {
        factory->next.hasVideo = true;
        factory->next.videoWidth = width;
        factory->next.videoHeight = height;
        return Open();
    }

    // The log from entry `from` on, as one list for readable comparisons.
    QStringList LogFrom(std::size_t from) const {
        QStringList entries;
        for (std::size_t i = from; i < factory->log.size(); ++i) entries << factory->log[i];
        return entries;
    }

    int BoxesShowing(const QString& text) const {
        int count = 0;
        for (const ShownBox& box : modal.shown) count += box.prompt == text ? 1 : 0;
        return count;
    }

    ScriptedModal modal;
    std::shared_ptr<FakeGraphFactory> factory = std::make_shared<FakeGraphFactory>();
    FakeEngineHost host;
    clsDShowControl engine{factory, host};
    Announcements said{engine.Events()};
    PlayerState& state = playerState();
};

}  // namespace zel::test
