#pragma once
// While a report window runs its own message loop, the program's other
// windows take no input: the calculator that started the report and, under
// the preview, the progress window. Every window of the thread that is shown
// and takes input, except `keep`, is disabled for the object's lifetime and
// enabled again at its end.
#include <windows.h>

#include <vector>

namespace zq::report {

class ThreadWindowsDisabled {
 public:
  explicit ThreadWindowsDisabled(HWND keep);
  ~ThreadWindowsDisabled() { enable_again(); }
  ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
  ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;

  // Enables the windows again now, before the window kept goes: Windows then
  // activates the calculator rather than another program's window.
  void enable_again();

 private:
  std::vector<HWND> disabled_;
};

}  // namespace zq::report
