#pragma once
// Rectangles and text alignment, shared by the window layouts (in dialog
// units) and the report page (in thousandths of an inch).
#include <cstdint>

namespace zq {

// x, y of the top left corner, width, height.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

enum class Align : std::uint8_t { Left, Center, Right };

}  // namespace zq
