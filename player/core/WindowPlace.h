#pragma once
// Where the player puts its windows: every window it places lies inside the
// available area of its screen (the screen without the desktop's panels),
// whatever place was stored and at any scale.

#include <QMargins>
#include <QRect>

class QWidget;

namespace zel {

// The frame `frame` brought inside `available`: a side longer than the area
// shrinks to it, but not below `minimum`; then the frame moves by the least
// amount that puts it inside. Where it cannot fit, its top-left corner stays
// in the area (the title bar and the window's first controls stay reachable).
// An empty area changes nothing.
QRect PlaceInside(QRect frame, QRect available, QSize minimum = QSize(1, 1));

// Where the playlist (its frame) goes beside the panel, `gap` pixels away: the
// first of right of the panel (tops level), left of it, below it and above it
// (left edges level) where it fits whole in the area. Where it fits nowhere
// whole, it shrinks (not below `minimum`) into the side with the most room
// for it; where not even that fits, it goes right of the panel at its size
// (PlaceInside then keeps it in the area).
QRect PlaceBeside(QRect panel, QSize list, QSize minimum, QRect available, int gap);

// Where a window of fixed size (its frame) goes next to the panel, `gap`
// pixels away: the first of right, left, below and above the panel where it
// fits whole in the area; where it fits on no side, the place inside the area
// on the side where it covers the least of the panel.
QRect PlaceClearOf(QRect panel, QSize window, QRect available, int gap);

// The available area of the screen a window is on (of the primary screen
// when it is on none); empty without a screen.
QRect AvailableAreaOf(const QWidget& window);

// A window's frame as the placement sees it: the window manager's, or until
// it has told one, a title bar and borders assumed around a decorated window.
QMargins FrameMarginsOf(const QWidget& window);
// The frame's place and size: its top-left corner is the window's place.
QRect FrameOf(const QWidget& window);

// Brings a top-level window inside its screen's available area by
// PlaceInside, its frame included as far as the window manager has told it.
// A window of fixed size is only moved. Nothing happens where the window
// system places the windows itself.
void KeepInsideAvailableArea(QWidget& window);

}  // namespace zel
