#include "player/desktop/frmFileTypes.h"

#include "player/shell/Units.h"

namespace zel {

frmFileTypes::frmFileTypes()
    : ZelForm(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmFileTypes"));
    setWindowTitle(QStringLiteral("File Type handling"));
    setFixedSize(TwipsToPixels(4035), TwipsToPixels(3585));
}

}  // namespace zel
