#pragma once
// The calculator window's NEC-2 tab: "Simulate" runs the field simulation of
// the design as the window holds it, in the background with a progress bar
// and "Cancel"; then the plot and the side-by-side table show. It reads the
// record and changes nothing in it.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "design/design_record.h"
#include "simulation/nec_solver.h"
#include "simulation/qt/simulation_job.h"
#include "output/qt/simulation_plot.h"
#include "ui/qt/layout_window.h"

class QLabel;
class QProgressBar;
class QTableWidget;

namespace zq::qt {

class SimulationTab : public QObject {
  Q_OBJECT

 public:
  // `record` gives the window's design when Simulate is pressed; `solver`
  // must outlive the tab.
  SimulationTab(LayoutWindow& window, std::function<DesignRecord()> record, UnitSystem units, nec::Solver& solver);
  ~SimulationTab() override;

  bool running() const { return job_ && job_->running(); }
  QProgressBar* progress() const { return progress_; }
  QTableWidget* table() const { return table_; }
  nec::SimulationPlotWidget* plot() const { return plot_; }
  QLabel* status() const { return status_; }

 signals:
  // After each run, whatever its end (shown, failed or cancelled).
  void run_ended();

 private:
  void simulate();
  void cancel();
  void show_result(const nec::SimulationResult& result);
  void set_running(bool running);

  LayoutWindow& window_;
  std::function<DesignRecord()> record_;
  UnitSystem units_;
  nec::Solver& solver_;
  DesignRecord simulated_;
  std::unique_ptr<nec::SimulationJob> job_;
  QProgressBar* progress_ = nullptr;
  QTableWidget* table_ = nullptr;
  nec::SimulationPlotWidget* plot_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace zq::qt
