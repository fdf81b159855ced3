#pragma once
// One running player per user: a new instance asks the earlier one to close and
// goes on once the earlier one has saved everything. The earlier instance is
// found by a local socket named after the application title, and answers only
// while its main window still carries that title.

#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QLocalServer;

namespace zel {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // `serverName` defaults to a per-user name derived from the application title.
    explicit SingleInstance(QString serverName = DefaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString DefaultServerName();

    // Asks a running instance to close and waits until it has finished its
    // shut-down, at most `timeoutMs`. Returns true when an instance answered.
    bool CloseRunningInstance(int timeoutMs);

    // Starts answering close requests. `currentTitle` gives the main window's
    // caption; `closeMain` asks the main window to close.
    void Listen(std::function<QString()> currentTitle, std::function<void()> closeMain);

    // Tells every instance waiting on a close request that this one has
    // finished its shut-down sequence.
    void AnswerClosed();

  private:
    void answer();

    QString serverName_;
    QLocalServer* server_ = nullptr;
    std::function<QString()> currentTitle_;
    std::function<void()> closeMain_;
    std::vector<QPointer<QLocalSocket>> waiting_;
};

}  // namespace zel
