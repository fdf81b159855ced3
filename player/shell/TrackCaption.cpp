/*
 * Picks a track's display text by falling through its sources until one is not blank.
 */
#include "player/shell/TrackCaption.h"

namespace zel {

QString TrackCaptionText(const CaptionFacts& facts) {
    if (facts.showFileName) return facts.fileName;
    // Trimmed first, so a title of only spaces counts as unknown.
    const QString stream = facts.streamTitle.trimmed();
    if (!stream.isEmpty()) return stream;
    const QString title = facts.title.trimmed();
    // An artist without a title is dropped.
    if (title.isEmpty()) return facts.fileName;
    const QString artist = facts.artist.trimmed();
    if (artist.isEmpty()) return title;
    return artist + QStringLiteral(" - ") + title;
}

}  // namespace zel
