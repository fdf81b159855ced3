/*
 * Keeps one temporary file per process, named after the process id so that parallel runs do not
 * collide, and rewrites it for each input. The file is created on the first write and removed by a
 * static object's destructor at normal exit; Broken aborts, which skips that destructor and leaves
 * the failing input on disk.
 */
#include "fuzz/FuzzFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <cstdlib>

namespace zel::fuzz {
namespace {

struct FuzzFile {
    FuzzFile()
        : path(QDir::tempPath() + QStringLiteral("/zel-fuzz-%1.bin").arg(::getpid())),
          native(path.toLocal8Bit()) {}
    ~FuzzFile() { ::unlink(native.constData()); }
    QString path;
    QByteArray native;
};

FuzzFile& File() {
    static FuzzFile file;
    return file;
}

}  // namespace

const QString& WriteFuzzFile(const std::uint8_t* data, std::size_t size, qint64 length) {
    FuzzFile& file = File();
    const int fd = ::open(file.native.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) Broken("cannot write the fuzz file");
    std::size_t written = 0;
    while (written < size) {
        // write() may take fewer bytes than asked, so the loop continues from where it stopped.
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n <= 0) Broken("cannot write the fuzz file");
        written += static_cast<std::size_t>(n);
    }
    if (length > static_cast<qint64>(size) && ::ftruncate(fd, length) != 0)
        Broken("cannot extend the fuzz file");
    ::close(fd);
    return file.path;
}

void Broken(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace zel::fuzz
