// The picture menu's Convert items: the shown file saved in another format by
// the player's converter.
#include <QCoreApplication>
#include "player/core/PlayerState.h"
#include "player/dialogs/Cmdlg.h"
#include "player/shell/Forms.h"
#include "player/shell/frmMain.h"
#include "player/video/PictureConversion.h"
#include "player/video/frmMovie.h"

namespace zel {

void frmMovie::SavePictureAs(const QString& extension) {
    if (!forms::HasMain()) return;
    const QString source = playerState().strCurrentFilePath;
    Cmdlg& dialog = forms::frmMain().FileDialog();
    dialog.SetDialogTitle(QCoreApplication::translate("frmMovie", "Save Picture As"));
    dialog.SetFilter(PictureSaveFilter(extension));
    dialog.SetFileName(SuggestedPictureName(source, extension));
    dialog.ShowSave();
    if (dialog.FileName().isEmpty()) return;
    StartConverter(source, dialog.FileName());
}

// The converter reports its own failures; the player does not wait for it.
void frmMovie::StartConverter(const QString& source, const QString& target) {
    StartDetached(ConverterLaunchFor(source, target));
}

}  // namespace zel
