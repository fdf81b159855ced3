#pragma once
// An internet radio station on the loopback interface, run by the test's own
// event loop: it sends an MP3 file over and over as an endless HTTP stream
// with ICY titles every few kilobytes, in real time after a first burst (as
// Icecast does), and it can misbehave on purpose the ways real servers do.

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

namespace zel::test {

class IcyServer final : public QObject {
  public:
    enum class Behaviour {
        Radio,                // plays, with titles
        DropFirstConnection,  // the first listener is cut off after a few seconds of sound
        StallAfterStart,      // sends a few seconds of sound, then nothing, the connection kept
        NeverSend,            // accepts and never answers
        Html,                 // a web page instead of sound
        EndlessHeader,        // header lines without end
        RedirectLoop,         // sends every request to itself again
        NotFound,             // 404
        HugeTitles,           // every metadata block as long as ICY allows
        MetaintZero,          // icy-metaint: 0, no metadata
        MetaintHuge,          // icy-metaint: 2^31
    };

    // `mp3` is sent in a loop at `bytesPerSecond` (its bit rate / 8).
    IcyServer(QByteArray mp3, int bytesPerSecond, Behaviour behaviour = Behaviour::Radio);
    ~IcyServer() override;

    QString Url(const QString& scheme = QStringLiteral("http")) const;
    // Connections accepted so far (each retry is one).
    int Connections() const { return connections_; }
    // Listeners connected now.
    int Listeners() const;
    // The title every listener hears from the next metadata block on.
    void SetTitle(const QByteArray& title) { title_ = title; }

    static constexpr int kMetaInterval = 8192;
    static constexpr int kBurstBytes = 64 * 1024;

  private:
    struct Listener {
        QPointer<QTcpSocket> socket;
        QByteArray request;
        bool answered = false;
        int number = 0;  // 1 for the first connection
        QElapsedTimer since;
        qint64 sent = 0;          // bytes of sound sent
        qint64 sinceMeta = 0;     // bytes of sound since the last metadata block
        qint64 filePosition = 0;  // where in the file the sound goes on
    };

    void Accept();
    void Read(Listener& listener);
    void Answer(Listener& listener);
    void Feed();
    void FeedOne(Listener& listener);
    QByteArray MetadataBlock() const;
    qint64 SoundAllowed(const Listener& listener) const;

    QByteArray mp3_;
    int bytesPerSecond_;
    Behaviour behaviour_;
    QTcpServer server_;
    QTimer pace_;
    QByteArray title_ = "Zel Radio - First Song";
    std::vector<std::unique_ptr<Listener>> listeners_;
    int connections_ = 0;
};

}  // namespace zel::test
