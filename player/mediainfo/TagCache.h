#pragma once
// Row tags kept between runs, by path, file size and modification time: a
// file that changed is read again. The file lives in the user's cache folder,
// is written whole or not at all, and one that is damaged is ignored.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <optional>

#include "player/mediainfo/TagReader.h"

namespace zel {

// What identifies a file's state without reading it.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (links followed); none for anything else.
std::optional<FileStamp> StampOf(const QString& path);

class TagCache {
  public:
    // A saved cache holds at most this many files (a list holds 10 000);
    // beyond it only the files asked for in this run are saved.
    static constexpr qsizetype kMaxEntries = 20'000;

    // The tags kept for `path` when its stamp is still `stamp`.
    std::optional<RowTags> Find(const QString& path, const FileStamp& stamp) const;
    void Store(const QString& path, const FileStamp& stamp, const RowTags& tags);
    qsizetype Size() const { return entries_.size(); }

    // The cache as bytes and back; Parse gives an empty cache for bytes that
    // are damaged, of another version, or not a cache at all.
    QByteArray Serialize() const;
    static TagCache Parse(QByteArrayView bytes);

    // $XDG_CACHE_HOME/zel_player/tags, or empty when there is no cache folder.
    static QString DefaultPath();
    // An unreadable or damaged file gives an empty cache.
    static TagCache Load(const QString& path);
    // Through a temporary file that replaces `path` once complete; false when
    // it cannot be written (the old file then stays).
    bool Save(const QString& path) const;

  private:
    struct Entry {
        FileStamp stamp;
        RowTags tags;
        mutable bool used = false;  // asked for or stored in this run
    };
    QHash<QString, Entry> entries_;
};

}  // namespace zel
