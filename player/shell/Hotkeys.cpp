#include "player/shell/Hotkeys.h"

namespace zel {
namespace {

enum class Where { Both, MainOnly, MovieOnly };

struct KeyRow {
    int key;
    Qt::KeyboardModifiers needed;     // must all be held
    Qt::KeyboardModifiers forbidden;  // none of them may be held
    bool mainKeyboardOnly;            // not the numeric pad's key of the same code
    Where where;
    KeyCommand command;
    const char* help;  // the keys as the help names them
    const char* what;  // what they do, as the help says it
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// A plain letter: Ctrl, Alt or Meta with it make another key.
constexpr Qt::KeyboardModifiers kCombined =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Plus and minus come from the numeric pad (or the main keyboard); Enter from
// either Return key. Rows are tried in order: Alt+V finds its row before V.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Right, kNone, kNone, false, Where::Both, KeyCommand::FastForward, "Right arrow",
     "5 seconds forward"},
    {Qt::Key_Left, kNone, kNone, false, Where::Both, KeyCommand::Rewind, "Left arrow",
     "5 seconds back"},
    {Qt::Key_Plus, kNone, kNone, false, Where::Both, KeyCommand::VolumeUp, "Keypad +", "volume up"},
    {Qt::Key_Minus, kNone, kNone, false, Where::Both, KeyCommand::VolumeDown, "Keypad -",
     "volume down"},
    {Qt::Key_Space, kNone, kNone, false, Where::Both, KeyCommand::PauseUnpause, "Space",
     "pause, or go on playing"},
    {Qt::Key_1, kCtrl, kNone, true, Where::Both, KeyCommand::Zoom50, "Ctrl+1",
     "video at half size (50 percent)"},
    {Qt::Key_2, kCtrl, kNone, true, Where::Both, KeyCommand::Zoom100, "Ctrl+2",
     "video at its normal size (100 percent)"},
    {Qt::Key_3, kCtrl, kNone, true, Where::Both, KeyCommand::Zoom200, "Ctrl+3",
     "video at double size (200 percent)"},
    {Qt::Key_Return, kAlt, kNone, false, Where::Both, KeyCommand::FullScreen, "Alt+Enter",
     "full screen on or off"},
    {Qt::Key_Enter, kAlt, kNone, false, Where::Both, KeyCommand::FullScreen, nullptr, nullptr},
    {Qt::Key_Escape, kNone, kNone, false, Where::MovieOnly, KeyCommand::LeaveFullScreen, "Escape",
     "leave full screen"},
    {Qt::Key_S, kAlt, kNone, false, Where::MainOnly, KeyCommand::SpeedNormal, "Alt+S",
     "normal playing speed (100 percent)"},
    {Qt::Key_V, kAlt, kNone, false, Where::MainOnly, KeyCommand::VolumeHalf, "Alt+V",
     "volume to the middle (50)"},
    {Qt::Key_B, kAlt, kNone, false, Where::MainOnly, KeyCommand::BalanceCentre, "Alt+B",
     "balance to the middle"},
    {Qt::Key_O, kCtrl, kAlt, false, Where::Both, KeyCommand::OpenFile, "Ctrl+O", "open a file"},
    {Qt::Key_L, kCtrl, kAlt, false, Where::Both, KeyCommand::OpenUrl, "Ctrl+L",
     "open a stream's address (internet radio)"},
    {Qt::Key_P, kCtrl, kAlt, false, Where::Both, KeyCommand::Options, "Ctrl+P",
     "options, or hide them"},
    {Qt::Key_Q, kCtrl, kAlt, false, Where::Both, KeyCommand::Quit, "Ctrl+Q", "quit the player"},
    {Qt::Key_Z, kNone, kCombined, false, Where::Both, KeyCommand::Previous, "Z", "previous file"},
    {Qt::Key_X, kNone, kCombined, false, Where::Both, KeyCommand::Play, "X", "play"},
    {Qt::Key_C, kNone, kCombined, false, Where::Both, KeyCommand::Pause, "C",
     "pause, or go on playing"},
    {Qt::Key_V, kNone, kCombined, false, Where::Both, KeyCommand::Stop, "V", "stop"},
    {Qt::Key_B, kNone, kCombined, false, Where::Both, KeyCommand::Next, "B", "next file"},
    {Qt::Key_A, kAlt, kNone, false, Where::Both, KeyCommand::StopAfterCurrent, "Alt+A",
     "stop after the current entry, or not"},
    {Qt::Key_E, kAlt, kNone, false, Where::MainOnly, KeyCommand::Equalizer, "Alt+E",
     "the equalizer"},
    {Qt::Key_S, kNone, kCombined, false, Where::Both, KeyCommand::NextSubtitles, "S",
     "next subtitles of a film, after the last none"},
};

KeyCommand Lookup(int key, Qt::KeyboardModifiers modifiers, bool mainWindow) {
    for (const KeyRow& row : kKeys) {
        if (row.key != key) continue;
        if ((modifiers & row.needed) != row.needed) continue;
        if (modifiers & row.forbidden) continue;
        if (row.mainKeyboardOnly && modifiers.testFlag(Qt::KeypadModifier)) continue;
        if (row.where == (mainWindow ? Where::MovieOnly : Where::MainOnly)) continue;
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

std::vector<KeyHelp> KeyHelpLines() {
    std::vector<KeyHelp> lines;
    for (const KeyRow& row : kKeys) {
        if (row.help) lines.push_back({QLatin1String(row.help), QLatin1String(row.what)});
    }
    return lines;
}

}  // namespace zel
