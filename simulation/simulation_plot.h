#pragma once
// The simulation's picture as plain shapes (design/antenna_drawing.h): the
// feed impedance (R, X) and SWR against frequency, once over the wide sweep
// with the calculator's F, RF and 2:1 band marked, once close about the
// simulated resonance and its 2:1 band, and a legend. Every window and file
// renders the same shapes, so the plot reads alike wherever it is shown.
//
//   Picture p = simulation_plot(record, result, 552, 512, 11);
#include "design/antenna_drawing.h"
#include "design/design_record.h"
#include "simulation/simulation_check.h"

namespace zq::nec {

// The plot of a finished check of `r` on a sheet of `width` × `height`
// picture units, its texts `text_size` units high. Drawn at one unit a
// pixel, its grid lines fall on whole pixels.
drawing::Picture simulation_plot(const DesignRecord& r, const SimulationResult& result, double width, double height,
                                 double text_size);

}  // namespace zq::nec
