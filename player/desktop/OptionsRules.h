#pragma once
// Decisions of the options dialog kept apart from its widgets.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zel {

// What the playlist font-size box does with the text just typed.
struct FontSizeReaction {
    enum class Kind {
        Nothing,      // leave text and list alone
        ReplaceText,  // put `text` in the box (which reacts to that text in turn)
        ApplySize,    // give the playlist's list the size `size`
    };
    Kind kind = Kind::Nothing;
    QString text;
    bool selectFirstTwo = false;  // select the replacement's first two characters
    bool resizePlaylist = false;  // run the playlist window's resize handling
    int size = 0;
};

// "0" and "" change nothing; a text that is no number becomes "10"; a number
// is written as its whole 16-bit value (halves to even); more than two
// characters, or a number beyond 16 bits, become "99"; what is left is applied.
FontSizeReaction ReactToFontSizeText(const QString& text);

// How the playlist's stored font name becomes a family of the font list.
struct FontChoices {
    QStringList installed;  // the families the list offers
    QString substitute;     // what the system draws for the stored name (fontconfig's match)
    QString general;        // the desktop's general font
    std::function<bool(const QString&)> readable;  // writes Latin, no symbol font
};

// The family to select for the stored name: the installed family of that name
// (any case); else the system's substitute, when it is listed and readable;
// else the desktop's general font, when listed and readable; else none (an
// empty text: nothing is selected and the playlist keeps its font).
QString PlaylistFontFamily(const QString& stored, const FontChoices& choices);

// The whole-number value of a text the way a 16-bit conversion reads it
// (surrounding blanks allowed, halves to even); none when it is no number or
// does not fit.
std::optional<int> ToInteger16(const QString& text);
bool IsNumericText(const QString& text);

}  // namespace zel
