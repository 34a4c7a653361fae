// The Drawing tab after a ReCalc: the ReCalc itself, the fields redrawn, the
// drawing laid out anew and the canvas painted, offscreen.
#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "tests/support/facility_doubles.h"
#include "ui/calculator_layout.h"
#include "ui/qt/calculator_window.h"

namespace {

using zq::UnitSystem;

// The window and its doubles live for the whole run, so only the ReCalc and the paint fall inside
// the timing.
void BM_DrawingTabAfterRecalc(benchmark::State& state) {
  const auto units = static_cast<UnitSystem>(state.range(0));
  zq::ScriptedOpenFileDialog dialog;
  zq::RecordingSpreadsheet spreadsheet;
  zq::RecordingBrowser browser;
  zq::qt::CalculatorWindow window(units, {&dialog, &spreadsheet, &browser, nullptr, nullptr});
  window.open_calculator();
  const bool metric = units == UnitSystem::Metric;
  // Metric runs get their own figures for CD, WD, SP and CCD; F and LD are the same for both.
  const std::pair<const char*, const char*> inputs[] = {{"F", "7.15"},
                                                        {"CD", metric ? "50" : "2"},
                                                        {"LD", "3"},
                                                        {"WD", metric ? "3" : "0.125"},
                                                        {"SP", metric ? "3" : "0.125"},
                                                        {"CCD", metric ? "50" : "2"}};
  // Values go straight into the record rather than through the entry fields. redraw() follows so
  // the window shows them before timing starts.
  for (auto [name, text] : inputs) window.state().record.store(name, zq::Decimal::parse(text));
  window.redraw();
  // Index 2 is the third tab. One turn of the loop lets it show and lay out the canvas before the
  // first timed paint.
  window.control_as<QTabWidget>(zq::calculator::kSheet)->setCurrentIndex(2);
  QApplication::processEvents();
  QWidget* canvas = window.control(zq::calculator::kDrawingCanvas);
  for (auto _ : state) {
    window.calculator().recalc();
    // repaint() paints at once, so each iteration covers both the ReCalc and a full canvas paint.
    canvas->repaint();  // paints now, as the next turn of the event loop would
  }
  // Checked once after the loop. Fewer than five drawn texts marks the whole run as failed,
  // although its timings were already taken.
  if (zq::drawing::texts(window.drawing()).size() < 5) state.SkipWithError("nothing was drawn");
  window.close();
}
// One run for each unit system, repeated five times, with only the aggregates reported.
BENCHMARK(BM_DrawingTabAfterRecalc)
    ->Arg(static_cast<int>(UnitSystem::Imperial))
    ->Arg(static_cast<int>(UnitSystem::Metric))
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
