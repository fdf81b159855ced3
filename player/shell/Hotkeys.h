#pragma once
// The keys of the main window and of the video window, as data: which command
// a key press stands for. Modifiers only need to be held; others may be held too.

#include <QtCore/qnamespace.h>

namespace zel {

enum class KeyCommand {
    None,
    FastForward,  // 5 seconds on
    Rewind,       // 5 seconds back
    VolumeUp,     // volume slider up by 10
    VolumeDown,   // volume slider down by 10
    PauseUnpause,
    Zoom50,         // video zoom size 1
    Zoom100,        // video zoom size 2
    Zoom200,        // video zoom size 3
    FullScreen,     // toggle
    SpeedNormal,    // speed slider to 100
    VolumeHalf,     // volume slider to 50
    BalanceCentre,  // balance slider to 0
    Equalizer,      // the equalizer window
};

// The main window's keys.
KeyCommand MainWindowKey(int key, Qt::KeyboardModifiers modifiers);
// The video window's keys: the same without the three slider resets.
KeyCommand MovieWindowKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace zel
