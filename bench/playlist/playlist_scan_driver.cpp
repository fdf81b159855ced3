// Scans a folder tree once and prints how many files it took:
//   playlist_scan_driver DIR [TYPES]     TYPES e.g. ".Mp3.Wav" turns the filter on
#include <cstdio>

#include "player/playlist/DirectoryScan.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [.Type.Type...]\n", argv[0]);
        return 2;
    }
    const zel::FileTypeFilter filter =
        argc > 2 ? zel::FileTypeFilter::FromExtensions(QString::fromLocal8Bit(argv[2]))
                 : zel::FileTypeFilter();
    const zel::ScanResult result = zel::ScanTree(QString::fromLocal8Bit(argv[1]), filter);
    std::printf("%zu files, %d unreadable folders\n", result.entries.size(),
                result.unreadableFolders);
    return 0;
}
