#include "player/dialogs/BrowseDirectorysOnly.h"

#include <QFileDialog>
#include <QFileInfo>

#include "player/core/Modal.h"

namespace zel {

QString BrowseForDirectory(QWidget* owner, const QString& title, const QString& initialFolder) {
    if (ModalBoxesSuppressed()) return QString();
    ModalScope open;
    return ModalProvider().BrowseForDirectory(owner, title, initialFolder);
}

QString ShowFolderPicker(QWidget* owner, const QString& title, const QString& initialFolder) {
    // Only real folders can be chosen; the dialog shows the highlighted
    // folder's path in its own entry line.
    const bool usable = !initialFolder.isEmpty() && QFileInfo(initialFolder).isDir();
    const QString start = usable ? initialFolder : QString();
    return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
}

}  // namespace zel
