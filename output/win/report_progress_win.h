#pragma once
// The progress window "Process..." as a Win32 window: a progress bar, a text
// line, the percentage and "Cancel". Every step of the report waits one timer
// interval (10 hundredths of a second) with the window taking input, so Cancel
// can be pressed. The window is owned by the calculator window, which (with
// every other window of the program) takes no input while the report runs.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "output/print_zq.h"
#include "output/win/thread_modal.h"

namespace zq::report {

class WinReportProgress : public ReportProgress {
 public:
  explicit WinReportProgress(HWND owner);
  ~WinReportProgress() override;
  WinReportProgress(const WinReportProgress&) = delete;
  WinReportProgress& operator=(const WinReportProgress&) = delete;

  void open() override;
  bool advance(int percent, const std::string& text) override;
  void close() override;

  // Restore and save the window's placement (section "PrintZQ" in the program).
  std::function<void(HWND window)> restore_placement;
  std::function<void(HWND window)> save_placement;
  int interval_ms = 100;

  HWND window() const { return window_; }
  HWND cancel_button() const { return cancel_; }

  // The window's class name, so the owner can tell it from its own windows.
  static constexpr const char* kClassName = "ZqReportProgress";

 private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void create();
  void destroy();

  HWND owner_;
  HWND window_ = nullptr;
  HWND bar_ = nullptr;
  HWND text_ = nullptr;
  HWND percent_ = nullptr;
  HWND cancel_ = nullptr;
  HFONT font_ = nullptr;
  std::unique_ptr<ThreadWindowsDisabled> others_;
  bool cancelled_ = false;
};

}  // namespace zq::report
