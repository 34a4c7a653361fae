// The calculator window while the NEC-2 check of the typical design runs
// with the real nec2c: the time from Simulate to the shown result, and the
// longest the window's event loop went without turning (a 1 ms timer's
// longest gap), which is what a user feels as a frozen window.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/facility_doubles.h"
#include "ui/calculator_layout.h"
#include "ui/qt/calculator_window.h"

namespace {

void BM_SimulateInWindow(benchmark::State& state) {
  if (std::system("command -v nec2c >/dev/null 2>&1") != 0) {
    state.SkipWithError("nec2c is not installed");
    return;
  }
  zq::ScriptedOpenFileDialog dialog;
  zq::RecordingSpreadsheet spreadsheet;
  zq::RecordingBrowser browser;
  zq::qt::CalculatorWindow window(zq::UnitSystem::Imperial, {&dialog, &spreadsheet, &browser, nullptr, nullptr});
  window.open_calculator();
  const std::pair<const char*, const char*> inputs[] = {{"F", "7.15"},   {"CD", "2"},     {"LD", "3"},
                                                        {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}};
  for (auto [name, text] : inputs) window.state().record.store(name, zq::Decimal::parse(text));
  window.calculator().recalc();
  double worst_ms = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      worst_ms = std::max(worst_ms, (now - last) / 1e6);
      last = now;
    });
    QEventLoop loop;
    QObject::connect(&window.simulation_tab(), &zq::qt::SimulationTab::run_ended, &loop, &QEventLoop::quit);
    tick.start();
    window.button(zq::calculator::kSimulateButton)->click();
    loop.exec();
    tick.stop();
    if (!window.simulation_tab().status()->text().startsWith("Simulated:")) {
      state.SkipWithError(window.simulation_tab().status()->text().toStdString().c_str());
      break;
    }
  }
  state.counters["max_stall_ms"] = worst_ms;
  window.close();
}
BENCHMARK(BM_SimulateInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same measure for 750 ms with nothing running: the stall the machine's
// other work causes on its own, to read the figure above against.
void BM_EventLoopAtRest(benchmark::State& state) {
  double worst_ms = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      worst_ms = std::max(worst_ms, (now - last) / 1e6);
      last = now;
    });
    QEventLoop loop;
    QTimer::singleShot(750, &loop, &QEventLoop::quit);
    tick.start();
    loop.exec();
  }
  state.counters["max_stall_ms"] = worst_ms;
}
BENCHMARK(BM_EventLoopAtRest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
