/*
 * Answers HTTP requests on a local port and streams looped sound at a steady rate, driven by
 * socket signals and one repeating timer. Accept makes a record per connection, Read gathers the
 * request until its blank line, and Answer sends the headers or the whole misbehaving reply. From
 * then on Feed visits the answered records on each tick and FeedOne sends what is due. The byte
 * counts in each record carry the stream from one tick to the next.
 */
#include "support/IcyServer.h"

#include <QHostAddress>
#include <algorithm>

namespace zel::test {
namespace {

// Sets only how finely the sound is sliced; the rate itself comes from elapsed time in
// SoundAllowed, so a late tick is made up by the next.
constexpr int kPaceMs = 20;
// Seconds of sound (after the burst) a listener hears before the server
// cuts it off or stalls.
constexpr int kSecondsBeforeTrouble = 2;
constexpr qint64 kMostBacklog = 256 * 1024;  // unsent bytes the server lets pile up

// The last header must already end in CRLF, as the CRLF added here forms the blank line that
// closes the headers.
QByteArray Response(const QByteArray& statusAndHeaders) {
    return statusAndHeaders + "\r\n";
}

}  // namespace

IcyServer::IcyServer(QByteArray mp3, int bytesPerSecond, Behaviour behaviour)
    : mp3_(std::move(mp3)), bytesPerSecond_(bytesPerSecond), behaviour_(behaviour) {
    // No port is given, so the system picks a free one, which Url reads back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &IcyServer::Accept);
    pace_.setInterval(kPaceMs);
    connect(&pace_, &QTimer::timeout, this, &IcyServer::Feed);
    pace_.start();
}

IcyServer::~IcyServer() {
    for (auto& listener : listeners_)
        if (listener->socket) listener->socket->abort();
}

QString IcyServer::Url(const QString& scheme) const {
    return QStringLiteral("%1://127.0.0.1:%2/radio").arg(scheme).arg(server_.serverPort());
}

int IcyServer::Listeners() const {
    return int(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& listener) {
        return listener->socket && listener->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

void IcyServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The record lives on the heap so that the pointer held by the readyRead handler stays
        // good when the vector grows.
        auto listener = std::make_unique<Listener>();
        listener->socket = socket;
        listener->number = ++connections_;
        Listener* raw = listener.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { Read(*raw); });
        // Deleting the socket clears the record's QPointer, which is what lets Feed drop the
        // record.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        listeners_.push_back(std::move(listener));
    }
}

void IcyServer::Read(Listener& listener) {
    if (!listener.socket) return;
    listener.request += listener.socket->readAll();
    // A request may arrive in pieces, hence the gathering; later bytes never cause a second
    // answer.
    if (listener.answered || !listener.request.contains("\r\n\r\n")) return;
    listener.answered = true;
    listener.since.start();
    Answer(listener);
}

void IcyServer::Answer(Listener& listener) {
    QTcpSocket& socket = *listener.socket;
    const auto answerAndClose = [&](const QByteArray& answer) {
        socket.write(answer);
        // Closes only after the bytes just written have gone out, unlike abort.
        socket.disconnectFromHost();
    };
    switch (behaviour_) {
        case Behaviour::NeverSend:
            return;
        case Behaviour::Html:
            return answerAndClose(Response("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n") +
                                  "<html><body>" + QByteArray(20000, 'x') + "</body></html>\n");
        case Behaviour::RedirectLoop:
            return answerAndClose(Response("HTTP/1.1 302 Found\r\nLocation: " + Url().toLatin1() +
                                           "\r\nContent-Length: 0\r\nConnection: close\r\n"));
        case Behaviour::NotFound:
            return answerAndClose(
                Response("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n"));
        case Behaviour::EndlessHeader:
            socket.write("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n");
            return;  // Feed goes on with it
        case Behaviour::MetaintZero:
            socket.write(
                Response("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-metaint: 0\r\n"));
            return;
        case Behaviour::MetaintHuge:
            socket.write(Response(
                "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-metaint: 2147483648\r\n"));
            return;
        case Behaviour::Radio:
        case Behaviour::DropFirstConnection:
        case Behaviour::StallAfterStart:
        case Behaviour::HugeTitles:
            break;
    }
    socket.write(
        Response("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Zel Radio\r\n"
                 "icy-metaint: " +
                 QByteArray::number(kMetaInterval) + "\r\n"));
}

void IcyServer::Feed() {
    for (auto& listener : listeners_)
        if (listener->socket && listener->answered) FeedOne(*listener);
    // Erased after the loop, since FeedOne works on references into the list.
    std::erase_if(listeners_, [](const auto& listener) { return !listener->socket; });
}

qint64 IcyServer::SoundAllowed(const Listener& listener) const {
    // At 16000 bytes a second, 500 ms after the request, 65536 + 8000 = 73536 bytes are due; with
    // 70000 sent, 3536 may follow.
    const qint64 due = kBurstBytes + listener.since.elapsed() * bytesPerSecond_ / 1000;
    return std::max<qint64>(0, due - listener.sent);
}

void IcyServer::FeedOne(Listener& listener) {
    QTcpSocket& socket = *listener.socket;
    if (socket.state() != QAbstractSocket::ConnectedState || socket.bytesToWrite() > kMostBacklog)
        return;
    if (behaviour_ == Behaviour::NeverSend || behaviour_ == Behaviour::Html ||
        behaviour_ == Behaviour::RedirectLoop || behaviour_ == Behaviour::NotFound)
        return;
    if (behaviour_ == Behaviour::EndlessHeader) {
        socket.write("X-Filler: " + QByteArray(16 * 1024, 'a') + "\r\n");
        return;
    }
    // At 16000 bytes a second trouble begins once 65536 + 32000 = 97536 bytes of sound are sent.
    const qint64 trouble = kBurstBytes + qint64(kSecondsBeforeTrouble) * bytesPerSecond_;
    const bool troubled = behaviour_ == Behaviour::StallAfterStart ||
                          (behaviour_ == Behaviour::DropFirstConnection && listener.number == 1);
    if (troubled && listener.sent >= trouble) {
        if (behaviour_ == Behaviour::DropFirstConnection) socket.abort();
        return;
    }
    const bool metadata =
        behaviour_ != Behaviour::MetaintZero && behaviour_ != Behaviour::MetaintHuge;
    qint64 allowed = SoundAllowed(listener);
    QByteArray out;
    // Each piece stops at the allowance, the file's end or the next metadata block, whichever is
    // nearest. With a 10000-byte file the pieces run 8192, a block, 1808 to the file's end, then
    // 6384 from its start and another block. Block bytes don't count as sound sent.
    while (allowed > 0 && !mp3_.isEmpty()) {
        qint64 piece = std::min(allowed, qint64(mp3_.size()) - listener.filePosition);
        if (metadata) piece = std::min<qint64>(piece, kMetaInterval - listener.sinceMeta);
        out += mp3_.mid(listener.filePosition, piece);
        listener.filePosition = (listener.filePosition + piece) % mp3_.size();
        listener.sent += piece;
        allowed -= piece;
        if (!metadata) continue;
        listener.sinceMeta += piece;
        if (listener.sinceMeta == kMetaInterval) {
            out += MetadataBlock();
            listener.sinceMeta = 0;
        }
    }
    if (!out.isEmpty()) socket.write(out);
}

// One length byte (in sixteens) and the padded text.
QByteArray IcyServer::MetadataBlock() const {
    // The wrapping takes 15 characters, so the huge title fills exactly 255 * 16 bytes.
    QByteArray text = behaviour_ == Behaviour::HugeTitles
                          ? "StreamTitle='" + QByteArray(255 * 16 - 15, 'T') + "';"
                          : "StreamTitle='" + title_ + "';";
    // The length byte can't count past 255 sixteens; a longer title loses its end, closing quote
    // included.
    text = text.left(255 * 16);
    // The outer remainder adds nothing to a text that already fits: 37 bytes get 11 zeros and
    // length byte 3, 48 bytes get none.
    text += QByteArray((16 - text.size() % 16) % 16, '\0');
    return char(text.size() / 16) + text;
}

}  // namespace zel::test
