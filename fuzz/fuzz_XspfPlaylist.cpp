// Fuzzes the XSPF reader: every entry names a file in an absolute folder or a stream, and
// a refused file gives no entries.
#include <QUrl>
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "player/engine/StreamSession.h"
#include "player/playlist/PlaylistFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const zel::PlaylistRead read = zel::ReadXspfPlaylist(bytes, QStringLiteral("/lists/"));
    if (!read.problem.isEmpty() && !read.entries.empty())
        zel::fuzz::Broken("a refused list with entries");
    for (const zel::PlaylistEntry& e : read.entries) {
        // A stream is kept as its whole address, without a folder.
        if (e.folder.isEmpty() && zel::IsStreamUrl(QUrl(e.name))) continue;
        if (e.name.isEmpty() || e.name.contains(u'/'))
            zel::fuzz::Broken("an entry without a file name");
        if (!e.folder.startsWith(u'/') || !e.folder.endsWith(u'/'))
            zel::fuzz::Broken("a folder that is not absolute");
    }
    return 0;
}
