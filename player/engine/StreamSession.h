#pragma once
// One internet stream (radio, an HTTP stream without an end), apart from the
// graph that plays it: connecting, buffering, playing, retrying a stream that
// does not answer or breaks, and failing once for good. The graph reports
// what the source did; the session decides what happens next and tells it
// through its callbacks. Nothing here blocks: waits are the timer's.

#include <QByteArrayView>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace zel {

// Whether `url` names a stream the player opens from the network (http, https).
bool IsStreamUrl(const QUrl& url);

// The StreamTitle of an ICY metadata block (`StreamTitle='Artist - Song';`),
// as clean text of at most kMostTitleCharacters; nothing when the block
// holds none. Text that is no UTF-8 is read as Latin-1, as old servers send it.
std::optional<QString> StreamTitleOf(QByteArrayView metadata);
// A title as shown: control characters gone, blanks folded, cut to length.
QString CleanStreamTitle(const QString& title);
inline constexpr int kMostTitleCharacters = 512;

class StreamSession {
  public:
    enum class State {
        Idle,
        Connecting,  // asked the server; no byte yet
        Buffering,   // bytes arrive, not enough to play
        Playing,
        Retrying,  // lost; waiting before the next attempt
        Failed,    // given up, told once
        Stopped,   // the user stopped it
    };

    // What the session asks of the world around it.
    struct Hands {
        std::function<void(const QUrl&)> connect;  // open the source (again)
        std::function<void()> disconnect;          // close it at once
        std::function<void(int ms)> startTimer;    // one timer; a new start replaces the old
        std::function<void()> stopTimer;
    };
    // What it tells.
    struct Reports {
        std::function<void(State)> stateChanged;
        std::function<void(const QString&)> titleChanged;
        std::function<void(const QString& reason)> failed;  // once a session
    };
    struct Rules {
        // A source silent this long counts as broken: no answer after the
        // connection, or no more bytes while it buffers.
        int answerWithinMs = 10000;
        int retries = 3;
        int firstRetryAfterMs = 1000;  // doubled for every further retry
        // A stream that has played this long without a break counts as
        // sound again: its next break starts the retries afresh. One that
        // keeps breaking sooner is given up after its retries.
        int steadyAfterMs = 30000;
    };

    StreamSession(Hands hands, Reports reports, Rules rules);
    StreamSession(Hands hands, Reports reports) : StreamSession(hands, reports, Rules{}) {}

    void Start(const QUrl& url);
    void Stop();

    // What the source did.
    void Answered();
    void BufferFilled(int percent);
    void TitleReceived(const QString& title);
    void Broke(const QString& reason);
    // The source can never play (no sound in it, no such address, refused):
    // no retry, the failure is told at once.
    void Refused(const QString& reason);
    void TimerFired();

    State CurrentState() const { return state_; }
    const QString& Title() const { return title_; }
    int Attempt() const { return attempt_; }  // 0: the first connection
    const QUrl& Url() const { return url_; }

  private:
    void Connect();
    void Fail(const QString& reason);
    void Enter(State state);
    bool Live() const;

    Hands hands_;
    Reports reports_;
    Rules rules_;
    State state_ = State::Idle;
    QUrl url_;
    QString title_;
    int attempt_ = 0;
    int percent_ = -1;  // the buffer's last fill while it buffers
};

}  // namespace zel
