// Playing files: PlayFile, PlayListPlay and the size text.
#include "player/shell/frmMain.h"

namespace zel {

void frmMain::PlayFile(const QString&) {}

void frmMain::PlayListPlay(const QString&) {}

QString frmMain::BytesToKB(QString& strFileSize) {
    return strFileSize;
}

}  // namespace zel
