#pragma once
// Solvers for tests of the simulation's callers: one that answers each deck
// at once with the feed impedance of a small circuit, one that runs until it
// is cancelled.
#include <atomic>
#include <chrono>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "simulation/nec_solver.h"

namespace zq::testing {

// The antenna as a capacitance `farads` in series with `radiation_ohms`; a
// load card of the deck adds its resistance and inductance in series.
class SeriesCircuitSolver : public nec::Solver {
 public:
  double farads = 4e-12;
  double radiation_ohms = 0.05;
  // A reactance of this many ohms per MHz², which no inductance and
  // capacitance in series give: the resonance is then off where the series
  // form puts it.
  double ohms_per_mhz2 = 0;
  std::atomic<int> decks{0};

  nec::Solution solve(const std::string& deck, const std::vector<double>& frequencies,
                      const std::atomic<bool>*) override {
    ++decks;
    double ohms = 0, henries = 0;
    std::istringstream lines(deck);
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("LD ")) continue;
      std::istringstream card(line.substr(3));
      int type = 0, tag = 0, from = 0, to = 0;
      card >> type >> tag >> from >> to >> ohms >> henries;
    }
    nec::Solution s;
    for (double mhz : frequencies) {
      const double w = 2 * std::numbers::pi * mhz * 1e6;
      s.impedances.emplace_back(radiation_ohms + ohms, w * henries - 1 / (w * farads) + ohms_per_mhz2 * mhz * mhz);
    }
    return s;
  }
};

// Runs until cancelled, as a solver run that takes too long.
class UntilCancelledSolver : public nec::Solver {
 public:
  std::atomic<int> started{0};
  nec::Solution solve(const std::string&, const std::vector<double>&, const std::atomic<bool>* cancel) override {
    ++started;
    while (!(cancel && cancel->load())) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    nec::Solution s;
    s.cancelled = true;
    return s;
  }
};

}  // namespace zq::testing
