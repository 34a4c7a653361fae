#pragma once
// The simulation's picture: the feed impedance (R, X) and SWR against
// frequency, once over the wide sweep with the calculator's F, RF and 2:1
// band marked, once close about the simulated resonance and its 2:1 band.
#include <QRectF>
#include <QString>
#include <QWidget>

#include "design/design_record.h"
#include "simulation/simulation_check.h"

class QPainter;

namespace zq::nec {

void paint_simulation_plot(QPainter& painter, const QRectF& area, const DesignRecord& r,
                           const SimulationResult& result);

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
