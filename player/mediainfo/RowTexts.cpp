/*
 * Turns a row's tags into its caption and length text, sums the lengths of many rows, and decides
 * which of two rows sorts first. Nothing is kept between calls but a collator for each thread.
 */
#include "player/mediainfo/RowTexts.h"

#include <QCollator>

#include "player/mediainfo/FactTexts.h"

namespace zel {

QString RowCaption(const RowTags& tags, const QString& fileName, bool showFileNames) {
    // An artist without a title is not shown; the file name stands in.
    if (showFileNames || tags.title.isEmpty()) return fileName;
    if (tags.artist.isEmpty()) return tags.title;
    return tags.artist + QStringLiteral(" - ") + tags.title;
}

QString RowLength(const RowTags& tags) {
    return LengthText(tags.lengthMs);
}

TotalLength SumOfLengths(std::span<const RowTags> rows) {
    TotalLength total;
    for (const RowTags& row : rows) {
        // A negative length is unknown: 60000, -1 and 30000 add 90000 and mark the sum partial,
        // which shows as a trailing "+".
        if (row.lengthMs >= 0)
            total.ms += row.lengthMs;
        else
            total.partial = true;
    }
    return total;
}

QString TotalLengthText(const TotalLength& total) {
    return LengthText(total.ms) + (total.partial ? QStringLiteral("+") : QString());
}

namespace {

const QCollator& Collator() {
    // Built once per thread, as sorting compares many times.
    thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// <0, 0, >0 with empty texts last.
int CompareTexts(const QString& a, const QString& b) {
    if (a.isEmpty() != b.isEmpty()) return a.isEmpty() ? 1 : -1;
    return Collator().compare(a, b);
}

int CompareTracks(int a, int b) {
    // Track 0 counts as no number and goes last: 0 against 7 gives 1, 3 against 7 gives -1.
    if ((a == 0) != (b == 0)) return a == 0 ? 1 : -1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

bool ComesBefore(TagOrder order, const RowTags& a, const QString& aName, const RowTags& b,
                 const QString& bName) {
    int first = 0;
    switch (order) {
        case TagOrder::Title:
            first = CompareTexts(a.title, b.title);
            break;
        case TagOrder::Artist:
            first = CompareTexts(a.artist, b.artist);
            break;
        case TagOrder::Album:
            first = CompareTexts(a.album, b.album);
            break;
        case TagOrder::Track:
            first = CompareTracks(a.track, b.track);
            break;
    }
    if (first != 0) return first < 0;
    // Ties fall through album, track, title and file name; the key already compared gives 0 again
    // and is passed over.
    for (const int next : {CompareTexts(a.album, b.album), CompareTracks(a.track, b.track),
                           CompareTexts(a.title, b.title), CompareTexts(aName, bName)})
        if (next != 0) return next < 0;
    // Full equals must give false, as a sort needs a strict order.
    return false;
}

}  // namespace zel
