/*
 * Keeps row tags in a hash by path and moves them to and from a checksummed file. StampOf supplies
 * the size and time that Find compares, so an entry whose file has changed counts as absent until
 * Store replaces it. Save writes what Serialize builds, and Load hands the file's bytes to Parse,
 * which checks mark and hash before it decodes anything. Serialize and Parse must agree on the
 * order and types of the fields; a change to either needs a new mark, or old files would be
 * misread.
 */
#include "player/mediainfo/TagCache.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "player/core/FileNames.h"

namespace zel {
namespace {

constexpr char kMagic[] = "ZELTAGS1";
// The mark without its terminating zero.
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kHashSize = 32;  // SHA-256 of what comes before it
constexpr qint64 kMaxCacheFileBytes = 256 * 1024 * 1024;

QByteArray HashOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

std::optional<FileStamp> StampOf(const QString& path) {
    struct stat facts {};
    if (::stat(NameToBytes(path).constData(), &facts) != 0 || !S_ISREG(facts.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds become one number: 5 s and 7 ns give 5,000,000,007, so two writes
    // within one second can still differ.
    return FileStamp{qint64(facts.st_size),
                     qint64(facts.st_mtim.tv_sec) * 1'000'000'000 + facts.st_mtim.tv_nsec};
}

std::optional<RowTags> TagCache::Find(const QString& path, const FileStamp& stamp) const {
    const auto found = entries_.constFind(path);
    if (found == entries_.constEnd() || !(found->stamp == stamp)) return std::nullopt;
    // Possible in a const method because the flag is mutable; it spares this entry when Serialize
    // has to choose.
    found->used = true;
    return found->tags;
}

void TagCache::Store(const QString& path, const FileStamp& stamp, const RowTags& tags) {
    entries_.insert(path, Entry{stamp, tags, true});
}

QByteArray TagCache::Serialize() const {
    QByteArray bytes(kMagic, kMagicSize);
    {
        // Appends, since the mark is already in the buffer. The block ends the stream before the
        // hash is taken.
        QDataStream out(&bytes, QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_0);
        // Files of old lists go first when the cache grows too large.
        const bool all = entries_.size() <= kMaxEntries;
        qsizetype count = 0;
        // Counted ahead of the loop because the number precedes the entries and must match them.
        // With 25,000 entries of which 3,000 are used, 3,000 are written; with 22,000 used, it is
        // the first 20,000 the hash yields.
        for (const Entry& e : entries_) count += all || e.used;
        count = std::min(count, kMaxEntries);
        out << quint32(count);
        for (auto it = entries_.constBegin(); it != entries_.constEnd() && count > 0; ++it) {
            const Entry& e = it.value();
            if (!all && !e.used) continue;
            --count;
            out << it.key() << e.stamp.size << e.stamp.modifiedNs << e.tags.title << e.tags.artist
                << e.tags.album << qint32(e.tags.track) << e.tags.lengthMs;
        }
    }
    return bytes + HashOf(bytes);
}

TagCache TagCache::Parse(QByteArrayView bytes) {
    TagCache cache;
    if (bytes.size() < kMagicSize + kHashSize || !bytes.startsWith(QByteArrayView(kMagic)))
        return cache;
    const QByteArrayView body = bytes.first(bytes.size() - kHashSize);
    if (HashOf(body) != bytes.last(kHashSize)) return cache;

    // Reads in place without a copy, so the caller's bytes must stay alive until Parse returns.
    QDataStream in(QByteArray::fromRawData(body.data() + kMagicSize, body.size() - kMagicSize));
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    // Checked before the reserve, so an absurd count cannot claim memory.
    if (count > quint32(kMaxEntries)) return cache;
    cache.entries_.reserve(count);
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString path;
        Entry e;
        qint32 track = 0;
        in >> path >> e.stamp.size >> e.stamp.modifiedNs >> e.tags.title >> e.tags.artist >>
            e.tags.album >> track >> e.tags.lengthMs;
        e.tags.track = track;
        if (in.status() == QDataStream::Ok) cache.entries_.insert(path, e);
    }
    // Entries that end early void the whole cache, including those already decoded.
    if (in.status() != QDataStream::Ok) return TagCache();
    return cache;
}

QString TagCache::DefaultPath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return {};
    return cache + QStringLiteral("/zel_player/tags");
}

TagCache TagCache::Load(const QString& path) {
    const NameFacts facts = FactsOfName(path);
    if (!facts.regularFile || facts.size > kMaxCacheFileBytes) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Parse(file.read(kMaxCacheFileBytes));
}

bool TagCache::Save(const QString& path) const {
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Serialize();
    // A short write is abandoned here; without the commit the file at `path` is left as it was.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace zel
