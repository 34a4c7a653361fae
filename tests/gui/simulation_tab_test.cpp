// The NEC-2 tab of both calculator windows, driven as a user drives it: the
// design typed and recalculated, the tab chosen, Simulate pressed, the run
// watched or cancelled. The solvers are doubles (tests/support), so the
// figures are those of a known circuit.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "shell_test_support.h"
#include "tests/support/calculator_doubles.h"
#include "tests/support/facility_doubles.h"
#include "tests/support/simulation_doubles.h"
#include "ui/calculator_layout.h"
#include "ui/qt/calculator_window.h"

namespace {

using namespace zq;
using zq::qt::CalculatorWindow;
namespace calc = zq::calculator;

class SimulationTabTest : public ShellFixture {
 protected:
  // Builds a window over the fixture's doubles and the given solver. Only the solver's address is
  // passed in, so the caller's solver must outlive the window. It waits until the window is active
  // so that later clicks and key presses land on it. EXPECT is used here rather than ASSERT
  // because gtest's ASSERT cannot return from a function that returns a value.
  std::unique_ptr<CalculatorWindow> open_window(UnitSystem units, nec::Solver& solver) {
    auto window = std::make_unique<CalculatorWindow>(
        units, qt::CalculatorFacilities{&dialog, &spreadsheet, &browser, &reports, &mailer.mailer, &solver});
    window->open_calculator();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    settle();
    return window;
  }
  // Runs several rounds of event processing, so events posted while earlier ones are handled
  // (focus moves, deferred repaints) are also handled before the test looks at the widgets.
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A failed ASSERT here only returns from this helper; the test that called it keeps running.
  static void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    settle();
  }
  // The click gives the field focus. Each key then goes to whatever widget has focus, and Return
  // commits the typed text as the field's value.
  static void type_into(QWidget* field, const char* text) {
    click(field);
    for (const char* c = text; *c; ++c) {
      QTest::keyClick(QApplication::focusWidget(), *c);
      settle();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
  }
  // Types the typical design, recalculates it and opens the NEC-2 tab.
  static void typical_design_on_the_nec_tab(CalculatorWindow& w) {
    // Each entry's name is paired with the text typed into it, in this order.
    const std::pair<const char*, const char*> inputs[] = {{"F", "7.15"},   {"CD", "2"},     {"LD", "3"},
                                                          {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}};
    for (auto [name, text] : inputs) type_into(w.entry(name), text);
    click(w.button(calc::kRecalcButton));
    auto* sheet = w.control_as<QTabWidget>(calc::kSheet);
    ASSERT_NE(sheet, nullptr);
    // The NEC-2 tab is expected at index 3, with its label padded by three spaces.
    ASSERT_EQ(sheet->tabText(3), "   NEC-2");
    // Clicks the centre of tab 3's rectangle on the tab bar, as a user would, instead of setting
    // the current index directly.
    QTest::mouseClick(sheet->tabBar(), Qt::LeftButton, {}, sheet->tabBar()->tabRect(3).center());
    settle();
    ASSERT_EQ(sheet->currentIndex(), 3);
  }
  static bool wait_until_ended(CalculatorWindow& w) {
    // qWaitFor keeps processing events while it polls, for up to 10 s, and returns false on
    // timeout.
    return QTest::qWaitFor([&] { return !w.simulation_tab().running(); }, 10000);
  }
  static std::vector<std::string> shown_fields(CalculatorWindow& w) {
    std::vector<std::string> texts;
    // Names with no entry in this window are skipped. The list is therefore only comparable with
    // another list taken from the same window.
    for (std::string_view name : calc::shown_values(w.unit_system()))
      if (auto* line = w.entry(name)) texts.push_back(line->text().toStdString());
    return texts;
  }

  ScriptedOpenFileDialog dialog;
  RecordingSpreadsheet spreadsheet;
  RecordingBrowser browser;
  zq::testing::RecordingReports reports;
  zq::testing::RecordingMailer mailer;
};

TEST_F(SimulationTabTest, SimulateShowsTheTableAndPlotAndChangesNoValue) {
  struct Case {
    UnitSystem units;
    const char* calculator_rf;  // RF as the design holds it
    const char* simulated_rf;   // 1 / (2π √(CI × 4 pF)), CI as each calculator gives it
  };
  // Both calculators hold RF as 7.15 because F is typed as 7.15. The simulated RF differs because
  // each unit system gives its own CI.
  const Case cases[] = {{UnitSystem::Imperial, "7.15", "14.06481"}, {UnitSystem::Metric, "7.15", "2.55056"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.units));
    // The solver is declared before the window, so the window is destroyed first and never
    // outlives the solver it points to.
    zq::testing::SeriesCircuitSolver solver;
    auto w = open_window(c.units, solver);
    typical_design_on_the_nec_tab(*w);
    const std::vector<std::string> before = shown_fields(*w);
    click(w->button(calc::kSimulateButton));
    ASSERT_TRUE(wait_until_ended(*w));
    settle();

    qt::SimulationTab& tab = w->simulation_tab();
    EXPECT_EQ(tab.progress()->value(), 100);
    EXPECT_TRUE(tab.plot()->has_result());
    QTableWidget* table = tab.table();
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Calculator");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "NEC-2 simulation");
    ASSERT_EQ(table->rowCount(), 8);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "Capacitance, no coil, pF");
    // 4.000 is the double's 4e-12 farads shown in pF to three decimals.
    EXPECT_EQ(table->item(0, 1)->text(), "4.000");
    EXPECT_EQ(table->verticalHeaderItem(1)->text(), "Resonance with CI, MHz");
    EXPECT_EQ(table->item(1, 0)->text().toStdString(), c.calculator_rf);
    EXPECT_EQ(table->item(1, 1)->text().toStdString(), c.simulated_rf);
    // The en dash marks a row with no calculator value.
    EXPECT_EQ(table->item(2, 0)->text(), "–") << "the calculator has no feed resistance";
    EXPECT_EQ(w->control_as<QLabel>("?SIMASSUMPTIONS")->text().toStdString(), nec::kAssumptions);
    EXPECT_EQ(shown_fields(*w), before) << "the simulation changes no calculator value";
    EXPECT_TRUE(w->button(calc::kSimulateButton)->isEnabled());
    EXPECT_FALSE(w->button(calc::kSimulateCancelButton)->isEnabled());
    w->close();
  }
}

TEST_F(SimulationTabTest, CancelStopsTheRunAndTheWindowKeepsAnswering) {
  zq::testing::UntilCancelledSolver solver;
  auto w = open_window(UnitSystem::Imperial, solver);
  typical_design_on_the_nec_tab(*w);
  click(w->button(calc::kSimulateButton));
  // Waits until the solver's thread has entered solve, so that running() and the disabled button
  // are checked while a run is really under way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return solver.started > 0; }, 5000));
  EXPECT_TRUE(w->simulation_tab().running());
  EXPECT_FALSE(w->button(calc::kSimulateButton)->isEnabled());
  // The window takes input while the run goes on: the design's name box
  // takes what is typed.
  type_into(w->entry(calc::kNameBox), "busy");
  EXPECT_EQ(w->entry(calc::kNameBox)->text(), "busy");
  // Cancel sets the flag the solver polls every 5 ms. Its solve then returns a Solution marked
  // cancelled.
  click(w->button(calc::kSimulateCancelButton));
  ASSERT_TRUE(wait_until_ended(*w));
  settle();
  EXPECT_EQ(w->simulation_tab().status()->text(), "Simulation cancelled.");
  // A cancelled run leaves no plot result.
  EXPECT_FALSE(w->simulation_tab().plot()->has_result());
  EXPECT_TRUE(w->button(calc::kSimulateButton)->isEnabled());
  w->close();
}

TEST_F(SimulationTabTest, MissingSolverIsOneMessageOnTheTab) {
  // A solver pointed at a program path that does not exist. The run ends with the kSolverMissing
  // status and an empty table.
  nec::Nec2cSolver solver("/nonexistent/nec2c");
  auto w = open_window(UnitSystem::Imperial, solver);
  typical_design_on_the_nec_tab(*w);
  click(w->button(calc::kSimulateButton));
  ASSERT_TRUE(wait_until_ended(*w));
  settle();
  EXPECT_EQ(w->simulation_tab().status()->text().toStdString(), nec::kSolverMissing);
  EXPECT_EQ(w->simulation_tab().table()->rowCount(), 0);
  w->close();
}

}  // namespace
