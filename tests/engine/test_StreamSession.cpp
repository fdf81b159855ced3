// The stream session against a fake source and timer: connecting, buffering,
// playing, the retries with their back-off, the one report of a failure,
// Stop at any moment, and titles from ICY metadata, odd ones included.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "player/engine/StreamSession.h"

namespace zel {
namespace {

using State = StreamSession::State;

// A session with its source and timer faked, and everything it told.
struct SessionUnderTest {
    // The first group is what the session orders from the outside: connect, disconnect, start the
    // timer, stop it. The second is what it tells: state, title, failure. The lambdas hold this,
    // so the struct must not be copied or moved. The session is also built before the lists below
    // and destroyed after them, so it must not call back from its constructor or destructor.
    StreamSession session{{
                              [this](const QUrl& to) { connects.push_back(to); },
                              [this] { ++disconnects; },
                              [this](int ms) { timer = ms; },
                              [this] { timer = -1; },
                          },
                          {
                              [this](State state) { states.push_back(state); },
                              [this](const QString& title) { titles << title; },
                              [this](const QString& reason) { failures << reason; },
                          }};
    const QUrl url{QStringLiteral("http://127.0.0.1:8000/radio")};

    std::vector<QUrl> connects;
    int disconnects = 0;
    int timer = -1;  // the running timer's milliseconds; -1: none
    std::vector<State> states;
    QStringList titles;
    QStringList failures;

    // Plays the timer running out, since the fake one never fires by itself. The timer is marked
    // as gone before the session hears of it, because the session may start the next one inside
    // TimerFired, and clearing afterwards would wipe that out.
    void Fire() {
        ASSERT_GE(timer, 0) << "no timer runs";
        timer = -1;
        session.TimerFired();
    }
};

// Inheriting the struct lets a test use session, timer and the lists directly, while the table
// tests build a fresh SessionUnderTest for each row.
class StreamSessionTest : public ::testing::Test, public SessionUnderTest {};

TEST_F(StreamSessionTest, ConnectsBuffersAndPlays) {
    session.Start(url);
    EXPECT_EQ(connects, std::vector<QUrl>{url});
    EXPECT_EQ(timer, 10000);  // the answer is waited for this long
    session.Answered();
    EXPECT_EQ(timer, 10000);  // and so is every further progress while it buffers
    session.BufferFilled(40);
    EXPECT_EQ(session.CurrentState(), State::Buffering);
    // A full buffer is what starts playback. The 40 before it only counted as progress.
    session.BufferFilled(100);
    EXPECT_EQ(timer, 30000);   // playing: until it counts as steady
    session.BufferFilled(30);  // the network slowed down
    EXPECT_EQ(timer, 10000);
    session.BufferFilled(100);
    // Each state is told once on entry: Answered and the fill of 40 together give a single
    // Buffering.
    EXPECT_EQ(states, (std::vector<State>{State::Connecting, State::Buffering, State::Playing,
                                          State::Buffering, State::Playing}));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(StreamSessionTest, ASilentServerIsRetriedThreeTimesWithBackOffThenReportedOnce) {
    session.Start(url);
    std::vector<int> waits;
    for (int attempt = 0; attempt < 3; ++attempt) {
        Fire();  // no answer
        EXPECT_EQ(session.CurrentState(), State::Retrying);
        // Fire has just ended the 10 second wait, so the timer now holds the back-off the session
        // chose, which doubles each time.
        waits.push_back(timer);
        Fire();  // the back-off is over
        EXPECT_EQ(session.CurrentState(), State::Connecting);
    }
    // The fourth silence finds no retry left. That makes four connections, the first and three
    // retries, and each one was closed when its wait ran out.
    Fire();
    EXPECT_EQ(waits, (std::vector<int>{1000, 2000, 4000}));
    EXPECT_EQ(connects.size(), 4u);
    EXPECT_EQ(disconnects, 4);
    EXPECT_EQ(session.CurrentState(), State::Failed);
    ASSERT_EQ(failures.size(), 1);
    // The reason names the length of the wait, so this text has to change together with the 10000
    // ms timeout.
    EXPECT_TRUE(failures.front().contains("10 seconds")) << failures.front().toStdString();
    EXPECT_EQ(timer, -1);
    // Late news from the source changes nothing and tells nothing again.
    session.Broke("late");
    session.BufferFilled(100);
    session.TimerFired();
    EXPECT_EQ(session.CurrentState(), State::Failed);
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(StreamSessionTest, AServerThatStallsWhileItBuffersIsBroken) {
    session.Start(url);
    session.BufferFilled(10);
    session.BufferFilled(20);  // it moves: the wait starts again
    session.BufferFilled(20);  // the same fill again is no progress
    Fire();
    EXPECT_EQ(session.CurrentState(), State::Retrying);
    EXPECT_EQ(disconnects, 1);
    // Playing, then the buffer runs dry and nothing more comes.
    Fire();
    // The source may report a fill without a preceding Answered, and a full buffer takes the
    // session straight from connecting to playing.
    session.BufferFilled(100);
    // An empty buffer while playing leads back to buffering with its shorter wait, so the Fire
    // below is a stall and not the steady-play timer.
    session.BufferFilled(0);
    Fire();
    EXPECT_EQ(session.CurrentState(), State::Retrying);
    // The second break is still in its back-off, so the third connection has not been made yet.
    EXPECT_EQ(connects.size(), 2u);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(StreamSessionTest, AStreamThatKeepsBreakingSoonAfterItPlaysIsGivenUp) {
    session.Start(url);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Reaching playback alone does not clear the count of attempts. If it did, a stream that
        // breaks right after each start would be retried forever.
        session.BufferFilled(100);
        session.Broke("stalled");
        Fire();  // the back-off
    }
    session.BufferFilled(100);
    // The fourth break comes after three used retries, so it is reported at once, with the reason
    // given here.
    session.Broke("stalled");
    EXPECT_EQ(failures, QStringList{"stalled"});
    EXPECT_EQ(connects.size(), 4u);
}

TEST_F(StreamSessionTest, AStreamThatCanNeverPlayFailsAtOnceWithoutRetries) {
    struct Case {
        const char* what;
        // Brings a freshly started session into the state the row is about.
        std::function<void(SessionUnderTest&)> reach;
        int disconnects;
    } cases[] = {
        {"connecting", [](SessionUnderTest&) {}, 1},
        {"buffering", [](SessionUnderTest& t) { t.session.BufferFilled(5); }, 1},
        {"retrying", [](SessionUnderTest& t) { t.session.Broke("reset"); }, 1},  // closed then
    };
    for (const Case& c : cases) {
        // A new session for each row, since the counts of connections and failures would otherwise
        // add up across rows.
        SessionUnderTest t;
        t.session.Start(t.url);
        c.reach(t);
        // Unlike Broke, a refusal skips the remaining retries, and it also cancels a back-off that
        // is already running.
        t.session.Refused("not a sound stream");
        EXPECT_EQ(t.session.CurrentState(), State::Failed) << c.what;
        EXPECT_EQ(t.failures, QStringList{"not a sound stream"}) << c.what;
        EXPECT_EQ(t.disconnects, c.disconnects) << c.what;
        EXPECT_EQ(t.timer, -1) << c.what;
        EXPECT_EQ(t.connects.size(), 1u) << c.what;
        t.session.Refused("again");  // told once
        EXPECT_EQ(t.failures.size(), 1) << c.what;
    }
}

TEST_F(StreamSessionTest, AStreamThatPlayedSteadilyAndBrokeIsRetriedAfresh) {
    session.Start(url);
    session.BufferFilled(100);
    session.Broke("connection reset");
    Fire();
    session.BufferFilled(100);  // back, and playing again
    EXPECT_EQ(session.Attempt(), 1);
    // This is the 30 second timer started on playing. When it runs out the stream counts as steady
    // and its used attempts are forgiven.
    Fire();  // long enough without a break
    EXPECT_EQ(session.Attempt(), 0);
    // All three retries must be available again. Had the count stayed at 1, the third break here
    // would already fail, and Fire would find no timer. The stream need not play in between, as a
    // break while connecting counts just the same.
    for (int i = 0; i < 3; ++i) {
        session.Broke("connection reset");
        Fire();
    }
    session.Broke("connection reset");
    EXPECT_EQ(failures, QStringList{"connection reset"});
}

TEST_F(StreamSessionTest, StopEndsTheConnectionAtOnceInEveryState) {
    struct Case {
        const char* what;
        std::function<void(SessionUnderTest&)> reach;
        // The expected total is 1 even when retrying, because the break already closed the
        // connection and Stop must not close it a second time.
        int disconnects;
    } cases[] = {
        {"connecting", [](SessionUnderTest&) {}, 1},
        {"buffering", [](SessionUnderTest& t) { t.session.Answered(); }, 1},
        {"playing", [](SessionUnderTest& t) { t.session.BufferFilled(100); }, 1},
        {"retrying", [](SessionUnderTest& t) { t.session.Broke("x"); }, 1},  // closed at the break
    };
    for (const Case& c : cases) {
        SessionUnderTest t;
        t.session.Start(t.url);
        c.reach(t);
        t.session.Stop();
        EXPECT_EQ(t.session.CurrentState(), State::Stopped) << c.what;
        EXPECT_EQ(t.disconnects, c.disconnects) << c.what;
        EXPECT_EQ(t.timer, -1) << c.what;
        // A timeout can be queued before the timer is stopped, so a stopped session has to ignore
        // it. Otherwise the retrying row would connect again after the listener pressed stop.
        t.session.TimerFired();  // a timer already on its way
        EXPECT_EQ(t.connects.size(), 1u) << c.what;
        EXPECT_TRUE(t.failures.isEmpty()) << c.what;
    }
}

TEST_F(StreamSessionTest, TitlesAreToldWhenTheyChangeAndClearedForTheNextStream) {
    session.Start(url);
    session.BufferFilled(100);
    session.TitleReceived("Artist - One");
    session.TitleReceived("Artist - One");
    // A blank title is ignored: it is neither told nor does it clear the one shown.
    session.TitleReceived("  ");
    // Tabs and line breaks become spaces, so this arrives as "Artist - Two".
    session.TitleReceived("Artist\t-\nTwo");
    // Starting over without Stop closes the old connection first, and the empty title told here
    // keeps the old stream's title from staying on display.
    session.Start(QUrl("http://127.0.0.1:8000/other"));
    EXPECT_EQ(titles, (QStringList{"Artist - One", "Artist - Two", ""}));
    EXPECT_EQ(disconnects, 1);  // the first stream's connection
}

// A title ends at a quote followed by a semicolon, not at the first quote, which is why "Don't
// Stop" survives. Bytes that are not valid UTF-8 are read as Latin-1, so \xe9 alone and \xc3\xa9
// give the same letter. A run of control characters shrinks to one space. The padded row passes
// its length of 20, 16 characters and four zeros, because QByteArray would otherwise stop at the
// first zero.
TEST(StreamTitle, ComesCleanOutOfIcyMetadata) {
    struct Case {
        const char* what;
        QByteArray block;
        std::optional<QString> title;
    } cases[] = {
        {"plain", "StreamTitle='Artist - Song';StreamUrl='';", "Artist - Song"},
        {"apostrophe", "StreamTitle='Don't Stop';", "Don't Stop"},
        {"padded with zeros", QByteArray("StreamTitle='A';\0\0\0\0", 20), "A"},
        {"latin-1", "StreamTitle='Caf\xe9';", QString::fromUtf8("Caf\xc3\xa9")},
        {"utf-8", "StreamTitle='Caf\xc3\xa9';", QString::fromUtf8("Caf\xc3\xa9")},
        {"control characters", "StreamTitle='a\x01\x1b[31mb\r\nc';", "a [31mb c"},
        {"no title", "StreamUrl='http://x';", std::nullopt},
        {"unterminated", "StreamTitle='never ends", std::nullopt},
        {"empty", "", std::nullopt},
        {"garbage", "\xff\xfe\x00\x01", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StreamTitleOf(c.block), c.title) << c.what;
    // A megabyte of title is cut to the limit, not refused, so the result must hold a value before
    // its size is read.
    const QByteArray huge = "StreamTitle='" + QByteArray(1 << 20, 'x') + "';";
    EXPECT_EQ(StreamTitleOf(huge)->size(), kMostTitleCharacters);
}

TEST(StreamUrl, OnlyHttpAndHttpsWithAHostAreStreams) {
    struct Case {
        const char* url;
        bool stream;
    } cases[] = {
        {"http://127.0.0.1:8000/radio", true}, {"HTTPS://example.org/a.mp3", true},
        {"file:///music/a.mp3", false},        {"http://", false},
        {"ftp://example.org/a.mp3", false},    {"/music/a.mp3", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsStreamUrl(QUrl(c.url)), c.stream) << c.url;
}

}  // namespace
}  // namespace zel
