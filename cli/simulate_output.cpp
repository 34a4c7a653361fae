/*
 * Backs zqcalc's simulation outputs. It holds a process-wide plot writer that stays empty until
 * the desktop build installs one, and vets the plot file's name. It writes the wire model as a
 * NEC-2 deck and prints the simulation's values. The writers return 0, or 1 after one message on
 * `err`.
 */
#include "cli/simulate_output.h"

#include <ostream>

#include "cli/output_file.h"
#include "platform/regular_file.h"
#include "simulation/nec_model.h"

namespace zq::cli {
namespace {

// A function-local static, so a writer installed before main by a static initializer is kept.
SimulationPlotWriter& plot_writer() {
  static SimulationPlotWriter writer;
  return writer;
}

}  // namespace

void set_simulation_plot_writer(SimulationPlotWriter writer) { plot_writer() = std::move(writer); }

std::optional<std::string> plot_name_problem(const std::string& file) {
  const std::string ext = lower_extension(file);
  if (ext != ".svg" && ext != ".png") return "--simulate-plot writes OUT.svg or OUT.png, not '" + file + "'";
  if (!plot_writer()) return std::string("this zqcalc is built without the desktop library and draws no plot");
  return std::nullopt;
}

int write_nec_deck(const DesignRecord& r, UnitSystem units, const std::string& deck_file, std::ostream& err) {
  // The model is checked before any file is touched; only its first problem is reported.
  const nec::Model model = nec::zq_model(r, units);
  const std::vector<std::string> problems = nec::model_problems(model);
  if (!problems.empty()) {
    err << "zqcalc: the design's wire model is not written: " << problems.front() << '\n';
    return 1;
  }
  // A sweep about F, where the user starts looking.
  const double f = r.F.as_double();
  // Starts at 0.8 F with steps of 0.01 F over 41 points, so it ends at 1.2 F. For F = 7.15 MHz
  // this runs from 5.72 to 8.58 MHz in steps of 0.0715 MHz.
  const nec::Sweep sweep{f * 0.8, f * 0.01, 41, false};
  if (!replace_file_atomically(deck_file, nec::deck(model, sweep, true))) {
    return file_not_written("deck", deck_file, err);
  }
  return 0;
}

int print_simulation(const DesignRecord& r, UnitSystem units, nec::Solver& solver,
                     const std::optional<std::string>& plot_file, std::ostream& out, std::ostream& err) {
  // A failed simulation prints nothing on `out`, only its message.
  const nec::SimulationResult result = nec::simulate(r, units, solver);
  if (!result.ok()) {
    err << "zqcalc: " << result.message << '\n';
    return 1;
  }
  for (const auto& [name, value] : nec::result_values(result)) out << name << '=' << value << '\n';
  // run vets the plot name first, so the writer is set here. The values are printed before the
  // plot, so they stay on `out` even when the plot fails.
  if (plot_file && !plot_writer()(r, result, *plot_file)) return file_not_written("plot", *plot_file, err);
  return 0;
}

}  // namespace zq::cli
