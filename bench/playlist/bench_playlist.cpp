// The playlist at the sizes real libraries have: loading a 10 000-entry .zel
// and M3U into a shown window until the list is painted, saving 10 000
// entries, and scanning a tree of 10 000 files in 100 folders.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "player/playlist/DirectoryScan.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"

namespace {

// Times playlist loading, saving and folder scanning, and reads the memory a loaded list takes.
// Input files are generated into one temporary directory that all benchmarks share and that is
// removed at exit. The load and memory benchmarks also share the application's playlist window and
// its state, so the memory run empties both before it measures. The window needs the QApplication
// that main creates before it runs any benchmark.
QTemporaryDir& Workspace() {
    static QTemporaryDir dir;
    return dir;
}

// Padding to five digits makes text order equal number order: 42 becomes "00042 - ...".
QString EntryName(int i) {
    return QStringLiteral("%1 - Artist Name - A Song Title Of Usual Length.mp3")
        .arg(i, 5, 10, QChar(u'0'));
}

// Entry 1234 lands in "Artist 12/Album 2/". The closing slash is needed because M3U lines append
// the file name directly. These folders are only named in playlists, not created.
QString Folder(int i) {
    return Workspace().path() +
           QStringLiteral("/library/Artist %1/Album %2/").arg(i / 100).arg(i % 7);
}

// Multiplying by the prime 7919 visits each entry once as long as the capacity is no multiple of
// it; with 10 000 the order starts 0, 7919, 5838.
QString WritePlaylist(const QString& name, bool m3u) {
    QByteArray bytes = m3u ? "#EXTM3U\n" : "";
    for (int i = 0; i < zel::kPlaylistCapacity; ++i) {
        // Shuffled so the list has real sorting to do.
        const int n = (i * 7919) % zel::kPlaylistCapacity;
        // M3U takes a title line and a full path for each entry, .zel a single "name;folder" line
        // ending in CR LF.
        if (m3u)
            bytes += ("#EXTINF:215,Artist - Title\n" + Folder(n) + EntryName(n) + "\n").toUtf8();
        else
            bytes += (EntryName(n) + u';' + Folder(n) + QStringLiteral("\r\n")).toUtf8();
    }
    const QString path = Workspace().filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Skips the six characters of "VmRSS:"; stol then passes over the blanks and stops before the
// unit. Gives 0 when there is no such line.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// From the command to the list painted on a shown window.
void LoadAndPaint(benchmark::State& state, bool m3u) {
    const QString path = WritePlaylist(m3u ? "big.m3u" : "big.zel", m3u);
    zel::frmPlayList& list = zel::forms::frmPlayList();
    // Showing the window and handling its first events stays outside the timed loop.
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.LoadPlayList(QStringLiteral("NoAppend"), path);
        // repaint() paints at once, where update() would only queue it, so the painting falls
        // inside the measured time.
        list.lstPlayList->viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["entries"] = list.lstPlayList->count();
}

void BM_LoadZel10000(benchmark::State& state) {
    LoadAndPaint(state, false);
}
// Wall time also counts waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_LoadZel10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadM3u10000(benchmark::State& state) {
    LoadAndPaint(state, true);
}
BENCHMARK(BM_LoadM3u10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Save10000(benchmark::State& state) {
    std::vector<zel::PlaylistEntry> entries;
    for (int i = 0; i < zel::kPlaylistCapacity; ++i) entries.push_back({EntryName(i), Folder(i)});
    const QString path = Workspace().filePath(QStringLiteral("saved.zel"));
    for (auto _ : state) zel::SavePlaylistFile(path, entries);
}
BENCHMARK(BM_Save10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 folders of 100 files, half of them .mp3.
QString Tree() {
    const QString root = Workspace().filePath(QStringLiteral("tree"));
    // The library can call a benchmark function several times, and both arguments use the same
    // tree, so it is built only once.
    if (QDir(root).exists()) return root;
    for (int f = 0; f < 100; ++f) {
        // Folder 42 becomes "tree/4/Album 42", giving ten top folders with ten albums each.
        const QString folder = root + QStringLiteral("/%1/Album %2").arg(f / 10).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < 100; ++i) {
            // Odd numbers become .mp3. Opening for writing creates an empty file, and the
            // temporary QFile closes it at once.
            QFile(folder + QStringLiteral("/%1 track.%2").arg(i).arg(i % 2 ? "mp3" : "ogg"))
                .open(QIODevice::WriteOnly);
        }
    }
    return root;
}

void BM_ScanTree10000Files(benchmark::State& state) {
    const QString root = Tree();
    // Argument 1 scans with a type filter, 0 with a default one; the "files" counter shows how
    // many each took.
    const zel::FileTypeFilter filter =
        state.range(0) ? zel::FileTypeFilter::FromExtensions(QStringLiteral(".Mp3.Wav"))
                       : zel::FileTypeFilter();
    size_t taken = 0;
    for (auto _ : state) taken = zel::ScanTree(root, filter, zel::kPlaylistCapacity).entries.size();
    state.counters["files"] = double(taken);
}
BENCHMARK(BM_ScanTree10000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Memory held by 10 000 entries in the table and the shown list.
void BM_ResidentMemory10000(benchmark::State& state) {
    const QString path = WritePlaylist(QStringLiteral("mem.zel"), false);
    zel::frmPlayList& list = zel::forms::frmPlayList();
    for (auto _ : state) {
        // Entries left by earlier benchmarks must go before the first reading, or the growth would
        // come out too small.
        list.menuRemoveAll_Click();
        zel::playerState().playlist = zel::PlaylistSlots();
        QApplication::processEvents();
        const long before = ResidentKiB();
        list.LoadPlayList(QStringLiteral("NoAppend"), path);
        list.lstPlayList->viewport()->repaint();
        QApplication::processEvents();
        state.counters["KiB"] = double(ResidentKiB() - before);
    }
}
// One iteration only: a second could reuse heap memory freed by the first and show hardly any
// growth.
BENCHMARK(BM_ResidentMemory10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform plugin on construction; a value set
    // by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
