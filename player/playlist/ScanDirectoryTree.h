#pragma once
// Adding whole folder trees to the playlist: the accepted file types and the
// scan of the folder held in the in-memory LastPathAdded. Every caller (Add
// Directory, a folder dropped on the playlist or on the main window) stores the
// folder there first.

#include "player/playlist/PlaylistModel.h"

namespace zel {

// Rebuilds the accepted types (playerState().strFilterExtensions) from the
// types selected in the file-type window's list: "." and the item text for each.
void BuildFilterExtensions();

// Scans LastPathAdded and everything below it into the playlist (before
// `row`; -1: at the end), filtered when the Filetype Filter is on. Returns the
// identity of the first entry added (0: none).
EntryId ScanDirectoryTree(int row = -1);

}  // namespace zel
