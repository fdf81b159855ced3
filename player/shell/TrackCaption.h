// The words the panel's caption, the tray's tooltip and the video window's
// title show for the current track.
#pragma once

#include <QString>

namespace zel {

// What is known of the current track. Empty texts mean "not known".
struct CaptionFacts {
    QString fileName;           // the entry's file name, always the fallback
    QString title;              // from the file's tags
    QString artist;             // from the file's tags
    QString streamTitle;        // what a stream says it plays now
    bool showFileName = false;  // the user keeps the file name in the caption
};

// "Artist - Title" when the tags have a title (the title alone without an
// artist), a stream's own title before that, the file name otherwise.
QString TrackCaptionText(const CaptionFacts& facts);

}  // namespace zel
