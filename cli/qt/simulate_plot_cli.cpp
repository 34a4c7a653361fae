// zqcalc's plot of the simulation, installed before main() runs; drawing text
// needs a QGuiApplication, made offscreen on first use.
#include <QGuiApplication>
#include <memory>

#include "cli/simulate_output.h"
#include "output/qt/simulation_plot.h"

namespace {

void ensure_gui_application() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zqcalc";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(argc, argv);
}

const bool installed = [] {
  zq::cli::set_simulation_plot_writer(
      [](const zq::DesignRecord& r, const zq::nec::SimulationResult& result, const std::string& file) {
        ensure_gui_application();
        return zq::nec::write_simulation_plot(r, result, QString::fromStdString(file));
      });
  return true;
}();

}  // namespace
