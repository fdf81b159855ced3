#include "player/shell/PressedLook.h"

#include <algorithm>

namespace zel {

namespace {
constexpr int kLowering = 2;  // pixels
}

QRect PressedPlace(const QRect& rest, int shrink) {
    return QRect(rest.x(), rest.y() + kLowering, rest.width(), std::max(1, rest.height() - shrink));
}

// Each held button counts, so releasing one of two held buttons keeps the
// picture down; it is drawn lowered once however many are held, and an
// unmatched release never lifts it above its place.
bool PressedLook::Press(const QRect& current) {
    if (shrink_ <= 0) return false;
    if (held_++ > 0) return false;
    rest_ = current;
    return true;
}

bool PressedLook::Release() {
    if (held_ == 0) return false;
    return --held_ == 0;
}

QRect PressedLook::Place() const {
    return held_ > 0 ? PressedPlace(rest_, shrink_) : rest_;
}

}  // namespace zel
