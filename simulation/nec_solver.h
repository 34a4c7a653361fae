#pragma once
// Solving a deck: the feed impedance at each frequency of its sweep, or a
// plain message saying why there is none. The solver is the nec2c program,
// run in a scratch folder of its own; tests and the benchmark may put a
// stand-in program of the same name on the search path.
#include <atomic>
#include <chrono>
#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace zq::nec {

struct Solution {
  std::vector<std::complex<double>> impedances;  // one per frequency, ohms
  std::string message;                           // why there are none
  bool cancelled = false;
  bool ok() const { return message.empty() && !cancelled; }
};

// The message when the solver program is not installed.
extern const char* const kSolverMissing;

class Solver {
 public:
  virtual ~Solver() = default;
  // Solves `deck`, whose sweep has `frequencies` (MHz, for the messages).
  // Safe to call from several threads at once.
  virtual Solution solve(const std::string& deck, const std::vector<double>& frequencies,
                         const std::atomic<bool>* cancel) = 0;
};

// nec2c from the search path, each run in its own scratch folder, ended when
// it takes longer than `limit`.
class Nec2cSolver : public Solver {
 public:
  explicit Nec2cSolver(std::string program = "nec2c", std::chrono::milliseconds limit = std::chrono::seconds(60))
      : program_(std::move(program)), limit_(limit) {}
  Solution solve(const std::string& deck, const std::vector<double>& frequencies,
                 const std::atomic<bool>* cancel) override;

 private:
  std::string program_;
  std::chrono::milliseconds limit_;
};

// The feed impedances of a solver's output file, in the order of the sweep;
// a message when there are not `expected` of them or one is not finite.
Solution read_impedances(const std::string& output, const std::vector<double>& frequencies);

}  // namespace zq::nec
