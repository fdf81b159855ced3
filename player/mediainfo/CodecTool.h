#pragma once
// Starting the separate filter list tool from the player's program folder.

#include <QString>

namespace zel {

// <programFolder>/Zel_FilterList
QString FilterListToolPath(const QString& programFolder);

// Starts the tool without arguments and without a shell, with the program
// folder as its working folder; returns whether it started.
bool StartFilterListTool(const QString& programFolder);

}  // namespace zel
