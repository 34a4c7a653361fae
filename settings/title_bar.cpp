/*
 * Tests whether a window's top strip overlaps some screen's area enough to be grabbed and dragged.
 */
#include "settings/title_bar.h"

#include <algorithm>

namespace zq {

bool title_bar_reachable(const Rect& window, std::span<const Rect> screens) {
  if (screens.empty()) return true;
  // A window narrower than the required width needs only its own width; a zero or negative width
  // counts as one pixel.
  const int need_width = std::clamp(window.width, 1, kReachableTitleWidth);
  for (const Rect& screen : screens) {
    // The title strip clipped to the screen; long arithmetic, as saved
    // positions may be anything.
    const long long left = std::max<long long>(window.x, screen.x);
    // Example: a window at x -100, 120 wide, on a screen at x 0, 1920 wide, gives left 0 and right
    // 20. Since 20 is under the 40 needed, that screen does not count.
    const long long right = std::min<long long>(static_cast<long long>(window.x) + std::max(window.width, 1),
                                                static_cast<long long>(screen.x) + screen.width);
    const long long top = std::max<long long>(window.y, screen.y);
    const long long bottom = std::min<long long>(static_cast<long long>(window.y) + kReachableTitleHeight,
                                                 static_cast<long long>(screen.y) + screen.height);
    if (right - left >= need_width && bottom - top >= kReachableTitleHeight) return true;
  }
  return false;
}

}  // namespace zq
