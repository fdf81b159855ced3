/*
 * Turns the transparency level in the player state into an opacity for the main and playlist
 * windows. ApplyTransparency looks the text up with TransparencyAlpha and hands the number to
 * SetTransparency for each window.
 */
#include "player/desktop/Transparancy.h"

#include <QWidget>
#include <array>
#include <utility>

#include "player/playlist/frmPlayList.h"
#include "player/shell/Forms.h"
#include "player/core/PlayerState.h"
#include "player/shell/frmMain.h"

namespace zel {

std::optional<int> TransparencyAlpha(const QString& level) {
    // A table is used because the steps are uneven: "Solid" to "10%" drops 30, each later step 25.
    static const std::array<std::pair<const char*, int>, 10> levels{{{"Solid", 255},
                                                                     {"10%", 225},
                                                                     {"20%", 200},
                                                                     {"30%", 175},
                                                                     {"40%", 150},
                                                                     {"50%", 125},
                                                                     {"60%", 100},
                                                                     {"70%", 75},
                                                                     {"80%", 50},
                                                                     {"90%", 25}}};
    for (const auto& [text, alpha] : levels) {
        if (level == QLatin1String(text)) return alpha;
    }
    return std::nullopt;
}

int SetTransparency(QWidget* window, int alpha) {
    if (alpha < 0 || alpha > 255) return 1;
    if (!window) return 2;
    // Qt expects 0.0 to 1.0, so 225 becomes about 0.88.
    window->setWindowOpacity(alpha / 255.0);
    return 0;
}

void ApplyTransparency() {
    const std::optional<int> alpha = TransparencyAlpha(playerState().Transparency);
    // An unlisted level leaves both windows as they are.
    if (!alpha) return;
    // The main window is reached only if it already exists.
    if (forms::HasMain()) SetTransparency(&forms::frmMain(), *alpha);
    SetTransparency(&forms::frmPlayList(), *alpha);
}

}  // namespace zel
