// Fuzzes the tag size check: the input is the whole file. The check may read
// only inside the file and must give the same answer twice.
#include <cstdint>

#include "fuzz/FuzzFile.h"
#include "player/engine/TagBounds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const qint64 length = file.size();
    const auto read = [&](qint64 offset, qint64 count) {
        if (offset < 0 || count < 0 || offset > length)
            zel::fuzz::Broken("a read outside the file");
        return file.mid(qsizetype(offset), qsizetype(count));
    };
    const zel::TagSizeFault first = zel::FindTagSizeFault(length, read);
    if (zel::FindTagSizeFault(length, read) != first) zel::fuzz::Broken("two answers");
    if ((first == zel::TagSizeFault::None) != zel::DescribeTagSizeFault(first).isEmpty())
        zel::fuzz::Broken("a fault without a description");
    return 0;
}
