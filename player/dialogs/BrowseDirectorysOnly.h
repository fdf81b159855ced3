#pragma once
// The folder picker: the user picks one folder of the file system, in a dialog
// that opens on a given folder.

#include <QString>

class QWidget;

namespace zel {

// Shows the picker with `title` over `owner`, opening on `initialFolder` (an
// empty or missing folder leaves the dialog's own choice). Returns the chosen
// folder's full path ("/" for the root), or the empty text when cancelled. Goes
// through the modal seam, so tests script the answer.
QString BrowseForDirectory(QWidget* owner, const QString& title, const QString& initialFolder);

// The desktop's dialog itself, as the desktop modal provider shows it.
QString ShowFolderPicker(QWidget* owner, const QString& title, const QString& initialFolder);

}  // namespace zel
