/*
 * Shows a composed report in its own top-level window and runs a local message loop until the user
 * closes the window or prints. show turns each page into an enhanced metafile and creates the
 * window with a button bar, a zoom figure and a scrolling page view. It then loops on GetMessage
 * while the thread's other windows are disabled. The window procedures set done_ and answer_, and
 * the loop reads them. The page view paints the metafiles stacked downwards at the current zoom,
 * offset by scroll_x_ and scroll_y_, which update_scroll_bars keeps within the content size.
 */
#include "output/win/report_preview_win.h"

#include <algorithm>
#include <string>

#include "output/win/report_printing_win.h"
#include "output/win/thread_modal.h"
#include "output/win/report_window_font.h"
#include "platform/win/layout_builder.h"

namespace zq::report {

namespace {

constexpr const char* kPageViewClass = "ZqReportPage";
// Grey margin around and between the pages on the screen, in pixels.
constexpr int kPageMargin = 16;
// The buttons along the top, in dialog units.
constexpr int kBarHeight = 20;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

struct ButtonSpec {
  int id;
  const char* text;
};
// layout reads this table by the same index as buttons_, which create fills in this order, so the
// order here is the left-to-right order on screen.
constexpr ButtonSpec kButtons[] = {
    {WinReportPreview::kPrintId, "Print"},
    {WinReportPreview::kZoomOutId, "Zoom Out"},
    {WinReportPreview::kZoomInId, "Zoom In"},
    {WinReportPreview::kCloseId, "Close"},
};

}  // namespace

WinReportPreview::WinReportPreview(HWND owner, const PictureSource* pictures) : owner_(owner), pictures_(pictures) {
  // Any other function returning a printer DC, or null when nothing is chosen, can be put in its
  // place.
  choose_printer = choose_printer_in_dialog;
}

WinReportPreview::~WinReportPreview() { destroy(); }

bool WinReportPreview::print(const ComposedReport& report) {
  // The dialog is owned by the preview while it is open, otherwise by the owner. A missing chooser
  // or a cancelled dialog gives false.
  HDC printer = choose_printer ? choose_printer(window_ ? window_ : owner_) : nullptr;
  if (!printer) return false;
  const bool printed = print_report_pages(printer, report, pictures_);
  // The DC from choose_printer is deleted here, whether or not printing succeeded.
  DeleteDC(printer);
  return printed;
}

SIZE WinReportPreview::page_pixels(const Page& page) const {
  // The result is size × dpi × zoom / 100000: a width of 8500 at 96 dpi and 100% gives 8500 × 9600
  // / 100000 = 816 pixels.
  return {MulDiv(page.width, screen_dpi_x_ * zoom_percent_, 100000),
          MulDiv(page.height, screen_dpi_y_ * zoom_percent_, 100000)};
}

SIZE WinReportPreview::content_pixels() const {
  // Width is the widest page plus a margin on each side. Height is the top margin plus each page
  // and the margin below it: two 816 × 1056 pages give 848 × 2160.
  SIZE content{kPageMargin, kPageMargin};
  if (!report_) return content;
  for (const Page& page : report_->pages) {
    const SIZE size = page_pixels(page);
    content.cx = std::max<LONG>(content.cx, size.cx + 2 * kPageMargin);
    content.cy += size.cy + kPageMargin;
  }
  return content;
}

void WinReportPreview::paint_pages(HDC dc, const RECT& area) {
  // The whole area is filled because WM_ERASEBKGND is skipped and the off-screen bitmap starts
  // with undefined content.
  FillRect(dc, &area, GetSysColorBrush(COLOR_APPWORKSPACE));
  if (!report_) return;
  const SIZE content = content_pixels();
  // A page narrower than the view sits in the middle of it.
  const int centre_shift = std::max<int>(0, (area.right - content.cx) / 2);
  // Every page is walked, even those out of view; GDI clips what falls outside the area.
  int top = kPageMargin - scroll_y_;
  for (std::size_t i = 0; i < report_->pages.size(); ++i) {
    const SIZE size = page_pixels(report_->pages[i]);
    const int left = kPageMargin - scroll_x_ + centre_shift;
    // The shadow is drawn first, 4 pixels down and right, so the paper covers it except for a
    // strip on the right and bottom.
    RECT shadow{left + 4, top + 4, left + size.cx + 4, top + size.cy + 4};
    FillRect(dc, &shadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT paper{left, top, left + size.cx, top + size.cy};
    FillRect(dc, &paper, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // PlayEnhMetaFile stretches the page to the paper rectangle, which is how zoom reaches the
    // drawing. A page without a metafile stays blank.
    if (i < pages_.size() && pages_[i]) PlayEnhMetaFile(dc, pages_[i], &paper);
    top += size.cy + kPageMargin;
  }
}

void WinReportPreview::update_scroll_bars() {
  if (!page_view_) return;
  RECT view{};
  GetClientRect(page_view_, &view);
  const SIZE content = content_pixels();
  // Positions are clamped to content minus view, so zooming out or enlarging the window pulls them
  // back within range.
  scroll_x_ = std::clamp<int>(scroll_x_, 0, std::max<int>(0, content.cx - view.right));
  scroll_y_ = std::clamp<int>(scroll_y_, 0, std::max<int>(0, content.cy - view.bottom));
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  // SIF_DISABLENOSCROLL keeps a bar visible but disabled when everything fits.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  // nMax is the last pixel and nPage the view size, so positions run from 0 to content minus view.
  info.nMax = content.cx - 1;
  info.nPage = static_cast<UINT>(view.right);
  info.nPos = scroll_x_;
  SetScrollInfo(page_view_, SB_HORZ, &info, TRUE);
  info.nMax = content.cy - 1;
  info.nPage = static_cast<UINT>(view.bottom);
  info.nPos = scroll_y_;
  SetScrollInfo(page_view_, SB_VERT, &info, TRUE);
}

void WinReportPreview::scroll(int bar, int request, int amount) {
  RECT view{};
  GetClientRect(page_view_, &view);
  // A reference, so the switch changes whichever position belongs to the bar.
  int& position = bar == SB_HORZ ? scroll_x_ : scroll_y_;
  const int page = bar == SB_HORZ ? view.right : view.bottom;
  const int line = 40;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_TRACKPOS;
  // nTrackPos is the thumb's position during a drag; nPos would still hold the old position.
  GetScrollInfo(page_view_, bar, &info);
  switch (request) {
    case SB_LINEUP:
      position -= line;
      break;
    case SB_LINEDOWN:
      position += line;
      break;
    case SB_PAGEUP:
      position -= page;
      break;
    case SB_PAGEDOWN:
      position += page;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = 0;
      break;
    case SB_BOTTOM:
      // Clamped to the real end by update_scroll_bars below.
      position = 1 << 30;
      break;
    // Not a Windows request: the mouse wheel uses it to move by `amount` pixels.
    case -1:
      position += amount;
      break;
    default:
      // Other requests, such as SB_ENDSCROLL, skip the update and repaint.
      return;
  }
  update_scroll_bars();
  InvalidateRect(page_view_, nullptr, FALSE);
}

void WinReportPreview::set_zoom(int percent) {
  // The step table is read as ascending: its first entry is the least zoom and its last the
  // greatest.
  zoom_percent_ = std::clamp(percent, kPreviewZoomSteps[0], std::end(kPreviewZoomSteps)[-1]);
  SetWindowTextA(zoom_text_, (std::to_string(zoom_percent_) + "%").c_str());
  // Each zoom button is disabled once its end of the range is reached.
  EnableWindow(GetDlgItem(window_, kZoomOutId), zoom_percent_ > kPreviewZoomSteps[0]);
  EnableWindow(GetDlgItem(window_, kZoomInId), zoom_percent_ < std::end(kPreviewZoomSteps)[-1]);
  update_scroll_bars();
  InvalidateRect(page_view_, nullptr, FALSE);
}

// Moves to the nearest step beyond the current zoom in the given direction, so a percent between
// steps snaps to the next step. At either end nothing changes.
void WinReportPreview::step_zoom(int direction) {
  if (direction > 0) {
    for (int step : kPreviewZoomSteps)
      if (step > zoom_percent_) return set_zoom(step);
  } else {
    for (auto it = std::rbegin(kPreviewZoomSteps); it != std::rend(kPreviewZoomSteps); ++it)
      if (*it < zoom_percent_) return set_zoom(*it);
  }
}

void WinReportPreview::layout() {
  RECT client{};
  GetClientRect(window_, &client);
  const win::DialogUnits units(font_);
  // The bar is sized from the window font, and y centres the buttons within it.
  const int bar = units.y_px(kBarHeight);
  int x = units.x_px(4);
  const int y = (bar - units.y_px(kButtonHeight)) / 2;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    MoveWindow(buttons_[i], x, y, units.x_px(kButtonWidth), units.y_px(kButtonHeight), TRUE);
    // Each button is followed by a 4-unit gap.
    x += units.x_px(kButtonWidth + 4);
    // The zoom figure sits between "Zoom In" and "Close".
    if (kButtons[i].id == kZoomInId) {
      MoveWindow(zoom_text_, x, y + units.y_px(3), units.x_px(30), units.y_px(9), TRUE);
      x += units.x_px(34);
    }
  }
  // The page view fills the rest of the client area below the bar; a window shorter than the bar
  // gives it zero height.
  MoveWindow(page_view_, 0, bar, client.right, std::max<int>(0, client.bottom - bar), TRUE);
  update_scroll_bars();
}

bool WinReportPreview::handle_key(const MSG& message) {
  // Only key presses are handled here; everything else goes on to IsDialogMessageA.
  if (message.message != WM_KEYDOWN) return false;
  // GetKeyState sets the high bit, making the value negative, while the key is held down.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  switch (message.wParam) {
    case VK_ESCAPE:
      // answer_ stays at Close.
      done_ = true;
      return true;
    case VK_ADD:
    case VK_OEM_PLUS:
      step_zoom(+1);
      return true;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      step_zoom(-1);
      return true;
    case 'P':
      if (!control) return false;
      // Posted so that Ctrl+P takes the same WM_COMMAND path as the Print button, with the dialog
      // opening once this key message is finished.
      PostMessageA(window_, WM_COMMAND, kPrintId, 0);
      return true;
    case VK_PRIOR:
      scroll(SB_VERT, SB_PAGEUP);
      return true;
    case VK_NEXT:
      scroll(SB_VERT, SB_PAGEDOWN);
      return true;
    case VK_UP:
      scroll(SB_VERT, SB_LINEUP);
      return true;
    case VK_DOWN:
      scroll(SB_VERT, SB_LINEDOWN);
      return true;
    case VK_LEFT:
      scroll(SB_HORZ, SB_LINEUP);
      return true;
    case VK_RIGHT:
      scroll(SB_HORZ, SB_LINEDOWN);
      return true;
    case VK_HOME:
      scroll(SB_VERT, SB_TOP);
      return true;
    case VK_END:
      scroll(SB_VERT, SB_BOTTOM);
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK WinReportPreview::page_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The pointer is null until WM_NCCREATE stores it, which is why later messages check self.
  auto* self = reinterpret_cast<WinReportPreview*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      // lpCreateParams holds the `this` that create passes to the page view.
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpCreateParams));
      break;
    case WM_ERASEBKGND:
      // Claims the background as erased, because WM_PAINT covers the whole area itself.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area{};
      GetClientRect(window, &area);
      // Drawn off screen first, so zooming and scrolling do not flicker.
      HDC buffer = CreateCompatibleDC(dc);
      // At least 1 × 1, so a zero-sized view still gets a valid bitmap.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max<int>(1, area.right), std::max<int>(1, area.bottom));
      HGDIOBJ old = SelectObject(buffer, bitmap);
      if (self) self->paint_pages(buffer, area);
      BitBlt(dc, 0, 0, area.right, area.bottom, buffer, 0, 0, SRCCOPY);
      // The bitmap is deselected before it is deleted; GDI does not delete an object that is still
      // selected.
      SelectObject(buffer, old);
      DeleteObject(bitmap);
      DeleteDC(buffer);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SIZE:
      if (self) self->update_scroll_bars();
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The low word is the scroll request; scroll reads the thumb position itself.
      if (self) self->scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      if (self) {
        const int delta = GET_WHEEL_DELTA_WPARAM(wparam);
        // With Ctrl held, the wheel zooms instead of scrolling.
        if (GET_KEYSTATE_WPARAM(wparam) & MK_CONTROL)
          self->step_zoom(delta > 0 ? +1 : -1);
        else
          self->scroll(SB_VERT, -1, -delta * 40 / WHEEL_DELTA);
      }
      return 0;
    case WM_LBUTTONDOWN:
      // Gives the view the keyboard focus so the arrow and page keys reach the loop's key
      // handling.
      SetFocus(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK WinReportPreview::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<WinReportPreview*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpCreateParams));
      break;
    case WM_SIZE:
      // WM_SIZE can arrive while the main window is being created, before layout has any children
      // to place.
      if (self && self->page_view_) self->layout();
      return 0;
    case WM_COMMAND:
      if (!self) return 0;
      switch (LOWORD(wparam)) {
        case kPrintId:
          // Only a finished print closes the preview with Printed; a cancelled dialog leaves it
          // open.
          if (self->report_ && self->print(*self->report_)) {
            self->answer_ = PreviewAnswer::Printed;
            self->done_ = true;
          }
          return 0;
        case kZoomOutId:
          self->step_zoom(-1);
          return 0;
        case kZoomInId:
          self->step_zoom(+1);
          return 0;
        case kCloseId:
        // Close and a cancel command both end the loop with the answer left at Close.
        case IDCANCEL:
          self->done_ = true;
          return 0;
        default:
          return 0;
      }
    case WM_CLOSE:
      // The window is not destroyed here; it stays until the loop ends and show calls destroy.
      if (self) self->done_ = true;
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void WinReportPreview::create(const PreviewRequest& request) {
  // Both classes are registered once per process, on the first create, through one thread-safe
  // static initialiser.
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpfnWndProc = window_proc;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClassName;
    RegisterClassExA(&wc);
    wc.lpfnWndProc = page_proc;
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kPageViewClass;
    RegisterClassExA(&wc);
    return true;
  }();
  (void)registered;
  HDC screen = GetDC(nullptr);
  // The DPI is read on each create; page_pixels uses it.
  screen_dpi_x_ = GetDeviceCaps(screen, LOGPIXELSX);
  screen_dpi_y_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  font_ = create_report_window_font();
  // `this` becomes the create parameter that window_proc stores at WM_NCCREATE.
  window_ = CreateWindowExA(0, kClassName, "Print Preview", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                            CW_USEDEFAULT, 800, 600, owner_, nullptr, GetModuleHandleA(nullptr), this);
  auto child = [&](const char* window_class, const char* text, DWORD style, int id, void* param) {
    // Controls start at 10 × 10 and layout then gives them their places.
    HWND control = CreateWindowExA(0, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), param);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  };
  for (const ButtonSpec& button : kButtons)
    buttons_.push_back(child("BUTTON", button.text, BS_PUSHBUTTON | WS_TABSTOP, button.id, nullptr));
  zoom_text_ = child("STATIC", "", SS_CENTER | SS_NOPREFIX, kZoomTextId, nullptr);
  page_view_ = child(kPageViewClass, "", WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, kPageViewId, this);
  scroll_x_ = scroll_y_ = 0;
  // set_zoom must run after the controls exist, because it sets the zoom text and enables or
  // disables the buttons.
  set_zoom(request.zoom_percent);
  layout();
}

void WinReportPreview::destroy() {
  if (window_) {
    // Destroying the main window also destroys its child controls, so their handles are only
    // cleared below.
    DestroyWindow(window_);
    window_ = nullptr;
  }
  page_view_ = zoom_text_ = nullptr;
  buttons_.clear();
  // The preview owns the page metafiles and deletes them here.
  for (HENHMETAFILE page : pages_)
    if (page) DeleteEnhMetaFile(page);
  pages_.clear();
  if (font_) {
    DeleteObject(font_);
    font_ = nullptr;
  }
  // report_ points at the caller's report and is only valid during show.
  report_ = nullptr;
}

PreviewAnswer WinReportPreview::show(const ComposedReport& report, const PreviewRequest& request) {
  // Clears anything left from an earlier show, so each call starts fresh.
  destroy();
  report_ = &report;
  for (const Page& page : report.pages) pages_.push_back(page_enhanced_metafile(page, pictures_));
  create(request);
  // The page is read from its headline down, beginning at the requested page.
  for (int page = 1; page < request.first_page && page <= static_cast<int>(report.pages.size()); ++page)
    scroll_y_ += page_pixels(report.pages[page - 1]).cy + kPageMargin;
  // Clamps the start position in case the remaining pages fill less than the view.
  update_scroll_bars();
  // Disabling the thread's other windows makes the loop modal. They are enabled again before
  // destroy, so that activation can return to them when the preview closes.
  ThreadWindowsDisabled others(window_);
  ShowWindow(window_, SW_SHOWMAXIMIZED);
  UpdateWindow(window_);
  SetFocus(page_view_);
  done_ = false;
  answer_ = PreviewAnswer::Close;
  if (on_shown) on_shown(window_);
  MSG message;
  while (!done_) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    // GetMessageA returns 0 for WM_QUIT and −1 on error.
    if (got == 0 || got == -1) {
      // The program is ending: pass the quit on to its own loop.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    // Only messages for the preview get key handling and dialog navigation; all others are
    // dispatched normally.
    if (IsChild(window_, message.hwnd) || message.hwnd == window_) {
      if (handle_key(message)) continue;
      if (IsDialogMessageA(window_, &message)) continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  others.enable_again();
  // The answer is copied before destroy clears the state.
  const PreviewAnswer answer = answer_;
  destroy();
  return answer;
}

}  // namespace zq::report
