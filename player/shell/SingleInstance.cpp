#include "player/shell/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "player/core/Modal.h"

namespace zel {
namespace {

const QByteArray kCloseRequest = "close\n";
const QByteArray kClosedAnswer = "closed\n";
const QByteArray kRefusedAnswer = "refused\n";

// How often a start waiting for a holder that does not answer yet tries again.
constexpr int kRetryMs = 50;
// A request line longer than this is not one: the connection is dropped.
constexpr int kMaxRequestBytes = 256;

// A socket descriptor that closes itself.
class Socket {
  public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(Socket&& other) noexcept : fd_(other.release()) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket& operator=(Socket&&) = delete;
    int fd() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

// False when the path does not fit a socket address.
bool AddressOf(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

Socket NewSocket() {
    return Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

// Connects to whatever listens on `path`; an empty socket when nothing does
// within `timeoutMs` (a full backlog is tried again until then).
Socket ConnectTo(const QString& path, int timeoutMs) {
    sockaddr_un address{};
    if (!AddressOf(path, address)) return Socket();
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        Socket socket = NewSocket();
        if (!socket) return Socket();
        if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
            0)
            return socket;
        if (errno != EAGAIN || clock.elapsed() >= timeoutMs) return Socket();
        QThread::msleep(10);
    }
}

// Sends all of `data` unless the peer has gone; never raises SIGPIPE.
bool SendAll(int fd, const QByteArray& data, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n =
            ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && clock.elapsed() < timeoutMs) {
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, int(timeoutMs - clock.elapsed()));
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() {
    stopListening();
    releaseClaim();
    for (const auto& client : clients_) dropClient(*client);
}

// The user's runtime folder is private to the user and the session; without one
// the name falls back to the temporary folder, made per-user by the user id.
QString SingleInstance::DefaultServerName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + u'/' + kAppTitle;
    return kAppTitle + u'.' + QString::number(getuid());
}

// The socket itself: the name as it stands when it is a path, otherwise in the
// temporary folder (where earlier players made it too).
QString SingleInstance::basePath() const {
    return QDir::isAbsolutePath(serverName_) ? serverName_ : QDir::tempPath() + u'/' + serverName_;
}

QString SingleInstance::lockPath() const {
    return basePath() + QStringLiteral(".lock");
}

SingleInstance::CloseAnswer SingleInstance::CloseRunningInstance(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    const Socket socket = ConnectTo(basePath(), std::min(timeoutMs, 1000));
    if (!socket) return CloseAnswer::Unreachable;
    SendAll(socket.fd(), kCloseRequest, std::min(timeoutMs, 1000));

    // The earlier instance answers after its shut-down has saved everything.
    // A hung instance cannot hold this start longer than the timeout.
    QByteArray answer;
    while (!answer.endsWith('\n') && clock.elapsed() < timeoutMs) {
        pollfd readable{socket.fd(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(timeoutMs - clock.elapsed()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char bytes[64];
        const ssize_t n = ::read(socket.fd(), bytes, sizeof bytes);
        if (n > 0) {
            answer.append(bytes, n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return CloseAnswer::Closed;  // it went away: its shut-down has ended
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

// Binds the socket under the name; `takeOver` first removes whatever is left
// there (it belongs to a player that has ended, or hangs).
bool SingleInstance::bindName(bool takeOver) {
    const QString path = basePath();
    sockaddr_un address{};
    if (!AddressOf(path, address)) return false;
    Socket socket = NewSocket();
    if (!socket) return false;
    const QByteArray file = QFile::encodeName(path);
    if (takeOver) ::unlink(file.constData());
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    ::chmod(file.constData(), S_IRUSR | S_IWUSR);  // the user's own player alone connects
    if (::listen(socket.fd(), 16) != 0) {
        ::unlink(file.constData());
        return false;
    }
    listenFd_ = socket.release();
    return true;
}

void SingleInstance::Listen(std::function<QString()> currentTitle,
                            std::function<void()> closeMain) {
    currentTitle_ = std::move(currentTitle);
    closeMain_ = std::move(closeMain);
    if (takeOverName_) {
        if (!bindName(true)) return;
    } else if (!bindName(false)) {
        // Either another instance answers under the name (multiple instances are
        // allowed) or a crashed one left its socket behind.
        if (ConnectTo(basePath(), 200)) return;
        if (!bindName(true)) return;
    }
    listening_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::acceptClients);
}

void SingleInstance::acceptClients() {
    // Clients dropped earlier go now: none of their handlers is running here.
    std::erase_if(clients_, [](const std::unique_ptr<Client>& client) { return client->fd < 0; });
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none left (or none to take)
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->readable = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Client* raw = client.get();
        connect(client->readable, &QSocketNotifier::activated, this,
                [this, raw] { readRequest(*raw); });
        clients_.push_back(std::move(client));
    }
}

void SingleInstance::readRequest(Client& client) {
    if (client.fd < 0) return;
    char bytes[256];
    const ssize_t n = ::read(client.fd, bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        dropClient(client);  // it went away
        return;
    }
    client.received.append(bytes, n);
    const qsizetype end = client.received.indexOf('\n');
    if (end < 0) {
        if (client.received.size() > kMaxRequestBytes) dropClient(client);
        return;
    }
    const QByteArray line = client.received.left(end + 1);
    client.received.remove(0, end + 1);
    if (line != kCloseRequest || client.waiting) return;
    // Only a main window that still carries the application title is found.
    if (currentTitle_() != kAppTitle) {
        SendAll(client.fd, kRefusedAnswer, 1000);
        return;
    }
    client.waiting = true;
    closeMain_();  // may end in AnswerClosed at once: `client` is not used after it
}

void SingleInstance::dropClient(Client& client) {
    if (client.readable) {
        client.readable->setEnabled(false);
        client.readable->deleteLater();
        client.readable = nullptr;
    }
    if (client.fd >= 0) ::close(client.fd);
    client.fd = -1;
    client.waiting = false;
}

// Stops answering: the socket goes, and its name with it.
void SingleInstance::stopListening() {
    if (listening_) {
        listening_->setEnabled(false);
        listening_->deleteLater();
        listening_ = nullptr;
    }
    if (listenFd_ < 0) return;
    ::close(listenFd_);
    listenFd_ = -1;
    ::unlink(QFile::encodeName(basePath()).constData());
}

void SingleInstance::releaseClaim() {
    if (lockFd_ < 0) return;
    ::close(lockFd_);  // the lock goes with the descriptor; the file stays
    lockFd_ = -1;
}

void SingleInstance::AnswerClosed() {
    // The name and the claim go first, so that a waiting start that takes the
    // claim next finds neither still held by this process.
    stopListening();
    releaseClaim();
    for (const auto& client : clients_) {
        if (client->waiting) SendAll(client->fd, kClosedAnswer, 1000);
        dropClient(*client);
    }
}

}  // namespace zel
