/*
 * Reads tags on a thread of its own and hands them over in batches. Read puts requests in
 * waiting_; Run takes them one by one, gets the tags from the cache or the reader, and Post moves
 * full batches to outbox_. A queued signal then has Deliver emit them on the thread this object
 * belongs to. The mutex guards the queue, the outbox and the flags, while the cache and the reader
 * are used by the worker thread alone and need no lock.
 */
#include "player/mediainfo/TagWorker.h"

#include <QElapsedTimer>
#include <unordered_set>

namespace zel {

TagWorker::TagWorker(std::unique_ptr<ITagReader> reader, QString cachePath)
    : reader_(std::move(reader)), cachePath_(std::move(cachePath)) {
    qRegisterMetaType<QList<zel::TagResult>>();
    connect(this, &TagWorker::ResultsWaiting, this, &TagWorker::Deliver, Qt::QueuedConnection);
    // Started last, when the members Run uses are built and the connection stands.
    thread_ = std::thread([this] { Run(); });
}

TagWorker::~TagWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    // Waits for the file being read, if any, and for the last save of the cache.
    thread_.join();
}

void TagWorker::Read(const std::vector<TagRequest>& requests) {
    {
        std::lock_guard lock(mutex_);
        std::unordered_set<EntryId> asked;
        asked.reserve(requests.size());
        std::deque<TagRequest> queue;
        for (const TagRequest& r : requests)
            if (asked.insert(r.id).second) queue.push_back(r);  // each id once, at its first place
        // New requests go ahead of older ones: with 1, 2, 3 waiting, a call for 3, 5, 3 leaves 3,
        // 5, 1, 2.
        for (TagRequest& r : waiting_)
            if (!asked.contains(r.id)) queue.push_back(std::move(r));
        waiting_ = std::move(queue);
    }
    wake_.notify_all();
}

void TagWorker::Clear() {
    std::lock_guard lock(mutex_);
    // A file already taken from the queue is still read and its result delivered.
    waiting_.clear();
}

RowTags TagWorker::TagsOf(const QString& path) {
    // Stamped before the read: if the file changes meanwhile, the kept stamp no longer matches and
    // the next request reads it again.
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) return {};  // missing, a folder, a device: nothing to read or keep
    if (std::optional<RowTags> kept = cache_.Find(path, *stamp)) return *kept;
    RowTags tags = reader_->Read(path);
    cache_.Store(path, *stamp, tags);
    cacheChanged_ = true;
    return tags;
}

void TagWorker::SaveCache() {
    if (cacheChanged_ && !cachePath_.isEmpty()) cache_.Save(cachePath_);
    cacheChanged_ = false;
}

void TagWorker::Post(QList<TagResult>& batch, bool idle) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        // One signal is enough until Deliver empties the outbox; later batches join those it will
        // collect.
        wasEmpty = outbox_.isEmpty() && !idlePending_;
        outbox_.append(std::move(batch));
        idlePending_ = idlePending_ || idle;
    }
    batch.clear();
    if (wasEmpty) Q_EMIT ResultsWaiting(QPrivateSignal());
}

void TagWorker::Deliver() {
    QList<TagResult> results;
    bool idle = false;
    {
        std::lock_guard lock(mutex_);
        results.swap(outbox_);
        std::swap(idle, idlePending_);
    }
    // Emitted without the lock, so a slot may call Read or Clear, which take the same mutex.
    // Results go out before Idle.
    if (!results.isEmpty()) Q_EMIT TagsRead(results);
    if (idle) Q_EMIT Idle();
}

void TagWorker::Run() {
    if (!cachePath_.isEmpty()) cache_ = TagCache::Load(cachePath_);
    QList<TagResult> batch;
    QElapsedTimer sinceSent;
    sinceSent.start();
    const auto send = [&](bool idle) {
        if (!batch.isEmpty() || idle) Post(batch, idle);
        sinceSent.restart();
    };
    for (;;) {
        TagRequest next;
        {
            std::unique_lock lock(mutex_);
            if (waiting_.empty() && !stopping_) {
                // Posting locks the mutex itself, and saving may be slow. A request or stop
                // arriving meanwhile is not lost, as the wait checks its condition before
                // sleeping.
                lock.unlock();
                send(false);  // the last results before the cache is written
                SaveCache();
                send(true);
                lock.lock();
                wake_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
            }
            // Results not yet posted are dropped here, but their tags are in the cache, which is
            // saved after the loop.
            if (stopping_) break;
            next = std::move(waiting_.front());
            waiting_.pop_front();
        }
        batch.append(TagResult{next.id, TagsOf(next.path)});
        // The time is looked at after each file, so a slow file delays the results batched before
        // it.
        if (batch.size() >= kBatchSize || sinceSent.elapsed() >= kBatchMs) send(false);
    }
    SaveCache();
}

}  // namespace zel
