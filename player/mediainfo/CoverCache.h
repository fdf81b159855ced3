#pragma once
// Cover pictures as files for the desktop's media controls, which take a
// picture by URL only. Each picture is kept once under the user's cache
// folder, named by a hash of its bytes, so the tracks of one album share a
// file and a track played again finds its picture already there. The cache
// owns only the files it writes, in a folder of the user's own that it made:
// other files there are never counted or removed, a link under a picture's
// name is replaced rather than written through, and a covers folder that is
// a link is not used.

#include <QString>

#include "player/mediainfo/TrackTags.h"

namespace zel {

// The cache stays small: beyond these, the files used longest ago go (the
// picture just asked for always stays).
struct CoverCacheLimits {
    int maxFiles = 200;
    qint64 maxBytes = 64 * 1024 * 1024;
};

// $XDG_CACHE_HOME/zel_player/covers, or empty when there is no cache folder.
QString CoverCacheFolder();

// The cached file holding `picture` (written atomically when new, reused when
// present); empty when there is no picture, it is larger than
// kMaxTagPictureBytes, it is no image the desktop can show, the covers folder
// is not the user's own real folder, or the file cannot be written.
QString CachedCoverFile(const TagPicture& picture, const CoverCacheLimits& limits = {});

// The folder's own cover for a file without a picture of its own: the first
// of cover, folder and front (in that order; each ending in jpg, jpeg or png,
// in any letter case) in the folder of `mediaPath` that
// is a regular file holding a JPEG or PNG picture of at most
// kMaxTagPictureBytes. Empty when there is none. The file is used where it
// stands: nothing is copied into the cache.
QString FolderCoverFile(const QString& mediaPath);

}  // namespace zel
