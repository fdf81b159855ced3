#include "player/mediainfo/CoverCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace zel {

namespace {

// The file name ending for a picture: by its bytes first, by the type its tag
// states when the bytes are not recognised.
QString ExtensionFor(const TagPicture& picture) {
    QString type = PictureMimeType(picture.bytes);
    if (type.isEmpty()) type = picture.mimeType.trimmed().toLower();
    if (type == QLatin1String("image/jpeg") || type == QLatin1String("image/jpg"))
        return QStringLiteral("jpg");
    if (type == QLatin1String("image/png")) return QStringLiteral("png");
    if (type == QLatin1String("image/gif")) return QStringLiteral("gif");
    if (type == QLatin1String("image/bmp")) return QStringLiteral("bmp");
    if (type == QLatin1String("image/webp")) return QStringLiteral("webp");
    return {};
}

// The names the cache writes: a picture's hash and ending, and while it is
// being written the same name with a dot before and a random ending after.
// Anything else in the folder belongs to someone else and is never touched.
const QRegularExpression& CoverName() {
    static const QRegularExpression name(QStringLiteral("^[0-9a-f]{40}\\.(jpg|png|gif|bmp|webp)$"));
    return name;
}
const QRegularExpression& UnfinishedCoverName() {
    static const QRegularExpression name(
        QStringLiteral("^\\.[0-9a-f]{40}\\.(jpg|png|gif|bmp|webp)\\.[0-9a-f]{16}$"));
    return name;
}

// A file left half-written this long ago belongs to a player that ended while
// writing it.
constexpr qint64 kUnfinishedAgeSeconds = 600;

// A folder descriptor that closes itself.
class Folder {
  public:
    explicit Folder(int fd = -1) : fd_(fd) {}
    ~Folder() {
        if (fd_ >= 0) ::close(fd_);
    }
    Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder& operator=(Folder&&) = delete;
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Opens (making it when missing) the folder `name` inside `parent` as a real
// folder of the user's own: a symbolic link there, or a folder of another
// user, is not used. The folder is kept private to the user.
Folder OpenOwnFolder(int parent, const char* name) {
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return Folder();
    Folder folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return folder;
    struct stat facts {};
    if (::fstat(folder.fd(), &facts) != 0 || facts.st_uid != ::geteuid()) return Folder();
    if ((facts.st_mode & 077) != 0) ::fchmod(folder.fd(), 0700);
    return folder;
}

// The covers folder, opened without following a link at its two own levels.
Folder OpenCoverFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return Folder();
    if (!QDir().mkpath(cache)) return Folder();
    const Folder cacheRoot(
        ::open(QFile::encodeName(cache).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!cacheRoot) return Folder();
    const Folder player = OpenOwnFolder(cacheRoot.fd(), "zel_player");
    if (!player) return Folder();
    return OpenOwnFolder(player.fd(), "covers");
}

// The facts of `name` itself in `folder` (a link is not followed); false
// when there is no such entry.
bool EntryFacts(const Folder& folder, const QByteArray& name, struct stat& facts) {
    return ::fstatat(folder.fd(), name.constData(), &facts, AT_SYMLINK_NOFOLLOW) == 0;
}

// A cached picture on disk, for pruning.
struct CachedFile {
    QByteArray name;
    qint64 size = 0;
    qint64 usedSeconds = 0;  // modification time: a reuse touches it
};

std::vector<CachedFile> ListOwnFiles(const Folder& folder, const QByteArray& keep) {
    std::vector<CachedFile> files;
    const int listFd = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return files;
    DIR* listing = ::fdopendir(listFd);
    if (!listing) {
        ::close(listFd);
        return files;
    }
    const qint64 now = ::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        const QString text = QString::fromLatin1(name);
        const bool finished = CoverName().match(text).hasMatch();
        if ((!finished && !UnfinishedCoverName().match(text).hasMatch()) || name == keep) continue;
        struct stat facts {};
        if (!EntryFacts(folder, name, facts) || !S_ISREG(facts.st_mode)) continue;
        if (!finished) {
            if (now - facts.st_mtime > kUnfinishedAgeSeconds)
                ::unlinkat(folder.fd(), name.constData(), 0);
            continue;
        }
        files.push_back({name, qint64(facts.st_size), qint64(facts.st_mtime)});
    }
    ::closedir(listing);
    return files;
}

// Removes the cache's own pictures used longest ago until the folder is
// within `limits`; `keep`, the picture just written, counts as the newest
// whatever its stamp: the kernel stamps a write with a coarse clock that can
// lag a touch made a moment before. Files of any other name are not counted.
void Prune(const Folder& folder, const QByteArray& keep, qint64 keepSize,
           const CoverCacheLimits& limits) {
    std::vector<CachedFile> files = ListOwnFiles(folder, keep);
    std::sort(files.begin(), files.end(), [](const CachedFile& a, const CachedFile& b) {
        return a.usedSeconds > b.usedSeconds;  // newest first
    });
    int count = 1;
    qint64 bytes = keepSize;
    for (const CachedFile& file : files) {
        if (count < limits.maxFiles && bytes + file.size <= limits.maxBytes) {
            ++count;
            bytes += file.size;
            continue;
        }
        ::unlinkat(folder.fd(), file.name.constData(), 0);
    }
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += n;
    }
    return true;
}

// Writes `bytes` to a new file of the cache's own in `folder` and renames it
// to `name`: whatever stood under that name (a damaged picture, a link) is
// replaced, never written through.
bool WriteCover(const Folder& folder, const QByteArray& name, const QByteArray& bytes) {
    const QByteArray unfinished =
        '.' + name + '.' +
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
    const int fd = ::openat(folder.fd(), unfinished.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed &&
        ::renameat(folder.fd(), unfinished.constData(), folder.fd(), name.constData()) == 0)
        return true;
    ::unlinkat(folder.fd(), unfinished.constData(), 0);
    return false;
}

// Marks a picture already there as used now, so pruning keeps the pictures
// still played; false when `name` is no picture of the right size (a link,
// a folder, a file damaged from outside).
bool TouchPresent(const Folder& folder, const QByteArray& name, qint64 size) {
    const int fd =
        ::openat(folder.fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat facts {};
    const bool usable =
        ::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode) && qint64(facts.st_size) == size;
    if (usable) ::futimens(fd, nullptr);
    ::close(fd);
    return usable;
}

}  // namespace

QString CoverCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) return {};
    return cache + QStringLiteral("/zel_player/covers");
}

QString CachedCoverFile(const TagPicture& picture, const CoverCacheLimits& limits) {
    if (picture.bytes.isEmpty() || picture.bytes.size() > kMaxTagPictureBytes) return {};
    const QString extension = ExtensionFor(picture);
    if (extension.isEmpty()) return {};
    const Folder folder = OpenCoverFolder();
    if (!folder) return {};

    // BLAKE2b: a third of the time of Qt's SHA-256 on a 10 MB picture.
    const QString name =
        QString::fromLatin1(
            QCryptographicHash::hash(picture.bytes, QCryptographicHash::Blake2b_160).toHex()) +
        QLatin1Char('.') + extension;
    const QByteArray fileName = name.toLatin1();
    const QString path = CoverCacheFolder() + u'/' + name;

    // Same name, same bytes: the file already there is the picture.
    if (TouchPresent(folder, fileName, picture.bytes.size())) return path;
    if (!WriteCover(folder, fileName, picture.bytes)) return {};
    Prune(folder, fileName, picture.bytes.size(), limits);
    return path;
}

namespace {

// A picture file the desktop can show, by its first bytes, and not too large.
bool IsCoverPicture(const QString& path) {
    struct stat facts {};
    if (::stat(QFile::encodeName(path).constData(), &facts) != 0 || !S_ISREG(facts.st_mode) ||
        facts.st_size <= 0 || facts.st_size > kMaxTagPictureBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString type = PictureMimeType(file.read(16));
    return type == QLatin1String("image/jpeg") || type == QLatin1String("image/png");
}

}  // namespace

QString FolderCoverFile(const QString& mediaPath) {
    if (mediaPath.isEmpty()) return {};
    const QDir folder = QFileInfo(mediaPath).absoluteDir();
    static const QStringList kBases = {QStringLiteral("cover"), QStringLiteral("folder"),
                                       QStringLiteral("front")};
    static const QStringList kEndings = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png")};
    QStringList patterns;
    for (const QString& base : kBases)
        for (const QString& ending : kEndings) patterns << base + u'.' + ending;
    // Name filters match in any letter case.
    QStringList found = folder.entryList(patterns, QDir::Files | QDir::Hidden);
    const auto rank = [&](const QString& name) {
        const QString lower = name.toLower();
        return kBases.indexOf(lower.section(u'.', 0, 0)) * kEndings.size() +
               kEndings.indexOf(lower.section(u'.', 1));
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
    for (const QString& name : found) {
        const QString path = folder.filePath(name);
        if (IsCoverPicture(path)) return path;
    }
    return {};
}

}  // namespace zel
