#include "player/shell/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "player/core/Modal.h"

namespace zel {
namespace {

const QByteArray kCloseRequest = "close\n";
const QByteArray kClosedAnswer = "closed\n";
const QByteArray kRefusedAnswer = "refused\n";

// How often a start waiting for a holder that does not answer yet tries again.
constexpr int kRetryMs = 50;
// How long a holder that answered "closed" (or hung up) may take to let go
// of the claim: a player gives it up before it answers, a crashed one as it
// ends. One that keeps it longer is no player that is closing.
constexpr int kLetGoMs = 1000;
// A wait is cut into slices this long, so a termination signal ends it soon.
constexpr int kSliceMs = 100;
// A request line longer than this is not one: the connection is dropped.
constexpr int kMaxRequestBytes = 256;
// After the process has run out of descriptors, accepting waits this long.
constexpr int kAcceptPauseMs = 200;

bool Stopped(const std::function<bool()>& stopWaiting) {
    return stopWaiting && stopWaiting();
}

// Waits `ms` unless `stopWaiting` says otherwise first; false when it did.
bool Pause(int ms, const std::function<bool()>& stopWaiting) {
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        if (Stopped(stopWaiting)) return false;
        QThread::msleep(std::min<qint64>(kSliceMs, until.remainingTime()));
    }
    return !Stopped(stopWaiting);
}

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

// Whether `path` itself is a socket (a link there is not followed).
bool IsSocket(const QString& path) {
    struct stat facts {};
    return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 && S_ISSOCK(facts.st_mode);
}

// Connects to whatever listens on `path`; an empty socket when nothing does
// within `timeoutMs` (a full backlog is tried again until then). Only a
// socket itself is connected to, never what a link there points to.
Socket ConnectTo(const QString& path, int timeoutMs) {
    sockaddr_un address{};
    if (!AddressOf(path, address) || !IsSocket(path)) return Socket();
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

// The first of `paths` where something answers.
Socket ConnectToRunning(const QStringList& paths, int timeoutMs) {
    for (const QString& path : paths) {
        Socket socket = ConnectTo(path, timeoutMs);
        if (socket) return socket;
    }
    return Socket();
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

bool SingleInstance::IsPrivateFolder(const QString& path, bool make) {
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return false;
    if (make && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat facts {};
    if (::lstat(name.constData(), &facts) != 0 || !S_ISDIR(facts.st_mode)) return false;
    if (facts.st_uid != ::geteuid()) return false;
    // A folder the player makes is the user's alone; one it is given (the
    // runtime folder) must at least be closed to others' writing.
    if (make && (facts.st_mode & 077) != 0) return ::chmod(name.constData(), 0700) == 0;
    return (facts.st_mode & 022) == 0;
}

// The user's runtime folder is private to the user and the session. Without
// one, a folder of the player's own in the user's cache folder stands in: the
// shared temporary folder would let any other user take the name first.
QString SingleInstance::DefaultServerName() {
    const QString runtime = QDir::cleanPath(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && runtime != u'.' && IsPrivateFolder(runtime, false))
        return runtime + u'/' + kAppTitle;
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) cache = QDir::homePath() + QStringLiteral("/.cache");
    if (!QDir().mkpath(cache)) return {};
    const QString own = QDir::cleanPath(cache) + QStringLiteral("/zel_player");
    if (!IsPrivateFolder(own, true)) return {};
    return own + u'/' + kAppTitle;
}

// The socket itself: the name as it stands when it is a path, otherwise in the
// temporary folder (where earlier players made it too).
QString SingleInstance::basePath() const {
    if (serverName_.isEmpty()) return {};
    return QDir::isAbsolutePath(serverName_) ? serverName_ : QDir::tempPath() + u'/' + serverName_;
}

QString SingleInstance::lockPath() const {
    const QString base = basePath();
    return base.isEmpty() ? base : base + QStringLiteral(".lock");
}

// Where a player answers: under the name, or beside it when something that
// is no socket (a folder, a file) stands in the name's place.
QStringList SingleInstance::socketPaths() const {
    const QString base = basePath();
    if (base.isEmpty()) return {};
    return {base, base + QStringLiteral(".socket")};
}

SingleInstance::CloseAnswer SingleInstance::CloseRunningInstance(int timeoutMs) {
    return closeRunningInstance(timeoutMs, {});
}

SingleInstance::CloseAnswer SingleInstance::closeRunningInstance(
    int timeoutMs, const std::function<bool()>& stopWaiting) {
    QDeadlineTimer deadline(timeoutMs);
    const Socket socket = ConnectToRunning(socketPaths(), std::min(timeoutMs, 1000));
    if (!socket) return CloseAnswer::Unreachable;
    SendAll(socket.fd(), kCloseRequest, std::min(timeoutMs, 1000));

    // The earlier instance answers after its shut-down has saved everything.
    // A hung instance cannot hold this start longer than the timeout.
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() <= kMaxRequestBytes && !deadline.hasExpired()) {
        if (Stopped(stopWaiting)) return CloseAnswer::NoAnswer;
        pollfd readable{socket.fd(), POLLIN, 0};
        const int ready =
            ::poll(&readable, 1, int(std::min<qint64>(kSliceMs, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) continue;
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

// The claim is an advisory lock on a file in the private folder. The system
// drops it when its holder ends, however it ends, so a crashed player never
// leaves a stale claim behind, and taking it writes nothing to disk. A link in
// the lock's place is not followed.
SingleInstance::ClaimResult SingleInstance::tryClaim() {
    if (lockFd_ < 0) {
        const QString path = lockPath();
        if (path.isEmpty()) return ClaimResult::Impossible;
        lockFd_ = ::open(QFile::encodeName(path).constData(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (lockFd_ < 0) return ClaimResult::Impossible;
        struct stat facts {};
        if (::fstat(lockFd_, &facts) != 0 || !S_ISREG(facts.st_mode)) {
            releaseClaim();
            return ClaimResult::Impossible;
        }
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return ClaimResult::Taken;
    return errno == EWOULDBLOCK ? ClaimResult::Held : ClaimResult::Impossible;
}

SingleInstance::ClaimOutcome SingleInstance::Claim(int timeoutMs,
                                                   const std::function<bool()>& stopWaiting) {
    QDeadlineTimer deadline(timeoutMs);
    // Since when the present holder has said it closed yet keeps the claim.
    std::optional<QDeadlineTimer> letGo;
    bool settled = false;
    while (!settled) {
        if (Stopped(stopWaiting)) {
            releaseClaim();
            return ClaimOutcome::Abandoned;
        }
        const ClaimResult claim = tryClaim();
        if (claim == ClaimResult::Taken) break;
        if (claim == ClaimResult::Impossible) {
            // No lock can be made here: close whoever answers, as far as we can.
            releaseClaim();
            closeRunningInstance(int(std::max<qint64>(0, deadline.remainingTime())), stopWaiting);
            return Stopped(stopWaiting) ? ClaimOutcome::Abandoned : ClaimOutcome::Unclaimable;
        }
        const int left = int(std::max<qint64>(0, deadline.remainingTime()));
        switch (closeRunningInstance(left, stopWaiting)) {
            case CloseAnswer::Closed:
                // It gave up its claim before answering; one that says so and
                // keeps it is given a moment, no more.
                if (!letGo) letGo = QDeadlineTimer(kLetGoMs);
                settled = letGo->hasExpired();
                break;
            case CloseAnswer::Refused:
                releaseClaim();
                return ClaimOutcome::Beside;  // both keep running
            case CloseAnswer::Unreachable:
            case CloseAnswer::NoAnswer:
                // The holder may be between taking the claim and listening:
                // a newer start than the one that said it closed, which gets
                // its own moment to let go once it closes in turn.
                letGo.reset();
                break;
        }
        if (deadline.hasExpired()) settled = true;
        if (!settled && !Pause(kRetryMs, stopWaiting)) {
            releaseClaim();
            return ClaimOutcome::Abandoned;
        }
    }
    takeOverName_ = true;
    if (settled) {
        // The holder hangs, or holds on without closing: this start runs
        // without the claim, but takes the name over so that the next start
        // reaches it.
        releaseClaim();
        return ClaimOutcome::Unsettled;
    }
    // An instance that runs without the claim (started while several were
    // allowed, or beside a hung one) still answers under the name: it closes
    // like any other.
    const int left = int(std::max<qint64>(0, deadline.remainingTime()));
    switch (closeRunningInstance(std::max(left, 1000), stopWaiting)) {
        case CloseAnswer::NoAnswer:
            return Stopped(stopWaiting) ? ClaimOutcome::Abandoned : ClaimOutcome::Unsettled;
        default:
            return ClaimOutcome::Sole;
    }
}

// Binds the socket at `path`; `takeOver` first removes a socket (or a link)
// left there: it belongs to a player that has ended, or hangs. Anything else
// in its place is never removed.
bool SingleInstance::bindName(const QString& path, bool takeOver) {
    sockaddr_un address{};
    if (!AddressOf(path, address)) return false;
    Socket socket = NewSocket();
    if (!socket) return false;
    const QByteArray file = QFile::encodeName(path);
    struct stat facts {};
    if (takeOver && ::lstat(file.constData(), &facts) == 0 &&
        (S_ISSOCK(facts.st_mode) || S_ISLNK(facts.st_mode)))
        ::unlink(file.constData());
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    ::chmod(file.constData(), S_IRUSR | S_IWUSR);  // the user's own player alone connects
    if (::listen(socket.fd(), 16) != 0) {
        ::unlink(file.constData());
        return false;
    }
    if (::lstat(file.constData(), &facts) == 0) listenNode_ = {facts.st_dev, facts.st_ino};
    listenFd_ = socket.release();
    listenPath_ = path;
    return true;
}

void SingleInstance::Listen(std::function<QString()> currentTitle,
                            std::function<void()> closeMain) {
    currentTitle_ = std::move(currentTitle);
    closeMain_ = std::move(closeMain);
    for (const QString& path : socketPaths()) {
        if (takeOverName_) {
            if (bindName(path, true)) break;
        } else if (bindName(path, false)) {
            break;
        } else {
            // Either another instance answers under the name (multiple instances
            // are allowed) or a crashed one left its socket behind.
            if (ConnectTo(path, 200)) return;
            if (bindName(path, true)) break;
        }
        // Something that is no socket stands in the name's place: the next
        // place beside it is where a new start looks next.
    }
    if (listenFd_ < 0) return;
    listening_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::acceptClients);
}

// A full table drops the connection idle longest: no number of idle
// connections keeps a newer start from being heard.
void SingleInstance::makeRoomForClient() {
    const auto live = [this] {
        return std::count_if(clients_.begin(), clients_.end(),
                             [](const std::unique_ptr<Client>& c) { return c->fd >= 0; });
    };
    if (live() < kMaxClients) return;
    for (const auto& client : clients_) {
        if (client->fd >= 0 && !client->waiting) {
            dropClient(*client);
            return;
        }
    }
}

void SingleInstance::acceptClients() {
    // Clients dropped earlier go now: none of their handlers is running here.
    std::erase_if(clients_, [](const std::unique_ptr<Client>& client) { return client->fd < 0; });
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection stays queued and the socket readable: without
                // a pause this handler would run again at once, for ever.
                listening_->setEnabled(false);
                QTimer::singleShot(kAcceptPauseMs, listening_,
                                   [notifier = listening_] { notifier->setEnabled(true); });
            }
            return;  // none left (or none to take)
        }
        makeRoomForClient();
        if (std::count_if(clients_.begin(), clients_.end(), [](const std::unique_ptr<Client>& c) {
                return c->fd >= 0;
            }) >= kMaxClients) {
            ::close(fd);  // every connection served waits for the close already
            continue;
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
    // A newer start that took the name over has its own socket there now.
    const QByteArray file = QFile::encodeName(listenPath_);
    struct stat facts {};
    if (::lstat(file.constData(), &facts) == 0 && S_ISSOCK(facts.st_mode) &&
        std::pair(facts.st_dev, facts.st_ino) == listenNode_)
        ::unlink(file.constData());
    listenPath_.clear();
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
