// The whole NEC-2 check of the typical design with the real nec2c: the wide
// sweep, the fine sweep, the lossless run and the run without the coil, the
// sweeps shared between the two cores. Skipped where nec2c is not installed.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "design/design_record.h"
#include "design/engine.h"
#include "simulation/simulation_check.h"

namespace {

void BM_SimulateTypicalDesign(benchmark::State& state) {
  if (std::system("command -v nec2c >/dev/null 2>&1") != 0) {
    state.SkipWithError("nec2c is not installed");
    return;
  }
  zq::DesignRecord r;
  r.DPS = 6;
  r.CT = 40;
  r.F = zq::Decimal::parse("7.15");
  r.CD = 2;
  r.LD = 3;
  r.WD = zq::Decimal::parse("0.125");
  r.SP = zq::Decimal::parse("0.125");
  r.CCD = 2;
  zq::recalculate_imperial(r, 0);
  zq::nec::Nec2cSolver solver;
  for (auto _ : state) {
    const zq::nec::SimulationResult result = zq::nec::simulate(r, zq::UnitSystem::Imperial, solver);
    if (!result.ok()) {
      state.SkipWithError(result.message.c_str());
      return;
    }
    benchmark::DoNotOptimize(result.NEC_RF);
  }
}
BENCHMARK(BM_SimulateTypicalDesign)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

}  // namespace
