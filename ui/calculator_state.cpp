/*
 * Builds the state a calculator window opens with: a reset record, the metric flag cleared, the
 * unit line's first text.
 */
#include "ui/calculator_state.h"

#include "ui/session_flags.h"

namespace zq {

std::string_view initial_unit_line(UnitSystem units) {
  return units == UnitSystem::Imperial ? "Linear measurements are in Inches" : "Linear measurements are in mm";
}

CalculatorState open_calculator(UnitSystem units) {
  CalculatorState s;
  s.units = units;
  s.record.reset();
  // Cleared on every open; loading a design file sets it again from that file.
  set_metric_flag(0);
  s.record.DPS = 6;
  if (units == UnitSystem::Imperial) s.record.CT = 40;
  s.unit_line = std::string(initial_unit_line(units));
  return s;
}

}  // namespace zq
