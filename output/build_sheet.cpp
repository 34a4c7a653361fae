/*
 * Lays out a one-page build sheet as a drawing::Picture: a heading that identifies the design, the
 * antenna drawn to scale, a cut list, and the design checks beside it. cut_list turns calculated
 * values into part and instruction rows through shown_length and shown_value. build_sheet stacks
 * those rows downward and measures each wrapped text with lines_of so that the next row starts
 * below it.
 */
#include "output/build_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "design/antenna_geometry.h"
#include "design/display_format.h"

namespace zq::output {
namespace {

using drawing::HAlign;
using drawing::Label;
using drawing::Line;
using drawing::Pen;
using drawing::Picture;
using drawing::VAlign;

constexpr double kMargin = 36;
constexpr double kTableText = 9;
constexpr double kTableRow = 15;

// LW with a tenth more, rounded up to the places the calculator shows LW with.
std::string wire_to_cut(const DesignRecord& r, UnitSystem units) {
  const ValueInfo* info = find_value("LW");
  // Prefers LW's metric display format on a metric sheet when one exists, so the cut length shows
  // with the calculator's own places.
  const char* text = units == UnitSystem::Metric && info->metric_display ? info->metric_display : info->display;
  const DisplayFormat format = *parse_display_format(text);
  const Decimal with_margin = r.LW.value() * Decimal::parse("1.1");
  Decimal cut = with_margin.rounded(format.places);
  // Rounds up, not to nearest: LW = 10.03 at two places gives 11.033, which rounds to 11.03, below
  // it, so 0.01 is added for 11.04; with three places the step text is "0.001", with none it is
  // "1".
  if (cut < with_margin) {
    const std::string step = format.places > 0 ? "0." + std::string(format.places - 1, '0') + "1" : "1";
    cut = cut + Decimal::parse(step);
  }
  return format_number(cut, format) + ' ' + length_unit(units);
}

// How many lines a text wraps into at about half an em a character, so the
// row or sentence after it leaves room (a little more than it needs).
double lines_of(const std::string& text, double width, double size) {
  // At size 9 and width 300 a line holds floor(300 / 4.23) = 70 characters, so 150 characters take
  // 3 lines; the floor of one keeps per_line from reaching zero.
  const double per_line = std::max(1.0, std::floor(width / (size * 0.47)));
  return std::ceil(static_cast<double>(text.size()) / per_line);
}

}  // namespace

std::vector<CutItem> cut_list(const DesignRecord& r, UnitSystem units) {
  // Without every input above zero the calculated lengths mean nothing, and
  // nothing should be cut to them.
  for (std::string_view name : {"F", "CD", "LD", "WD", "SP", "CCD"})
    if ((r.*(find_value(name)->member)).value().sign() <= 0) return {};
  const auto length = [&](const char* name) { return shown_length(r, name, units); };
  return {
      {"Cylinders", "2 tubes of " + length("CD") + " diameter, each " + length("CCL") + " long (CD, CCL)"},
      {"Spacing", "the tubes " + length("CD") + " apart on one axis; overall length " + length("TL") + " (TL)"},
      {"Coil former", length("CCD") + " diameter (CCD), at least " + length("CL") + " long for the winding (CL)"},
      {"Winding",
       shown_value(r, "NT", units) + " turns of " + length("WD") + " wire at " + length("SP") + " pitch (NT, WD, SP)"},
      {"Winding wire", length("LW") + " in the coil (LW); cut " + wire_to_cut(r, units) + " to leave the leads"},
      {"Tap", shown_value(r, "SCT", units) + " turns from the bottom of the coil (SCT)"},
      {"Matching capacitor", shown_value(r, "MC", units) + " pF from the feed point to the tap (MC)"},
      {"Variable-capacitor wire",
       "down the inside edge of both cylinders; its projection into the lower cylinder is set when tuning"},
  };
}

std::string build_sheet_title(const std::string& name) {
  // An empty name gives the bare title with no trailing space.
  return name.empty() ? "ZQ antenna build sheet" : "ZQ antenna build sheet " + name;
}

Picture build_sheet(const DesignRecord& r, UnitSystem units, const std::string& name) {
  const bool metric = units == UnitSystem::Metric;
  // Landscape A4 in points for metric, landscape US letter for imperial.
  Picture page{metric ? 841.89 : 792.0, metric ? 595.28 : 612.0, {}};
  const double inner = page.width - 2 * kMargin;

  // Heading: what the sheet is and which design it belongs to.
  page.shapes.push_back(
      Label{.at = {kMargin, kMargin}, .text = "ZQ antenna build sheet", .size = 15, .pen = Pen::Outline, .bold = true});
  std::string ident = "Design " + (name.empty() ? std::string("(not saved)") : name) + "    F " +
                      shown_value(r, "F", units) + " MHz    FAC " + shown_value(r, "FAC", units);
  // CT shows only on imperial sheets, because the imperial ReCalc takes CT as the source-coil tap
  // ratio while the metric one passes 40.
  if (!metric) ident += "    CT " + shown_value(r, "CT", units);
  ident += metric ? "    lengths in mm" : "    lengths in inches";
  page.shapes.push_back(
      Label{.at = {page.width - kMargin, kMargin + 3}, .text = ident, .size = 10, .h = HAlign::Right});
  page.shapes.push_back(Line{{kMargin, kMargin + 22}, {page.width - kMargin, kMargin + 22}, Pen::Outline});

  // The antenna to scale.
  const double drawing_top = kMargin + 28;
  const double drawing_height = 290;
  // The drawing fills the inner width and a fixed band 290 high, starting 6 below the heading
  // rule.
  drawing::place(page, drawing::antenna_drawing(r, units, inner, drawing_height), {kMargin, drawing_top});

  // The cut list on the left, the checks on the right.
  const double table_top = drawing_top + drawing_height + 10;
  // The cut list takes 62% of the inner width, and its first 118 hold the part names.
  const double table_width = inner * 0.62;
  const double part_width = 118;
  page.shapes.push_back(Label{.at = {kMargin, table_top}, .text = "Cut list", .size = 11, .bold = true});
  double y = table_top + 18;
  page.shapes.push_back(Line{{kMargin, y}, {kMargin + table_width, y}, Pen::Thin});
  const std::vector<CutItem> items = cut_list(r, units);
  // With no items, one message stands in the table and no row rules follow.
  if (items.empty())
    page.shapes.push_back(Label{.at = {kMargin + 3, y + 3},
                                .text = "Nothing to cut until F, CD, LD, WD, SP and CCD are all above zero.",
                                .size = kTableText});
  for (const CutItem& item : items) {
    page.shapes.push_back(Label{.at = {kMargin + 3, y + 3}, .text = item.part, .size = kTableText, .bold = true});
    page.shapes.push_back(Label{.at = {kMargin + part_width, y + 3},
                                .text = item.make,
                                .size = kTableText,
                                .wrap_width = table_width - part_width - 3});
    // Each row is 15 high plus 1.2 × text size for every wrapped line after the first: a make of
    // three lines adds 2 × 9 × 1.2 = 21.6.
    y += kTableRow + (lines_of(item.make, table_width - part_width - 3, kTableText) - 1) * kTableText * 1.2;
    page.shapes.push_back(Line{{kMargin, y}, {kMargin + table_width, y}, Pen::Thin});
  }
  // Drawn after the rows because the column divider runs down to the final y.
  page.shapes.push_back(Line{{kMargin + part_width - 4, table_top + 18}, {kMargin + part_width - 4, y}, Pen::Thin});

  const double checks_left = kMargin + table_width + 18;
  // The checks column starts 18 to the right of the table and runs to the right margin.
  const double checks_width = page.width - kMargin - checks_left;
  page.shapes.push_back(Label{.at = {checks_left, table_top}, .text = "Design checks", .size = 11, .bold = true});
  const std::vector<std::string> checks = design_checks(r, units);
  double check_y = table_top + 20;
  // With no checks, a single sentence fills the column instead.
  if (checks.empty())
    page.shapes.push_back(Label{.at = {checks_left, check_y},
                                .text = "Nothing to change: the coil fits between the cylinders and the tap can be "
                                        "set.",
                                .size = kTableText,
                                .wrap_width = checks_width});
  for (const std::string& sentence : checks) {
    page.shapes.push_back(Label{.at = {checks_left, check_y},
                                .text = sentence,
                                .size = kTableText,
                                .pen = Pen::Warning,
                                .wrap_width = checks_width});
    // Each sentence moves the next one down by its lines at 1.25 × size plus a gap of 6: two lines
    // at size 9 move it down 28.5.
    check_y += lines_of(sentence, checks_width, kTableText) * kTableText * 1.25 + 6;
  }
  return page;
}

}  // namespace zq::output
