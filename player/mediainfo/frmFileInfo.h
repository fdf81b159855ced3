#pragma once
// The file information window: path, ID3v1 tag, MPEG audio facts and the
// filters of the current graph.

#include <QListWidget>

#include "player/shell/ZelForm.h"

namespace zel {

class frmFileInfo : public ZelForm {
    Q_OBJECT
public:
    frmFileInfo();
    void Form_Load() override;

    QListWidget* ListFilters = nullptr;
};

}  // namespace zel
