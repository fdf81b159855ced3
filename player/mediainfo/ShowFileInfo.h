#pragma once
// Fills the file information window for the current file and shows it.

namespace zel {

// Does nothing while no file has been played (empty track caption or path).
// When the tag or the MPEG header cannot be read, the fill stops at that step,
// the window is not shown by this call, and a message box says what could not
// be read; the failure goes no further.
void ShowFileInfo();

}  // namespace zel
