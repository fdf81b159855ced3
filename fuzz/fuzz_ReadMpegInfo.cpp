// Fuzzes the MPEG audio header reader. The input's last two bytes say by how
// many 64 KiB blocks the file is extended (sparse), so that lengths up to
// 4 GiB are reached; the rest is the file's start.
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "player/mediainfo/Mp3Information.h"
#include "player/core/Failure.h"

namespace {

void CheckOutcome(const zel::MpegAudioInfo& info, zel::HeaderSearch search, qint64 length) {
    using zel::fuzz::Broken;
    if (info.Size != QString::number(length) + QStringLiteral(" bytes")) Broken("wrong Size");
    const bool found = search == zel::HeaderSearch::Found;
    for (const QString* field :
         {&info.Bitrate, &info.Channels, &info.Copyright, &info.Crc, &info.Emphasis,
          &info.Frequency, &info.Layer, &info.Length, &info.Mpeg, &info.Original}) {
        if (field->isEmpty() == found) Broken("a field does not match the header search");
    }
    // Lengths and bit rates are counts: a sign means an overflow.
    if (info.Length.startsWith(u'-') || info.Bitrate.startsWith(u'-')) Broken("negative number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t payload = size;
    qint64 extension = 0;
    if (size >= 2) {
        payload = size - 2;
        extension = (qint64{data[size - 2]} << 8 | data[size - 1]) * 65536;
    }
    const qint64 length = static_cast<qint64>(payload) + extension;
    const QString& path = zel::fuzz::WriteFuzzFile(data, payload, length);

    zel::MpegAudioInfo info;
    zel::HeaderSearch search = zel::HeaderSearch::NotRun;
    try {
        zel::ReadMpegInfo(path, info, search);
    } catch (const zel::PlatformError&) {
        // Only a file that cannot be read fails; no content does.
        zel::fuzz::Broken("a written file was not read");
    }
    CheckOutcome(info, search, length);
    return 0;
}
