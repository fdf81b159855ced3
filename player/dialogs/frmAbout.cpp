#include "player/dialogs/frmAbout.h"

#include "player/shell/Modal.h"
#include "player/shell/Units.h"

namespace zel {

frmAbout::frmAbout()
    : ZelForm(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About MyApp"));
    setFixedSize(TwipsToPixels(5595), TwipsToPixels(3855));
    move(TwipsToPixels(2340), TwipsToPixels(1935));
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + kAppTitle);
}

}  // namespace zel
