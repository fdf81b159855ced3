#pragma once
// The program's start: the single-instance rule, the main window's load
// sequence and the wiring that ends the process after the shut-down sequence.

#include <QStringList>

namespace zel {

class frmMain;

// Requests to end the program (termination signals, a newer instance). A
// request is carried out like the close button, but never in the middle of a
// handler: during the load sequence or while a message box waits, the box is
// dismissed and the close follows once the handler has finished.
class CloseRequests {
  public:
    void SetMain(frmMain* main) { main_ = main; }
    void Request();
    // The load sequence has ended: a request made meanwhile is carried out now.
    void LoadFinished();

  private:
    frmMain* main_ = nullptr;
    bool loading_ = true;
    bool requested_ = false;
};

// Runs the player with the given command-line arguments (without the program
// name); returns the process exit code.
int RunPlayer(const QStringList& arguments);

// Whether a new instance must first close a running one.
bool SingleInstanceRuleApplies();

}  // namespace zel
