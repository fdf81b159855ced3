#include "player/playlist/ScanDirectoryTree.h"

#include <QListWidget>

#include "player/desktop/frmFileTypes.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"

namespace zel {

void BuildFilterExtensions() {
    PlayerState& s = playerState();
    s.strFilterExtensions.clear();
    // Referring to the list creates the file-type window, which selects the
    // types associated with the player as it loads.
    const auto* types =
        forms::frmFileTypes().findChild<QListWidget*>(QStringLiteral("lstFileTypes"));
    if (!types) return;
    for (int i = 0; i < types->count(); ++i) {
        const QListWidgetItem* item = types->item(i);
        if (item->isSelected()) s.strFilterExtensions += u'.' + item->text();
    }
}

void ScanDirectoryTree() {
    PlayerState& s = playerState();
    if (s.FiletypeFilter) BuildFilterExtensions();
    const FileTypeFilter filter =
        s.FiletypeFilter ? FileTypeFilter::FromExtensions(s.strFilterExtensions) : FileTypeFilter();
    forms::frmPlayList().ScanFolderTree(s.LastPathAdded, filter);
}

}  // namespace zel
