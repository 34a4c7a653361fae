/*
 * Builds a top-level Win32 window from a layout description and turns its messages into virtual
 * hooks for button clicks, field notifications, spin steps, Enter, Escape and closing. All windows
 * share a handle-to-object map, used to find hot keys, and a stack of windows running their own
 * loop. A new window is owned by the newest running window, and that owner is disabled while the
 * new window's loop runs. The order of calls is construction, then open() (pushes the error
 * manager's procedure, places and shows), then run() until close(). WM_CLOSE calls on_close() and
 * then finish_closing(), which saves the placement, pops the procedure and hides the window.
 */
#include "ui/win/layout_window.h"

#include <commctrl.h>

#include <vector>

#include "platform/error_manager.h"
#include "platform/win/win_facilities.h"
#include "settings/win/window_placement.h"

namespace zq::win {

namespace {

constexpr const char* kWindowClass = "ZqLayoutWindow";

// The program's windows by handle, for the message loop's hot keys.
std::map<HWND, LayoutWindow*>& windows() {
  // Entries are added at the end of construction and erased in the destructor.
  static std::map<HWND, LayoutWindow*> all;
  return all;
}

// The windows that run their own loop, the newest last: only it takes input.
std::vector<HWND>& running_windows() {
  // run() pushes a window here and pops it when its loop ends; the back entry becomes the owner of
  // any window constructed meanwhile.
  static std::vector<HWND> stack;
  return stack;
}

DWORD window_style(bool resizable) {
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  if (resizable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  return style;
}

}  // namespace

LayoutWindow::LayoutWindow(const layout::WindowLayout& layout, std::string procedure_name,
                           std::span<const layout::MenuEntry> menu, SettingsManager& settings)
    : layout_(layout), procedure_(std::move(procedure_name)), settings_(settings) {
  // The static initialiser registers the class once per process; the result of RegisterClassA is
  // not checked.
  static const bool registered = [] {
    WNDCLASSA cls{};
    cls.lpfnWndProc = window_proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    cls.lpszClassName = kWindowClass;
    RegisterClassA(&cls);
    return true;
  }();
  (void)registered;
  // Owning the window to the newest running one keeps it above that window and lets run() disable
  // it.
  if (!running_windows().empty()) owner_ = running_windows().back();
  if (!menu.empty()) menu_ = build_menu(menu);
  const std::string caption(layout.caption);
  const DWORD style = window_style(layout.resizable);
  // Passing this as the create parameter lets window_proc store the object at WM_NCCREATE; the
  // real size is set below, once the controls give the dialog units.
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kWindowClass, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                            100, 100, owner_, menu_.bar(), GetModuleHandleA(nullptr), this);
  HFONT font = layout_font(layout.font, layout.font);
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  controls_ = build_controls(layout, window_, font);
  // The client area is the layout's size in dialog units of the window's font.
  const SIZE client = controls_.units().to_px(layout.size);
  RECT frame{0, 0, client.cx, client.cy};
  // Turns the wanted client size into an outer frame size, counting the menu bar as a single line.
  AdjustWindowRectEx(&frame, style, menu_.bar() != nullptr, WS_EX_CONTROLPARENT);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps takes more height than one line: the client area keeps its size.
  RECT now;
  GetClientRect(window_, &now);
  // For example, 300 px wanted but 281 px obtained because the menu wraps to two rows: the outer
  // height grows by 19.
  if (now.bottom != client.cy) {
    RECT outer;
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + client.cy - now.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!layout.icon.empty()) {
    if (HICON icon = embedded_icon(layout.icon)) {
      SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
      SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
  }
  // Registered last, so pre_translate only finds fully built windows.
  windows()[window_] = this;
}

LayoutWindow::~LayoutWindow() {
  // A window destroyed while open saves its placement and pops its procedure as a close would,
  // without on_close().
  if (open_) finish_closing();
  windows().erase(window_);
  if (window_) {
    // The window's own handler must not reach this object any more.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

std::string LayoutWindow::control_text(std::string_view label) const {
  HWND found = control(label);
  return found ? window_text(found) : std::string();
}

// A second open() does nothing, so the procedure is pushed once per opening; on_open() runs before
// the window is placed.
void LayoutWindow::open() {
  if (open_) return;
  error_manager().push_procedure(procedure_);
  on_open();
  // The first-run place: centred on the screen. A saved placement replaces it.
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  RECT frame;
  GetWindowRect(window_, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // A window larger than the screen keeps its top left corner on it.
  const int x = std::max<int>(area.left, area.left + (area.right - area.left - width) / 2);
  const int y = std::max<int>(area.top, area.top + (area.bottom - area.top - height) / 2);
  SetWindowPos(window_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Comes after centring so a saved placement overrides it.
  restore_placement(procedure_, window_, units(), layout_.resizable, settings_);
  open_ = true;
  ShowWindow(window_, IsZoomed(window_) ? SW_SHOWMAXIMIZED : SW_SHOW);
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  // The first tab stop takes the focus; callers may move it afterwards.
  if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) SetFocus(first);
  UpdateWindow(window_);
}

void LayoutWindow::run() {
  open();
  // Returns without a loop if the window is not open once open() returns.
  if (!open_) return;
  running_ = true;
  running_windows().push_back(window_);
  if (owner_) EnableWindow(owner_, FALSE);
  MSG message;
  while (open_) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessageA returns 0 on WM_QUIT, which is posted again so each enclosing loop also ends;
      // -1, an error, just breaks.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));  // for the loop below this one
      break;
    }
    dispatch(message);
  }
  // Pops the back entry, which holds only while nested loops end in reverse order of starting.
  running_windows().pop_back();
  running_ = false;
  if (owner_) {
    EnableWindow(owner_, TRUE);
    // Activating the owner hands the focus back to it instead of to another program.
    SetActiveWindow(owner_);
  }
}

// SendMessageA runs the WM_CLOSE handling before returning, so open_ is already false afterwards.
void LayoutWindow::close() { SendMessageA(window_, WM_CLOSE, 0, 0); }

// Saves the placement while the window still has its place, then hides it instead of destroying
// it, so open() can show it again.
void LayoutWindow::finish_closing() {
  save_placement(procedure_, window_, units(), layout_.resizable, settings_);
  error_manager().pop_procedure();
  open_ = false;
  // The owner is enabled here as well as in run(), so it takes input as soon as this window hides.
  if (owner_) EnableWindow(owner_, TRUE);
  ShowWindow(window_, SW_HIDE);
}

void LayoutWindow::on_click(std::string_view label, std::function<void()> action) {
  // One action per label: a second registration replaces the first.
  actions_[std::string(label)] = std::move(action);
}

void LayoutWindow::click(std::string_view label) {
  HWND button = control(label);
  // A disabled button ignores clicks, including hot keys; a label without a control, such as a
  // menu row, still runs.
  if (button && !IsWindowEnabled(button)) return;
  auto it = actions_.find(label);
  if (it == actions_.end() || !it->second) return;
  // The copy keeps the callable alive if it calls on_click for its own label.
  const std::function<void()> action = it->second;  // the action may replace itself
  action();
}

void LayoutWindow::on_enter() {
  HWND focus = GetFocus();
  const layout::Control* row = controls_.control_of(focus);
  // By default Enter only clicks a focused button.
  if (row && row->kind == layout::Kind::Button) click(controls_.label_of(focus));
}

// Posting, with a repeat count of 1, lets the key be handled after the current message.
void LayoutWindow::queue_key(UINT vk) { PostMessageA(window_, WM_KEYDOWN, vk, 1); }

bool LayoutWindow::pre_translate(MSG& message) {
  // Returns true when the message was consumed; messages of windows outside the map pass through
  // untouched.
  if (!message.hwnd) return false;
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  auto it = windows().find(root);
  if (it == windows().end()) return false;
  LayoutWindow& window = *it->second;
  // A negative GetKeyState means the key is down, so only keys with no Ctrl, Alt or Shift held
  // count as the layout's button keys.
  if (message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 &&
      GetKeyState(VK_SHIFT) >= 0) {
    const std::string_view label = window.controls_.button_for_key(static_cast<UINT>(message.wParam));
    if (!label.empty()) {
      window.click(label);
      return true;
    }
  }
  // IsDialogMessageA gives Tab moves between controls and turns Enter and Escape into IDOK and
  // IDCANCEL commands.
  return IsDialogMessageA(root, &message) != FALSE;
}

void LayoutWindow::dispatch(MSG& message) {
  if (pre_translate(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

void LayoutWindow::process_messages() {
  MSG message;
  // Drains the queue without blocking; a WM_QUIT is posted again so the running loop also ends.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    dispatch(message);
  }
}

LRESULT CALLBACK LayoutWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // The menu bar's rows are measured while the window is being made, before it
  // reaches its object; they and the coloured buttons need nothing of it.
  if (message == WM_MEASUREITEM && measure_item(*reinterpret_cast<MEASUREITEMSTRUCT*>(lparam))) return TRUE;
  if (message == WM_DRAWITEM && draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
  auto* self = reinterpret_cast<LayoutWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Until CreateWindowExA returns and window_ holds this handle, and once the destructor clears
  // the user data, messages take the default handling.
  if (!self || self->window_ != window) return DefWindowProcA(window, message, wparam, lparam);
  return self->handle(message, wparam, lparam);
}

LRESULT LayoutWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const WORD code = HIWORD(wparam);
      auto from = reinterpret_cast<HWND>(lparam);
      if (!from) {
        // Code 0 marks a menu selection; rows not found in the menu fall through to the dialog's
        // IDOK and IDCANCEL.
        if (const std::string_view row = menu_.label_for_id(id); !row.empty() && code == 0) {
          click(row);
          return 0;
        }
        if (id == IDOK) on_enter();
        if (id == IDCANCEL) on_escape();
        return 0;
      }
      const std::string_view label = controls_.label_of(from);
      if (label.empty()) break;
      const layout::Control* row = controls_.control_of(from);
      if (row && row->kind == layout::Kind::Button) {
        if (code == BN_CLICKED) click(label);
      } else {
        // Any control that is not a button, such as an edit, gets its notification code
        // (EN_CHANGE, EN_KILLFOCUS, ...) through on_field.
        on_field(label, code);
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->code == TCN_SELCHANGE) {
        controls_.show_selected_tab(header->hwndFrom);
        return 0;
      }
      if (header->code == UDN_DELTAPOS) {
        const auto* step = reinterpret_cast<const NMUPDOWN*>(lparam);
        auto buddy = reinterpret_cast<HWND>(SendMessageA(header->hwndFrom, UDM_GETBUDDY, 0, 0));
        const std::string_view label = controls_.label_of(buddy);
        // The arrows keep their own position: the window steps the value.
        if (!label.empty() && step->iDelta != 0) on_spin(label, step->iDelta > 0 ? 1 : -1);
        // Returning TRUE from UDN_DELTAPOS stops the up-down control from moving its own position;
        // any delta becomes one step, so 5 gives +1.
        return TRUE;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      auto dc = reinterpret_cast<HDC>(wparam);
      COLORREF colour;
      const bool coloured = controls_.text_colour(reinterpret_cast<HWND>(lparam), colour);
      if (coloured) SetTextColor(dc, colour);
      if (message == WM_CTLCOLORSTATIC && controls_.see_through(reinterpret_cast<HWND>(lparam))) {
        // Overlapping texts are see-through, as on the desktop: both show.
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
      }
      // Other static texts take the button-face background; only coloured edits get an explicit
      // window background.
      if (message == WM_CTLCOLORSTATIC) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      if (coloured) {
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    }
    case WM_ACTIVATE:
      // The field that had the focus gets it back when the window is active
      // again (after a message box, another program).
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        // Remembers the focused child when the window goes inactive, to restore it on
        // reactivation.
        if (focus && IsChild(window_, focus)) last_focus_ = focus;
      } else if (last_focus_ && IsWindow(last_focus_) && IsWindowVisible(last_focus_)) {
        SetFocus(last_focus_);
        // Returning 0 keeps the default handling from moving the focus elsewhere.
        return 0;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      for (RECT frame : controls_.page_frames()) DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
      EndPaint(window_, &paint);
      return 0;
    }
    case WM_SETCURSOR:
      // The wait cursor stays while the mouse moves over the window.
      if (wait_cursor_shown()) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      // WM_CLOSE never reaches DefWindowProcA, so the window is only hidden and lives until the
      // destructor; a second WM_CLOSE does nothing.
      if (open_) {
        on_close();
        finish_closing();
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

}  // namespace zq::win
