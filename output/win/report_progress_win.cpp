/*
 * Shows a progress window while a report is made. open builds the window and disables the thread's
 * other windows. Each advance updates the bar, the text and the percentage, then pumps messages
 * for one interval so that Cancel, Escape or closing the frame can set the cancelled flag. close
 * saves the placement and tears the window down. The window procedure finds its object through the
 * user data stored at WM_NCCREATE.
 */
#include "output/win/report_progress_win.h"

#include <commctrl.h>

#include "output/win/report_window_font.h"
#include "platform/win/layout_builder.h"

namespace zq::report {

namespace {

// IDCANCEL is the id the dialog manager sends for Escape, so giving the button this id makes
// Escape cancel as well.
constexpr int kCancelId = IDCANCEL;

// The window's controls in dialog units: bar, text line, percentage, Cancel.
constexpr int kClientWidth = 172;
constexpr int kClientHeight = 66;
// In these rects, right and bottom hold width and height, not corner coordinates; make_control
// passes them on as sizes.
constexpr RECT kBar{7, 7, 158, 10};  // x, y, width, height
constexpr RECT kText{7, 21, 158, 9};
constexpr RECT kPercent{7, 32, 158, 9};
constexpr RECT kCancel{61, 45, 50, 14};

HWND make_control(const char* window_class, const char* text, DWORD style, const RECT& du,
                  const win::DialogUnits& units, HWND parent, int id, HFONT font) {
  HWND control = CreateWindowExA(0, window_class, text, WS_CHILD | WS_VISIBLE | style, units.x_px(du.left),
                                 units.y_px(du.top), units.x_px(du.right), units.y_px(du.bottom), parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// Initialises the common controls' progress bar class once per process, before the first window
// uses it.
void register_class() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    return true;
  }();
  (void)registered;
}

}  // namespace

WinReportProgress::WinReportProgress(HWND owner) : owner_(owner) { register_class(); }

WinReportProgress::~WinReportProgress() { destroy(); }

LRESULT CALLBACK WinReportProgress::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // This pointer is null until WM_NCCREATE stores the creation parameter; messages that arrive
  // earlier get the zero or default answers below.
  auto* self = reinterpret_cast<WinReportProgress*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_COMMAND:
      // The Cancel button, Escape and Enter on Cancel.
      if (self && LOWORD(wparam) == kCancelId) self->cancelled_ = true;
      return 0;
    case WM_CLOSE:
      // Closing the window by its frame is a Cancel too; the report closes it.
      if (self) self->cancelled_ = true;
      // WM_CLOSE is not passed to DefWindowProc, so the window stays alive and close() can still
      // save its placement.
      return 0;
    case WM_GETFONT:
      // The font the controls are laid out in, for the placement's dialog units.
      return self ? reinterpret_cast<LRESULT>(self->font_) : 0;
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void WinReportProgress::create() {
  // The class is registered once per process; later windows reuse it.
  static const ATOM atom = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = window_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClassName;
    return RegisterClassExA(&wc);
  }();
  (void)atom;
  font_ = create_report_window_font();
  const win::DialogUnits units(font_);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The client size is converted from dialog units to pixels and then grown by the caption and
  // frame, so the layout size applies to the client area.
  RECT frame{0, 0, units.x_px(kClientWidth), units.y_px(kClientHeight)};
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
  // First-run place: centred over the owner, or on the screen.
  RECT over{};
  // With no owner, or when the owner's rect cannot be read, the primary screen's work area is
  // centred on instead.
  if (!owner_ || !GetWindowRect(owner_, &over)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  window_ = CreateWindowExA(WS_EX_DLGMODALFRAME, kClassName, "Process...", style,
                            over.left + (over.right - over.left - width) / 2,
                            over.top + (over.bottom - over.top - height) / 2, width, height, owner_, nullptr,
                            GetModuleHandleA(nullptr), this);
  bar_ = make_control(PROGRESS_CLASSA, "", 0, kBar, units, window_, 11, font_);
  // The range is 0 to 100, so the percent given to advance is the bar position directly.
  SendMessageA(bar_, PBM_SETRANGE32, 0, 100);
  text_ = make_control("STATIC", "", SS_LEFT | SS_NOPREFIX, kText, units, window_, 12, font_);
  percent_ = make_control("STATIC", "", SS_CENTER | SS_NOPREFIX, kPercent, units, window_, 13, font_);
  cancel_ = make_control("BUTTON", "Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, kCancel, units, window_, kCancelId, font_);
}

void WinReportProgress::destroy() {
  if (window_) {
    // The others take input again before this window goes, so Windows
    // activates the owner rather than some other program's window.
    others_.reset();
    DestroyWindow(window_);
    window_ = nullptr;
  }
  if (font_) {
    DeleteObject(font_);
    font_ = nullptr;
  }
}

void WinReportProgress::open() {
  // Any earlier window and font are destroyed first, so open can be called again without leaking
  // them.
  destroy();
  create();
  cancelled_ = false;
  // The placement is restored before the window is shown, so it first appears at its saved place.
  if (restore_placement) restore_placement(window_);
  // This window stays enabled, while every other shown and enabled window of the thread is
  // disabled until destroy resets the object.
  others_ = std::make_unique<ThreadWindowsDisabled>(window_);
  ShowWindow(window_, SW_SHOW);
  SetFocus(cancel_);
  UpdateWindow(window_);
}

bool WinReportProgress::advance(int percent, const std::string& text) {
  // Without a window there is nothing to pump, so the step only reports whether a Cancel is
  // pending.
  if (!window_) return !cancelled_;
  SendMessageA(bar_, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
  SetWindowTextA(text_, text.c_str());
  SetWindowTextA(percent_, (std::to_string(percent) + "%").c_str());
  // One timer interval with the window taking input; Cancel ends it early.
  const DWORD start = GetTickCount();
  while (!cancelled_) {
    // Unsigned subtraction keeps the elapsed time correct even when the tick count wraps.
    const DWORD waited = GetTickCount() - start;
    if (waited >= static_cast<DWORD>(interval_ms)) break;
    // Sleeps until input arrives or the rest of the interval passes, so the loop does not spin;
    // with 100 ms and 30 already waited, it waits at most 70.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(interval_ms) - waited, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Hand the quit on to the program's own loop and end the report.
        PostQuitMessage(static_cast<int>(message.wParam));
        cancelled_ = true;
        break;
      }
      // Gives the window dialog keyboard handling, such as Tab between controls and Escape turned
      // into an IDCANCEL command.
      if (IsDialogMessageA(window_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  return !cancelled_;
}

void WinReportProgress::close() {
  if (!window_) return;
  // The placement is saved while the window still exists, because destroy() drops the handle.
  if (save_placement) save_placement(window_);
  destroy();
}

}  // namespace zq::report
