/*
 * Builds the simulation's picture as a list of drawing shapes. simulation_plot lays down a paper
 * background, then a PlotBuilder appends shapes in paint order, so within a panel the bands lie
 * under the grid, the grid under the curves, and the marks on top. The legend's height is worked
 * out first from the width, and the rest of the height is split evenly between the wide panel
 * above and the close panel below. Each panel takes from the result's single merged point list
 * only those points inside its own frequency range.
 */
#include "simulation/simulation_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace zq::nec {
namespace {

using drawing::Colour;
using drawing::Fill;
using drawing::HAlign;
using drawing::Pen;
using drawing::Point;
using drawing::VAlign;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrid{220, 220, 220};
constexpr Colour kResistance{0x1f, 0x5f, 0xbf};
constexpr Colour kReactance{0xc0, 0x30, 0x30};
constexpr Colour kSwr{0x20, 0x90, 0x40};
constexpr Colour kCalculatorBand{255, 200, 120, 110};
constexpr Colour kSimulatedBand{120, 210, 140, 110};
// The SWR scale runs from 1 at the plot's bottom to this value at its top; any higher SWR,
// infinite included, is drawn at the top edge.
constexpr double kSwrTop = 5;
// A text's line height and (generously) its average character width, in
// text heights; the legend's texts are a little smaller than the axes'.
constexpr double kLineHeight = 1.17;
constexpr double kCharWidth = 0.55;
// Used both to estimate legend widths and to size the legend's labels, so the estimate and the
// drawn text stay in step.
constexpr double kLegendText = 0.9;

// Picture units with y growing downward, so bottom() lies below top.
struct Area {
  double left, top, width, height;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

struct Mark {
  double mhz;
  std::string label;
  Colour colour;
};

struct Band {
  double low, high;
  Colour colour;
};

// Marks and bands outside low..high are skipped when drawn; the range must be non-empty or the
// panel draws nothing.
struct Panel {
  std::string title;
  double low, high;  // MHz
  bool swr;          // draw SWR on the right-hand axis
  std::vector<Mark> marks;
  std::vector<Band> bands;
};

// With places given, the pattern must take a precision before the value (as in "%.*f"); without
// it, the pattern must take the value alone.
std::string format(const char* pattern, double v, int places = -1) {
  char text[64];
  if (places >= 0) {
    std::snprintf(text, sizeof text, pattern, places, v);
  } else {
    std::snprintf(text, sizeof text, pattern, v);
  }
  return text;
}

// A tick step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double tick_step(double span, int count) {
  const double raw = span / count;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// Places needed to print the step: 0.002 gives ceil(2.7) = 3, and 10 gives -1, clamped to 0. The
// 1e-9 keeps a step like 0.1, whose log may land a hair past a whole number, at one place rather
// than two.
int decimals_for(double step) { return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6); }

// The middle of the pixel a one-unit line at `at` covers, so it stays sharp.
double on_pixel(double at) { return std::floor(at) + 0.5; }

// Appends shapes to a Picture it holds by reference, so the picture must outlive it; every panel
// and legend distance is a multiple of line_.
class PlotBuilder {
 public:
  PlotBuilder(drawing::Picture& picture, double text_size)
      : p_(picture), size_(text_size), line_(text_size * kLineHeight) {}

  double line() const { return line_; }

  void text(Point at, std::string t, HAlign h, VAlign v, Colour colour = kBlack, double angle = 0, double scale = 1) {
    p_.shapes.push_back(drawing::Label{.at = at,
                                       .text = std::move(t),
                                       .size = size_ * scale,
                                       .h = h,
                                       .v = v,
                                       .pen = Pen::Thin,
                                       .colour = colour,
                                       .angle = angle});
  }
  void line(Point from, Point to, Colour colour, double width, Pen pen = Pen::Thin) {
    p_.shapes.push_back(drawing::Line{from, to, pen, colour, width});
  }
  void fill(const Area& a, Colour colour) {
    p_.shapes.push_back(drawing::Box{.top_left = {a.left, a.top},
                                     .width = a.width,
                                     .height = a.height,
                                     .pen = Pen::Thin,
                                     .fill = Fill::Ink,
                                     .colour = colour,
                                     .outline = false});
  }
  // Whole-number width and height keep both edges on pixel centres, matching the grid lines drawn
  // with on_pixel.
  void frame(const Area& a) {
    p_.shapes.push_back(drawing::Box{.top_left = {on_pixel(a.left), on_pixel(a.top)},
                                     .width = std::floor(a.right()) - std::floor(a.left),
                                     .height = std::floor(a.bottom()) - std::floor(a.top),
                                     .pen = Pen::Thin,
                                     .colour = kBlack,
                                     .line_width = 1});
  }
  // With fewer than two points in range, a panel simply shows no curve.
  void curve(std::vector<Point> points, Colour colour) {
    if (points.size() < 2) return;
    p_.shapes.push_back(
        drawing::Polyline{.points = std::move(points), .pen = Pen::Thin, .colour = colour, .width = 1.6});
  }
  // An estimate, not a measurement: characters × size × 0.9 × 0.55. It counts bytes, so a
  // multibyte character counts more than once.
  double legend_text_width(const std::string& t) const {
    return static_cast<double>(t.size()) * size_ * kLegendText * kCharWidth;
  }

  void panel(const Area& area, const Panel& panel, const SimulationResult& result);
  double legend_height(double width) const;
  void legend(const Area& area);

 private:
  std::vector<std::pair<double, int>> legend_places(double width) const;

  drawing::Picture& p_;
  double size_;
  double line_;
};

void PlotBuilder::panel(const Area& area, const Panel& panel, const SimulationResult& result) {
  const double l = line_;
  // Margins in lines: 4.2 on the left for the tick values and the rotated "ohms", 1.6 on top for
  // the title, 2.4 below for the tick values and "MHz", and on the right 3 for the SWR scale or 1
  // without it.
  const Area plot{area.left + l * 4.2, area.top + l * 1.6, area.width - l * 4.2 - (panel.swr ? l * 3 : l),
                  area.height - l * 1.6 - l * 2.4};
  // An area too small for the margins, or a range that is empty, inverted or NaN, draws nothing,
  // not even the title.
  if (plot.width <= 0 || plot.height <= 0 || !(panel.high > panel.low)) return;
  text({area.left + area.width / 2, area.top + l * 0.7}, panel.title, HAlign::Centre, VAlign::Middle);

  std::vector<ImpedancePoint> points;
  for (const ImpedancePoint& q : result.points)
    if (q.mhz >= panel.low && q.mhz <= panel.high) points.push_back(q);
  // Starting at 0 and 1 keeps zero reactance on the axis and makes the span at least 1 ohm, so
  // tick_step gets a positive span even with no points.
  double ymin = 0, ymax = 1;
  for (const ImpedancePoint& q : points) {
    ymin = std::min({ymin, q.z.real(), q.z.imag()});
    ymax = std::max({ymax, q.z.real(), q.z.imag()});
  }
  const double ystep = tick_step(ymax - ymin, 6);
  // Widens to whole steps: from -37 to 52 the span 89 gives a step of 20, and the axis runs from
  // -40 to 60.
  ymin = std::floor(ymin / ystep) * ystep;
  ymax = std::ceil(ymax / ystep) * ystep;
  auto x_at = [&](double mhz) { return plot.left + (mhz - panel.low) / (panel.high - panel.low) * plot.width; };
  auto y_at = [&](double ohms) { return plot.bottom() - (ohms - ymin) / (ymax - ymin) * plot.height; };
  auto swr_at = [&](double s) { return plot.bottom() - (std::min(s, kSwrTop) - 1) / (kSwrTop - 1) * plot.height; };

  for (const Band& b : panel.bands) {
    if (b.high < panel.low || b.low > panel.high) continue;
    const double lo = std::clamp(x_at(b.low), plot.left, plot.right());
    const double hi = std::clamp(x_at(b.high), plot.left, plot.right());
    // A band narrower than the view's resolution still shows, three units wide.
    const double w = std::max(hi - lo, 3.0);
    // min keeps a widened strip inside the plot when the band sits at its right edge.
    fill({std::min(lo, plot.right() - w), plot.top, w, plot.height}, b.colour);
  }
  // Grid and axes.
  const double xstep = tick_step(panel.high - panel.low, 6);
  const int xdec = decimals_for(xstep);
  // The small allowance keeps the last tick from being lost to rounding built up by repeated
  // additions of xstep.
  for (double x = std::ceil(panel.low / xstep) * xstep; x <= panel.high + xstep * 1e-9; x += xstep) {
    const double at = on_pixel(x_at(x));
    line({at, plot.top}, {at, plot.bottom()}, kGrid, 1);
    text({x_at(x), plot.bottom() + 2}, format("%.*f", x, xdec), HAlign::Centre, VAlign::Top);
  }
  for (double y = ymin; y <= ymax + ystep * 1e-9; y += ystep) {
    const double at = on_pixel(y_at(y));
    line({plot.left, at}, {plot.right(), at}, kGrid, 1);
    // Prints 0 rather than a tiny leftover of the repeated additions.
    text({plot.left - 3, y_at(y)}, format("%.6g", std::abs(y) < ystep * 1e-9 ? 0 : y), HAlign::Right, VAlign::Middle);
  }
  if (panel.swr)
    for (int s = 1; s <= kSwrTop; ++s)
      text({plot.right() + 3, swr_at(s)}, std::to_string(s), HAlign::Left, VAlign::Middle);
  frame(plot);
  text({plot.left + plot.width / 2, plot.bottom() + l}, "MHz", HAlign::Centre, VAlign::Top);
  text({area.left + l * 0.2, plot.top + plot.height / 2}, "ohms", HAlign::Centre, VAlign::Top, kBlack, 90);

  // The curves; every point lies within the plot, the SWR held at its top.
  auto curve_of = [&](auto value, auto to_y) {
    std::vector<Point> at;
    for (const ImpedancePoint& q : points) at.push_back({x_at(q.mhz), to_y(value(q))});
    return at;
  };
  curve(curve_of([](const ImpedancePoint& q) { return q.z.real(); }, y_at), kResistance);
  curve(curve_of([](const ImpedancePoint& q) { return q.z.imag(); }, y_at), kReactance);
  // The SWR curve needs a positive line resistance; it is measured on a line of the simulated feed
  // resistance.
  if (panel.swr && result.NEC_R > 0)
    curve(curve_of([&](const ImpedancePoint& q) { return swr(q.z, result.NEC_R); }, swr_at), kSwr);

  // Each mark's label on a line of its own, so marks at the same frequency
  // (F and RF of a design that resonates where it should) stay readable.
  for (std::size_t i = 0; i < panel.marks.size(); ++i) {
    const Mark& m = panel.marks[i];
    if (m.mhz < panel.low || m.mhz > panel.high) continue;
    const double x = x_at(m.mhz);
    line({x, plot.top}, {x, plot.bottom()}, m.colour, 1.2, Pen::Hidden);
    // A label within eight lines of the right edge goes to the left of its line, so it is not cut
    // off.
    const bool left_of = x + l * 8 > plot.right();
    // The row comes from the mark's index, skipped marks included, so each mark keeps the same row
    // in both panels.
    text({left_of ? x - 3 : x + 3, plot.top + 2 + static_cast<double>(i) * l}, m.label,
         left_of ? HAlign::Right : HAlign::Left, VAlign::Top, m.colour);
  }
}

// Filled entries show a swatch in a band's colour, the others a short line in a curve's colour.
struct LegendEntry {
  const char* text;
  Colour colour;
  bool filled;
};
// This order sets the legend's left-to-right order and where its rows break.
constexpr LegendEntry kLegend[] = {{"R", kResistance, false},
                                   {"X", kReactance, false},
                                   {"SWR (right scale)", kSwr, false},
                                   {"calculator 2:1", kCalculatorBand, true},
                                   {"NEC-2 2:1", kSimulatedBand, true}};

// Where each legend entry starts and on which of its rows: one row where the
// width allows, the gaps between the entries closing up first, more rows in
// a narrow window.
std::vector<std::pair<double, int>> PlotBuilder::legend_places(double width) const {
  const double l = line_;
  double spans = 0;
  for (const LegendEntry& e : kLegend) spans += l * 2 + legend_text_width(e.text);
  const double gaps = static_cast<double>(std::size(kLegend) - 1);
  // The spare width is shared among the gaps between entries, each held between half a line and a
  // line and a half.
  const double gap = std::clamp((width - l - spans) / gaps, l * 0.5, l * 1.5);
  std::vector<std::pair<double, int>> places;
  double x = l;
  int row = 0;
  for (const LegendEntry& e : kLegend) {
    const double span = l * 2 + legend_text_width(e.text);
    // An entry at the start of a row stays there even when wider than the width, so no row is ever
    // left empty.
    if (x > l && x + span > width) {
      ++row;
      x = l;
    }
    places.emplace_back(x, row);
    x += span + gap;
  }
  return places;
}

double PlotBuilder::legend_height(double width) const {
  // 1.8 lines for the first row and 1.3 for each more; rows only grow along the list, so the last
  // entry's row is the highest.
  return line_ * 1.8 + legend_places(width).back().second * line_ * 1.3;
}

void PlotBuilder::legend(const Area& area) {
  const double l = line_;
  const std::vector<std::pair<double, int>> places = legend_places(area.width);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const LegendEntry& e = kLegend[i];
    const double x = area.left + places[i].first;
    const double y = area.top + l * 0.9 + places[i].second * l * 1.3;
    if (e.filled) {
      fill({x, y - l / 3, l * 1.5, l * 0.66}, e.colour);
    } else {
      line({x, y}, {x + l * 1.5, y}, e.colour, 2);
    }
    text({x + l * 2, y}, e.text, HAlign::Left, VAlign::Middle, kBlack, 0, kLegendText);
  }
}

}  // namespace

drawing::Picture simulation_plot(const DesignRecord& r, const SimulationResult& result, double width, double height,
                                 double text_size) {
  drawing::Picture picture{width, height, {}};
  picture.shapes.push_back(drawing::Box{
      .top_left = {0, 0}, .width = width, .height = height, .pen = Pen::Thin, .fill = Fill::Paper, .outline = false});
  PlotBuilder plot(picture, text_size);
  const double f = r.F.as_double();
  const double rf = r.RF.as_double();
  // MBW in kHz, halved and turned into MHz: 40 kHz gives 0.02 MHz either side of F.
  const double half_band = r.MBW.as_double() / 2000;
  const Band calculator{f - half_band, f + half_band, kCalculatorBand};
  const Band simulated{result.band_low, result.band_high, kSimulatedBand};
  const std::vector<Mark> marks = {
      {f, "F", kBlack}, {rf, "RF", Colour{110, 110, 110}}, {result.NEC_RF, "NEC-2 resonance", kSwr}};

  const double low = std::min({f - half_band, rf, result.NEC_RF});
  const double high = std::max({f + half_band, rf, result.NEC_RF});
  // Example: F 7, RF 7.1, NEC_RF 7.3 and MBW 40 give low 6.98 and high 7.3; 15% of 0.32 is 0.048,
  // less than 2% of F, 0.14, so the panel shows 6.84 to 7.44 MHz.
  const double margin = std::max((high - low) * 0.15, f * 0.02);
  const Panel wide{"Wide sweep with the calculator's F, RF and 2:1 band",
                   low - margin,
                   high + margin,
                   false,
                   marks,
                   {calculator, simulated}};
  // The close panel shows 1.6 band widths either side of the resonance: a band from 7.28 to 7.32
  // about 7.3 gives 7.236 to 7.364, so the band fills about a third of it. The floor keeps the
  // range from vanishing when the band's edges meet.
  const double span = std::max(result.band_high - result.band_low, result.NEC_RF * 1e-6);
  const Panel close{"About the simulated resonance, " + format("%.5f", result.NEC_RF) + " MHz: SWR on " +
                        format("%.3f", result.NEC_R) + " ohms",
                    result.NEC_RF - span * 1.6,
                    result.NEC_RF + span * 1.6,
                    true,
                    marks,
                    {calculator, simulated}};
  const double legend = plot.legend_height(width);
  // The legend's rows depend on the width, so its height comes first and the two panels share what
  // is left.
  const double half = (height - legend) / 2;
  plot.panel({0, 0, width, half}, wide, result);
  plot.panel({0, half, width, half}, close, result);
  plot.legend({0, height - legend, width, legend});
  return picture;
}

}  // namespace zq::nec
