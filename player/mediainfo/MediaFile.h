#pragma once
// Read access for the media readers: a regular file, its length, and bytes at
// an offset. Directories, pipes and devices are refused up front, since opening
// or reading them could block or never end.

#include <QFile>
#include <QString>

namespace zel {

class MediaFile {
  public:
    // Throws PlatformError when the path is not a regular file that can be opened.
    explicit MediaFile(const QString& path);

    qint64 Length() const { return length_; }

    // Reads up to `count` bytes starting at `offset`; returns how many were read
    // (fewer at the end of the file). Throws PlatformError when reading fails.
    qint64 ReadAt(qint64 offset, char* buffer, qint64 count);

  private:
    QFile file_;
    qint64 length_ = 0;
};

}  // namespace zel
