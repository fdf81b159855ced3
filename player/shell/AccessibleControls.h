#pragma once
// What assistive technology (a screen reader, over AT-SPI) learns of the
// panel's own controls. Qt describes its standard widgets itself; the picture
// buttons are plain widgets to it, so they get an interface of their own here:
// a push button with its name, pressed state and press action (a check box
// with its checked state and toggle action when it has an "on" picture).

#include <QWidget>

namespace zel {

// An invisible notice that a screen reader speaks as it appears (an AT-SPI
// notification): Orca says it wherever the focus is, which it does for no
// change of a label's text.
class Announcement : public QWidget {
    Q_OBJECT
  public:
    explicit Announcement(QWidget* parent);
    void Say(const QString& text);
};

// Makes Qt describe the panel's picture buttons as buttons. Safe to call more
// than once; the first call installs the description.
void InstallAccessibleControls();

}  // namespace zel
