#pragma once
// The keys of the main window and of the video window, as data: which command
// a key press stands for. Modifiers only need to be held; others may be held too,
// except where a row names modifiers that must not be held (the single letters
// stay free for Ctrl and Alt combinations).

#include <QtCore/qnamespace.h>
#include <QString>
#include <vector>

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
    OpenFile,       // the Open button's dialog
    Quit,           // the player ends, as the close button ends it
    Options,        // the options dialog below the panel, or hidden
    Previous,       // the panel's buttons
    Play,
    Pause,
    Stop,
    Next,
    LeaveFullScreen,   // back to the window; nothing when not in full screen
    StopAfterCurrent,  // toggle: playback stops at the end of the entry playing now
    Equalizer,         // the equalizer window
    NextSubtitles,     // the film's next subtitles; after the last, none
    OpenUrl,           // asks for a stream's address and plays it
};

// The main window's keys.
KeyCommand MainWindowKey(int key, Qt::KeyboardModifiers modifiers);
// The video window's keys: the same without the three slider resets, and
// Escape leaves full screen.
KeyCommand MovieWindowKey(int key, Qt::KeyboardModifiers modifiers);

// One line of the help's key page per key: "Ctrl+O: open a file".
struct KeyHelp {
    QString keys;
    QString what;
};
std::vector<KeyHelp> KeyHelpLines();

}  // namespace zel
