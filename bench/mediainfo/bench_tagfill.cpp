// The playlist's tag fill for 10 000 entries (run by hand):
//   build/bench/mediainfo/bench_tagfill [ENTRIES]
// Makes ENTRIES small tagged files (MP3 with ID3v2, FLAC, Ogg Vorbis), warms
// the page cache, then times the worker from the first request to the last
// result on the UI thread: with TagLib reading every file, and in a second
// worker from the tag cache the first one saved. Last, the resident memory a
// loaded cache of ENTRIES files takes.
#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "player/mediainfo/TagCache.h"
#include "player/mediainfo/TagWorker.h"

namespace {

// Takes the number from the VmRSS line of the process status: mid(6) drops the six characters of
// the label, trimming drops the padding, and the part before the next space is the figure, so
// "VmRSS:   5120 kB" gives 5120. Returns -1 if the file can't be opened or has no such line.
long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Runs one GStreamer pipeline that writes a short tagged test tone to `name` in `folder`, then
// returns the file's bytes. Any failure aborts, as timings over missing or broken files would mean
// nothing.
QByteArray Encode(const QString& folder, const char* name, const char* encoder) {
    const QString path = folder + u'/' + QLatin1String(name);
    // splitCommand below cuts this text at spaces, hence the underscores in the tag values;
    // `folder` must not hold a space either.
    const QString launch =
        QStringLiteral(
            "-q audiotestsrc num-buffers=5 ! taginject tags=title=Some_title_of_a_song,"
            "artist=Some_artist,album=Some_album,track-number=(uint)7 ! %1 ! filesink "
            "location=%2")
            .arg(QLatin1String(encoder), path);
    QProcess encode;
    encode.start(QStringLiteral("gst-launch-1.0"), QProcess::splitCommand(launch));
    if (!encode.waitForFinished(60'000) || encode.exitCode() != 0) std::abort();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return file.readAll();
}

// Encodes one seed per format and writes its bytes out again for each entry, so gst-launch runs
// three times whatever `entries` is.
std::vector<zel::TagRequest> MakeFiles(const QString& folder, int entries) {
    const struct {
        const char* suffix;
        QByteArray bytes;
    } kinds[] = {
        {"mp3", Encode(folder, "seed.mp3", "lamemp3enc ! id3v2mux")},
        {"flac", Encode(folder, "seed.flac", "flacenc")},
        {"ogg", Encode(folder, "seed.ogg", "vorbisenc ! oggmux")},
    };
    std::vector<zel::TagRequest> requests;
    for (int i = 0; i < entries; ++i) {
        const auto& kind = kinds[i % 3];
        // Twenty tracks to an album, fifty albums to an artist: i = 1234 is a FLAC (1234 % 3 = 1)
        // at "Artist 1/Album 61/14 Track number 1234.flac".
        const QString path = QStringLiteral("%1/Artist %2/Album %3/%4 Track number %5.%6")
                                 .arg(folder)
                                 .arg(i / 1000)
                                 .arg(i / 20)
                                 .arg(i % 20, 2, 10, QChar(u'0'))
                                 .arg(i)
                                 .arg(QLatin1String(kind.suffix));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(kind.bytes) != kind.bytes.size())
            std::abort();
        requests.push_back({zel::EntryId(i + 1), path});
    }
    return requests;
}

// Milliseconds from the worker's start to the last of `requests` answered.
qint64 TimeFill(const std::vector<zel::TagRequest>& requests, const QString& cache, int& titled) {
    // Started before the worker is built, so its construction counts in the result; its
    // destruction comes after the clock is read and does not.
    QElapsedTimer clock;
    clock.start();
    zel::TagWorker worker(zel::CreateTagLibTagReader(), cache);
    size_t answered = 0;
    titled = 0;
    // The worker is also the context object, so the lambda runs in the thread that made it, and
    // the counters need no lock.
    QObject::connect(&worker, &zel::TagWorker::TagsRead, &worker,
                     [&](const QList<zel::TagResult>& batch) {
                         answered += batch.size();
                         for (const zel::TagResult& r : batch) titled += !r.tags.title.isEmpty();
                     });
    worker.Read(requests);
    // There is no overall time limit: the loop ends only once as many results as requests have
    // come in. An empty list skips it.
    while (answered < requests.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return clock.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10'000;
    QTemporaryDir folder;
    std::printf("making %d files in %s ...\n", entries, qPrintable(folder.path()));
    const std::vector<zel::TagRequest> requests = MakeFiles(folder.path(), entries);
    for (const zel::TagRequest& r : requests) {  // into the page cache
        QFile file(r.path);
        if (file.open(QIODevice::ReadOnly)) file.readAll();
    }
    // Lies in the new temporary folder, so the first fill finds no saved cache; the second must
    // come after it and use the same path.
    const QString cache = folder.filePath(QStringLiteral("cache/zel_player/tags"));

    int titled = 0;
    const qint64 warm = TimeFill(requests, cache, titled);
    std::printf("fill with TagLib, warm page cache: %lld ms (%d of %d titled)\n",
                static_cast<long long>(warm), titled, entries);
    const qint64 cached = TimeFill(requests, cache, titled);
    std::printf("fill from the tag cache:           %lld ms (%d of %d titled)\n",
                static_cast<long long>(cached), titled, entries);
    std::printf("tag cache file: %lld bytes\n", static_cast<long long>(QFileInfo(cache).size()));

    // Hands free heap pages left by the fills back to the system. Otherwise the loaded cache could
    // settle in memory already counted as resident, and the difference would come out too small.
    malloc_trim(0);
    const long before = ResidentKb();
    const zel::TagCache loaded = zel::TagCache::Load(cache);
    const long after = ResidentKb();
    std::printf("resident memory of the loaded cache (%lld entries): %ld KB\n",
                static_cast<long long>(loaded.Size()), after - before);
    return 0;
}
