/*
 * Maps key presses to player commands through one constant table, which also supplies the lines of
 * the key help. The main window and the movie window each have an entry point that runs the same
 * search, differing only in which rows it skips. The search returns a command and carries nothing
 * out, so the caller acts on it. Because help and behaviour share a row, a changed key needs its
 * help text changed in the same place.
 */
#include "player/shell/Hotkeys.h"

#include <QCoreApplication>

namespace zel {
namespace {

enum class Where { Both, MainOnly, MovieOnly };

// A modifier that is neither needed nor forbidden is ignored, so a row states only what matters to
// it. Ctrl+Shift+O still opens a file, while Ctrl+Alt+O does not, because that row forbids Alt.
struct KeyRow {
    int key;
    Qt::KeyboardModifiers needed;     // must all be held
    Qt::KeyboardModifiers forbidden;  // none of them may be held
    // Qt gives a digit the same key code on both parts of the keyboard and tells them apart by
    // KeypadModifier, which this flag makes the search look at.
    bool mainKeyboardOnly;            // not the numeric pad's key of the same code
    Where where;
    KeyCommand command;
    // Null for a row that works but gets no help line of its own, such as the second Enter key;
    // the text below is then null too.
    const char* help;  // the keys as the help names them
    const char* what;  // what they do, as the help says it
};

// As the needed set this asks for nothing, and as the forbidden set it rejects nothing. The arrow
// rows use it for both, so Ctrl+Right also goes forward.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// A plain letter: Ctrl, Alt or Meta with it make another key.
constexpr Qt::KeyboardModifiers kCombined =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Plus and minus come from the numeric pad (or the main keyboard); Enter from
// either Return key. Rows are tried in order: Alt+V finds its row before V.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Right, kNone, kNone, false, Where::Both, KeyCommand::FastForward,
     QT_TRANSLATE_NOOP("Hotkeys", "Right arrow"),
     QT_TRANSLATE_NOOP("Hotkeys", "5 seconds forward")},
    {Qt::Key_Left, kNone, kNone, false, Where::Both, KeyCommand::Rewind,
     QT_TRANSLATE_NOOP("Hotkeys", "Left arrow"), QT_TRANSLATE_NOOP("Hotkeys", "5 seconds back")},
    {Qt::Key_Plus, kNone, kNone, false, Where::Both, KeyCommand::VolumeUp,
     QT_TRANSLATE_NOOP("Hotkeys", "Keypad +"), QT_TRANSLATE_NOOP("Hotkeys", "volume up")},
    {Qt::Key_Minus, kNone, kNone, false, Where::Both, KeyCommand::VolumeDown,
     QT_TRANSLATE_NOOP("Hotkeys", "Keypad -"), QT_TRANSLATE_NOOP("Hotkeys", "volume down")},
    {Qt::Key_Space, kNone, kNone, false, Where::Both, KeyCommand::PauseUnpause,
     QT_TRANSLATE_NOOP("Hotkeys", "Space"),
     QT_TRANSLATE_NOOP("Hotkeys", "pause, or go on playing")},
    {Qt::Key_1, kCtrl, kNone, true, Where::Both, KeyCommand::Zoom50,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+1"),
     QT_TRANSLATE_NOOP("Hotkeys", "video at half size (50 percent)")},
    {Qt::Key_2, kCtrl, kNone, true, Where::Both, KeyCommand::Zoom100,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+2"),
     QT_TRANSLATE_NOOP("Hotkeys", "video at its normal size (100 percent)")},
    {Qt::Key_3, kCtrl, kNone, true, Where::Both, KeyCommand::Zoom200,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+3"),
     QT_TRANSLATE_NOOP("Hotkeys", "video at double size (200 percent)")},
    {Qt::Key_Return, kAlt, kNone, false, Where::Both, KeyCommand::FullScreen,
     QT_TRANSLATE_NOOP("Hotkeys", "Alt+Enter"),
     QT_TRANSLATE_NOOP("Hotkeys", "full screen on or off")},
    {Qt::Key_Enter, kAlt, kNone, false, Where::Both, KeyCommand::FullScreen, nullptr, nullptr},
    {Qt::Key_Escape, kNone, kNone, false, Where::MovieOnly, KeyCommand::LeaveFullScreen,
     QT_TRANSLATE_NOOP("Hotkeys", "Escape"), QT_TRANSLATE_NOOP("Hotkeys", "leave full screen")},
    {Qt::Key_S, kAlt, kNone, false, Where::MainOnly, KeyCommand::SpeedNormal,
     QT_TRANSLATE_NOOP("Hotkeys", "Alt+S"),
     QT_TRANSLATE_NOOP("Hotkeys", "normal playing speed (100 percent)")},
    {Qt::Key_V, kAlt, kNone, false, Where::MainOnly, KeyCommand::VolumeHalf,
     QT_TRANSLATE_NOOP("Hotkeys", "Alt+V"),
     QT_TRANSLATE_NOOP("Hotkeys", "volume to the middle (50)")},
    {Qt::Key_B, kAlt, kNone, false, Where::MainOnly, KeyCommand::BalanceCentre,
     QT_TRANSLATE_NOOP("Hotkeys", "Alt+B"), QT_TRANSLATE_NOOP("Hotkeys", "balance to the middle")},
    {Qt::Key_O, kCtrl, kAlt, false, Where::Both, KeyCommand::OpenFile,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+O"), QT_TRANSLATE_NOOP("Hotkeys", "open a file")},
    {Qt::Key_L, kCtrl, kAlt, false, Where::Both, KeyCommand::OpenUrl,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+L"),
     QT_TRANSLATE_NOOP("Hotkeys", "open a stream's address (internet radio)")},
    {Qt::Key_P, kCtrl, kAlt, false, Where::Both, KeyCommand::Options,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+P"), QT_TRANSLATE_NOOP("Hotkeys", "options, or hide them")},
    {Qt::Key_Q, kCtrl, kAlt, false, Where::Both, KeyCommand::Quit,
     QT_TRANSLATE_NOOP("Hotkeys", "Ctrl+Q"), QT_TRANSLATE_NOOP("Hotkeys", "quit the player")},
    {Qt::Key_Z, kNone, kCombined, false, Where::Both, KeyCommand::Previous, "Z",
     QT_TRANSLATE_NOOP("Hotkeys", "previous file")},
    {Qt::Key_X, kNone, kCombined, false, Where::Both, KeyCommand::Play, "X",
     QT_TRANSLATE_NOOP("Hotkeys", "play")},
    {Qt::Key_C, kNone, kCombined, false, Where::Both, KeyCommand::Pause, "C",
     QT_TRANSLATE_NOOP("Hotkeys", "pause, or go on playing")},
    {Qt::Key_V, kNone, kCombined, false, Where::Both, KeyCommand::Stop, "V",
     QT_TRANSLATE_NOOP("Hotkeys", "stop")},
    {Qt::Key_B, kNone, kCombined, false, Where::Both, KeyCommand::Next, "B",
     QT_TRANSLATE_NOOP("Hotkeys", "next file")},
    {Qt::Key_A, kAlt, kNone, false, Where::Both, KeyCommand::StopAfterCurrent,
     QT_TRANSLATE_NOOP("Hotkeys", "Alt+A"),
     QT_TRANSLATE_NOOP("Hotkeys", "stop after the current entry, or not")},
    {Qt::Key_E, kAlt, kNone, false, Where::MainOnly, KeyCommand::Equalizer,
     QT_TRANSLATE_NOOP("Hotkeys", "Alt+E"), QT_TRANSLATE_NOOP("Hotkeys", "the equalizer")},
    {Qt::Key_S, kNone, kCombined, false, Where::Both, KeyCommand::NextSubtitles, "S",
     QT_TRANSLATE_NOOP("Hotkeys", "next subtitles of a film, after the last none")},
};

// The first row that passes every test wins. In the main window Alt+V gives VolumeHalf. In the
// movie window that row is skipped, and the plain V row forbids Alt, so the result is None and not
// Stop. V alone fails the Alt row's needed test and reaches Stop in both windows.
KeyCommand Lookup(int key, Qt::KeyboardModifiers modifiers, bool mainWindow) {
    for (const KeyRow& row : kKeys) {
        if (row.key != key) continue;
        // Compares with the whole needed set, so that a row asking for several modifiers would not
        // match on just one of them.
        if ((modifiers & row.needed) != row.needed) continue;
        if (modifiers & row.forbidden) continue;
        if (row.mainKeyboardOnly && modifiers.testFlag(Qt::KeypadModifier)) continue;
        // Skips the rows reserved for the other window; a row marked Both equals neither value and
        // always passes. Escape, for example, is found for the movie window only.
        if (row.where == (mainWindow ? Where::MovieOnly : Where::MainOnly)) continue;
        return row.command;
    }
    // No row matched, so the key has no command in this window.
    return KeyCommand::None;
}

}  // namespace

KeyCommand MainWindowKey(int key, Qt::KeyboardModifiers modifiers) {
    return Lookup(key, modifiers, true);
}

KeyCommand MovieWindowKey(int key, Qt::KeyboardModifiers modifiers) {
    return Lookup(key, modifiers, false);
}

// The lines come in table order, so moving a row also moves its help line. They don't say which
// window a key belongs to. Texts are translated at each call, since the table holds only the
// source strings.
std::vector<KeyHelp> KeyHelpLines() {
    std::vector<KeyHelp> lines;
    for (const KeyRow& row : kKeys) {
        // Tests only the key text, so a row that has one must have a description as well.
        if (row.help)
            lines.push_back({QCoreApplication::translate("Hotkeys", row.help),
                             QCoreApplication::translate("Hotkeys", row.what)});
    }
    return lines;
}

}  // namespace zel
