#pragma once
// The field simulation of a recalculated design, beside the calculator's own
// figures: where the antenna with the calculated coil resonates, its feed and
// radiation resistance there, its efficiency and 2:1 SWR bandwidth, and the
// coil that would make it resonate at F. It reads the design and changes
// nothing in it.
#include <atomic>
#include <complex>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_record.h"
#include "design/unit_system.h"
#include "simulation/nec_model.h"
#include "simulation/nec_solver.h"

namespace zq::nec {

struct ImpedancePoint {
  double mhz = 0;
  std::complex<double> z;
};

// A solved sweep, or the message why it could not be solved.
struct SweepSolution {
  std::vector<ImpedancePoint> points;
  std::string message;
  bool cancelled = false;
  bool ok() const { return message.empty() && !cancelled; }
};

// Solves the model over the sweep, the sweep cut into `parts` decks solved at
// the same time (one per processor core).
SweepSolution solve_sweep(Solver& solver, const Model& model, const Sweep& sweep, const std::atomic<bool>* cancel,
                          int parts = 2);

// The first frequency where the reactance rises through zero, between the
// two points around it, taking the reactance there as that of an inductance
// and a capacitance in series (a f − b / f); nullopt when it does not.
std::optional<double> series_resonance(const std::vector<ImpedancePoint>& points);

// The standing-wave ratio of an impedance on a line of `r0` ohms.
double swr(std::complex<double> z, double r0);

struct SimulationResult {
  std::string message;  // empty when the check ran to its end
  bool cancelled = false;
  bool ok() const { return message.empty() && !cancelled; }

  double NEC_C = 0;                    // pF: the cylinders and centre wire without the coil, at F
  double NEC_RF = 0;                   // MHz: resonance with the calculated coil
  double NEC_R = 0;                    // ohms: feed resistance there
  double NEC_RR = 0;                   // ohms: radiation resistance there (coil without loss)
  double NEC_AE = 0;                   // %: NEC_RR / NEC_R
  double NEC_BW2 = 0;                  // kHz: where the SWR on a line of NEC_R ohms stays below 2
  double NEC_CI = 0;                   // µH: the coil that resonates the antenna at F
  double NEC_NT = 0;                   // its turns with the design's CCD and SP
  double band_low = 0, band_high = 0;  // MHz: the 2:1 band's edges

  std::vector<ImpedancePoint> points;  // every solved frequency with the coil, in order
};

// The values as NAME=VALUE lines, in a fixed order.
std::vector<std::pair<std::string, std::string>> result_values(const SimulationResult& result);

// One row of the side-by-side table: what is compared, the calculator's
// figure as the design holds it ("" where it has none) and the simulation's.
struct ComparisonRow {
  std::string what, calculator, simulation;
};
std::vector<ComparisonRow> comparison_rows(const DesignRecord& r, const SimulationResult& result);

// The model's assumptions in one plain line.
inline constexpr std::string_view kAssumptions =
    "NEC-2 model: free space (no ground), cylinders as wire cages, the tuning coil as a lumped load at the feed, "
    "no matching network.";

// Runs the check: a wide sweep with the coil to find the resonance, a fine
// sweep around it for the impedance curve and the 2:1 band, one run with the
// coil's resistance at zero, and one without the coil at F. `progress` gets
// 0..100 as the runs end; `cancel` stops at once.
SimulationResult simulate(const DesignRecord& r, UnitSystem units, Solver& solver,
                          const std::atomic<bool>* cancel = nullptr,
                          const std::function<void(int percent)>& progress = {}, const CageOptions& cage = {});

}  // namespace zq::nec
