#pragma once
// The sizes that tags at the start and end of a media file state for
// themselves, checked against the file. A tag that claims more bytes than the
// file holds (or fewer than its own frame) is hostile: GStreamer's tag demuxer
// asserts on some of them and takes the whole process down, so such a file
// never reaches the graph. Looked at: an ID3 version 2 header at the start, an
// APE tag's header at the start, and from the end backwards an ID3 version 1
// tag, APE footers, Lyrics3 version 2 tags and appended ID3 version 2 tags
// (its footer), in any order.

#include <QByteArray>
#include <QString>
#include <functional>

namespace zel {

enum class TagSizeFault {
    None,
    Id3v2Header,  // an ID3v2 tag at the start larger than the file
    Id3v2Footer,  // an appended ID3v2 tag larger than what lies before its footer
    ApeHeader,    // an APE tag at the start whose size does not fit
    ApeFooter,    // an APE footer whose size does not fit before it
    Lyrics3,      // a Lyrics3 v2 size that is not a number or does not fit
};

// Up to `count` bytes at `offset` (fewer only past the end).
using ReadBytesAt = std::function<QByteArray(qint64 offset, qint64 count)>;

// The first tag whose stated size does not fit a file of `length` bytes read
// through `read`; None when every tag found fits. Pure: reads nothing else.
TagSizeFault FindTagSizeFault(qint64 length, const ReadBytesAt& read);

// The same for the file at `path`. A file that cannot be opened as a regular
// file has no fault here (whoever plays it reports that).
TagSizeFault FindTagSizeFaultInFile(const QString& path);

// A short English description of the fault, for error messages and logs.
QString DescribeTagSizeFault(TagSizeFault fault);

}  // namespace zel
