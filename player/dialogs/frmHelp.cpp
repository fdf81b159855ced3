#include "player/dialogs/frmHelp.h"

#include "player/shell/Units.h"

namespace zel {

frmHelp::frmHelp() : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(TwipsToPixels(7725), TwipsToPixels(3990));
}

}  // namespace zel
