#pragma once
// The simulation's plot (simulation/simulation_plot.h) in a window and in
// files, drawn by the same renderer as the drawing and the build sheet.
#include <QString>
#include <QWidget>

#include "design/design_record.h"
#include "simulation/simulation_check.h"

namespace zq::nec {

// Writes the plot as SVG or PNG, chosen by the file's extension; false when
// it cannot be written.
bool write_simulation_plot(const DesignRecord& r, const SimulationResult& result, const QString& file);

// The plot in a window; empty until a result is set.
class SimulationPlotWidget : public QWidget {
 public:
  explicit SimulationPlotWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  void set_result(const DesignRecord& r, const SimulationResult& result);
  void clear();
  bool has_result() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DesignRecord record_;
  SimulationResult result_;
  bool shown_ = false;
};

}  // namespace zq::nec
