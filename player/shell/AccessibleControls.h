#pragma once
// What assistive technology (a screen reader, over AT-SPI) learns of the
// panel's own controls. Qt describes its standard widgets itself; the picture
// buttons are plain widgets to it, so they get an interface of their own here:
// a push button (a toggle button when it has an "on" picture) with its name,
// pressed and checked states and a press action.

namespace zel {

// Makes Qt describe the panel's picture buttons as buttons. Safe to call more
// than once; the first call installs the description.
void InstallAccessibleControls();

}  // namespace zel
