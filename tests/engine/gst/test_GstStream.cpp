// Streams from a radio station on the loopback interface, through the real
// graph: connecting, buffering and playing with its titles, a dropped
// connection tried again, Stop closing the connection at once, and servers
// that misbehave, each ending in one clear failure without ever holding up
// the UI thread.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <vector>

#include "GstTestSupport.h"
#include "support/IcyServer.h"

namespace zel::test {
namespace {

using Behaviour = IcyServer::Behaviour;
using Condition = media::IStreamSource::Condition;

// The fixture tone as a stream: its MPEG frames alone, without the ID3 tag
// in front (a station sends frames, over and over).
QByteArray RadioSound() {
    QFile file(MediaPath("tone-noxing.mp3"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("ID3") && bytes.size() > 10) {
        const auto b = [&](int i) { return qint64(quint8(bytes[i])); };
        bytes = bytes.mid(10 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9)));
    }
    return bytes;
}
constexpr int kBytesPerSecond = 128000 / 8;

// A graph on a stream with everything it told, and how long the UI thread
// was ever kept from its events (a timer that should tick every 10 ms).
class GstStream : public ::testing::Test {
  protected:
    void Open(const QString& url, const StreamSession::Rules& rules = {}) {
        graph_ = NewGraph();
        graph_->SetStreamRules(rules);
        graph_->FollowStream({
            [this](Condition condition) { conditions_.push_back(condition); },
            [this](const QString& title) { titles_ << title; },
            [this](const QString& reason) { failures_ << reason; },
        });
        Timed([&] { graph_->BeginRender(url, [this] { opened_ = true; }); });
        ASSERT_TRUE(WaitHandlingEvents([&] { return opened_; }, 5000));
        Timed([&] { graph_->Run(); });
    }
    void SetUp() override {
        heartbeat_.setInterval(10);
        QObject::connect(&heartbeat_, &QTimer::timeout, [this] {
            if (beat_.isValid()) {
                longestGapMs_ = std::max(longestGapMs_, beat_.restart());
            } else {
                beat_.start();
            }
        });
        heartbeat_.start();
    }
    // A call into the graph returns at once, whatever the server does.
    template <class Call>
    void Timed(Call call) {
        QElapsedTimer clock;
        clock.start();
        call();
        longestCallMs_ = std::max(longestCallMs_, clock.elapsed());
    }
    bool Plays(int msTimeout = 10000) {
        return WaitHandlingEvents(
            [&] { return !conditions_.empty() && conditions_.back() == Condition::Playing; },
            msTimeout);
    }
    bool Heard(const QString& title, int msTimeout = 10000) {
        return WaitHandlingEvents([&] { return !titles_.isEmpty() && titles_.back() == title; },
                                  msTimeout);
    }
    void ExpectNeverHeldUp() {
        EXPECT_LT(longestCallMs_, 1000) << "a call into the graph waited for the server";
        EXPECT_LT(longestGapMs_, 2000) << "the UI thread was held up";
    }

    std::shared_ptr<media::gst::GstGraph> graph_;
    bool opened_ = false;
    std::vector<Condition> conditions_;
    QStringList titles_;
    QStringList failures_;
    QTimer heartbeat_;
    QElapsedTimer beat_;
    qint64 longestGapMs_ = 0;
    qint64 longestCallMs_ = 0;
};

TEST_F(GstStream, PlaysARadioStationAndFollowsItsTitles) {
    IcyServer station(RadioSound(), kBytesPerSecond);
    Open(station.Url());
    EXPECT_TRUE(graph_->HoldsStream());
    ASSERT_TRUE(Plays()) << failures_.join(u'\n').toStdString();
    EXPECT_EQ(conditions_.front(), Condition::Connecting);
    EXPECT_EQ(graph_->GetState(0), 2);
    EXPECT_TRUE(Heard("Zel Radio - First Song"));
    station.SetTitle("Zel Radio - Second Song");
    EXPECT_TRUE(Heard("Zel Radio - Second Song"));
    // It plays on and has no length and no place to seek to.
    const double before = graph_->CurrentPosition();
    EXPECT_TRUE(WaitHandlingEvents([&] { return graph_->CurrentPosition() > before + 0.5; }));
    EXPECT_EQ(graph_->Duration(), 0);
    EXPECT_THROW(graph_->SetCurrentPosition(1), PlatformError);
    EXPECT_TRUE(failures_.isEmpty());
    ExpectNeverHeldUp();
}

TEST_F(GstStream, AConnectionTheServerDropsIsTriedAgain) {
    IcyServer station(RadioSound(), kBytesPerSecond, Behaviour::DropFirstConnection);
    Open(station.Url());
    ASSERT_TRUE(Plays());
    ASSERT_TRUE(WaitHandlingEvents([&] { return station.Connections() >= 2; }, 20000));
    conditions_.clear();
    EXPECT_TRUE(Plays()) << "it did not play again after the retry";
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'\n').toStdString();
    EXPECT_EQ(graph_->StreamConnections(), 2);
    ExpectNeverHeldUp();
}

TEST_F(GstStream, StopClosesTheConnectionAtOnceAndPlayConnectsAgain) {
    IcyServer station(RadioSound(), kBytesPerSecond);
    Open(station.Url());
    ASSERT_TRUE(Plays());
    Timed([&] { graph_->Stop(); });
    EXPECT_EQ(graph_->GetState(0), 0);
    EXPECT_TRUE(WaitHandlingEvents([&] { return station.Listeners() == 0; }, 2000));
    conditions_.clear();
    Timed([&] { graph_->Run(); });
    EXPECT_TRUE(Plays());
    EXPECT_EQ(station.Connections(), 2);
    ExpectNeverHeldUp();
}

// Short waits and retries, so that each bad server is given up on soon.
StreamSession::Rules QuickRules() {
    StreamSession::Rules rules;
    rules.answerWithinMs = 1500;
    rules.firstRetryAfterMs = 50;
    rules.steadyAfterMs = 60000;
    return rules;
}

struct BadServer {
    const char* name;
    Behaviour behaviour;
    const char* scheme;
    int connections;  // 4: tried again three times; 1: given up at once
};

class GstBadStream : public GstStream, public ::testing::WithParamInterface<BadServer> {};

TEST_P(GstBadStream, EndsInOneFailureWithoutHoldingUpTheWindow) {
    const BadServer& bad = GetParam();
    IcyServer station(RadioSound(), kBytesPerSecond, bad.behaviour);
    Open(station.Url(QLatin1String(bad.scheme)), QuickRules());
    ASSERT_TRUE(WaitHandlingEvents([&] { return !failures_.isEmpty(); }, 60000))
        << "no failure told after " << station.Connections() << " connections";
    EXPECT_FALSE(failures_.front().isEmpty());
    EXPECT_EQ(graph_->StreamConnections(), bad.connections) << failures_.front().toStdString();
    // Told once, and nothing more happens.
    WaitHandlingEvents([] { return false; }, 500);
    EXPECT_EQ(failures_.size(), 1);
    EXPECT_EQ(graph_->WaitForCompletion(0), media::gst::kEventErrorAbort);
    Timed([&] { graph_->Stop(); });
    Timed([&] { graph_.reset(); });
    ExpectNeverHeldUp();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, GstBadStream,
    ::testing::Values(BadServer{"AcceptsAndNeverSends", Behaviour::NeverSend, "http", 4},
                      BadServer{"StallsAfterAStart", Behaviour::StallAfterStart, "http", 4},
                      BadServer{"SendsAWebPage", Behaviour::Html, "http", 1},
                      BadServer{"SendsAnEndlessHeader", Behaviour::EndlessHeader, "http", 4},
                      BadServer{"RedirectsInALoop", Behaviour::RedirectLoop, "http", 4},
                      BadServer{"HasNoSuchStream", Behaviour::NotFound, "http", 1},
                      BadServer{"SpeaksNoTls", Behaviour::Radio, "https", 4}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Odd metadata still plays: titles as long as ICY allows are cut for the
// caption, and a stream without metadata (or with an interval never
// reached) plays without titles.
TEST_F(GstStream, OddMetadataStillPlays) {
    for (Behaviour behaviour :
         {Behaviour::HugeTitles, Behaviour::MetaintZero, Behaviour::MetaintHuge}) {
        SCOPED_TRACE(int(behaviour));
        IcyServer station(RadioSound(), kBytesPerSecond, behaviour);
        conditions_.clear();
        titles_.clear();
        failures_.clear();
        opened_ = false;
        Open(station.Url());
        EXPECT_TRUE(Plays()) << failures_.join(u'\n').toStdString();
        if (behaviour == Behaviour::HugeTitles) {
            ASSERT_TRUE(WaitHandlingEvents([&] { return !titles_.isEmpty(); }));
            EXPECT_LE(titles_.back().size(), kMostTitleCharacters);
        }
        EXPECT_TRUE(failures_.isEmpty());
        graph_.reset();
        ExpectNeverHeldUp();
    }
}

}  // namespace
}  // namespace zel::test
