// The single-instance claim against holders that do not behave: ones that
// say they closed and keep the claim, hang up, never answer or never listen,
// links planted in the claim's place, and floods of idle connections.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "player/core/Modal.h"
#include "player/shell/SingleInstance.h"
#include "support/Waiting.h"

namespace zel {
namespace {

using Outcome = SingleInstance::ClaimOutcome;

int ListenAt(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ConnectTo(const QString& path, int flags = 0) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Another process's part, played by a thread: it holds the claim and answers
// under the name the way it was told to.
class FakeHolder {
  public:
    enum class Manner { SaysClosed, HangsUp, NeverAnswers, DoesNotListen };

    FakeHolder(const QString& base, Manner manner) : manner_(manner) {
        lockFd_ = ::open(QFile::encodeName(base + ".lock").constData(), O_RDWR | O_CREAT, 0600);
        held_ = lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
        if (manner == Manner::DoesNotListen) return;
        listenFd_ = ListenAt(base);
        if (listenFd_ >= 0) thread_ = std::thread([this] { serve(); });
    }
    ~FakeHolder() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : clients_) ::close(fd);
        if (listenFd_ >= 0) ::close(listenFd_);
        if (lockFd_ >= 0) ::close(lockFd_);
    }
    bool Ready() const { return held_ && (manner_ == Manner::DoesNotListen || listenFd_ >= 0); }
    int Requests() const { return requests_; }

  private:
    void serve() {
        while (!stop_) {
            pollfd incoming{listenFd_, POLLIN, 0};
            if (::poll(&incoming, 1, 20) <= 0) continue;
            const int fd = ::accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            char bytes[64];
            if (::read(fd, bytes, sizeof bytes) > 0) ++requests_;
            switch (manner_) {
                case Manner::SaysClosed: {
                    [[maybe_unused]] const ssize_t sent = ::write(fd, "closed\n", 7);
                    ::close(fd);
                    break;
                }
                case Manner::HangsUp:
                    ::close(fd);
                    break;
                default:
                    clients_.push_back(fd);
                    break;
            }
        }
    }

    Manner manner_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    bool held_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> clients_;
    std::thread thread_;
};

class SingleInstanceClaim : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString base() const { return dir_.filePath("Zel_Player"); }

    // Asks the instance answering under `base` to close from another thread
    // while this one handles the events of the instance asked.
    static SingleInstance::CloseAnswer AskToClose(const QString& name) {
        std::atomic<bool> done{false};
        SingleInstance::CloseAnswer answer = SingleInstance::CloseAnswer::NoAnswer;
        std::thread asker([&] {
            SingleInstance newer(name);
            answer = newer.CloseRunningInstance(20000);
            done = true;
        });
        test::WaitHandlingEvents([&] { return done.load(); }, 30000);
        asker.join();
        return answer;
    }

    QTemporaryDir dir_;
};

// Whatever the holder does, the claim ends within its bound and the start
// then answers under the name in the holder's place.
TEST_F(SingleInstanceClaim, AHolderThatDoesNotCloseCannotHoldTheStart) {
    using Manner = FakeHolder::Manner;
    for (const Manner manner :
         {Manner::SaysClosed, Manner::HangsUp, Manner::NeverAnswers, Manner::DoesNotListen}) {
        SCOPED_TRACE(int(manner));
        {
            FakeHolder holder(base(), manner);
            ASSERT_TRUE(holder.Ready());
            SingleInstance start(base());
            EXPECT_EQ(start.Claim(1500), Outcome::Unsettled);
            bool asked = false;
            start.Listen([] { return kAppTitle; },
                         [&] {
                             asked = true;
                             start.AnswerClosed();
                         });
            EXPECT_EQ(AskToClose(base()), SingleInstance::CloseAnswer::Closed);
            EXPECT_TRUE(asked) << "the start took the name over";
        }
        QFile::remove(base());
    }
}

TEST_F(SingleInstanceClaim, AStopRequestEndsTheWaitAtOnce) {
    FakeHolder holder(base(), FakeHolder::Manner::NeverAnswers);
    ASSERT_TRUE(holder.Ready());
    SingleInstance start(base());
    // Stops once the holder has the request: the wait is under way.
    EXPECT_EQ(start.Claim(600000, [&] { return holder.Requests() > 0; }), Outcome::Abandoned);
}

// Something that is no socket in the name's place (a folder, a file) is left
// alone; the player answers beside it and a newer start still reaches it.
TEST_F(SingleInstanceClaim, AnythingButASocketInTheNamesPlaceIsLeftAlone) {
    for (const bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(base() + "/kept"));
        } else {
            QFile file(base());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        {
            SingleInstance first(base());
            ASSERT_EQ(first.Claim(2000), Outcome::Sole);
            bool asked = false;
            first.Listen([] { return kAppTitle; },
                         [&] {
                             asked = true;
                             first.AnswerClosed();
                         });
            EXPECT_EQ(AskToClose(base()), SingleInstance::CloseAnswer::Closed);
            EXPECT_TRUE(asked);
        }
        EXPECT_EQ(QFileInfo(base()).isDir(), folder);
        EXPECT_TRUE(QFileInfo::exists(folder ? base() + "/kept" : base()));
        EXPECT_FALSE(QFileInfo::exists(base() + ".socket")) << "the socket goes with its player";
        if (folder) {
            QDir(base()).removeRecursively();
        } else {
            QFile::remove(base());
        }
    }
}

// Links planted in the socket's or the lock's place are never followed: no
// request reaches the socket a link points to, no file appears where a link
// to nothing points.
TEST_F(SingleInstanceClaim, PlantedLinksAreNotFollowed) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    FakeHolder stranger(elsewhere.filePath("Zel_Player"), FakeHolder::Manner::SaysClosed);
    ASSERT_TRUE(stranger.Ready());
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.filePath("Zel_Player")).constData(),
                        QFile::encodeName(base()).constData()),
              0);
    {
        SingleInstance start(base());
        EXPECT_EQ(start.Claim(2000), Outcome::Sole);
        start.Listen([] { return kAppTitle; }, [&] { start.AnswerClosed(); });
        EXPECT_EQ(AskToClose(base()), SingleInstance::CloseAnswer::Closed);
    }
    EXPECT_EQ(stranger.Requests(), 0);

    const QString nowhere = elsewhere.filePath("made-through-a-link");
    QFile::remove(base() + ".lock");
    ASSERT_EQ(::symlink(QFile::encodeName(nowhere).constData(),
                        QFile::encodeName(base() + ".lock").constData()),
              0);
    SingleInstance start(base());
    EXPECT_EQ(start.Claim(500), Outcome::Unclaimable);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// Idle connections beyond the bound push out the ones idle longest: a newer
// start that asks after a flood is still heard.
TEST_F(SingleInstanceClaim, AFloodOfIdleConnectionsDoesNotKeepANewerStartOut) {
    SingleInstance running(base());
    ASSERT_EQ(running.Claim(2000), Outcome::Sole);
    bool asked = false;
    running.Listen([] { return kAppTitle; },
                   [&] {
                       asked = true;
                       running.AnswerClosed();
                   });
    std::vector<int> idle;
    // Connecting never waits: a full backlog is left to the player, whose
    // events run between the tries.
    while (idle.size() < 300) {
        const int fd = ConnectTo(base(), SOCK_NONBLOCK);
        if (fd >= 0) {
            idle.push_back(fd);
        } else {
            QCoreApplication::processEvents();
        }
    }
    test::WaitHandlingEvents([&] {
        int served = 0;
        for (int fd : idle) {
            pollfd hungUp{fd, POLLIN, 0};
            if (::poll(&hungUp, 1, 0) == 0) ++served;
        }
        return served <= SingleInstance::kMaxClients;
    });
    // The connections beyond the bound are closed by the player.
    int closedByPlayer = 0;
    for (int fd : idle) {
        pollfd hungUp{fd, POLLIN, 0};
        if (::poll(&hungUp, 1, 0) == 1) ++closedByPlayer;
    }
    EXPECT_GE(closedByPlayer, int(idle.size()) - SingleInstance::kMaxClients);
    EXPECT_EQ(AskToClose(base()), SingleInstance::CloseAnswer::Closed);
    EXPECT_TRUE(asked);
    for (int fd : idle) ::close(fd);
}

class PrivateFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        savedCache_ = qgetenv("XDG_CACHE_HOME");
    }
    void TearDown() override {
        qputenv("XDG_RUNTIME_DIR", savedRuntime_);
        qputenv("XDG_CACHE_HOME", savedCache_);
    }
    static mode_t ModeOf(const QString& path) {
        struct stat facts {};
        return ::lstat(QFile::encodeName(path).constData(), &facts) == 0 ? facts.st_mode & 07777
                                                                         : 0;
    }
    QTemporaryDir dir_;
    QByteArray savedRuntime_;
    QByteArray savedCache_;
};

TEST_F(PrivateFolder, OnlyARealFolderOfTheUsersOwnIsUsed) {
    const QString real = dir_.filePath("real");
    ASSERT_TRUE(QDir().mkdir(real));
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        bool asIs;     // fit without changes
        bool madeFit;  // fit once made private
        mode_t modeAfter;
    } cases[] = {
        {"missing", [](const QString&) {}, false, true, 0700},
        {"private",
         [](const QString& p) {
             QDir().mkdir(p);
             ::chmod(QFile::encodeName(p), 0700);
         },
         true, true, 0700},
        {"readable by others",
         [](const QString& p) {
             QDir().mkdir(p);
             ::chmod(QFile::encodeName(p), 0755);
         },
         true, true, 0700},
        {"writable by others",
         [](const QString& p) {
             QDir().mkdir(p);
             ::chmod(QFile::encodeName(p), 0777);
         },
         false, true, 0700},
        {"a link to a folder",
         [&](const QString& p) {
             ASSERT_EQ(::symlink(QFile::encodeName(real), QFile::encodeName(p)), 0);
         },
         false, false, 0777},
        {"a file",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         false, false, 0},
    };
    for (const auto& c : cases) {
        const QString path = dir_.filePath(QString::fromUtf8(c.name));
        c.make(path);
        EXPECT_EQ(SingleInstance::IsPrivateFolder(path, false), c.asIs) << c.name;
        EXPECT_EQ(SingleInstance::IsPrivateFolder(path, true), c.madeFit) << c.name;
        if (c.modeAfter) {
            EXPECT_EQ(ModeOf(path), c.modeAfter) << c.name;
        }
    }
}

TEST_F(PrivateFolder, AnotherUsersFolderIsNotUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    const QString theirs = dir_.filePath("theirs");
    ASSERT_TRUE(QDir().mkdir(theirs));
    ASSERT_EQ(::chmod(QFile::encodeName(theirs), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(theirs), 65534, 65534), 0);
    EXPECT_FALSE(SingleInstance::IsPrivateFolder(theirs, true));
}

// Without a runtime folder fit for it, the name lives in a private folder of
// the player's own in the user's cache folder, never in the shared
// temporary folder.
TEST_F(PrivateFolder, WithoutARuntimeFolderTheNameLivesInTheUsersCache) {
    const QString cache = dir_.filePath("cache");
    qputenv("XDG_CACHE_HOME", cache.toUtf8());
    const QString shared = dir_.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared), 01777), 0);
    for (const QByteArray& runtime : {QByteArray(), QByteArray("relative"), shared.toUtf8()}) {
        if (runtime.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
        EXPECT_EQ(SingleInstance::DefaultServerName(), cache + "/zel_player/Zel_Player")
            << runtime.constData();
        EXPECT_EQ(ModeOf(cache + "/zel_player"), 0700u);
    }
    // The player's folder there replaced by a link: no name at all.
    QDir(cache + "/zel_player").removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(shared), QFile::encodeName(cache + "/zel_player")), 0);
    EXPECT_EQ(SingleInstance::DefaultServerName(), "");
    SingleInstance start(SingleInstance::DefaultServerName());
    EXPECT_EQ(start.Claim(300), Outcome::Unclaimable);
    EXPECT_TRUE(
        QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
}

}  // namespace
}  // namespace zel
