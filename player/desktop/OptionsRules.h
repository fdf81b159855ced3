#pragma once
// Decisions of the options dialog kept apart from its widgets.

#include <QString>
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

// The whole-number value of a text the way a 16-bit conversion reads it
// (surrounding blanks allowed, halves to even); none when it is no number or
// does not fit.
std::optional<int> ToInteger16(const QString& text);
bool IsNumericText(const QString& text);

}  // namespace zel
