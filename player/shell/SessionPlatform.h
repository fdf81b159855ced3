#pragma once
// Choices made before the application object exists: the window system to use
// in the user's session, and the command line as the player reads it.

#include <QStringList>

namespace zel {

// In a Wayland session that offers XWayland (WAYLAND_DISPLAY and DISPLAY both
// set), selects X11, where the player can place its windows, keep the playlist
// docked and stay on top; in one without it, Wayland itself. A platform the
// user chose (QT_QPA_PLATFORM) always wins.
void SelectPlatformForSession();

// The arguments after the program name, decoded as the toolkit would.
QStringList CommandLineArguments(int argc, char* argv[]);

}  // namespace zel
