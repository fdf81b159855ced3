/*
 * Decides when a network stream connects, buffers, plays, retries or is given up. It does no
 * network or timer work itself: it acts through hands_ and tells its owner through reports_, while
 * the owner feeds in answers, buffer levels, titles, breaks and timer ticks. A single timer serves
 * the wait for data, the steady period and the pause before a retry, and the current state tells
 * TimerFired which of them ran out. Starting it must therefore replace a wait still running.
 */
#include "player/engine/StreamSession.h"

#include <QStringDecoder>

namespace zel {

bool IsStreamUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString CleanStreamTitle(const QString& title) {
    QString clean;
    clean.reserve(std::min<qsizetype>(title.size(), kMostTitleCharacters));
    for (const QChar c : title) {
        if (clean.size() >= kMostTitleCharacters) break;
        const bool blank = c.isSpace() || c.category() == QChar::Other_Control;
        // Skips a blank at the start or after another blank, so "  A \t B" becomes "A B". The
        // length limit counts the cleaned text, not the skipped characters.
        if (blank && (clean.isEmpty() || clean.back() == u' ')) continue;
        clean += blank ? QChar(u' ') : c;
    }
    while (!clean.isEmpty() && clean.back() == u' ') clean.chop(1);
    return clean;
}

// Nothing means the metadata has no readable title field; an empty text means the field is there
// but blank.
std::optional<QString> StreamTitleOf(QByteArrayView metadata) {
    constexpr QByteArrayView key = "StreamTitle='";
    const qsizetype begin = metadata.indexOf(key);
    if (begin < 0) return std::nullopt;
    const QByteArrayView rest = metadata.sliced(begin + key.size());
    // The title may hold apostrophes: it ends at the quote before the semicolon.
    qsizetype end = rest.indexOf("';");
    // Without the closing pair, the last apostrophe is taken as the end. With it, "Don't Stop';"
    // gives "Don't Stop", where the first apostrophe alone would have given "Don".
    if (end < 0) end = rest.lastIndexOf('\'');
    if (end < 0) return std::nullopt;
    QByteArrayView bytes = rest.first(end);
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) bytes = bytes.first(nul);
    // Stateless makes a character cut off at the end count as an error too, instead of being held
    // back for a next call. On an error the whole title is read again as Latin-1, in which every
    // byte is a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    return CleanStreamTitle(text);
}

StreamSession::StreamSession(Hands hands, Reports reports, Rules rules)
    : hands_(std::move(hands)), reports_(std::move(reports)), rules_(rules) {}

void StreamSession::Start(const QUrl& url) {
    if (Live()) Stop();
    url_ = url;
    attempt_ = 0;
    // The previous stream's title is withdrawn before the new connection begins, so it is not
    // shown for the new address. Reconnecting after a break goes through Connect alone and keeps
    // the title.
    if (!title_.isEmpty()) {
        title_.clear();
        if (reports_.titleChanged) reports_.titleChanged(title_);
    }
    Connect();
}

void StreamSession::Stop() {
    if (state_ == State::Idle || state_ == State::Stopped) return;
    hands_.stopTimer();
    // In Failed and Retrying the connection was already closed by Broke or Refused, so it is not
    // closed twice.
    if (state_ != State::Failed && state_ != State::Retrying) hands_.disconnect();
    Enter(State::Stopped);
}

// While it buffers, the source must bring more within the answer time: a
// server that stalls is broken as one that never answered.
void StreamSession::Answered() {
    if (state_ != State::Connecting) return;
    // No real level equals -1, so the first level reported, even 0, counts as movement and
    // restarts the wait.
    percent_ = -1;
    hands_.startTimer(rules_.answerWithinMs);
    Enter(State::Buffering);
}

void StreamSession::BufferFilled(int percent) {
    // A buffer level proves that the server answered, even if Answered was never called. A first
    // level of 100 thus passes through Buffering to Playing in one call.
    if (state_ == State::Connecting) Answered();
    if (state_ == State::Buffering && percent >= 100) {
        // From here the timer measures how long playing lasts undisturbed, no longer how long the
        // server is silent.
        hands_.startTimer(rules_.steadyAfterMs);
        Enter(State::Playing);
    } else if (state_ == State::Playing && percent < 100) {
        percent_ = percent;
        hands_.startTimer(rules_.answerWithinMs);
        Enter(State::Buffering);
    } else if (state_ == State::Buffering && percent != percent_) {
        percent_ = percent;
        hands_.startTimer(rules_.answerWithinMs);  // it moves: the wait starts again
    }
}

void StreamSession::TitleReceived(const QString& title) {
    if (!Live()) return;
    const QString clean = CleanStreamTitle(title);
    // An empty title leaves the last one standing, and a repeated one is not reported again.
    if (clean.isEmpty() || clean == title_) return;
    title_ = clean;
    if (reports_.titleChanged) reports_.titleChanged(title_);
}

void StreamSession::Broke(const QString& reason) {
    // A break reported while waiting to retry, or after the end, is ignored, so a late error from
    // a closed connection does not use up an attempt.
    if (state_ != State::Connecting && state_ != State::Buffering && state_ != State::Playing)
        return;
    hands_.stopTimer();
    hands_.disconnect();
    // With retries at 3, three breaks in a row are each followed by a new attempt and the fourth
    // fails.
    if (attempt_ >= rules_.retries) return Fail(reason);
    ++attempt_;
    Enter(State::Retrying);
    // The pause doubles each time: with a first pause of 1000 ms the retries wait 1000, 2000 and
    // 4000 ms.
    hands_.startTimer(rules_.firstRetryAfterMs << (attempt_ - 1));
}

// Ends the session at once, whatever attempts are left, and also cancels a retry that is waiting.
void StreamSession::Refused(const QString& reason) {
    if (!Live()) return;
    hands_.stopTimer();
    if (state_ != State::Retrying) hands_.disconnect();
    Fail(reason);
}

void StreamSession::TimerFired() {
    if (state_ == State::Connecting)
        return Broke(QStringLiteral("the server did not answer within %1 seconds")
                         .arg(rules_.answerWithinMs / 1000));
    if (state_ == State::Buffering)
        return Broke(QStringLiteral("the server sent nothing for %1 seconds")
                         .arg(rules_.answerWithinMs / 1000));
    // Only playing through the whole steady period clears the count. A stream that connects and
    // soon breaks again keeps using up its retries instead of reconnecting for ever.
    if (state_ == State::Playing) attempt_ = 0;  // steady: a later break is retried afresh
    if (state_ == State::Retrying) Connect();
}

void StreamSession::Fail(const QString& reason) {
    Enter(State::Failed);
    if (reports_.failed) reports_.failed(reason);
}

void StreamSession::Connect() {
    // The state and the timer are set before connecting, so an answer that arrives during the call
    // finds Connecting, and the wait it starts is not overwritten.
    Enter(State::Connecting);
    hands_.startTimer(rules_.answerWithinMs);
    hands_.connect(url_);
}

void StreamSession::Enter(State state) {
    if (state_ == state) return;
    // Set before the report, so a listener that calls back into the session meets the new state.
    state_ = state;
    if (reports_.stateChanged) reports_.stateChanged(state_);
}

// Retrying counts as live although no connection is open: Stop must still cancel its timer.
bool StreamSession::Live() const {
    return state_ == State::Connecting || state_ == State::Buffering || state_ == State::Playing ||
           state_ == State::Retrying;
}

}  // namespace zel
