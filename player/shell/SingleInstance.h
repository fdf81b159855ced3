#pragma once
// One running player per user. The running player holds a lock on a file in
// a folder private to the user (the runtime folder, else one in the user's
// cache folder) for its whole run and answers on a local (Unix domain) socket
// beside it. A new start claims the lock; while another player holds it, the
// new start asks that one to close and waits until it has saved everything,
// then tries again. Of any number of simultaneous starts exactly one ends up
// running. A player answers only while its main window still carries the
// application title. Every wait has a bound: a start that cannot settle the
// claim in time runs on its own.

#include <sys/types.h>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace zel {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // `serverName` defaults to a per-user name derived from the application
    // title; empty when the user has no private folder for it.
    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultServerName();

    // `path` as a folder fit to hold the claim: a real folder (not a link),
    // the user's own, that no one else may write to. With `make`, a missing
    // folder is made (mode 0700) and one of the user's own that is wider is
    // narrowed.
    static bool IsPrivateFolder(const QString& path, bool make);

    // Most connections served at a time; beyond them the one idle longest goes.
    static constexpr int kMaxClients = 8;

    // What became of a request to close the running instance.
    enum class CloseAnswer {
        Closed,       // it finished its shut-down sequence
        Refused,      // its main window no longer carries the application title
        Unreachable,  // nothing answers under the name
        NoAnswer,     // it took the request but did not finish within the wait
    };

    // Asks a running instance to close and waits until it has finished its
    // shut-down, at most `timeoutMs`.
    CloseAnswer CloseRunningInstance(int timeoutMs);

    enum class ClaimOutcome {
        Sole,         // this start holds the claim; an earlier instance closed
        Beside,       // the earlier instance refused to close: both keep running
        Unsettled,    // the earlier instance could not be reached or closed in
                      // time: this start runs on its own
        Unclaimable,  // no claim can be made here (no private folder, a link in
                      // the lock's place): this start runs on its own
        Abandoned,    // `stopWaiting` said so: the start is to end
    };

    // Makes this start the one running instance: closes the holder of the claim
    // until the claim is free, then takes it, all within `timeoutMs`. When the
    // holder does not answer or close in time this start runs without the
    // claim but answers under the name in its place. `stopWaiting` is asked
    // throughout the wait (a termination signal ends a start at any point).
    ClaimOutcome Claim(int timeoutMs, const std::function<bool()>& stopWaiting = {});

    // Starts answering close requests. `currentTitle` gives the main window's
    // caption; `closeMain` asks the main window to close. Holding the claim (or
    // standing in for a hung holder), the socket name is taken over from
    // whatever is left there; otherwise the name is used only when free.
    void Listen(std::function<QString()> currentTitle, std::function<void()> closeMain);

    // The shut-down sequence has finished: stops answering, gives up the claim,
    // and tells every instance waiting on a close request.
    void AnswerClosed();

  private:
    // A connection to this player: what it sent so far, and whether it waits
    // for the close to finish.
    struct Client {
        int fd = -1;
        QSocketNotifier* readable = nullptr;
        QByteArray received;
        bool waiting = false;
    };

    enum class ClaimResult { Taken, Held, Impossible };
    ClaimResult tryClaim();
    CloseAnswer closeRunningInstance(int timeoutMs, const std::function<bool()>& stopWaiting);
    bool bindName(const QString& path, bool takeOver);
    void acceptClients();
    void makeRoomForClient();
    void readRequest(Client& client);
    void dropClient(Client& client);
    void stopListening();
    void releaseClaim();
    QString basePath() const;
    QString lockPath() const;
    QStringList socketPaths() const;

    QString serverName_;
    int lockFd_ = -1;
    bool takeOverName_ = false;
    int listenFd_ = -1;
    QString listenPath_;                    // where this player answers
    std::pair<dev_t, ino_t> listenNode_{};  // the socket made there
    QSocketNotifier* listening_ = nullptr;
    std::function<QString()> currentTitle_;
    std::function<void()> closeMain_;
    // A dropped client stays until the next connection is accepted: its
    // notifier's handler may still be running when it is dropped.
    std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace zel
