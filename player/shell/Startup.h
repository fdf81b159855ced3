#pragma once
// The program's start: the single-instance rule, the main window's load
// sequence and the wiring that ends the process after the shut-down sequence.

#include <QStringList>

namespace zel {

// Runs the player with the given command-line arguments (without the program
// name); returns the process exit code.
int RunPlayer(const QStringList& arguments);

// Whether a new instance must first close a running one.
bool SingleInstanceRuleApplies();

}  // namespace zel
