/*
 * Opens a file once, notes its length, and serves reads at given offsets; failures are thrown as
 * PlatformError.
 */
#include "player/mediainfo/MediaFile.h"

#include <unistd.h>

#include "player/core/Failure.h"
#include "player/core/FileNames.h"

namespace zel {

MediaFile::MediaFile(const QString& path) {
    if (!FactsOfName(path).regularFile)
        throw PlatformError("not a readable file: " + path.toStdString());
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0 || !file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // QFile takes over the descriptor only when its open succeeds, so a failed one is closed
        // here.
        if (fd >= 0) ::close(fd);
        throw PlatformError("the file cannot be opened: " + path.toStdString());
    }
    length_ = file_.size();
}

qint64 MediaFile::ReadAt(qint64 offset, char* buffer, qint64 count) {
    if (!file_.seek(offset)) throw PlatformError("cannot seek in the file");
    qint64 total = 0;
    while (total < count) {
        // One read may deliver less than asked, so the loop continues until count or the end.
        const qint64 got = file_.read(buffer + total, count - total);
        if (got < 0) throw PlatformError("the file cannot be read");
        if (got == 0) break;  // end of file
        total += got;
    }
    return total;
}

}  // namespace zel
