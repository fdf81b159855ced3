#pragma once
// One running player per user. The running player holds a lock on a file in
// the user's runtime folder for its whole run and answers on a local (Unix
// domain) socket beside it. A new start claims the lock; while another player holds it, the new
// start asks that one to close and waits until it has saved everything, then tries again. Of any
// number of simultaneous starts exactly one ends up running. A player answers only while its main
// window still carries the application title.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace zel {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // `serverName` defaults to a per-user name derived from the application title.
    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultServerName();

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

    // Makes this start the one running instance: closes the holder of the claim
    // until the claim is free, then takes it. Returns false when this start
    // must run beside another instance: one that refused, one that did not
    // finish closing within `timeoutMs` (this start then answers under the
    // name in its place), or where no lock can be made.
    bool Claim(int timeoutMs);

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
    bool bindName(bool takeOver);
    void acceptClients();
    void readRequest(Client& client);
    void dropClient(Client& client);
    void stopListening();
    void releaseClaim();
    QString basePath() const;
    QString lockPath() const;

    QString serverName_;
    int lockFd_ = -1;
    bool takeOverName_ = false;
    int listenFd_ = -1;
    QSocketNotifier* listening_ = nullptr;
    std::function<QString()> currentTitle_;
    std::function<void()> closeMain_;
    // A dropped client stays until the next connection is accepted: its
    // notifier's handler may still be running when it is dropped.
    std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace zel
