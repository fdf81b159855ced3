// Fuzzes the CUE sheet reader: every track has a start, ends after it (or at
// the end of its file), lies in a file other than the sheet, and stays so
// when the tracks are fitted to a length the input chooses.
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "player/playlist/PlaylistFormats.h"

namespace {

const QString kSheet = QStringLiteral("/music/album/album.cue");

void Check(const zel::CueSheet& sheet) {
    if (sheet.tracks.size() > std::size_t(zel::kMaxCueTracks)) zel::fuzz::Broken("too many tracks");
    if (sheet.tracks.empty() && sheet.problem.isEmpty()) zel::fuzz::Broken("no tracks, no problem");
    for (const zel::CueTrack& t : sheet.tracks) {
        if (t.startMs < 0) zel::fuzz::Broken("a track without a start");
        if (t.endMs != -1 && t.endMs <= t.startMs)
            zel::fuzz::Broken("a track ending before it starts");
        if (!t.file.startsWith(u'/') || t.file == kSheet)
            zel::fuzz::Broken("a track of no audio file");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    zel::CueSheet sheet = zel::ReadCueSheet(bytes, kSheet);
    Check(sheet);
    if (!sheet.tracks.empty()) {
        const qint64 length = size >= 2 ? (qint64(data[0]) << 8 | data[1]) * 1000 : 0;
        zel::FitCueTracksToLength(sheet, sheet.tracks.front().file, length);
        for (const zel::CueTrack& t : sheet.tracks)
            if (t.startMs < 0 || (t.endMs != -1 && t.endMs <= t.startMs))
                zel::fuzz::Broken("a fitted track out of order");
    }
    return 0;
}
