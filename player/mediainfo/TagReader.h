#pragma once
// What a playlist row shows of its file (title, artist, album, track, length)
// and the reader that gets it. The worker (TagWorker.h) runs a reader off the
// UI thread; tests give it a fake.

#include <QString>
#include <memory>

namespace zel {

// A row keeps little of each field: it shows one line.
inline constexpr qsizetype kMaxRowTagLength = 256;

struct RowTags {
    QString title, artist, album;
    int track = 0;         // 0 when unknown
    qint64 lengthMs = -1;  // -1 when unknown
    bool operator==(const RowTags&) const = default;
};

class ITagReader {
  public:
    virtual ~ITagReader() = default;
    // Called on the worker's thread, one path at a time; never throws. A file
    // that cannot be read gives empty tags.
    virtual RowTags Read(const QString& path) = 0;
};

// TagLib, lengths from the headers alone (LengthReading::Fast).
std::unique_ptr<ITagReader> CreateTagLibTagReader();

}  // namespace zel
