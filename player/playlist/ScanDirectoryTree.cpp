#include "player/playlist/ScanDirectoryTree.h"

#include <QListWidget>

#include "player/core/PlayerState.h"
#include "player/desktop/frmFileTypes.h"
#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"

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

EntryId ScanDirectoryTree(int row) {
    PlayerState& s = playerState();
    if (s.FiletypeFilter) BuildFilterExtensions();
    const FileTypeFilter filter =
        s.FiletypeFilter ? FileTypeFilter::FromExtensions(s.strFilterExtensions) : FileTypeFilter();
    return forms::frmPlayList().ScanFolderTree(s.LastPathAdded, filter, row);
}

}  // namespace zel
