#pragma once
// Walking a folder tree for files to add, breadth first: the start folder's
// files, then those of its subfolders, level by level, each level's folders in
// case-insensitive alphabetical order and each folder's files in the order the
// file system lists them. Names beginning with "." are left out, links to files
// count as files, and links to folders are not followed, so no loop can form.
// Plain code without widgets; the playlist window runs it with a progress box.

#include <QString>
#include <functional>
#include <vector>

#include "player/playlist/PlaylistSlots.h"

namespace zel {

struct ScanProgress {
    int foldersRead = 0;
    qsizetype filesTaken = 0;
};

struct ScanResult {
    std::vector<PlaylistEntry> entries;  // at most the room given
    qsizetype notAdded = 0;              // files taken beyond that room
    qsizetype leftOut = 0;               // files left out as not media (LeaveOutNonMedia)
    int unreadableFolders = 0;           // folders that could not be listed
    bool cancelled = false;
};

// Which files a scan takes: every file, or only those whose extension (as
// ExtensionFromPath gives it) equals one of `types`, ignoring case.
class FileTypeFilter {
  public:
    FileTypeFilter() = default;  // takes every file
    // `extensions` as the file-type list builds it: ".Asf.Mp3.Wav".
    static FileTypeFilter FromExtensions(const QString& extensions);
    bool Accepts(const QString& fileName) const;
    // On: a scan takes only the media the player plays (LeaveOutNonMedia).
    bool IsOn() const { return !all_; }

  private:
    bool all_ = true;
    std::vector<QString> types_;  // lower case
};

// Called after each folder; returning false ends the scan (cancelled).
using ScanCallback = std::function<bool(const ScanProgress&)>;

// Scans `startFolder` and everything below it. Entries beyond `room` are only
// counted. A folder that cannot be read is counted and skipped.
ScanResult ScanTree(const QString& startFolder, const FileTypeFilter& filter, qsizetype room,
                    const ScanCallback& keepGoing = {});

}  // namespace zel
