// Fuzzes the MPEG audio length reader. As for the header reader, the input's
// last two bytes say by how many 64 KiB blocks the file is extended (sparse);
// the rest is the file's start.
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "player/mediainfo/MpegAudioLength.h"
#include "player/core/Failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t payload = size;
    qint64 extension = 0;
    if (size >= 2) {
        payload = size - 2;
        extension = (qint64{data[size - 2]} << 8 | data[size - 1]) * 65536;
    }
    const qint64 length = static_cast<qint64>(payload) + extension;
    const QString& path = zel::fuzz::WriteFuzzFile(data, payload, length);

    std::optional<zel::MpegAudioLength> found;
    try {
        found = zel::ReadMpegAudioLength(path);
    } catch (const zel::PlatformError&) {
        zel::fuzz::Broken("a written file was not read");
    }
    if (!found) return 0;
    // No frame that is walked is shorter than 16 bytes (free format included).
    if (found->frames <= 0 || found->firstFrame < 0 || found->firstFrame >= length)
        zel::fuzz::Broken("a length without frames, or a first frame outside the file");
    if (found->walked && found->frames > (length - found->firstFrame) / 16 + 1)
        zel::fuzz::Broken("more frames than the bytes hold");
    if (found->sampleRate < 8000 || found->sampleRate > 48000) zel::fuzz::Broken("sample rate");
    if (!(found->Seconds() > 0)) zel::fuzz::Broken("no length");
    return 0;
}
