#pragma once
// Rectangles, text alignment and fonts, shared by the window layouts (in
// dialog units) and the report page (in thousandths of an inch).
#include <cstdint>
#include <string_view>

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

// A font: family, size in points, bold, and a colour name ("navy", "red") or
// none. In a window layout an empty family or 0 points keeps the window's.
struct Font {
  std::string_view family{};
  int points = 0;
  bool bold = false;
  std::string_view color{};
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace zq
