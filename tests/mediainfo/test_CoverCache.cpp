// The cover cache in a folder the user shares with it: it counts, replaces
// and removes only the pictures it wrote, and never writes through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "player/mediainfo/CoverCache.h"

namespace zel::test {
namespace {

// Drives CachedCoverFile and FolderCoverFile against real folders in a temporary directory. The
// helpers make picture-like bytes and files of a chosen age, and the fixture points XDG_CACHE_HOME
// at the temporary directory so that the cache works there. Most tests first lay out a hostile or
// cluttered folder, then store a picture, then look at what is left on disk. The last test looks
// for cover pictures lying beside a track, which must leave the cache untouched.
QByteArray Jpeg(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    QRandomGenerator random(seed);
    // Filled in whole 32-bit words, so 500 bytes take 125 of them. The same seed gives the same
    // bytes and another seed a different picture.
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    // Only the opening bytes mark this as a JPEG; the rest is noise that would not decode.
    bytes.replace(0, 4, "\xFF\xD8\xFF\xE0");
    return bytes;
}

// An unreadable file and an empty one both come back empty.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes, int hoursOld = 0) {
    QFile file(path);
    // Flushed before the time is set: bytes still in the buffer would be written on closing and
    // make the file look new again.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursOld),
                            QFileDevice::FileModificationTime);
}

// Each test gets a cache of its own. The covers folder is not made here, so a test that needs it
// beforehand has to create it.
class CoverCacheFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedCache_ = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cacheHome().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", savedCache_); }

    QString cacheHome() const { return dir_.filePath("cache"); }
    QString covers() const { return cacheHome() + "/zel_player/covers"; }
    QString path(const QString& name) const { return dir_.filePath(name); }
    static QStringList Names(const QString& folder) {
        // Hidden files and System entries are listed as well, so dot-named leftovers and links
        // that lead nowhere are seen.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir_;
    QByteArray savedCache_;
};

// The user's own files in the folder, older than any picture and more than
// the cache may hold, outlive a full cache that prunes.
TEST_F(CoverCacheFolder, FilesOfOtherNamesAreNeitherCountedNorRemoved) {
    ASSERT_TRUE(QDir().mkpath(covers()));
    QStringList foreign;
    // At 100 hours old, these would be the first to go if the cache pruned by age without looking
    // at names.
    for (int i = 0; i < 300; ++i) {
        foreign << QStringLiteral("photo%1.jpg").arg(i);
        ASSERT_TRUE(WriteFile(covers() + u'/' + foreign.back(), Jpeg(100, quint32(i)), 100));
    }
    // Names close to the cache's own: wrong length, upper case, other ending.
    const QStringList nearNames = {"0123456789abcdef0123456789abcdef0123456.jpg",
                                   "0123456789ABCDEF0123456789ABCDEF01234567.jpg",
                                   "0123456789abcdef0123456789abcdef01234567.jpeg",
                                   ".0123456789abcdef0123456789abcdef01234567.jpg"};
    for (const QString& name : nearNames) ASSERT_TRUE(WriteFile(covers() + u'/' + name, "x", 100));

    // Five pictures of 500 bytes come to 2,500, far below the byte limit, so the limit of three
    // pictures is the one that bites.
    const CoverCacheLimits limits{3, 1'000'000};
    QStringList cached;
    for (quint32 seed = 0; seed < 5; ++seed)
        cached << CachedCoverFile({Jpeg(500, seed), ""}, limits);

    const QStringList left = Names(covers());
    for (const QString& name : foreign + nearNames)
        EXPECT_TRUE(left.contains(name)) << qPrintable(name);
    int ownLeft = 0;
    for (const QString& file : cached) ownLeft += QFile::exists(file) ? 1 : 0;
    EXPECT_EQ(ownLeft, 3) << "the cache's own pictures are pruned to its limit";
    // The picture just returned has to survive its own pruning, or the caller would hold a path to
    // nothing. Which two of the others stay is left open.
    EXPECT_TRUE(QFile::exists(cached.back()));
    // 300 + 4 + 3 = 307 entries exactly, so a leftover temporary file would show up here too.
    EXPECT_EQ(left.size(), foreign.size() + nearNames.size() + 3);
}

// A link under a picture's own name, to a file or to nothing, is replaced by
// the picture; the file it pointed to keeps its bytes.
TEST_F(CoverCacheFolder, LinkUnderAPicturesNameIsReplacedNotWrittenThrough) {
    const QByteArray picture = Jpeg(800, 7);
    // The first call only reveals the path the cache picks for these bytes; the loop then plants
    // links at that path.
    const QString first = CachedCoverFile({picture, "image/jpeg"});
    ASSERT_FALSE(first.isEmpty());
    const struct {
        const char* name;
        bool targetExists;
        QByteArray targetBytes;  // same size as the picture: looks like it at a glance
    } cases[] = {
        {"to a file of the same size", true, QByteArray(800, 'k')},
        {"to a file of another size", true, QByteArray("precious")},
        {"to nothing", false, {}},
    };
    for (const auto& c : cases) {
        const QString target = path(QStringLiteral("target-%1").arg(QString::fromUtf8(c.name)));
        if (c.targetExists) {
            ASSERT_TRUE(WriteFile(target, c.targetBytes));
        }
        // Each round ends with an ordinary file at this path, which has to go before the next link
        // can take its place.
        ASSERT_TRUE(QFile::remove(first));
        ASSERT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(first).constData()),
            0);

        EXPECT_EQ(CachedCoverFile({picture, "image/jpeg"}), first) << c.name;
        // Reading the bytes back would also succeed through a link that had been written through,
        // so the entry itself is checked, and its target further down.
        EXPECT_FALSE(QFileInfo(first).isSymLink()) << c.name;
        EXPECT_EQ(ReadAll(first), picture) << c.name;
        if (c.targetExists) {
            EXPECT_EQ(ReadAll(target), c.targetBytes) << c.name;
        } else {
            // Writing through a link to nothing would have created this file.
            EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
        }
    }
    EXPECT_EQ(Names(covers()), QStringList{QFileInfo(first).fileName()}) << "nothing half-written";
}

// A covers folder (or the player's folder above it) that is a link leads
// somewhere the cache did not make: it is not used, and nothing there changes.
TEST_F(CoverCacheFolder, LinkedFolderIsNotUsed) {
    for (const bool wholePlayerFolder : {false, true}) {
        const QString linked = wholePlayerFolder ? "zel_player" : "zel_player/covers";
        // Clears what the previous round left. The link is removed as an entry, and the photos
        // behind it stay.
        QDir(cacheHome()).removeRecursively();
        const QString photos = path(wholePlayerFolder ? "photos-a" : "photos-b");
        ASSERT_TRUE(QDir().mkpath(photos));
        for (int i = 0; i < 250; ++i) {
            ASSERT_TRUE(WriteFile(photos + QStringLiteral("/p%1.jpg").arg(i), "photo", 100));
        }
        // With the link one level higher, a real covers folder waits behind it. Checking only the
        // last folder of the path would find nothing odd.
        if (wholePlayerFolder) {
            ASSERT_TRUE(QDir().mkpath(photos + "/covers"));
        }
        const QString link = cacheHome() + u'/' + linked;
        // Makes only the folder that will contain the link: zel_player in the first round, the
        // cache home in the second.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
        ASSERT_EQ(
            ::symlink(QFile::encodeName(photos).constData(), QFile::encodeName(link).constData()),
            0);

        EXPECT_EQ(CachedCoverFile({Jpeg(500, 1), "image/jpeg"}), "") << qPrintable(linked);
        EXPECT_EQ(Names(photos).size(), 250) << qPrintable(linked);
        // In the first round this folder does not exist and lists as empty; in the second it
        // exists and must have stayed empty.
        EXPECT_TRUE(Names(photos + "/covers").isEmpty()) << qPrintable(linked);
    }
}

// The folders the cache makes are the user's alone; one made wider by an
// earlier release is narrowed.
TEST_F(CoverCacheFolder, FoldersAreMadePrivate) {
    ASSERT_TRUE(QDir().mkpath(cacheHome() + "/zel_player"));
    // Set explicitly because the mode mkpath gives depends on the umask of whoever runs the test.
    ASSERT_EQ(::chmod(QFile::encodeName(cacheHome() + "/zel_player").constData(), 0755), 0);
    ASSERT_FALSE(CachedCoverFile({Jpeg(500, 1), "image/jpeg"}).isEmpty());
    for (const QString& folder : {cacheHome() + "/zel_player", covers()}) {
        // lstat looks at the entry itself, so a link could not pass with the mode of its target.
        // The mask drops the file type and leaves the permission bits.
        struct stat facts {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &facts), 0);
        EXPECT_EQ(facts.st_mode & 0777, 0700u) << qPrintable(folder);
    }
}

// A picture left half-written by a player that ended while writing it goes
// once it is old; one being written now by another player stays.
TEST_F(CoverCacheFolder, HalfWrittenPicturesOfTheCacheGoWhenOld) {
    ASSERT_TRUE(QDir().mkpath(covers()));
    // The form of a picture in progress: a dot, the final name, then a dot and 16 hex digits.
    const QString stale =
        covers() + "/.0123456789abcdef0123456789abcdef01234567.jpg.00112233aabbccdd";
    const QString fresh =
        covers() + "/.0123456789abcdef0123456789abcdef01234567.png.00112233aabbccde";
    ASSERT_TRUE(WriteFile(stale, "half", 2));
    ASSERT_TRUE(WriteFile(fresh, "half", 0));
    // Storing any picture sets off the sweep. Two hours counts as old and the present moment does
    // not; the exact limit between them is not fixed here.
    ASSERT_FALSE(CachedCoverFile({Jpeg(500, 1), "image/jpeg"}).isEmpty());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(fresh));
}

// ---- The folder's own cover ---------------------------------------------------------

QByteArray Png(qsizetype size, quint32 seed) {
    // The eight signature bytes cover the four of the JPEG start, so nothing of that mark is left.
    QByteArray bytes = Jpeg(size, seed);
    bytes.replace(0, 8, "\x89PNG\r\n\x1A\n");
    return bytes;
}

// Names are tried in the order cover, folder, front, in any letter case, and a candidate has to be
// a file that starts like a picture. One that fails is passed over and the search goes on: in the
// sixth case three fail before front.png is taken.
TEST_F(CoverCacheFolder, AFileWithoutAPictureTakesItsFoldersCover) {
    enum class Kind { Jpeg, Png, Text, Empty, Folder, Gif };
    const struct {
        const char* name;
        std::vector<std::pair<const char*, Kind>> files;
        const char* chosen;  // empty: none
    } cases[] = {
        {"nothing there", {}, ""},
        {"cover.jpg", {{"cover.jpg", Kind::Jpeg}}, "cover.jpg"},
        {"any letter case", {{"Folder.PNG", Kind::Png}}, "Folder.PNG"},
        {"upper case", {{"FRONT.JPEG", Kind::Jpeg}}, "FRONT.JPEG"},
        {"cover before folder before front",
         {{"front.jpg", Kind::Jpeg}, {"folder.jpg", Kind::Jpeg}, {"cover.png", Kind::Png}},
         "cover.png"},
        {"no picture inside, an empty file, a folder",
         {{"cover.jpg", Kind::Text},
          {"cover.png", Kind::Empty},
          {"folder.jpg", Kind::Folder},
          {"front.png", Kind::Png}},
         "front.png"},
        {"other pictures and names", {{"cover.gif", Kind::Gif}, {"back.jpg", Kind::Jpeg}}, ""},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so the files of one cannot be picked in the next.
        QTemporaryDir album;
        ASSERT_TRUE(album.isValid());
        for (const auto& [name, kind] : c.files) {
            const QString file = album.filePath(QLatin1String(name));
            switch (kind) {
                case Kind::Jpeg:
                    ASSERT_TRUE(WriteFile(file, Jpeg(300, 1)));
                    break;
                case Kind::Png:
                    ASSERT_TRUE(WriteFile(file, Png(300, 2)));
                    break;
                case Kind::Text:
                    ASSERT_TRUE(WriteFile(file, "not a picture"));
                    break;
                case Kind::Empty:
                    ASSERT_TRUE(WriteFile(file, ""));
                    break;
                case Kind::Folder:
                    ASSERT_TRUE(QDir().mkdir(file));
                    break;
                case Kind::Gif:
                    ASSERT_TRUE(WriteFile(file, QByteArray("GIF89a") + QByteArray(100, '\0')));
                    break;
            }
        }
        // A null string compares equal to an empty one, so it stands for "no cover" here.
        const QString expected = *c.chosen ? album.filePath(QLatin1String(c.chosen)) : QString();
        // The track itself is never created: only the folder part of its path matters.
        EXPECT_EQ(FolderCoverFile(album.filePath("track.mp3")), expected) << c.name;
    }
    EXPECT_EQ(FolderCoverFile(""), "");
    EXPECT_TRUE(Names(covers()).isEmpty()) << "nothing is copied into the cache";
}

}  // namespace
}  // namespace zel::test
