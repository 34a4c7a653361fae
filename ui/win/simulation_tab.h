#pragma once
// The Windows calculator window's NEC-2 tab: "Simulate" runs the field
// simulation of the design as the window holds it on a thread of its own,
// while the window keeps answering; each step's progress and the run's end
// come back to the window as posted messages. "Cancel" ends the solver's
// processes. Then the plot and the side-by-side table show. The tab reads
// the record and changes nothing in it.
//
//   SimulationTab tab(window, [&] { return record; }, units, solver);
//   // in the window's message handler, before its own handling:
//   if (tab.handle(message, wparam, lparam)) return 0;
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "design/design_record.h"
#include "simulation/nec_solver.h"
#include "simulation/simulation_check.h"
#include "ui/win/layout_window.h"

namespace zq::win {

class SimulationTab {
 public:
  // `record` gives the window's design when Simulate is pressed; `solver`
  // must outlive the tab. The tab fills the layout's place holders of the
  // progress bar, the plot and the table with controls of its own.
  SimulationTab(LayoutWindow& window, std::function<DesignRecord()> record, UnitSystem units, nec::Solver& solver);
  // A run still going is cancelled and waited for.
  ~SimulationTab();
  SimulationTab(const SimulationTab&) = delete;
  SimulationTab& operator=(const SimulationTab&) = delete;

  // The window's messages, before its own handling: true for the run's
  // progress and end, which the tab has handled.
  bool handle(UINT message, WPARAM wparam, LPARAM lparam);

  bool running() const { return running_; }
  bool has_plot() const { return shown_; }
  HWND progress() const { return progress_; }
  HWND table() const { return table_; }
  HWND plot() const { return plot_; }
  HWND status() const { return status_; }

 private:
  void simulate();
  void cancel();
  void show_result(const nec::SimulationResult& result);
  void set_running(bool running);
  void set_status(const std::string& text);
  void paint_plot(HDC dc, const RECT& area) const;

  LayoutWindow& window_;
  std::function<DesignRecord()> record_;
  UnitSystem units_;
  nec::Solver& solver_;
  HWND progress_ = nullptr;
  HWND table_ = nullptr;
  HWND plot_ = nullptr;
  HWND status_ = nullptr;
  WPARAM status_font_ = 0;  // the line's font as built, before any fitting
  int text_height_ = 11;    // the window font's, in pixels: the plot's texts

  DesignRecord simulated_;  // the design as it was when Simulate was pressed
  nec::SimulationResult result_;
  bool shown_ = false;
  bool running_ = false;
  std::atomic<bool> cancel_{false};
  std::mutex ended_lock_;
  nec::SimulationResult ended_;  // the run's result, handed over with its end
  std::thread thread_;
};

}  // namespace zq::win
