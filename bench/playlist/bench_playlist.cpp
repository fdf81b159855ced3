// The playlist at the sizes real libraries have: loading 10 000- and 100 000-
// entry .zel and M3U files into a shown window until the list is painted,
// saving, scanning a tree of 10 000 files in 100 folders, one row lookup, move
// and insert in a list of 100 000, and the UI thread's share of an autosave.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "player/core/PlayerState.h"
#include "player/playlist/DirectoryScan.h"
#include "player/playlist/PlaylistFiles.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"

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

QString WritePlaylist(const QString& name, bool m3u, int count) {
    QByteArray bytes = m3u ? "#EXTM3U\n" : "";
    for (int i = 0; i < count; ++i) {
        // Shuffled, as a hand-made order is.
        const int n = int((qint64(i) * 7919) % count);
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
    const int count = int(state.range(0));
    const QString path =
        WritePlaylist(QStringLiteral("big%1.%2").arg(count).arg(m3u ? "m3u" : "zel"), m3u, count);
    zel::frmPlayList& list = zel::forms::frmPlayList();
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.LoadPlayList(QStringLiteral("NoAppend"), path);
        list.lstPlayList->viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["entries"] = list.lstPlayList->count();
}

void BM_LoadZel(benchmark::State& state) {
    LoadAndPaint(state, false);
}
BENCHMARK(BM_LoadZel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadM3u(benchmark::State& state) {
    LoadAndPaint(state, true);
}
BENCHMARK(BM_LoadM3u)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<zel::PlaylistEntry> Entries(int count) {
    std::vector<zel::PlaylistEntry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({EntryName(i), Folder(i)});
    return entries;
}

void BM_Save(benchmark::State& state) {
    const std::vector<zel::PlaylistEntry> entries = Entries(int(state.range(0)));
    const QString path = Workspace().filePath(QStringLiteral("saved.zel"));
    for (auto _ : state) zel::SavePlaylistFile(path, entries);
}
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The model alone, 100 000 entries: a row lookup, a move of one row across
// the middle of the list and back, an insert and removal in the middle.
zel::PlaylistModel& Model100000() {
    static zel::PlaylistModel model = [] {
        zel::PlaylistModel m;
        m.Append(Entries(100000));
        return m;
    }();
    return model;
}

void BM_RowLookup100000(benchmark::State& state) {
    zel::PlaylistModel& model = Model100000();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % model.Count();
        benchmark::DoNotOptimize(model.PathAt(row));
        benchmark::DoNotOptimize(model.RowOf(model.IdAt(row)));
    }
}
BENCHMARK(BM_RowLookup100000)->Unit(benchmark::kMicrosecond);

void BM_Move100000(benchmark::State& state) {
    zel::PlaylistModel& model = Model100000();
    for (auto _ : state) {
        model.Move({10}, 90000);
        model.Move({89999}, 10);
    }
}
BENCHMARK(BM_Move100000)->Unit(benchmark::kMicrosecond);

void BM_InsertRemove100000(benchmark::State& state) {
    zel::PlaylistModel& model = Model100000();
    const zel::PlaylistEntry entry{EntryName(1), Folder(1)};
    for (auto _ : state) {
        model.Insert(50000, {&entry, 1});
        model.RemoveAt(50000);
    }
}
BENCHMARK(BM_InsertRemove100000)->Unit(benchmark::kMicrosecond);

// What an autosave costs the UI thread: the snapshot it takes (the writing
// runs on the autosave's own thread and is measured by BM_Save).
void BM_AutosaveSnapshot100000(benchmark::State& state) {
    zel::PlaylistModel& model = Model100000();
    for (auto _ : state) benchmark::DoNotOptimize(model.Entries());
}
BENCHMARK(BM_AutosaveSnapshot100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SortByPath100000(benchmark::State& state) {
    zel::PlaylistModel& model = Model100000();
    for (auto _ : state)
        benchmark::DoNotOptimize(zel::SortedOrder(model.SortItems(), zel::PlaylistSortKey::Path));
}
BENCHMARK(BM_SortByPath100000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const zel::FileTypeFilter filter =
        state.range(0) ? zel::FileTypeFilter::FromExtensions(QStringLiteral(".Mp3.Wav"))
                       : zel::FileTypeFilter();
    size_t taken = 0;
    for (auto _ : state) taken = zel::ScanTree(root, filter).entries.size();
    state.counters["files"] = double(taken);
}
BENCHMARK(BM_ScanTree10000Files)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Memory held by the entries in the model and the shown list, per entry.
void BM_ResidentMemory(benchmark::State& state) {
    const int count = int(state.range(0));
    const QString path = WritePlaylist(QStringLiteral("mem%1.zel").arg(count), false, count);
    zel::frmPlayList& list = zel::forms::frmPlayList();
    for (auto _ : state) {
        list.menuRemoveAll_Click();
        zel::playerState().playlist = zel::PlaylistModel();
        QApplication::processEvents();
        const long before = ResidentKiB();
        list.LoadPlayList(QStringLiteral("NoAppend"), path);
        list.lstPlayList->viewport()->repaint();
        QApplication::processEvents();
        state.counters["KiB"] = double(ResidentKiB() - before);
        state.counters["bytes/entry"] = double(ResidentKiB() - before) * 1024 / count;
    }
}
BENCHMARK(BM_ResidentMemory)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
