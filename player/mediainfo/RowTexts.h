#pragma once
// What a playlist row shows of its tags, the list's total length, and the
// tag orders of the Sort menu: plain functions for the playlist's model.

#include <QString>
#include <span>

#include "player/mediainfo/TagReader.h"

namespace zel {

// "Artist - Title" when the file has a title (the title alone without an
// artist), the file name otherwise or when `showFileNames` is chosen.
QString RowCaption(const RowTags& tags, const QString& fileName, bool showFileNames);

// "3:45"; empty while the length is unknown.
QString RowLength(const RowTags& tags);

// The sum of the known lengths, and whether any length is still unknown
// (the total then reads "12:34+").
struct TotalLength {
    qint64 ms = 0;
    bool partial = false;
};
TotalLength SumOfLengths(std::span<const RowTags> rows);
QString TotalLengthText(const TotalLength& total);

enum class TagOrder { Title, Artist, Album, Track };

// The Sort menu's orders: by that field (in the locale's order, case aside),
// then album, track and title, then the file name; rows without the field go
// last.
bool ComesBefore(TagOrder order, const RowTags& a, const QString& aName, const RowTags& b,
                 const QString& bName);

}  // namespace zel
