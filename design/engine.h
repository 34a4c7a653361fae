#pragma once
// ReCalc: derive every calculated value of a design from its inputs.
#include <cstdint>

#include "design/design_record.h"
#include "design/unit_system.h"

namespace zq {

// The imperial calculator's ReCalc. `metric_flag` is the flag of the design
// in the window: 1 (a metric design in the imperial window) takes the metric
// unit factor, cylinder capacitance and wavelength; any value but 0 and 1
// takes neither branch.
void recalculate_imperial(DesignRecord& r, std::uint8_t metric_flag);

// The metric calculator's ReCalc, in millimetres.
void recalculate_metric(DesignRecord& r);

// The ReCalc of the calculator of `units` (the metric one ignores the flag).
void recalculate(DesignRecord& r, UnitSystem units, std::uint8_t metric_flag);

}  // namespace zq
