#pragma once
// Walking a folder tree for files to add, folder by folder in path order, as a
// file manager shows the tree: a folder's files, then each of its subfolders
// with everything below it. Files and subfolders are in natural order (case
// ignored, numbers by value: "2 - x" before "10 - y"). Names beginning with "." are left out, links
// to files count as files, and links to folders are not followed, so no loop can form. Plain code
// without widgets; the playlist window runs it with a progress box.

#include <QString>
#include <functional>
#include <vector>

#include "player/playlist/PlaylistEntry.h"

namespace zel {

struct ScanProgress {
    int foldersRead = 0;
    qsizetype filesTaken = 0;
};

struct ScanResult {
    std::vector<PlaylistEntry> entries;
    qsizetype leftOut = 0;      // files left out as not media (LeaveOutNonMedia)
    int unreadableFolders = 0;  // folders that could not be listed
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

// Scans `startFolder` and everything below it. A folder that cannot be read
// is counted and skipped.
ScanResult ScanTree(const QString& startFolder, const FileTypeFilter& filter,
                    const ScanCallback& keepGoing = {});

}  // namespace zel
