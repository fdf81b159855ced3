#pragma once
// Boxes that let the player go on while they wait, as a real box's event loop
// does (the progress tick and remote commands run inside it): `whileOpen`
// runs inside each box, at most `rounds` times in all. Every box answers OK.

#include <algorithm>
#include <functional>

#include "player/core/Modal.h"

namespace zel::test {

class BusyModal final : public IModalProvider {
  public:
    BusyModal() { SetModalProvider(this); }
    ~BusyModal() override { SetModalProvider(nullptr); }
    BusyModal(const BusyModal&) = delete;
    BusyModal& operator=(const BusyModal&) = delete;

    int MsgBox(const QString&, int, const QString&) override {
        ++shown;
        ++open;
        deepest = std::max(deepest, open);
        if (rounds > 0 && whileOpen) {
            --rounds;
            whileOpen();
        }
        --open;
        return vbOK;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QStringList FileDialog(const FileDialogRequest&) override { return {}; }
    QString BrowseForDirectory(QWidget*, const QString&, const QString&) override { return {}; }

    std::function<void()> whileOpen;
    int rounds = 10;
    int shown = 0;
    int open = 0;     // boxes open right now, one inside the other
    int deepest = 0;  // the most that were ever open at once
};

}  // namespace zel::test
