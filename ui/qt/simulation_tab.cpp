/*
 * Wires the simulation controls of a calculator window to a background SimulationJob. The
 * constructor puts a progress bar, a plot and a table into the layout's place holders and connects
 * Simulate and Cancel. Any control the layout lacks stays null and is skipped everywhere.
 * simulate() takes a snapshot of the record, starts the job and routes its progress to the bar and
 * its finished signal to show_result(), which fills the plot and table from that same snapshot.
 */
#include "ui/qt/simulation_tab.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/calculator_layout.h"

namespace zq::qt {
namespace {

// Fills the layout's place holder with `widget`.
template <class W>
W* fill(QWidget* place, W* widget) {
  // The box layout puts the widget inside the place holder, with a 1-pixel margin around it.
  auto* box = new QVBoxLayout(place);
  box->setContentsMargins(1, 1, 1, 1);
  box->addWidget(widget);
  return widget;
}

}  // namespace

// The window is the QObject parent, so the tab is deleted with the window.
SimulationTab::SimulationTab(LayoutWindow& window, std::function<DesignRecord()> record, UnitSystem units,
                             nec::Solver& solver)
    : QObject(&window), window_(window), record_(std::move(record)), units_(units), solver_(solver) {
  using namespace calculator;
  if (QWidget* place = window.control(kSimulateProgress)) {
    progress_ = fill(place, new QProgressBar);
    // The range 0 to 100 matches the percent values the job reports.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setAccessibleName(QStringLiteral("Simulation progress"));
  }
  if (QWidget* place = window.control(kSimulatePlot)) {
    plot_ = fill(place, new nec::SimulationPlotWidget);
    plot_->setAccessibleName(QStringLiteral("Simulated impedance and SWR against frequency"));
  }
  if (QWidget* place = window.control(kSimulateTable)) {
    table_ = fill(place, new QTableWidget(0, 2));
    table_->setHorizontalHeaderLabels({QStringLiteral("Calculator"), QStringLiteral("NEC-2 simulation")});
    // The table only shows results; its cells cannot be edited.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setAccessibleName(QStringLiteral("Calculator and NEC-2 simulation side by side"));
  }
  status_ = window.control_as<QLabel>(kSimulateStatus);
  if (status_) status_->setText(QStringLiteral("Simulate runs nec2c on this design; the calculator's values stay."));
  if (QAbstractButton* b = window.button(kSimulateButton))
    connect(b, &QAbstractButton::clicked, this, &SimulationTab::simulate);
  if (QAbstractButton* b = window.button(kSimulateCancelButton))
    connect(b, &QAbstractButton::clicked, this, &SimulationTab::cancel);
  // At the start Simulate is enabled and Cancel is disabled.
  set_running(false);
}

SimulationTab::~SimulationTab() = default;

void SimulationTab::set_running(bool running) {
  if (QAbstractButton* b = window_.button(calculator::kSimulateButton)) b->setEnabled(!running);
  if (QAbstractButton* b = window_.button(calculator::kSimulateCancelButton)) b->setEnabled(running);
}

void SimulationTab::simulate() {
  // A second press while a job runs is ignored.
  if (running()) return;
  // The snapshot is kept for the result, so edits made in the window during the run do not change
  // what the figures are compared with.
  simulated_ = record_();
  // Replacing job_ destroys the previous job, and its connections to this tab go with it.
  job_ = std::make_unique<nec::SimulationJob>(simulated_, units_, solver_);
  // Because the tab is the context object, the lambda is disconnected if the tab is destroyed
  // first.
  connect(job_.get(), &nec::SimulationJob::progressed, this, [this](int percent) {
    if (progress_) progress_->setValue(percent);
  });
  connect(job_.get(), &nec::SimulationJob::finished, this, &SimulationTab::show_result);
  // The last run's figures belong to the design as it was then.
  if (plot_) plot_->clear();
  if (table_) table_->setRowCount(0);
  if (progress_) progress_->setValue(0);
  if (status_) status_->setText(QStringLiteral("Simulating with nec2c..."));
  set_running(true);
  job_->start();
}

void SimulationTab::cancel() {
  // Before the first run there is no job, so there is nothing to stop.
  if (job_) job_->cancel();
}

void SimulationTab::show_result(const nec::SimulationResult& result) {
  // The buttons are reset first, so Simulate is enabled again whatever the outcome.
  set_running(false);
  // Cancellation is checked before success, so a cancelled result never reaches the figures.
  if (result.cancelled) {
    if (status_) status_->setText(QStringLiteral("Simulation cancelled."));
    if (progress_) progress_->setValue(0);
  } else if (!result.ok()) {
    if (status_) status_->setText(QString::fromStdString(result.message));
    if (progress_) progress_->setValue(0);
  } else {
    // The resonance is printed with four decimals, so 14.2 shows as "14.2000 MHz".
    if (status_)
      status_->setText(
          QStringLiteral("Simulated: resonance %1 MHz with the calculated coil.").arg(result.NEC_RF, 0, 'f', 4));
    if (progress_) progress_->setValue(100);
    if (plot_) plot_->set_result(simulated_, result);
    if (table_) {
      // The rows compare against simulated_, the design as it was when the run started.
      const std::vector<nec::ComparisonRow> rows = nec::comparison_rows(simulated_, result);
      // The row count is set first, so that setItem() lands on rows that exist.
      table_->setRowCount(static_cast<int>(rows.size()));
      QStringList names;
      for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const nec::ComparisonRow& row = rows[static_cast<std::size_t>(i)];
        names << QString::fromStdString(row.what);
        // An empty calculator value is shown as a dash.
        table_->setItem(i, 0,
                        new QTableWidgetItem(QString::fromStdString(row.calculator.empty() ? "–" : row.calculator)));
        table_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(row.simulation)));
        // Both cells of row i were set just above, so item() returns them.
        for (int c = 0; c < 2; ++c) table_->item(i, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      // Each row's "what" text becomes its vertical header label.
      table_->setVerticalHeaderLabels(names);
    }
  }
  emit run_ended();
}

}  // namespace zq::qt
