/*
 * Measures a font to convert between pixels and dialog units, and moves and sizes a top-level
 * window for the settings manager in those units. A position is applied only when the title bar
 * stays reachable within some monitor's work area; the work areas are collected through
 * EnumDisplayMonitors.
 */
#include "output/win/win_window_units.h"

#include <vector>

#include "settings/title_bar.h"

namespace zq::report {

namespace {

BOOL CALLBACK collect_work_area(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoA(monitor, &info)) {
    const RECT& r = info.rcWork;
    // Stored as origin and size, not as the corner pair Windows uses.
    reinterpret_cast<std::vector<Rect>*>(data)->push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
  }
  return TRUE;
}

// A saved position that would leave the title bar out of reach on every
// screen is not applied.
bool on_some_screen(int x, int y, int width, int height) {
  std::vector<Rect> screens;
  EnumDisplayMonitors(nullptr, nullptr, collect_work_area, reinterpret_cast<LPARAM>(&screens));
  return title_bar_reachable({x, y, width, height}, screens);
}

}  // namespace

WinDialogUnits::WinDialogUnits(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  TEXTMETRICA metrics{};
  // The width of the 52 letters divided by 26 is twice the average width; adding one and halving
  // rounds it, so 300 pixels gives (11 + 1) / 2 = 6.
  if (GetTextExtentPoint32A(dc, kLetters, 52, &extent) && extent.cx > 0) average_width_ = (extent.cx / 26 + 1) / 2;
  if (GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0) height_ = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // A very narrow measured width rounds to 0 above; this floor keeps x_du from dividing by zero.
  if (average_width_ < 1) average_width_ = 1;
}

HFONT create_report_window_font() {
  HDC dc = GetDC(nullptr);
  const int height = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(nullptr, dc);
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

PlacementTarget::Geometry WinWindowPlacement::geometry() const {
  RECT frame{};
  GetWindowRect(window_, &frame);
  RECT client{};
  GetClientRect(window_, &client);
  // The position comes from the frame and the size from the client area, matching how move_to and
  // resize_to apply them.
  return {units_.x_du(frame.left), units_.y_du(frame.top), units_.x_du(client.right), units_.y_du(client.bottom)};
}

void WinWindowPlacement::unmaximize() {
  if (IsZoomed(window_)) ShowWindow(window_, SW_RESTORE);
}

void WinWindowPlacement::move_to(std::optional<int> x, std::optional<int> y) {
  RECT frame{};
  GetWindowRect(window_, &frame);
  // A missing coordinate keeps the window's current one, so one axis can be moved on its own.
  const int left = x ? units_.x_px(*x) : frame.left;
  const int top = y ? units_.y_px(*y) : frame.top;
  // The check uses the new position together with the current frame size.
  if (on_some_screen(left, top, frame.right - frame.left, frame.bottom - frame.top))
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinWindowPlacement::resize_to(std::optional<int> width, std::optional<int> height) {
  RECT client{};
  GetClientRect(window_, &client);
  RECT wanted{0, 0, width ? units_.x_px(*width) : client.right, height ? units_.y_px(*height) : client.bottom};
  // Adds the frame and caption for the window's current styles, so the requested size applies to
  // the client area.
  AdjustWindowRectEx(&wanted, static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_EXSTYLE)));
  SetWindowPos(window_, nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinWindowPlacement::maximize() { ShowWindow(window_, SW_MAXIMIZE); }

}  // namespace zq::report
