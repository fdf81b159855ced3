/*
 * Creates the shared state on first use, then returns it.
 */
#include "player/core/PlayerState.h"

namespace zel {

PlayerState& playerState() {
    static PlayerState state;
    return state;
}

}  // namespace zel
