#pragma once
// The video window: hosts the video picture of the current graph and pictures.

#include <QLabel>

#include "player/shell/ZelForm.h"

namespace zel {

class frmMovie : public ZelForm {
    Q_OBJECT
public:
    frmMovie();
    void Form_Load() override;

    QLabel* picTarget = nullptr;  // picture box: hosts the video picture or a picture
};

}  // namespace zel
