#pragma once
// The antenna drawn to scale with its build dimensions, as plain shapes.
//
// A Picture is a sheet of the given width and height in points (1/72 inch),
// x to the right and y down, holding lines, boxes, polylines and texts in
// drawing order. Every renderer (the window, the printer, PDF, SVG, PNG) only
// walks the shapes, so what a builder sees on screen is what is printed.
//
//   Picture p = antenna_drawing(record, UnitSystem::Imperial, 720, 260);
//   for (const Shape& s : p.shapes) ...;
//
// The antenna lies along the sheet, its bottom end at the left. Lengths are
// drawn at one scale; the dimension texts are the values as the calculator
// shows them, with the design's unit ("6.13 in", "150.000 mm").
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "design/design_record.h"
#include "design/unit_system.h"

namespace zq::drawing {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// How a line is drawn; also the colour of a text.
enum class Pen : std::uint8_t {
  Outline,    // a part's outline: solid, medium
  Thin,       // coil turns, leaders, table rules: solid, thin
  Hidden,     // a part behind or inside another: dashed, thin
  Centre,     // the antenna's axis: dash-dot, thin
  Dimension,  // dimension and extension lines, their texts: thin, dark blue
  Warning,    // a part that does not fit: solid, red
};

enum class Fill : std::uint8_t {
  None,
  Paper,  // covers what lies under it
  Metal,  // the cylinders: light grey
  Ink,    // solid, in the pen's colour (arrow heads, the tap)
};

enum class HAlign : std::uint8_t { Left, Centre, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

// A colour of a shape's own, in place of its pen's (the series of a plot);
// an alpha below 255 lets what lies beneath show through.
struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// Every line-drawing shape may set its own colour and width (points; 0 keeps
// the pen's width); the pen still gives the dash pattern.
struct Line {
  Point from, to;
  Pen pen = Pen::Outline;
  std::optional<Colour> colour{};
  double width = 0;
};

// A box's own colour serves its outline and an Ink fill; a box without an
// outline is only its fill (a shaded band).
struct Box {
  Point top_left;
  double width = 0, height = 0;
  Pen pen = Pen::Outline;
  Fill fill = Fill::None;
  std::optional<Colour> colour{};
  double line_width = 0;
  bool outline = true;
};

struct Polyline {
  std::vector<Point> points;
  Pen pen = Pen::Thin;
  bool closed = false;
  Fill fill = Fill::None;  // only for a closed one
  std::optional<Colour> colour{};
  double width = 0;
};

// A text placed by its anchor point. With a wrap width the text is broken
// into lines at blanks within that width, and the anchor places the block.
struct Label {
  Point at;
  std::string text;
  double size = 8;  // points
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  Pen pen = Pen::Outline;
  bool bold = false;
  double wrap_width = 0;  // 0: one line
  std::optional<Colour> colour{};
  // Turned counter-clockwise about its anchor by this many degrees (a
  // plot's vertical axis title); h and v then place it along its own line.
  // One-line texts only.
  double angle = 0;
};

using Shape = std::variant<Line, Box, Polyline, Label>;

struct Picture {
  double width = 0, height = 0;
  std::vector<Shape> shapes;
};

// The shapes of `part`, moved by `offset`, added to `into`.
void place(Picture& into, const Picture& part, Point offset);

// Every text of the picture, in drawing order.
std::vector<std::string> texts(const Picture& picture);

// The recalculated design of the calculator of `units`, to scale on a sheet
// of `width` × `height` points, with its dimension lines, the tap, the feed
// point with the matching capacitor and the variable-capacitor wire. A
// design without a positive length and diameter gets one line saying so.
Picture antenna_drawing(const DesignRecord& r, UnitSystem units, double width, double height);

}  // namespace zq::drawing
