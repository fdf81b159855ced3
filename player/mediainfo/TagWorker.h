#pragma once
// Reads the tags of playlist entries on a thread of its own, in the order it
// is asked (the view's order), and posts them back in batches through a
// queued signal, each result carrying its entry's identity, never its row:
// rows move while the worker reads. Tags come from the cache when the file has not changed since;
// the cache is saved when the worker has nothing left to do and when it ends.

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "player/mediainfo/TagCache.h"
#include "player/mediainfo/TagReader.h"

namespace zel {

// An entry's identity is the model's to choose; it only has to stay the
// entry's own while the entry lives.
using EntryId = quint64;

struct TagRequest {
    EntryId id = 0;
    QString path;
};

struct TagResult {
    EntryId id = 0;
    RowTags tags;
};

class TagWorker : public QObject {
    Q_OBJECT
  public:
    // `cachePath` empty: no cache is read or written.
    TagWorker(std::unique_ptr<ITagReader> reader, QString cachePath);
    ~TagWorker() override;  // waits for the file being read, then saves the cache

    // `requests` go first, in their order, ahead of those still waiting (an
    // entry already waiting moves, it is not read twice).
    void Read(const std::vector<TagRequest>& requests);
    // Forgets every request still waiting (the list was emptied).
    void Clear();

  Q_SIGNALS:
    // Emitted on the thread the worker was made on (the UI thread), from
    // its event loop: up to kBatchSize results, or what was read in kBatchMs,
    // more when the loop was busy meanwhile.
    void TagsRead(const QList<zel::TagResult>& results);
    // Everything asked so far has been answered (and the cache saved).
    void Idle();

    // From the worker's thread: results wait in the outbox.
    void ResultsWaiting(QPrivateSignal);

  public:
    static constexpr qsizetype kBatchSize = 256;
    static constexpr int kBatchMs = 100;

  private:
    void Run();
    RowTags TagsOf(const QString& path);
    void SaveCache();
    // Worker's thread: hands results (and that it ran dry) to the outbox.
    void Post(QList<TagResult>& batch, bool idle);
    // The worker's own thread: empties the outbox into the signals.
    void Deliver();

    std::unique_ptr<ITagReader> reader_;
    const QString cachePath_;
    TagCache cache_;  // the worker's thread only, once it runs
    bool cacheChanged_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TagRequest> waiting_;
    bool stopping_ = false;
    // Results cross between the threads here, under mutex_, not inside Qt's
    // events: the signal only says that they wait.
    QList<TagResult> outbox_;
    bool idlePending_ = false;
    std::thread thread_;
};

}  // namespace zel

Q_DECLARE_METATYPE(zel::TagResult)
