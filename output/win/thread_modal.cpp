/*
 * Disables, for the object's lifetime, the calling thread's visible and enabled top-level windows
 * except one.
 */
#include "output/win/thread_modal.h"

namespace zq::report {

namespace {

struct Collect {
  HWND keep;
  std::vector<HWND>* windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
  auto* c = reinterpret_cast<Collect*>(data);
  // Hidden or already disabled windows are left out, so they stay off later.
  if (window != c->keep && IsWindowVisible(window) && IsWindowEnabled(window)) c->windows->push_back(window);
  return TRUE;
}

}  // namespace

ThreadWindowsDisabled::ThreadWindowsDisabled(HWND keep) {
  Collect c{keep, &disabled_};
  EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&c));
  for (HWND window : disabled_) EnableWindow(window, FALSE);
}

void ThreadWindowsDisabled::enable_again() {
  for (HWND window : disabled_)
    if (IsWindow(window)) EnableWindow(window, TRUE);
  disabled_.clear();
}

}  // namespace zq::report
