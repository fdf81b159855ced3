/*
 * Turns the tree below a start folder into a flat list of playlist entries. ScanTree keeps the
 * folders still to read on its own stack instead of recursing. For each folder, listFolder
 * separates files from subfolders with the help of kindOf; the files that LeaveOutNonMedia keeps
 * become entries and the subfolders go on the stack. A folder that fails only raises a count, so
 * the scan carries on with the others. The callback can end the scan between folders, and what was
 * gathered until then is still returned.
 */
#include "player/playlist/DirectoryScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "player/core/FileNames.h"
#include "player/core/Functions.h"
#include "player/core/MediaKinds.h"
#include "player/playlist/PlaylistModel.h"

namespace zel {
namespace {

struct FolderListing {
    std::vector<QString> files;
    std::vector<QString> subfolders;  // names only
};

enum class Kind { File, Folder, Other };

Kind kindOf(int folderFd, const char* name, unsigned char type) {
    struct stat st {};
    switch (type) {
        case DT_REG:
            return Kind::File;
        case DT_DIR:
            return Kind::Folder;
        case DT_LNK:
            // A link counts as a file when it leads to one; links to folders
            // are never followed.
            return fstatat(folderFd, name, &st, 0) == 0 && S_ISREG(st.st_mode) ? Kind::File
                                                                               : Kind::Other;
        // Some file systems report no type, so the entry itself is examined. AT_SYMLINK_NOFOLLOW
        // keeps a link to a folder from passing as a folder; a link then goes through the DT_LNK
        // case, which looks at its target.
        case DT_UNKNOWN:
            if (fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
            if (S_ISREG(st.st_mode)) return Kind::File;
            if (S_ISDIR(st.st_mode)) return Kind::Folder;
            if (S_ISLNK(st.st_mode)) return kindOf(folderFd, name, DT_LNK);
            return Kind::Other;
        default:
            return Kind::Other;  // FIFOs, sockets, devices
    }
}

// Lists one folder; false when it cannot be opened or read to its end.
bool listFolder(const QString& folder, FolderListing& listing) {
    DIR* dir = opendir(NameToBytes(folder).constData());
    if (!dir) return false;
    const int fd = dirfd(dir);
    // readdir returns null both at the end and on an error, and only errno tells the two apart, so
    // it has to be zero before the call.
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;  // hidden, "." and ".."
        switch (kindOf(fd, entry->d_name, entry->d_type)) {
            case Kind::File:
                listing.files.push_back(NameFromBytes(entry->d_name));
                break;
            case Kind::Folder:
                listing.subfolders.push_back(NameFromBytes(entry->d_name));
                break;
            case Kind::Other:
                break;
        }
        // fstatat sets errno for an entry such as a dangling link; left in place, it would make a
        // complete listing look like a failed one.
        errno = 0;
    }
    const bool complete = errno == 0;
    closedir(dir);
    return complete;
}

bool natural(const QString& a, const QString& b) {
    return NaturalCompare(a, b) < 0;
}

QString withSeparator(const QString& folder) {
    return folder.endsWith(kPathSeparator) ? folder : folder + kPathSeparator;
}

}  // namespace

FileTypeFilter FileTypeFilter::FromExtensions(const QString& extensions) {
    FileTypeFilter filter;
    // ".Asf.Mp3.Wav" becomes "asf", "mp3" and "wav"; the empty piece before the first dot is
    // skipped. A text that names no type gives a filter that accepts nothing, not one that accepts
    // everything.
    filter.all_ = false;
    for (const QString& type : extensions.split(u'.', Qt::SkipEmptyParts))
        filter.types_.push_back(type.toLower());
    return filter;
}

bool FileTypeFilter::Accepts(const QString& fileName) const {
    if (all_) return true;
    const QString extension = ExtensionFromPath(fileName).toLower();
    return std::find(types_.begin(), types_.end(), extension) != types_.end();
}

ScanResult ScanTree(const QString& startFolder, const FileTypeFilter& filter,
                    const ScanCallback& keepGoing) {
    ScanResult result;
    ScanProgress progress;
    // Folders still to read, the next one last.
    std::vector<QString> folders{withSeparator(startFolder)};
    while (!folders.empty()) {
        const QString folder = std::move(folders.back());
        folders.pop_back();
        FolderListing listing;
        // The result is used even after a failure: names read before the error are still added.
        if (!listFolder(folder, listing)) ++result.unreadableFolders;
        std::sort(listing.subfolders.begin(), listing.subfolders.end(), natural);
        // Pushed in reverse because the stack is read from its end: with subfolders "a" and "b",
        // "b" goes on first, so "a" and everything below it is read before "b".
        for (auto sub = listing.subfolders.rbegin(); sub != listing.subfolders.rend(); ++sub)
            folders.push_back(folder + *sub + u'/');
        result.leftOut += LeaveOutNonMedia(listing.files, filter.IsOn());
        std::sort(listing.files.begin(), listing.files.end(), natural);
        for (QString& name : listing.files) {
            ++progress.filesTaken;
            result.entries.push_back({std::move(name), folder});
        }
        ++progress.foldersRead;
        // Asked after the folder's files were added, so a cancelled scan keeps them.
        if (keepGoing && !keepGoing(progress)) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

}  // namespace zel
