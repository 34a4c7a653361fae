#include "simulation/simulation_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <thread>

#include "design/formulas.h"

namespace zq::nec {
namespace {

// The wide sweep: a third of F to three times F in equal ratios, since the
// simulated resonance may lie far from the calculated one.
constexpr int kWidePoints = 21;
constexpr double kWideRatio = 3;
// The fine sweep's points; its span follows the expected 2:1 band.
constexpr int kFinePoints = 31;
constexpr int kFineAttempts = 4;

std::string fixed(double v, int places) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, v);
  return text;
}

// Reactance a f − b / f through two points, as an inductance and a
// capacitance in series; nullopt when the points do not fit that form.
std::optional<std::pair<double, double>> series_fit(const ImpedancePoint& p, const ImpedancePoint& q) {
  const double a = (q.z.imag() * q.mhz - p.z.imag() * p.mhz) / (q.mhz * q.mhz - p.mhz * p.mhz);
  const double b = a * p.mhz * p.mhz - p.z.imag() * p.mhz;
  if (!(a > 0) || !(b > 0) || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
  return std::pair{a, b};
}

double interpolate(double x, double x0, double x1, double y0, double y1) {
  return x1 == x0 ? y0 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

double resistance_at(const std::vector<ImpedancePoint>& points, double mhz) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    if (points[i].mhz <= mhz && mhz <= points[i + 1].mhz)
      return interpolate(mhz, points[i].mhz, points[i + 1].mhz, points[i].z.real(), points[i + 1].z.real());
  return NAN;
}

// Where the SWR on a line of r0 ohms passes 2 between two points, taking R
// and X as straight lines between them: there |Γ| = 1/3, that is
// X² + R² − 2.5 R r0 + r0² = 0, a quadratic in the step between the points.
double two_to_one_crossing(const ImpedancePoint& p, const ImpedancePoint& q, double r0) {
  const double a0 = p.z.real(), a1 = q.z.real() - p.z.real();
  const double b0 = p.z.imag(), b1 = q.z.imag() - p.z.imag();
  const double a = a1 * a1 + b1 * b1;
  const double b = 2 * (a0 * a1 + b0 * b1) - 2.5 * r0 * a1;
  const double c = a0 * a0 + b0 * b0 - 2.5 * r0 * a0 + r0 * r0;
  const double discriminant = b * b - 4 * a * c;
  if (a > 0 && discriminant >= 0) {
    for (double sign : {-1.0, 1.0}) {
      const double t = (-b + sign * std::sqrt(discriminant)) / (2 * a);
      if (t >= 0 && t <= 1) return p.mhz + t * (q.mhz - p.mhz);
    }
  }
  return interpolate(2, swr(p.z, r0), swr(q.z, r0), p.mhz, q.mhz);
}

// The edges of the band around `centre` where the SWR on a line of r0 ohms
// stays below 2; nullopt for an edge the points do not reach.
std::pair<std::optional<double>, std::optional<double>> two_to_one_band(const std::vector<ImpedancePoint>& points,
                                                                        double centre, double r0) {
  std::pair<std::optional<double>, std::optional<double>> band;
  std::size_t mid = 0;
  while (mid + 1 < points.size() && points[mid + 1].mhz <= centre) ++mid;
  for (std::size_t i = mid + 1; i-- > 0;) {
    const double s = swr(points[i].z, r0);
    if (s >= 2 && i + 1 < points.size()) {
      band.first = two_to_one_crossing(points[i], points[i + 1], r0);
      break;
    }
  }
  for (std::size_t i = mid; i < points.size(); ++i) {
    const double s = swr(points[i].z, r0);
    if (s >= 2 && i > 0) {
      band.second = two_to_one_crossing(points[i - 1], points[i], r0);
      break;
    }
  }
  return band;
}

struct Estimate {
  double centre = 0;  // MHz
  double span = 0;    // MHz
};

// Where the next fine sweep should look, from the points around the crossing
// (or the nearest ones when it lies outside them).
Estimate next_estimate(const std::vector<ImpedancePoint>& points, double span) {
  Estimate e{0, span};
  // The pair around the crossing; without one, the pair at the end nearer
  // to it: the last while the reactance is still below zero, else the first.
  std::size_t i = 0;
  while (i + 2 < points.size() && !(points[i].z.imag() < 0 && points[i + 1].z.imag() >= 0)) ++i;
  if (points.size() >= 2 && !(points[i].z.imag() < 0 && points[i + 1].z.imag() >= 0) && points[0].z.imag() >= 0) i = 0;
  if (points.size() >= 2) {
    const ImpedancePoint& p = points[i];
    const ImpedancePoint& q = points[i + 1];
    if (const auto fit = series_fit(p, q)) {
      e.centre = std::sqrt(fit->second / fit->first);
      // The reactance's slope at resonance is 2a; the 2:1 band spans
      // where |X| < R / √2.
      const double r = std::max(std::abs(interpolate(e.centre, p.mhz, q.mhz, p.z.real(), q.z.real())), 1e-9);
      const double band = r * std::numbers::sqrt2 / (2 * fit->first);
      if (span == 0) e.span = 3 * band;
    } else {
      e.centre = interpolate(0, p.z.imag(), q.z.imag(), p.mhz, q.mhz);
    }
  }
  if (!(e.span > 0) || !std::isfinite(e.span)) e.span = std::max(e.centre * 1e-3, 1e-6);
  e.span = std::max(e.span, e.centre * 1e-7);
  return e;
}

void merge_points(std::vector<ImpedancePoint>& into, const std::vector<ImpedancePoint>& more) {
  into.insert(into.end(), more.begin(), more.end());
  std::sort(into.begin(), into.end(), [](const ImpedancePoint& a, const ImpedancePoint& b) { return a.mhz < b.mhz; });
}

// Passes each deck on and reports the share of the check's decks done so
// far, from whichever thread solved it, always rising.
class ProgressSolver : public Solver {
 public:
  ProgressSolver(Solver& inner, const std::function<void(int)>& progress) : inner_(inner), progress_(progress) {}
  Solution solve(const std::string& deck, const std::vector<double>& frequencies,
                 const std::atomic<bool>* cancel) override {
    Solution s = inner_.solve(deck, frequencies, cancel);
    if (progress_) {
      const std::lock_guard<std::mutex> hold(lock_);
      // Most checks take six decks; one that needs more fine sweeps waits
      // at 95 until its last.
      progress_(std::min(95, ++done_ * 100 / kUsualDecks));
    }
    return s;
  }

 private:
  static constexpr int kUsualDecks = 6;
  Solver& inner_;
  const std::function<void(int)>& progress_;
  std::mutex lock_;
  int done_ = 0;
};

}  // namespace

double swr(std::complex<double> z, double r0) {
  const double gamma = std::abs((z - r0) / (z + r0));
  return gamma >= 1 ? INFINITY : (1 + gamma) / (1 - gamma);
}

SweepSolution solve_sweep(Solver& solver, const Model& model, const Sweep& sweep, const std::atomic<bool>* cancel,
                          int parts) {
  parts = std::clamp(parts, 1, std::max(1, sweep.count));
  std::vector<Sweep> pieces;
  int first = 0;
  for (int p = 0; p < parts; ++p) {
    const int count = sweep.count / parts + (p < sweep.count % parts ? 1 : 0);
    Sweep piece = sweep;
    piece.count = count;
    piece.start_mhz =
        sweep.multiplying ? sweep.start_mhz * std::pow(sweep.step, first) : sweep.start_mhz + first * sweep.step;
    pieces.push_back(piece);
    first += count;
  }
  std::vector<Solution> solutions(pieces.size());
  std::vector<std::thread> workers;
  for (std::size_t p = 1; p < pieces.size(); ++p)
    workers.emplace_back(
        [&, p] { solutions[p] = solver.solve(deck(model, pieces[p]), pieces[p].frequencies(), cancel); });
  solutions[0] = solver.solve(deck(model, pieces[0]), pieces[0].frequencies(), cancel);
  for (std::thread& w : workers) w.join();

  SweepSolution result;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    if (solutions[p].cancelled) result.cancelled = true;
    if (!solutions[p].message.empty() && result.message.empty()) result.message = solutions[p].message;
    const std::vector<double> f = pieces[p].frequencies();
    for (std::size_t i = 0; i < solutions[p].impedances.size() && i < f.size(); ++i)
      result.points.push_back({f[i], solutions[p].impedances[i]});
  }
  if (!result.ok()) result.points.clear();
  return result;
}

std::optional<double> series_resonance(const std::vector<ImpedancePoint>& points) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const ImpedancePoint& p = points[i];
    const ImpedancePoint& q = points[i + 1];
    if (!(p.z.imag() < 0 && q.z.imag() >= 0)) continue;
    if (const auto fit = series_fit(p, q)) {
      const double f = std::sqrt(fit->second / fit->first);
      if (f >= p.mhz && f <= q.mhz) return f;
    }
    return interpolate(0, p.z.imag(), q.z.imag(), p.mhz, q.mhz);
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> result_values(const SimulationResult& r) {
  return {
      {"NEC_C", fixed(r.NEC_C, 3)},   {"NEC_RF", fixed(r.NEC_RF, 5)}, {"NEC_R", fixed(r.NEC_R, 4)},
      {"NEC_RR", fixed(r.NEC_RR, 5)}, {"NEC_AE", fixed(r.NEC_AE, 2)}, {"NEC_BW2", fixed(r.NEC_BW2, 3)},
      {"NEC_CI", fixed(r.NEC_CI, 3)}, {"NEC_NT", fixed(r.NEC_NT, 2)},
  };
}

std::vector<ComparisonRow> comparison_rows(const DesignRecord& r, const SimulationResult& result) {
  auto held = [&](const char* name) { return r.text(name).value_or(""); };
  return {
      {"Capacitance, no coil, pF", held("TCC"), fixed(result.NEC_C, 3)},
      {"Resonance with CI, MHz", held("RF"), fixed(result.NEC_RF, 5)},
      {"Feed resistance, ohms", "", fixed(result.NEC_R, 4)},
      {"Radiation resistance, ohms", held("MRR"), fixed(result.NEC_RR, 5)},
      {"Efficiency, %", held("AE"), fixed(result.NEC_AE, 2)},
      {"2:1 SWR bandwidth, kHz", held("MBW"), fixed(result.NEC_BW2, 3)},
      {"Coil for F, µH", held("CI"), fixed(result.NEC_CI, 3)},
      {"Turns of that coil", held("NT"), fixed(result.NEC_NT, 2)},
  };
}

SimulationResult simulate(const DesignRecord& r, UnitSystem units, Solver& outer_solver,
                          const std::atomic<bool>* cancel, const std::function<void(int)>& progress,
                          const CageOptions& cage) {
  SimulationResult result;
  ProgressSolver solver(outer_solver, progress);
  const double f = r.F.as_double();
  if (!(f > 0) || !(r.CI.as_double() > 0)) {
    result.message = "The design has no frequency or no tuning coil to simulate: recalculate it first.";
    return result;
  }
  const Model model = zq_model(r, units, cage);
  const std::vector<std::string> problems = model_problems(model);
  if (!problems.empty()) {
    result.message = "The design's wire model cannot be simulated: " + problems.front();
    return result;
  }
  auto failed = [&](const auto& solution) {
    result.cancelled = solution.cancelled;
    result.message = solution.message;
    return !solution.ok();
  };

  // Without the coil at F, beside the wide sweep with it: the three decks
  // share the two cores.
  Solution bare;
  std::thread bare_run([&] {
    const Sweep at_f{f, 0, 1, false};
    bare = solver.solve(deck(without_load(model), at_f), at_f.frequencies(), cancel);
  });
  const Sweep wide{f / kWideRatio, std::pow(kWideRatio * kWideRatio, 1.0 / (kWidePoints - 1)), kWidePoints, true};
  const SweepSolution wide_run = solve_sweep(solver, model, wide, cancel);
  bare_run.join();
  if (failed(bare) || failed(wide_run)) return result;
  const std::complex<double> bare_z = bare.impedances.front();
  result.NEC_C = -1e6 / (2 * std::numbers::pi * f * bare_z.imag());
  result.NEC_CI = -bare_z.imag() / (2 * std::numbers::pi * f);
  result.NEC_NT =
      formulas::coil_turns_for(r, units == UnitSystem::Metric, Decimal::from_double(result.NEC_CI)).to_double();
  result.points = wide_run.points;
  if (!series_resonance(wide_run.points)) {
    result.message = "The simulated antenna with the calculated coil does not resonate between " +
                     fixed(wide.frequencies().front(), 3) + " and " + fixed(wide.frequencies().back(), 3) + " MHz.";
    return result;
  }

  // Fine sweeps around the resonance until one holds the whole 2:1 band.
  Estimate estimate = next_estimate(wide_run.points, 0);
  std::vector<ImpedancePoint> fine;
  std::optional<double> resonance;
  std::pair<std::optional<double>, std::optional<double>> band;
  for (int attempt = 0; attempt < kFineAttempts; ++attempt) {
    const Sweep sweep{estimate.centre - estimate.span / 2, estimate.span / (kFinePoints - 1), kFinePoints, false};
    const SweepSolution run = solve_sweep(solver, model, sweep, cancel);
    if (failed(run)) return result;
    fine = run.points;
    merge_points(result.points, fine);
    resonance = series_resonance(fine);
    if (resonance) {
      const double r0 = resistance_at(fine, *resonance);
      band = two_to_one_band(fine, *resonance, r0);
      if (band.first && band.second) break;
      estimate = {*resonance, estimate.span * 3};
    } else {
      estimate = next_estimate(fine, estimate.span);
    }
  }
  if (!resonance || !band.first || !band.second) {
    result.message = "The simulated resonance near " + fixed(estimate.centre, 4) +
                     " MHz could not be pinned down: its 2:1 band lies outside the fine sweeps.";
    return result;
  }
  result.NEC_RF = *resonance;
  result.NEC_R = resistance_at(fine, *resonance);
  result.band_low = *band.first;
  result.band_high = *band.second;
  result.NEC_BW2 = (*band.second - *band.first) * 1000;

  // The same antenna with a coil without loss: what is left is radiation.
  const Sweep at_resonance{result.NEC_RF, 0, 1, false};
  const Solution lossless =
      solver.solve(deck(with_load_resistance(model, 0), at_resonance), at_resonance.frequencies(), cancel);
  if (failed(lossless)) return result;
  result.NEC_RR = lossless.impedances.front().real();
  result.NEC_AE = result.NEC_R > 0 ? result.NEC_RR / result.NEC_R * 100 : 0;
  if (progress) progress(100);
  return result;
}

}  // namespace zq::nec
