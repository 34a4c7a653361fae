/*
 * Reads and applies saved placement for a Win32 window, converting between dialog units and
 * pixels. Positions are the outer frame's top-left, while sizes are the client area, so resize_to
 * adds the frame back with AdjustWindowRectEx. A move is applied only when the title strip stays
 * reachable on a monitor's work area. The two free functions wrap a window for the SettingsManager
 * calls.
 */
#include "settings/win/window_placement.h"

#include <vector>

#include "settings/title_bar.h"

namespace zq::win {

namespace {

// Returning TRUE keeps the enumeration going over all monitors; a monitor whose information cannot
// be read is skipped.
BOOL CALLBACK add_monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& work = info.rcWork;
    // The work area (the monitor without its taskbar) is turned from edges into position and size.
    reinterpret_cast<std::vector<Rect>*>(data)->push_back(
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  return TRUE;
}

// A saved position that leaves too little of the title bar on any screen
// (a screen that is gone, a window pushed almost off one) would put the
// window out of reach; such a position is not applied.
bool on_some_screen(int x, int y, int width, int height) {
  std::vector<Rect> screens;
  // When no monitor is found the list stays empty, and title_bar_reachable then answers true.
  EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&screens));
  return title_bar_reachable({x, y, width, height}, screens);
}

SIZE client_size(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  // A client rectangle always starts at 0,0, so its right and bottom are the size.
  return {client.right, client.bottom};
}

}  // namespace

PlacementTarget::Geometry WindowPlacement::geometry() const {
  RECT frame;
  GetWindowRect(window_, &frame);
  const SIZE client = client_size(window_);
  // The position comes from the frame but the size from the client area, matching what move_to and
  // resize_to expect back.
  return {units_.x_du(frame.left), units_.y_du(frame.top), units_.x_du(client.cx), units_.y_du(client.cy)};
}

void WindowPlacement::unmaximize() {
  // SW_RESTORE is sent only to a maximized window; it would also restore a minimized one.
  if (IsZoomed(window_)) ShowWindow(window_, SW_RESTORE);
}

void WindowPlacement::move_to(std::optional<int> x, std::optional<int> y) {
  RECT frame;
  GetWindowRect(window_, &frame);
  const int left = x ? units_.x_px(*x) : frame.left;
  const int top = y ? units_.y_px(*y) : frame.top;
  // The check uses the current frame size, not a size that a later resize_to may set.
  if (on_some_screen(left, top, frame.right - frame.left, frame.bottom - frame.top))
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowPlacement::resize_to(std::optional<int> width, std::optional<int> height) {
  const SIZE now = client_size(window_);
  // A dimension that is not given keeps the current client size.
  RECT wanted{0, 0, width ? units_.x_px(*width) : now.cx, height ? units_.y_px(*height) : now.cy};
  // The menu flag matters because a menu bar adds to the frame's height.
  AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE)), GetMenu(window_) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_EXSTYLE)));
  SetWindowPos(window_, nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WindowPlacement::maximize() { ShowWindow(window_, SW_MAXIMIZE); }

void restore_placement(std::string_view section, HWND window, const DialogUnits& units, bool resizable,
                       SettingsManager& settings) {
  WindowPlacement placement(window, units, resizable);
  settings.restore_placement(section, placement);
}

void save_placement(std::string_view section, HWND window, const DialogUnits& units, bool resizable,
                    SettingsManager& settings) {
  const WindowPlacement placement(window, units, resizable);
  settings.save_placement(section, placement);
}

}  // namespace zq::win
