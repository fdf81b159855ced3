#pragma once
// The player's own artwork, drawn as vectors so it is crisp at any scale.

#include <QRectF>

class QPainter;

namespace zel {

enum class Art {
    None,
    Open,
    Previous,
    Play,
    Pause,
    Stop,
    Next,
    PlayList,
    RepeatOn,
    RepeatOff,
    Settings,
    Minimize,
    Close,
};

// Draws a button picture filling `area`.
void PaintArt(QPainter& painter, Art art, const QRectF& area, bool enabled = true);

// Draws the main window's background panel.
void PaintMainBackground(QPainter& painter, const QRectF& area);

}  // namespace zel
