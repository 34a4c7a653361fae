#pragma once
// zqcalc --simulate, --nec and --simulate-plot: the field simulation of the
// recalculated design beside its values, its wire model as a deck for other
// NEC-2 programs, and the impedance plot. The plot needs Qt, which zqcalc's
// desktop build installs here at start-up (cli/qt/).
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "design/design_record.h"
#include "design/unit_system.h"
#include "simulation/nec_solver.h"
#include "simulation/simulation_check.h"

namespace zq::cli {

// Writes the plot of `result` to `file` (".svg" or ".png"); true on success.
using SimulationPlotWriter =
    std::function<bool(const DesignRecord& r, const nec::SimulationResult& result, const std::string& file)>;
void set_simulation_plot_writer(SimulationPlotWriter writer);

// Why `file` cannot name a plot this zqcalc writes, or nullopt.
std::optional<std::string> plot_name_problem(const std::string& file);

// Writes the design's wire model to `deck_file`; 0, or 1 after a message when
// the model is unsound or the file cannot be written.
int write_nec_deck(const DesignRecord& r, UnitSystem units, const std::string& deck_file, std::ostream& err);

// Runs the check and prints its NAME=VALUE lines; with `plot_file`, writes the
// plot too. 0, or 1 after the one message saying why it could not be done.
int print_simulation(const DesignRecord& r, UnitSystem units, nec::Solver& solver,
                     const std::optional<std::string>& plot_file, std::ostream& out, std::ostream& err);

}  // namespace zq::cli
