#include "player/shell/SingleInstance.h"

#include <unistd.h>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include "player/shell/Modal.h"

namespace zel {
namespace {

const QByteArray kCloseRequest = "close\n";
const QByteArray kClosedAnswer = "closed\n";
const QByteArray kRefusedAnswer = "refused\n";

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

// The user's runtime folder is private to the user and the session; without one
// the name falls back to the temporary folder, made per-user by the user id.
QString SingleInstance::DefaultServerName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + u'/' + kAppTitle;
    return kAppTitle + u'.' + QString::number(getuid());
}

bool SingleInstance::CloseRunningInstance(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(std::min(timeoutMs, 1000))) return false;
    socket.write(kCloseRequest);
    socket.waitForBytesWritten(std::min(timeoutMs, 1000));

    // The earlier instance answers after its shut-down has saved everything.
    // A hung instance cannot hold this start longer than the timeout.
    QByteArray answer;
    while (!answer.endsWith('\n') && clock.elapsed() < timeoutMs) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed()))) {
            if (socket.state() != QLocalSocket::ConnectedState) return true;  // it went away
            continue;
        }
        answer += socket.readAll();
    }
    return answer == kClosedAnswer;
}

void SingleInstance::Listen(std::function<QString()> currentTitle,
                            std::function<void()> closeMain) {
    currentTitle_ = std::move(currentTitle);
    closeMain_ = std::move(closeMain);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        // Either another instance answers under the name (multiple instances are
        // allowed) or a crashed one left its socket behind.
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(200)) return;
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

void SingleInstance::answer() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (!client->canReadLine()) return;
            if (client->readLine() != kCloseRequest) return;
            // Only a main window that still carries the application title is found.
            if (currentTitle_() != kAppTitle) {
                client->write(kRefusedAnswer);
                client->flush();
                return;
            }
            waiting_.emplace_back(client);
            closeMain_();
        });
    }
}

void SingleInstance::AnswerClosed() {
    for (const QPointer<QLocalSocket>& client : waiting_) {
        if (!client) continue;
        client->write(kClosedAnswer);
        client->flush();
        client->waitForBytesWritten(1000);
        client->disconnectFromServer();
    }
    waiting_.clear();
}

}  // namespace zel
