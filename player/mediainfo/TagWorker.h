#pragma once
// Reads the tags of playlist entries on a thread of its own, in the order it
// is asked (the view's order), and posts them back in batches as queued
// signals carrying each entry's identity, never its row: rows move while the
// worker reads. Tags come from the cache when the file has not changed since;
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
    // Emitted from the worker's thread: receivers on the UI thread get it
    // queued. A batch holds up to kBatchSize results or what was read in
    // kBatchMs.
    void TagsRead(const QList<zel::TagResult>& results);
    // Everything asked so far has been answered (and the cache saved).
    void Idle();

  public:
    static constexpr qsizetype kBatchSize = 256;
    static constexpr int kBatchMs = 100;

  private:
    void Run();
    RowTags TagsOf(const QString& path);
    void SaveCache();

    std::unique_ptr<ITagReader> reader_;
    const QString cachePath_;
    TagCache cache_;  // the worker's thread only, once it runs
    bool cacheChanged_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TagRequest> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace zel

Q_DECLARE_METATYPE(zel::TagResult)
