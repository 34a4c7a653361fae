// Times the Windows program's windows, run under Wine or on Windows:
//   start     from the process's creation to the main window shown and painted
//   ReCalc    the ReCalc button on a changed design, with every field it
//             changed painted; and a forced repaint of every control
//             (median, mean and slowest of many)
// Prints one line per figure, in milliseconds.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell_layouts.h"
#include "app/win/main_window.h"
#include "design/decimal.h"
#include "platform/message_box.h"
#include "platform/open_file_dialog.h"
#include "ui/calculator_layout.h"
#include "ui/win/calculator_window.h"

namespace {

// Process creation time and the current time come as FILETIME counts of 100-nanosecond ticks, so
// their difference divided by 10000 is milliseconds: 1,500,000 ticks apart gives 150 ms. The
// figure includes everything since the process was made, such as loading and static start-up.
double ms_since_process_start() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  // Joins the two 32-bit halves into one 64-bit tick count so the two times can be subtracted.
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}

// Answers every open-file request as if the user had cancelled, so no dialog ever waits for a
// person during the timing.
class CancelDialog : public zq::OpenFileDialog {
 public:
  std::optional<std::string> choose(const zq::OpenFileRequest&) override { return std::nullopt; }
};

// Swallows every message box, so no box can block a timed ReCalc.
class QuietMessages : public zq::MessageBoxes {
 public:
  void show(std::string_view, std::string_view) override {}
};

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the times by value and sorts that copy, so the median is the middle element. With the 200
// runs of main this is index 100, the upper of the two middle values.
void report(const std::string& what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  std::printf("%s: median %.2f ms, mean %.2f ms, slowest %.2f ms (%zu runs)\n", what.c_str(), times[times.size() / 2],
              sum / static_cast<double>(times.size()), times.back(), times.size());
}

// Invalidates and erases the window and all its children, then paints them before returning.
// GdiFlush sends any batched GDI calls, so the measured time includes the drawing itself.
void paint_now(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
}

}  // namespace

// Message boxes are silenced, and a fresh temporary folder becomes the working folder and holds
// the settings file, so any file the windows write lands there; the whole folder is removed at the
// end.
int main() {
  QuietMessages quiet;
  zq::set_message_boxes(&quiet);
  const auto folder = std::filesystem::temp_directory_path() / "zq-window-timing";
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  zq::SettingsManager settings;
  settings.open((folder / "zq.INI").string());

  {
    // The braces end the main window's life before the calculator timings start.
    zq::shell::WinMainWindow main_window({}, settings);
    main_window.open();
    paint_now(main_window.hwnd());
    std::printf("start to shown main window: %.1f ms\n", ms_since_process_start());
    main_window.close();
  }

  // The calculator of each unit system is timed on its own and reported under its own name.
  for (zq::UnitSystem units : {zq::UnitSystem::Imperial, zq::UnitSystem::Metric}) {
    CancelDialog dialog;
    zq::win::CalculatorWindow window(units, {.dialog = &dialog}, settings);
    window.open_calculator();
    // Drains the messages from opening, so the first timed run does not pay for the window's first
    // paint.
    zq::win::LayoutWindow::process_messages();
    const bool metric = units == zq::UnitSystem::Metric;
    // The same design in both systems: for metric the lengths are given in millimetres. They are
    // stored straight into the record, not typed into the fields.
    const char* inputs[][2] = {{"CD", metric ? "50" : "2"},
                               {"LD", "3"},
                               {"WD", metric ? "2" : "0.125"},
                               {"SP", metric ? "2" : "0.125"},
                               {"CCD", metric ? "50" : "2"}};
    // Each pair is destructured into its name and its text and stored as a parsed decimal.
    for (auto [name, value] : inputs) window.state().record.store(name, zq::Decimal::parse(value));
    std::vector<double> recalc_redraw, full_repaint;
    for (int i = 0; i < 200; ++i) {
      // Another frequency each time, so every result field shows a new value.
      window.state().record.store("F", zq::Decimal::parse(i % 2 ? "7.15" : "14.2"));
      auto start = std::chrono::steady_clock::now();
      window.click(zq::calculator::kRecalcButton);
      // What the ReCalc changed (every field) is painted now.
      RedrawWindow(window.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      GdiFlush();
      recalc_redraw.push_back(ms_since(start));
      // The full repaint is timed apart from the ReCalc, with a fresh start time.
      start = std::chrono::steady_clock::now();
      paint_now(window.hwnd());
      full_repaint.push_back(ms_since(start));
      // Handles the messages left over from the run, so their work does not leak into the next
      // run's timing.
      zq::win::LayoutWindow::process_messages();
    }
    const char* kind = metric ? "metric" : "imperial";
    report(std::string(kind) + " ReCalc with the redraw of every field", recalc_redraw);
    report(std::string(kind) + " repaint of every control of the window", full_repaint);
    window.close();
  }
  // Unregisters the quiet boxes before `quiet` goes out of scope.
  zq::set_message_boxes(nullptr);
  // Leaves the folder before removing it, since the working folder is inside what remove_all
  // deletes.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(folder);
  return 0;
}
