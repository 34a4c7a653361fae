#include "design/antenna_drawing.h"

#include <algorithm>
#include <cmath>

#include "design/antenna_geometry.h"

namespace zq::drawing {
namespace {

constexpr double kText = 8;          // dimension texts
constexpr double kNote = 7;          // notes inside and beside the parts
constexpr double kLeftMargin = 66;   // room for the diameter's dimension
constexpr double kRightMargin = 14;  //
constexpr double kTopBand = 58;      // three rows of dimensions above the antenna
constexpr double kBottomBand = 70;   // the tap, the feed and the notes below it
constexpr double kRow = 16;          // between rows of dimensions
constexpr double kArrow = 5;         // arrow head length

double num(const Decimal& d) { return d.to_double(); }

// Places positions along the axis and across it on the sheet.
struct Frame {
  double x0 = 0;     // sheet x of axial position 0 (the antenna's bottom)
  double scale = 1;  // points per design unit
  double axis = 0;   // sheet y of the axis
  double x(const Decimal& along) const { return x0 + num(along) * scale; }
  double x(double along) const { return x0 + along * scale; }
};

Polyline arrow_head(Point tip, double dx, double dy) {
  // (dx, dy): unit vector pointing from the tail towards the tip.
  const double w = kArrow * 0.35;
  const Point base{tip.x - dx * kArrow, tip.y - dy * kArrow};
  return {.points = {tip, {base.x - dy * w, base.y + dx * w}, {base.x + dy * w, base.y - dx * w}},
          .pen = Pen::Dimension,
          .closed = true,
          .fill = Fill::Ink};
}

// A horizontal dimension from x `a` to `b` on row `y`, with extension lines
// from `ref_y` (the part's edge) and the text centred above the line.
void horizontal_dimension(Picture& p, double a, double b, double y, double ref_y, std::string text) {
  const double dir = ref_y > y ? -1 : 1;  // from the part towards the row
  for (double x : {a, b}) p.shapes.push_back(Line{{x, ref_y + 2 * dir}, {x, y + 3 * dir}, Pen::Dimension});
  if (b - a >= 2 * kArrow + 2) {
    p.shapes.push_back(Line{{a, y}, {b, y}, Pen::Dimension});
    p.shapes.push_back(arrow_head({a, y}, -1, 0));
    p.shapes.push_back(arrow_head({b, y}, 1, 0));
  } else {
    // Too short for arrows inside: they point in from outside.
    p.shapes.push_back(Line{{a - 2 * kArrow, y}, {b + 2 * kArrow, y}, Pen::Dimension});
    p.shapes.push_back(arrow_head({a, y}, 1, 0));
    p.shapes.push_back(arrow_head({b, y}, -1, 0));
  }
  p.shapes.push_back(Label{.at = {(a + b) / 2, y - 1.5},
                           .text = std::move(text),
                           .size = kText,
                           .h = HAlign::Centre,
                           .v = VAlign::Bottom,
                           .pen = Pen::Dimension});
}

// A vertical dimension from y `a` to `b` at x, extension lines from `ref_x`,
// the text to its left.
void vertical_dimension(Picture& p, double a, double b, double x, double ref_x, std::string text) {
  for (double y : {a, b}) p.shapes.push_back(Line{{ref_x - 2, y}, {x - 3, y}, Pen::Dimension});
  p.shapes.push_back(Line{{x, a}, {x, b}, Pen::Dimension});
  p.shapes.push_back(arrow_head({x, a}, 0, -1));
  p.shapes.push_back(arrow_head({x, b}, 0, 1));
  p.shapes.push_back(Label{.at = {x - 4, (a + b) / 2},
                           .text = std::move(text),
                           .size = kText,
                           .h = HAlign::Right,
                           .v = VAlign::Middle,
                           .pen = Pen::Dimension});
}

void draw_coil(Picture& p, const Frame& f, const AntennaGeometry& g, bool fits) {
  const double half = num(g.coil.diameter) * f.scale / 2;
  const double left = f.x(g.coil.span.bottom);
  const double right = f.x(g.coil.span.top);
  const Pen pen = fits ? Pen::Thin : Pen::Warning;
  p.shapes.push_back(
      Box{{left, f.axis - half}, right - left, 2 * half, fits ? Pen::Outline : Pen::Warning, Fill::Paper});
  const double pitch = num(g.coil.pitch);
  const double length = num(g.coil.length);
  if (!(pitch > 0) || !(length > 0)) return;
  // One slanted stroke a turn, the front of the winding; turns closer than
  // the pen can show are drawn every so many, the count is in the notes.
  const double drawn_pitch = pitch * f.scale;
  const double every = std::max(1.0, std::ceil(2.5 / drawn_pitch));
  for (double turn = 0; turn * pitch < length; turn += every) {
    const double a = left + turn * drawn_pitch;
    p.shapes.push_back(Line{{a, f.axis - half}, {std::min(a + drawn_pitch, right), f.axis + half}, pen});
  }
}

// The wire down the inside edge of both cylinders; its end projects into the
// lower cylinder by as much as tuning needs.
void draw_capacitor_wire(Picture& p, const Frame& f, const AntennaGeometry& g) {
  const double y = f.axis - num(g.capacitor_wire.offset) * f.scale + 3;
  const double top = f.x(g.capacitor_wire.span.top) - 1;
  const double gap_top = f.x(g.gap.top);
  const double gap_bottom = f.x(g.gap.bottom);
  const double reach = num(g.capacitor_wire.projection.top - g.capacitor_wire.projection.bottom) / 3;
  const double end = f.x(num(g.capacitor_wire.projection.top) - reach);
  p.shapes.push_back(Line{{top, y}, {gap_top, y}, Pen::Hidden});
  p.shapes.push_back(Line{{gap_top, y}, {gap_bottom, y}, Pen::Thin});
  p.shapes.push_back(Line{{gap_bottom, y}, {end, y}, Pen::Hidden});
  p.shapes.push_back(arrow_head({end, y}, -1, 0));
  // The notes sit inside the cylinders at their outer ends, clear of a coil
  // that reaches out of the gap.
  const double inside_upper = f.x(g.upper_cylinder.top) - std::max(f.x(g.coil.span.top), gap_top) - 8;
  const double inside_lower = end - f.x(g.lower_cylinder.bottom) - 8;
  p.shapes.push_back(Label{.at = {top - 3, y + 3},
                           .text = "variable-capacitor wire down the inside edge of both cylinders",
                           .size = kNote,
                           .h = HAlign::Right,
                           .wrap_width = std::max(inside_upper, 110.0)});
  p.shapes.push_back(Label{.at = {f.x(g.lower_cylinder.bottom) + 4, y + 3},
                           .text = "its end projects into the lower cylinder: further in lowers the frequency",
                           .size = kNote,
                           .wrap_width = std::max(inside_lower, 110.0)});
}

// The tap on the coil, the matching capacitor and the feed point below it.
void draw_feed(Picture& p, const Frame& f, const AntennaGeometry& g, const DesignRecord& r, UnitSystem units,
               double bottom_edge) {
  const double x = f.x(g.tap.position);
  const double on_coil = f.axis + num(g.coil.diameter) * f.scale / 2;
  p.shapes.push_back(Box{{x - 2, on_coil - 2}, 4, 4, Pen::Outline, Fill::Ink});
  const double plate = bottom_edge + 18;  // below the tap's note
  const double lower_plate = plate + 5;
  const double terminal = lower_plate + 14;
  p.shapes.push_back(Line{{x, on_coil}, {x, plate}, Pen::Thin});
  p.shapes.push_back(Line{{x - 7, plate}, {x + 7, plate}, Pen::Outline});
  p.shapes.push_back(Line{{x - 7, lower_plate}, {x + 7, lower_plate}, Pen::Outline});
  p.shapes.push_back(Line{{x, lower_plate}, {x, terminal - 2.5}, Pen::Thin});
  p.shapes.push_back(Box{{x - 2.5, terminal - 2.5}, 5, 5, Pen::Outline, Fill::Paper});
  // The tap's note stands left of the lead, or right of it when a tap near
  // the sheet's left edge leaves no room (about half an em a character).
  std::string tap = "tap " + shown_value(r, "SCT", units) + " turns from the coil's bottom";
  const bool room_left = x - 6 - static_cast<double>(tap.size()) * kText * 0.5 >= 0;
  p.shapes.push_back(Label{.at = {room_left ? x - 6 : x + 6, bottom_edge + 3},
                           .text = std::move(tap),
                           .size = kText,
                           .h = room_left ? HAlign::Right : HAlign::Left});
  p.shapes.push_back(Label{.at = {x + 10, (plate + lower_plate) / 2},
                           .text = "matching capacitor " + shown_value(r, "MC", units) + " pF",
                           .size = kText,
                           .v = VAlign::Middle});
  p.shapes.push_back(Label{.at = {x + 6, terminal}, .text = "feed point", .size = kText, .v = VAlign::Middle});
}

}  // namespace

void place(Picture& into, const Picture& part, Point offset) {
  const auto moved = [&](Point q) { return Point{q.x + offset.x, q.y + offset.y}; };
  for (Shape shape : part.shapes) {
    if (auto* line = std::get_if<Line>(&shape)) {
      line->from = moved(line->from);
      line->to = moved(line->to);
    } else if (auto* box = std::get_if<Box>(&shape)) {
      box->top_left = moved(box->top_left);
    } else if (auto* poly = std::get_if<Polyline>(&shape)) {
      for (Point& q : poly->points) q = moved(q);
    } else if (auto* label = std::get_if<Label>(&shape)) {
      label->at = moved(label->at);
    }
    into.shapes.push_back(std::move(shape));
  }
}

std::vector<std::string> texts(const Picture& picture) {
  std::vector<std::string> out;
  for (const Shape& shape : picture.shapes)
    if (const auto* label = std::get_if<Label>(&shape)) out.push_back(label->text);
  return out;
}

Picture antenna_drawing(const DesignRecord& r, UnitSystem units, double width, double height) {
  Picture p{width, height, {}};
  const AntennaGeometry g = antenna_geometry(r, units);
  const double diameter = std::max(num(g.cylinder_diameter), num(g.coil.diameter));
  const double lowest = std::min(0.0, num(g.coil.span.bottom));
  const double highest = std::max(num(g.overall_length), num(g.coil.span.top));
  const double room_x = width - kLeftMargin - kRightMargin;
  const double room_y = height - kTopBand - kBottomBand;
  if (!(num(g.cylinder_length) > 0) || !(num(g.cylinder_diameter) > 0) || !(highest > lowest) || room_x <= 0 ||
      room_y <= 0) {
    p.shapes.push_back(Label{.at = {width / 2, height / 2},
                             .text = "Nothing to draw until the design has cylinders of positive length and diameter.",
                             .size = kText,
                             .h = HAlign::Centre,
                             .v = VAlign::Middle});
    return p;
  }

  Frame f;
  f.scale = std::min(room_x / (highest - lowest), room_y / diameter);
  f.x0 = kLeftMargin + (room_x - (highest - lowest) * f.scale) / 2 - lowest * f.scale;
  // The dimensions, the antenna and the notes below it as one block, centred.
  f.axis = (height - (kTopBand + diameter * f.scale + kBottomBand)) / 2 + kTopBand + diameter * f.scale / 2;
  const double half = diameter * f.scale / 2;
  const double top_edge = f.axis - half;
  const double bottom_edge = f.axis + half;
  const double cylinder_half = num(g.cylinder_diameter) * f.scale / 2;
  // As the design checks judge it: longer than the gap or wider than the cylinders.
  const bool fits = !(g.coil.length > g.cylinder_diameter) && !(g.coil.diameter > g.cylinder_diameter);

  // The axis, the cylinders, the coil in front and the wire inside.
  p.shapes.push_back(Line{{f.x(lowest) - 8, f.axis}, {f.x(highest) + 8, f.axis}, Pen::Centre});
  for (const AxialSpan& cylinder : {g.lower_cylinder, g.upper_cylinder})
    p.shapes.push_back(Box{{f.x(cylinder.bottom), f.axis - cylinder_half},
                           f.x(cylinder.top) - f.x(cylinder.bottom),
                           2 * cylinder_half,
                           Pen::Outline,
                           Fill::Metal});
  draw_coil(p, f, g, fits);
  draw_capacitor_wire(p, f, g);

  // Dimensions: the coil nearest, then the cylinders and the gap, then the
  // overall length; the diameter at the bottom end.
  const double cylinder_top = f.axis - cylinder_half;
  horizontal_dimension(p, f.x(g.coil.span.bottom), f.x(g.coil.span.top), top_edge - 12,
                       f.axis - num(g.coil.diameter) * f.scale / 2, "coil " + shown_length(r, "CL", units));
  horizontal_dimension(p, f.x(g.lower_cylinder.bottom), f.x(g.lower_cylinder.top), top_edge - 12 - kRow, cylinder_top,
                       shown_length(r, "CCL", units));
  horizontal_dimension(p, f.x(g.gap.bottom), f.x(g.gap.top), top_edge - 12 - kRow, cylinder_top,
                       "gap " + shown_length(r, "CD", units));
  horizontal_dimension(p, f.x(g.upper_cylinder.bottom), f.x(g.upper_cylinder.top), top_edge - 12 - kRow, cylinder_top,
                       shown_length(r, "CCL", units));
  horizontal_dimension(p, f.x(g.lower_cylinder.bottom), f.x(g.upper_cylinder.top), top_edge - 12 - 2 * kRow,
                       cylinder_top, "overall " + shown_length(r, "TL", units));
  vertical_dimension(p, f.axis - cylinder_half, f.axis + cylinder_half, f.x(lowest) - 14, f.x(0),
                     "\u00d8 " + shown_length(r, "CD", units));

  draw_feed(p, f, g, r, units, bottom_edge);

  p.shapes.push_back(Label{.at = {f.x(highest), bottom_edge + 56},
                           .text = "coil: " + shown_value(r, "NT", units) + " turns of " +
                                   shown_length(r, "WD", units) + " wire at " + shown_length(r, "SP", units) +
                                   " pitch on a " + shown_length(r, "CCD", units) + " former",
                           .size = kText,
                           .h = HAlign::Right,
                           .pen = fits ? Pen::Outline : Pen::Warning});
  p.shapes.push_back(Label{.at = {f.x(lowest), bottom_edge + 56}, .text = "bottom end", .size = kNote});
  return p;
}

}  // namespace zq::drawing
