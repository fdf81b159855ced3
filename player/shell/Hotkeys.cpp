#include "player/shell/Hotkeys.h"

namespace zel {
namespace {

struct KeyRow {
    int key;
    Qt::KeyboardModifiers needed;  // must all be held
    bool mainKeyboardOnly;         // not the numeric pad's key of the same code
    bool mainWindowOnly;
    KeyCommand command;
};

// Plus and minus come from the numeric pad (or the main keyboard); Enter from
// either Return key.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Right, Qt::NoModifier, false, false, KeyCommand::FastForward},
    {Qt::Key_Left, Qt::NoModifier, false, false, KeyCommand::Rewind},
    {Qt::Key_Plus, Qt::NoModifier, false, false, KeyCommand::VolumeUp},
    {Qt::Key_Minus, Qt::NoModifier, false, false, KeyCommand::VolumeDown},
    {Qt::Key_Space, Qt::NoModifier, false, false, KeyCommand::PauseUnpause},
    {Qt::Key_1, Qt::ControlModifier, true, false, KeyCommand::Zoom50},
    {Qt::Key_2, Qt::ControlModifier, true, false, KeyCommand::Zoom100},
    {Qt::Key_3, Qt::ControlModifier, true, false, KeyCommand::Zoom200},
    {Qt::Key_Return, Qt::AltModifier, false, false, KeyCommand::FullScreen},
    {Qt::Key_Enter, Qt::AltModifier, false, false, KeyCommand::FullScreen},
    {Qt::Key_S, Qt::AltModifier, false, true, KeyCommand::SpeedNormal},
    {Qt::Key_V, Qt::AltModifier, false, true, KeyCommand::VolumeHalf},
    {Qt::Key_B, Qt::AltModifier, false, true, KeyCommand::BalanceCentre},
    {Qt::Key_E, Qt::AltModifier, false, true, KeyCommand::Equalizer},
};

KeyCommand Lookup(int key, Qt::KeyboardModifiers modifiers, bool mainWindow) {
    for (const KeyRow& row : kKeys) {
        if (row.key != key) continue;
        if ((modifiers & row.needed) != row.needed) continue;
        if (row.mainKeyboardOnly && modifiers.testFlag(Qt::KeypadModifier)) continue;
        if (row.mainWindowOnly && !mainWindow) continue;
        return row.command;
    }
    return KeyCommand::None;
}

}  // namespace

KeyCommand MainWindowKey(int key, Qt::KeyboardModifiers modifiers) {
    return Lookup(key, modifiers, true);
}

KeyCommand MovieWindowKey(int key, Qt::KeyboardModifiers modifiers) {
    return Lookup(key, modifiers, false);
}

}  // namespace zel
