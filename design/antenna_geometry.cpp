/*
 * Derives the to-scale parts of a recalculated design from its record, formats record values the
 * way the calculator shows them, and words the advisory checks. antenna_geometry places everything
 * along the axis from the lower cylinder's bottom: the lower cylinder, then a gap one CD long,
 * then the upper cylinder up to TL, with the coil centred in the gap. design_checks first asks
 * inputs_sentence; when any input is at or below zero, that sentence alone is returned. Otherwise
 * it adds the coil-fit checks, then either the reactance sentence or the tap sentence, never both.
 */
#include "design/antenna_geometry.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "design/display_format.h"

namespace zq {
namespace {

// The inputs a design cannot be calculated without, with their units.
std::string inputs_sentence(const DesignRecord& r, UnitSystem units) {
  static constexpr std::string_view kInputs[] = {"F", "CD", "LD", "WD", "SP", "CCD"};
  std::vector<std::string> bad;
  for (std::string_view name : kInputs) {
    // Each input is read through the member pointer of its find_value entry, and it passes only
    // when its sign is positive.
    if ((r.*(find_value(name)->member)).value().sign() > 0) continue;
    // F gets MHz, LD gets no unit, and the rest get the design's length unit.
    std::string unit = name == "F" ? " MHz" : name == "LD" ? "" : std::string(" ") + length_unit(units);
    bad.push_back(std::string(name) + " is " + shown_value(r, name, units) + unit);
  }
  if (bad.empty()) return {};
  std::string list;
  for (std::size_t i = 0; i < bad.size(); ++i) {
    // Joins the failures as "a, b and c"; two give "a and b", and one stands alone.
    if (i > 0) list += i + 1 == bad.size() ? " and " : ", ";
    list += bad[i];
  }
  return list +
         ": the inputs F, CD, LD, WD, SP and CCD must all be above zero; enter a value above zero and recalculate, "
         "until then the calculated values are zero or meaningless.";
}

}  // namespace

const char* length_unit(UnitSystem units) { return units == UnitSystem::Metric ? "mm" : "in"; }

std::string shown_value(const DesignRecord& r, std::string_view name, UnitSystem units) {
  const ValueInfo* info = find_value(name);
  // The metric display format is used only when the entry has one; otherwise the common format
  // applies.
  const char* text = units == UnitSystem::Metric && info->metric_display ? info->metric_display : info->display;
  return format_number((r.*(info->member)).value(), *parse_display_format(text));
}

std::string shown_length(const DesignRecord& r, std::string_view name, UnitSystem units) {
  return shown_value(r, name, units) + ' ' + length_unit(units);
}

AntennaGeometry antenna_geometry(const DesignRecord& r, UnitSystem units) {
  AntennaGeometry g;
  g.units = units;
  g.overall_length = r.TL;
  g.cylinder_diameter = r.CD;
  g.cylinder_length = r.CCL;
  g.lower_cylinder = {0, r.CCL};
  // With CCL 10 and CD 2, the gap is 10 to 12 and the upper cylinder runs from 12 to TL.
  g.gap = {r.CCL, r.CCL + r.CD};
  g.upper_cylinder = {r.CCL + r.CD, r.TL};

  const Decimal centre = r.CCL + r.CD / 2;
  // With a centre of 11 and CL 3, the span is 9.5 to 12.5, past the gap whenever CL exceeds CD.
  g.coil.span = {centre - r.CL / 2, centre + r.CL / 2};
  g.coil.diameter = r.CCD;
  g.coil.length = r.CL;
  g.coil.turns = r.NT;
  g.coil.wire_diameter = r.WD;
  g.coil.pitch = r.SP;

  g.tap.turns = r.SCT;
  // SCT 2 at SP 0.25 puts the tap 0.5 above the coil's bottom.
  g.tap.position = g.coil.span.bottom + r.SCT * r.SP;
  g.feed.position = g.tap.position;
  g.feed.matching_capacitor = r.MC;

  g.capacitor_wire.span = {g.lower_cylinder.top, g.upper_cylinder.top};
  g.capacitor_wire.projection = g.lower_cylinder;
  g.capacitor_wire.offset = r.CD / 2;
  return g;
}

std::vector<std::string> design_checks(const DesignRecord& r, UnitSystem units) {
  std::vector<std::string> checks;
  if (std::string inputs = inputs_sentence(r, units); !inputs.empty()) {
    checks.push_back(std::move(inputs));
    return checks;
  }
  if (r.CL.value() > r.CD.value())
    checks.push_back("The tuning coil is " + shown_length(r, "CL", units) +
                     " long but the gap between the cylinders is " + shown_length(r, "CD", units) +
                     ": use a larger coil diameter (CCD) and recalculate.");
  if (r.CCD.value() > r.CD.value())
    checks.push_back("The tuning coil is " + shown_length(r, "CCD", units) + " across, wider than the " +
                     shown_length(r, "CD", units) +
                     " cylinders: use a smaller coil diameter (CCD) or larger cylinders (CD) and recalculate.");
  // The source coil's reactance is the tuning coil's divided by the tap
  // ratio; out of 1 to 100 ohms the tap cannot be trusted, so only the
  // reactance is reported then.
  const bool imperial = units == UnitSystem::Imperial;
  const Decimal reactance = r.XSC.value();
  // The tap sentence below is only reached when this reactance is within 1 to 100.
  if (reactance < 1 || reactance > 100) {
    std::string sentence = "The source coil's reactance is " + shown_value(r, "XSC", units) +
                           " ohms, outside 1 to 100 ohms, so the source coil could not be matched: ";
    const double coil_reactance = r.XL.as_double();
    // These are the tap ratios that bring XL / ratio into 1 to 100, kept within 1 to 255. XL 5000
    // gives 50 to 255, and XL 30 gives 1 to 30.
    const double lowest_ratio = std::max(1.0, std::ceil(coil_reactance / 100));
    const double highest_ratio = std::min(255.0, std::floor(coil_reactance));
    // Only an imperial design is told to change CT. A metric one, or an empty ratio range, is told
    // to change the cylinders instead.
    if (imperial && coil_reactance > 0 && lowest_ratio <= highest_ratio)
      sentence += "set the tap ratio (CT, now " + shown_value(r, "CT", units) + ") between " +
                  std::to_string(static_cast<int>(lowest_ratio)) + " and " +
                  std::to_string(static_cast<int>(highest_ratio)) + " and recalculate.";
    else
      sentence += "change the cylinders (CD, LD) so that the tuning coil's reactance (XL, now " +
                  shown_value(r, "XL", units) + " ohms) lies between " + (imperial ? "1 and 25500" : "40 and 4000") +
                  " ohms, and recalculate.";
    checks.push_back(std::move(sentence));
  } else if (r.SCT.value() < 1) {
    checks.push_back("The tap is " + shown_value(r, "SCT", units) +
                     " turns from the bottom of the coil, less than one turn: " +
                     (imperial ? "lower the tap ratio (CT, now " + shown_value(r, "CT", units) + ")"
                               : std::string("use smaller cylinders (CD or LD)")) +
                     " and recalculate.");
  }
  return checks;
}

}  // namespace zq
