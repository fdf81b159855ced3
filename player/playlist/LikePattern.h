#pragma once
// The wildcard match of the playlist's Find: "*" any run of characters, "?" any
// one character, "#" any one digit, "[abc]" or "[a-z]" any one character in
// the list, "[!abc]" any one not in it; every other character matches itself.
// The whole text must match. A "[" without its "]" matches itself.

#include <QString>

namespace zel {

bool LikeMatch(const QString& text, const QString& pattern);

}  // namespace zel
