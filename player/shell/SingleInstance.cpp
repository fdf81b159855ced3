#include "player/shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>

#include "player/core/Modal.h"

namespace zel {
namespace {

const QByteArray kCloseRequest = "close\n";
const QByteArray kClosedAnswer = "closed\n";
const QByteArray kRefusedAnswer = "refused\n";

// How often a start waiting for a holder that does not answer yet tries again.
constexpr int kRetryMs = 50;

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    releaseClaim();
}

// The user's runtime folder is private to the user and the session; without one
// the name falls back to the temporary folder, made per-user by the user id.
QString SingleInstance::DefaultServerName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + u'/' + kAppTitle;
    return kAppTitle + u'.' + QString::number(getuid());
}

QString SingleInstance::lockPath() const {
    const QString base =
        QDir::isAbsolutePath(serverName_) ? serverName_ : QDir::tempPath() + u'/' + serverName_;
    return base + QStringLiteral(".lock");
}

SingleInstance::CloseAnswer SingleInstance::CloseRunningInstance(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(std::min(timeoutMs, 1000))) return CloseAnswer::Unreachable;
    socket.write(kCloseRequest);
    socket.waitForBytesWritten(std::min(timeoutMs, 1000));

    // The earlier instance answers after its shut-down has saved everything.
    // A hung instance cannot hold this start longer than the timeout.
    QByteArray answer;
    while (!answer.endsWith('\n') && clock.elapsed() < timeoutMs) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(timeoutMs - clock.elapsed()))) {
            if (socket.state() != QLocalSocket::ConnectedState) return CloseAnswer::Closed;
            continue;
        }
        answer += socket.readAll();
    }
    if (answer == kClosedAnswer) return CloseAnswer::Closed;
    if (answer == kRefusedAnswer) return CloseAnswer::Refused;
    return CloseAnswer::NoAnswer;
}

// The claim is an advisory lock on a file in the runtime folder. The system
// drops it when its holder ends, however it ends, so a crashed player never
// leaves a stale claim behind, and taking it writes nothing to disk.
SingleInstance::ClaimResult SingleInstance::tryClaim() {
    if (lockFd_ < 0) {
        lockFd_ =
            ::open(QFile::encodeName(lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0) return ClaimResult::Impossible;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return ClaimResult::Taken;
    return errno == EWOULDBLOCK ? ClaimResult::Held : ClaimResult::Impossible;
}

bool SingleInstance::Claim(int timeoutMs) {
    QElapsedTimer unanswered;  // how long the present holder has not answered
    unanswered.start();
    for (;;) {
        const ClaimResult claim = tryClaim();
        if (claim == ClaimResult::Taken) break;
        if (claim == ClaimResult::Impossible) {
            // No lock can be made here: close whoever answers, as far as we can.
            releaseClaim();
            return CloseRunningInstance(timeoutMs) == CloseAnswer::Closed;
        }
        switch (CloseRunningInstance(timeoutMs)) {
            case CloseAnswer::Closed:
                unanswered.restart();
                continue;  // it gave up its claim before answering
            case CloseAnswer::Refused:
                releaseClaim();
                return false;  // both keep running
            case CloseAnswer::Unreachable:
                // The holder may be between taking the claim and listening.
                if (unanswered.elapsed() < timeoutMs) {
                    QThread::msleep(kRetryMs);
                    continue;
                }
                break;
            case CloseAnswer::NoAnswer:
                break;
        }
        // The holder hangs: this start runs without the claim, but takes the
        // name over so that the next start reaches it.
        releaseClaim();
        takeOverName_ = true;
        return false;
    }
    takeOverName_ = true;
    // An instance that runs without the claim (started while several were
    // allowed, or beside a hung one) still answers under the name: it closes
    // like any other.
    CloseRunningInstance(timeoutMs);
    return true;
}

void SingleInstance::Listen(std::function<QString()> currentTitle,
                            std::function<void()> closeMain) {
    currentTitle_ = std::move(currentTitle);
    closeMain_ = std::move(closeMain);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (takeOverName_) {
        // Whatever is left under the name belongs to a player that has ended
        // (or hangs).
        QLocalServer::removeServer(serverName_);
        if (!server_->listen(serverName_)) return;
    } else if (!server_->listen(serverName_)) {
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

void SingleInstance::releaseClaim() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // the lock goes with the descriptor; the file stays
    lockFd_ = -1;
}

void SingleInstance::AnswerClosed() {
    // The name and the claim go first, so that a waiting start that takes the
    // claim next finds neither still held by this process.
    if (server_) server_->close();
    releaseClaim();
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
