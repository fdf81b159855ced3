#pragma once
// What assistive technology learns of the player's windows: Qt describes a
// plain widget window as a nameless filler; every form is a window (AT-SPI:
// a frame) named by its title unless it sets an accessible name of its own.

namespace zel {

// Safe to call more than once; the first call installs the description.
void InstallAccessibleForms();

}  // namespace zel
