#include "player/desktop/frmOptions.h"

#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/shell/PlayerState.h"
#include "player/shell/Units.h"

namespace zel {

frmOptions::frmOptions()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setFixedSize(TwipsToPixels(6120), TwipsToPixels(4800));
    chkRandomPlay = new QCheckBox(QStringLiteral("Play files in random order (shuffle)"), this);
    chkRandomPlay->setObjectName(QStringLiteral("chkRandomPlay"));
    chkRandomPlay->setGeometry(20, 200, 300, 20);
    connect(chkRandomPlay, &QCheckBox::toggled, this, [this] { chkRandomPlay_Click(); });
}

// The playlist's random-order command keeps menu, box and setting in step; a
// change the command itself makes here is not taken as a second toggle.
void frmOptions::chkRandomPlay_Click() {
    if (playerState().blnRandomFromMenu) return;
    forms::frmPlayList().mnuRandomPlay_Click();
}

}  // namespace zel
