// Fuzzes the two playlist readers with the same bytes, and checks that what
// the native reader reads survives a save and a second read unchanged.
#include <QUrl>
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "player/engine/StreamSession.h"
#include "player/playlist/PlaylistFiles.h"

namespace {

using zel::fuzz::Broken;

void CheckM3u(const std::vector<zel::PlaylistEntry>& entries) {
    for (const zel::PlaylistEntry& e : entries) {
        // A stream is kept as its whole address, without a folder.
        if (e.folder.isEmpty() && zel::IsStreamUrl(QUrl(e.name))) continue;
        if (e.name.isEmpty() || e.name.contains(u'/')) Broken("an M3U entry without a file name");
        if (!e.folder.startsWith(u'/') || !e.folder.endsWith(u'/'))
            Broken("an M3U folder that is not absolute");
    }
}

void CheckNativeRoundTrip(const std::vector<zel::PlaylistEntry>& entries) {
    for (const zel::PlaylistEntry& e : entries) {
        if (e.name.isEmpty()) Broken("a native entry without a name");
    }
    const QByteArray saved = zel::WriteNativePlaylist(entries);
    if (zel::ReadNativePlaylist(saved) != entries)
        Broken("a saved playlist reads back differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckNativeRoundTrip(zel::ReadNativePlaylist(bytes));
    CheckM3u(zel::ReadM3uPlaylist(bytes, QStringLiteral("/lists/")));
    return 0;
}
