#include "player/mediainfo/frmFileInfo.h"

#include "player/shell/Units.h"

namespace zel {

frmFileInfo::frmFileInfo()
    : ZelForm(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmFileInfo"));
    setWindowTitle(QStringLiteral("File Info"));
    setFixedSize(TwipsToPixels(7230), TwipsToPixels(4020));
    ListFilters = new QListWidget(this);
    ListFilters->setObjectName(QStringLiteral("ListFilters"));
}

void frmFileInfo::Form_Load() {}

}  // namespace zel
