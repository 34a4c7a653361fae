#pragma once
// Whether a restored window can still be taken hold of: a saved position
// from a screen that is gone, or one that leaves only a sliver of the window
// in view, would put it out of the user's reach.
#include <span>

#include "platform/geometry.h"

namespace zq {

// How much of the title bar must lie on one screen: enough to grab and drag.
inline constexpr int kReachableTitleWidth = 40;
inline constexpr int kReachableTitleHeight = 20;

// True when at least kReachableTitleWidth × kReachableTitleHeight pixels of
// the strip along the window's top edge (the whole width for a narrower
// window) lie within one screen's area. With no screens known, true.
// Rectangles here are in screen pixels.
bool title_bar_reachable(const Rect& window, std::span<const Rect> screens);

}  // namespace zq
