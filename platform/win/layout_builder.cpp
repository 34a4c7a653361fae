#include "platform/win/layout_builder.h"

#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <tuple>

#include "platform/error_manager.h"

namespace zq::win {

namespace {

constexpr const char* kPictureClass = "ZqPicture";
constexpr const char* kCanvasClass = "ZqCanvas";

int screen_dpi() {
  static const int dpi = [] {
    HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return dpi;
}

// The face a font of `family` is drawn in on this system: the family itself
// where it is installed; where it is missing, the first installed of a few
// sans faces with the widths of the layouts' fonts, before whatever the
// system would substitute. The first of them is smoothed at every size, so
// bold stands out from regular and a text takes the width it was measured
// with; a face drawn in whole pixels at small sizes draws wider than it
// measures (the last letters of a text are cut off) and its bold hardly
// differs from regular.
std::string installed_face(const std::string& family) {
  static std::map<std::string, std::string> faces;
  auto it = faces.find(family);
  if (it != faces.end()) return it->second;
  HDC dc = GetDC(nullptr);
  const auto drawn_face = [dc](const std::string& wanted) {
    LOGFONTA font{};
    font.lfHeight = -12;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, wanted.c_str(), LF_FACESIZE);
    HFONT made = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, made);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(made);
    return lstrcmpiA(face, wanted.c_str()) == 0;
  };
  std::string face = family;
  if (!drawn_face(family)) {
    for (const char* substitute : {"Nimbus Sans", "Liberation Sans", "DejaVu Sans"}) {
      if (drawn_face(substitute)) {
        face = substitute;
        break;
      }
    }
  }
  ReleaseDC(nullptr, dc);
  faces.emplace(family, face);
  return face;
}

// Fonts by family, pixel height and weight, made once for the whole run:
// controls keep using them as long as they live.
HFONT font_of(const std::string& family, int height_px, bool bold) {
  static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
  auto key = std::make_tuple(family, height_px, bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  LOGFONTA font{};
  font.lfHeight = -height_px;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;  // smoothed, as the desktop draws its texts
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lstrcpynA(font.lfFaceName, installed_face(family).c_str(), LF_FACESIZE);
  HFONT made = CreateFontIndirectA(&font);
  fonts.emplace(key, made);
  return made;
}

struct FontFace {
  std::string family;
  int height_px = 0;
  bool bold = false;
};

FontFace face_of(HFONT font) {
  LOGFONTA info{};
  GetObjectA(font, sizeof info, &info);
  return {info.lfFaceName, info.lfHeight < 0 ? -info.lfHeight : info.lfHeight, info.lfWeight >= FW_BOLD};
}

// Windows' own line breaks for a multi-line control.
std::string with_crlf(std::string_view text) {
  std::string lines;
  for (char c : text) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

constexpr const char* kScaledPicture = "zq.scaled";

// The picture stretched to the control's size, made once: stretching with
// smoothing on every paint would slow down each redraw of the window.
HBITMAP scaled_picture(HWND window, HDC dc, int width, int height) {
  auto scaled = static_cast<HBITMAP>(GetPropA(window, kScaledPicture));
  if (scaled) {
    BITMAP info{};
    GetObjectA(scaled, sizeof info, &info);
    if (info.bmWidth == width && info.bmHeight == height) return scaled;
    DeleteObject(scaled);
    RemovePropA(window, kScaledPicture);
  }
  auto source = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!source || width <= 0 || height <= 0) return nullptr;
  BITMAP info{};
  GetObjectA(source, sizeof info, &info);
  scaled = CreateCompatibleBitmap(dc, width, height);
  HDC from = CreateCompatibleDC(dc);
  HDC to = CreateCompatibleDC(dc);
  HGDIOBJ old_from = SelectObject(from, source);
  HGDIOBJ old_to = SelectObject(to, scaled);
  SetStretchBltMode(to, HALFTONE);
  SetBrushOrgEx(to, 0, 0, nullptr);
  StretchBlt(to, 0, 0, width, height, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(from, old_from);
  SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  SetPropA(window, kScaledPicture, scaled);
  return scaled;
}

LRESULT CALLBACK picture_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // a picture lets clicks through, as the other frames do
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      if (HBITMAP scaled = scaled_picture(window, dc, area.right, area.bottom)) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, scaled);
        BitBlt(dc, 0, 0, area.right, area.bottom, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
      } else {
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      if (HANDLE scaled = RemovePropA(window, kScaledPicture)) DeleteObject(scaled);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

CanvasPainter* painter_of(HWND canvas) {
  return reinterpret_cast<CanvasPainter*>(GetWindowLongPtrA(canvas, GWLP_USERDATA));
}

// A canvas paints into a bitmap of its size and copies it to the screen in
// one step: the drawing's many shapes never show half drawn.
LRESULT CALLBACK canvas_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;  // it takes no clicks, as a picture
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      if (area.right > 0 && area.bottom > 0) {
        HDC buffer = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
        HGDIOBJ old = SelectObject(buffer, bitmap);
        FillRect(buffer, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (CanvasPainter* painter = painter_of(window); painter && *painter) (*painter)(buffer, area);
        BitBlt(dc, 0, 0, area.right, area.bottom, buffer, 0, 0, SRCCOPY);
        SelectObject(buffer, old);
        DeleteObject(bitmap);
        DeleteDC(buffer);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCDESTROY:
      delete painter_of(window);
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void register_picture_class() {
  static const bool registered = [] {
    WNDCLASSA picture{};
    picture.lpfnWndProc = picture_proc;
    picture.hInstance = GetModuleHandleA(nullptr);
    picture.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    picture.lpszClassName = kPictureClass;
    RegisterClassA(&picture);
    WNDCLASSA canvas = picture;
    canvas.lpfnWndProc = canvas_proc;
    canvas.lpszClassName = kCanvasClass;
    RegisterClassA(&canvas);
    INITCOMMONCONTROLSEX common{sizeof common, ICC_TAB_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&common);
    return true;
  }();
  (void)registered;
}

// Marks a field the window focused for typing (focus_for_typing) until the
// user acts in it.
constexpr const char* kFocusedForTyping = "zq.focused-for-typing";

// A field a person clicks into selects its whole text, as Tab does, so what
// is typed replaces the value; a click into a field that already has the
// focus places the cursor as usual (unless the window, not the user, gave it
// the focus), and a drag keeps what it selected.
// The window hears of the press (kFieldPressed) before the field takes the focus.
LRESULT CALLBACK field_proc(HWND field, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  bool& pending = *reinterpret_cast<bool*>(data);
  switch (message) {
    case WM_LBUTTONDOWN:
      pending = GetFocus() != field || RemovePropA(field, kFocusedForTyping) != nullptr;
      SendMessageA(GetParent(field), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), kFieldPressed),
                   reinterpret_cast<LPARAM>(field));
      break;
    case WM_LBUTTONUP: {
      const LRESULT result = DefSubclassProc(field, message, wparam, lparam);
      if (pending) {
        pending = false;
        DWORD start = 0, end = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (start == end) SendMessageA(field, EM_SETSEL, 0, -1);
      }
      return result;
    }
    case WM_KEYDOWN:
      RemovePropA(field, kFocusedForTyping);
      break;
    case WM_KILLFOCUS:
      pending = false;
      RemovePropA(field, kFocusedForTyping);
      break;
    case WM_NCDESTROY:
      RemovePropA(field, kFocusedForTyping);
      RemoveWindowSubclass(field, field_proc, 1);
      delete &pending;
      break;
    default:
      break;
  }
  return DefSubclassProc(field, message, wparam, lparam);
}

// A group box draws only its frame and caption: what lies beneath it (a
// hidden tab page's controls, say) would still show inside. It fills its
// inside first; the controls it holds lie above it and are left alone.
LRESULT CALLBACK group_proc(HWND group, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  if (message == WM_PAINT) {
    RECT inside;
    GetClientRect(group, &inside);
    HDC dc = GetDC(group);
    FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNFACE));
    ReleaseDC(group, dc);
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(group, group_proc, 3);
  }
  return DefSubclassProc(group, message, wparam, lparam);
}

// Texts that overlap another text on the same page: a value written at the
// end of a wide text rectangle beside a prompt. They are see-through, so
// neither blots out the other.
std::set<std::string_view> overlapping_texts(std::span<const layout::Control> controls) {
  std::set<std::string_view> overlapping;
  const auto meet = [](const layout::Rect& a, const layout::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const layout::Control& a = controls[i];
      const layout::Control& b = controls[j];
      if (a.kind != layout::Kind::Text || b.kind != layout::Kind::Text || a.parent != b.parent) continue;
      if (!meet(a.rect, b.rect)) continue;
      overlapping.insert(a.label);
      overlapping.insert(b.label);
    }
  }
  return overlapping;
}

// A see-through text draws no background, so when its text changes what
// lies beneath it is drawn again first: the old text goes.
LRESULT CALLBACK text_proc(HWND label, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  if (message == WM_SETTEXT || message == WM_SETFONT || message == WM_SHOWWINDOW) {
    const LRESULT result = DefSubclassProc(label, message, wparam, lparam);
    RECT area;
    GetWindowRect(label, &area);
    HWND parent = GetParent(label);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return result;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(label, text_proc, 4);
  return DefSubclassProc(label, message, wparam, lparam);
}

DWORD alignment_style(layout::Align align, DWORD left, DWORD centre, DWORD right) {
  switch (align) {
    case layout::Align::Center:
      return centre;
    case layout::Align::Right:
      return right;
    case layout::Align::Left:
      break;
  }
  return left;
}

bool is_frame(layout::Kind kind) {
  return kind == layout::Kind::Panel || kind == layout::Kind::Group || kind == layout::Kind::Sheet;
}

HWND make_control(const layout::Control& control, HWND window, int id, const RECT& r) {
  using layout::Kind;
  const std::string text(control.text);
  const DWORD visible = control.hidden || control.kind == Kind::Tab ? 0 : WS_VISIBLE;
  const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | visible;
  const DWORD tab_stop = control.tab_stop ? WS_TABSTOP : 0;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  const auto create = [&](DWORD ex, const char* cls, const char* caption, DWORD style) {
    return CreateWindowExA(ex, cls, caption, common | style, r.left, r.top, w, h, window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
  };
  switch (control.kind) {
    case Kind::Text:
      return create(0, "STATIC", text.c_str(),
                    SS_NOPREFIX | alignment_style(control.align, SS_LEFT, SS_CENTER, SS_RIGHT));
    case Kind::Picture: {
      HWND picture = create(0, kPictureClass, "", 0);
      SetWindowLongPtrA(picture, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(embedded_picture(control.text)));
      return picture;
    }
    case Kind::Panel:
      return create(0, "STATIC", "", SS_SUNKEN);
    case Kind::Group: {
      HWND group =
          create(0, "BUTTON", text.c_str(), BS_GROUPBOX | alignment_style(control.align, BS_LEFT, BS_CENTER, BS_RIGHT));
      SetWindowSubclass(group, group_proc, 3, 0);
      return group;
    }
    case Kind::Button: {
      if (control.font.color.empty()) return create(0, "BUTTON", text.c_str(), BS_PUSHBUTTON | BS_MULTILINE | tab_stop);
      // A push button draws its text in the system's colour: one with a
      // coloured font is drawn by its window (draw_item), which reads the
      // colour kept here.
      HWND button = create(0, "BUTTON", text.c_str(), BS_OWNERDRAW | tab_stop);
      SetWindowLongPtrA(button, GWLP_USERDATA, static_cast<LONG_PTR>(colour_of(control.font.color)));
      return button;
    }
    case Kind::Entry:
    case Kind::Spin: {
      DWORD style =
          WS_BORDER | ES_AUTOHSCROLL | tab_stop | alignment_style(control.align, ES_LEFT, ES_CENTER, ES_RIGHT);
      if (control.read_only) style |= ES_READONLY;
      HWND edit = create(0, "EDIT", text.c_str(), style);
      SetWindowSubclass(edit, field_proc, 1, reinterpret_cast<DWORD_PTR>(new bool(false)));
      if (const auto format = layout::parse_display_format(control.format); format && !format->numeric)
        SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(format->width), 0);
      return edit;
    }
    case Kind::Sheet:
      return create(0, WC_TABCONTROLA, "", tab_stop);
    case Kind::Tab:
      return nullptr;  // a tab of its sheet, added below
    case Kind::ScrollText:
      return create(0, "EDIT", with_crlf(control.text).c_str(),
                    WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL);
    case Kind::Canvas:
      return create(0, kCanvasClass, "", 0);
  }
  // A kind made by a later layout that this builder does not know yet.
  return create(0, "STATIC", "", 0);
}

// The natural size of a text on one line (a width or height of 0 in the layout).
SIZE natural_size(HWND control) {
  const std::string text = window_text(control);
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  RECT need{0, 0, 0, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {need.right + 2, need.bottom};
}

void add_tip(HWND tips, HWND window, HWND tool, std::string_view tip) {
  std::string text(tip);
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = window;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = text.data();
  SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

DialogUnits::DialogUnits(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SIZE letters{};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  base_x_ = letters.cx > 0 ? (letters.cx / 26 + 1) / 2 : 4;
  base_y_ = metrics.tmHeight > 0 ? metrics.tmHeight : 8;
}

RECT DialogUnits::to_px(const layout::Rect& rect) const {
  const int left = x_px(rect.x);
  const int top = y_px(rect.y);
  return {left, top, left + x_px(rect.width), top + y_px(rect.height)};
}

SIZE DialogUnits::to_px(const layout::Size& size) const { return {x_px(size.width), y_px(size.height)}; }

HFONT layout_font(const layout::Font& font, const layout::Font& base) {
  const std::string family(font.family.empty() ? base.family : font.family);
  const int points = font.points > 0 ? font.points : (base.points > 0 ? base.points : 8);
  const bool bold = font.bold || (font.family.empty() && base.bold) || family.find("Bold") != std::string::npos;
  return font_of(family, MulDiv(points, screen_dpi(), 72), bold);
}

COLORREF colour_of(std::string_view name) {
  static constexpr std::pair<std::string_view, COLORREF> kColours[] = {
      {"navy", RGB(0, 0, 128)},     {"red", RGB(255, 0, 0)},    {"blue", RGB(0, 0, 255)},
      {"green", RGB(0, 128, 0)},    {"maroon", RGB(128, 0, 0)}, {"white", RGB(255, 255, 255)},
      {"gray", RGB(128, 128, 128)},
  };
  for (const auto& [colour_name, colour] : kColours)
    if (colour_name == name) return colour;
  return RGB(0, 0, 0);
}

HWND BuiltLayout::find(std::string_view label) const {
  auto it = controls_.find(label);
  return it == controls_.end() ? nullptr : it->second.hwnd;
}

std::string_view BuiltLayout::label_of(HWND control) const {
  auto it = labels_by_window_.find(control);
  return it == labels_by_window_.end() ? std::string_view() : std::string_view(it->second);
}

const layout::Control* BuiltLayout::control_of(HWND control) const {
  auto it = controls_.find(label_of(control));
  return it == controls_.end() ? nullptr : it->second.control;
}

std::string_view BuiltLayout::label_for_id(int id) const {
  auto it = labels_by_id_.find(id);
  return it == labels_by_id_.end() ? std::string_view() : std::string_view(it->second);
}

std::string_view BuiltLayout::button_for_key(UINT vk) const {
  auto it = keys_.find(vk);
  return it == keys_.end() ? std::string_view() : std::string_view(it->second);
}

HWND BuiltLayout::spin_arrows(HWND edit) const {
  auto it = arrows_.find(edit);
  return it == arrows_.end() ? nullptr : it->second;
}

bool BuiltLayout::see_through(HWND control) const { return see_through_.contains(control); }

bool BuiltLayout::text_colour(HWND control, COLORREF& colour) const {
  auto it = colours_.find(control);
  if (it == colours_.end()) return false;
  colour = it->second;
  return true;
}

void BuiltLayout::show_selected_tab(HWND sheet) {
  auto tabs = tabs_.find(sheet);
  if (tabs == tabs_.end()) return;
  const auto selected = static_cast<std::size_t>(SendMessageA(sheet, TCM_GETCURSEL, 0, 0));
  // Hide first, so the focus never rests on a control of a hidden page.
  for (std::size_t i = 0; i < tabs->second.size(); ++i) {
    if (i == selected) continue;
    for (HWND control : page_controls_[tabs->second[i]]) ShowWindow(control, SW_HIDE);
  }
  if (selected < tabs->second.size()) {
    for (HWND control : page_controls_[tabs->second[selected]]) {
      const layout::Control* row = control_of(control);
      if (!row || !row->hidden) ShowWindow(control, SW_SHOWNA);
    }
  }
}

void BuiltLayout::select_tab(std::string_view tab) {
  for (const auto& [sheet, tabs] : tabs_) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      if (tabs[i] != tab) continue;
      SendMessageA(sheet, TCM_SETCURSEL, i, 0);
      show_selected_tab(sheet);
      return;
    }
  }
}

BuiltLayout build_controls(const layout::WindowLayout& layout, HWND window, HFONT font) {
  register_picture_class();
  BuiltLayout built;
  built.units_ = DialogUnits(font);
  const DialogUnits& units = built.units_;
  built.tips_ =
      CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Tips keep their line breaks.
  SendMessageA(built.tips_, TTM_SETMAXTIPWIDTH, 0, 600);
  std::vector<HWND> frames;
  std::vector<HWND> plain;  // texts and pictures: they take no focus

  const std::set<std::string_view> see_through = overlapping_texts(layout.controls);
  int id = kFirstControlId;
  for (const layout::Control& control : layout.controls) {
    const int control_id = id++;
    const std::string label(control.label);
    if (control.kind == layout::Kind::Tab) {
      HWND sheet = built.find(control.parent);
      if (!sheet || !built.tabs_.contains(sheet)) {
        error_manager().report("Tab " + label + " has no sheet");
        continue;
      }
      std::string title(control.text);
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = title.data();
      auto& tabs = built.tabs_[sheet];
      SendMessageA(sheet, TCM_INSERTITEMA, tabs.size(), reinterpret_cast<LPARAM>(&item));
      tabs.push_back(label);
      built.controls_[label] = {sheet, &control, control_id};
      built.order_.push_back(label);
      continue;
    }
    RECT rect = units.to_px(control.rect);
    const std::string name = layout::accessible_name(layout.controls, control);
    if (control.kind == layout::Kind::Entry || control.kind == layout::Kind::Spin ||
        control.kind == layout::Kind::ScrollText) {
      // Screen readers name a field by the text just before it among the
      // window's children: a text of no size, holding the field's name.
      CreateWindowExA(0, "STATIC", name.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, rect.left, rect.top, 0, 0, window,
                      nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    HWND hwnd = make_control(control, window, control_id, rect);
    if (!hwnd) continue;
    if (see_through.contains(control.label)) {
      // Left out of the other controls' clipping, drawn on what lies beneath.
      SetWindowLongPtrA(hwnd, GWL_EXSTYLE, GetWindowLongPtrA(hwnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
      SetWindowSubclass(hwnd, text_proc, 4, 0);
      built.see_through_.insert(hwnd);
    }
    // A picture and a sheet show no text of their own: theirs is their name.
    if (control.kind == layout::Kind::Picture || control.kind == layout::Kind::Sheet)
      SetWindowTextA(hwnd, name.c_str());
    HFONT own = font;
    if (!control.font.family.empty() || control.font.points > 0 || control.font.bold)
      own = layout_font(control.font, layout.font);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(own), FALSE);
    if (!control.font.color.empty()) built.colours_[hwnd] = colour_of(control.font.color);
    if (control.rect.width <= 0 || control.rect.height <= 0) {
      const SIZE natural = natural_size(hwnd);
      SetWindowPos(hwnd, nullptr, 0, 0, control.rect.width <= 0 ? natural.cx : rect.right - rect.left,
                   control.rect.height <= 0 ? natural.cy : rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (control.kind == layout::Kind::Sheet) built.tabs_[hwnd];
    if (control.kind == layout::Kind::Spin) {
      HWND arrows = CreateWindowExA(0, UPDOWN_CLASSA, nullptr,
                                    WS_CHILD | WS_CLIPSIBLINGS | (control.hidden ? 0 : WS_VISIBLE) | UDS_ALIGNRIGHT |
                                        UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                    0, 0, 0, 0, window, nullptr, GetModuleHandleA(nullptr), nullptr);
      SendMessageA(arrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
      // The window steps the value itself; the arrows only report the direction.
      SendMessageA(arrows, UDM_SETRANGE32, 0, 1000);
      SendMessageA(arrows, UDM_SETPOS32, 0, 500);
      built.arrows_[hwnd] = arrows;
    }
    if (control.rect.width > 0 && control.rect.height > 0 &&
        (control.kind == layout::Kind::Text || control.kind == layout::Kind::Button))
      fit_text(hwnd);
    if (!control.tip.empty()) add_tip(built.tips_, window, hwnd, control.tip);
    if (control.kind == layout::Kind::Button) {
      if (const UINT key = hot_key(control.key)) built.keys_[key] = label;
    }
    if (is_frame(control.kind)) {
      frames.push_back(hwnd);
    } else if (control.kind == layout::Kind::Text || control.kind == layout::Kind::Picture ||
               control.kind == layout::Kind::Canvas) {
      plain.push_back(hwnd);
    }
    if (!control.parent.empty()) {
      auto& page = built.page_controls_[std::string(control.parent)];
      page.push_back(hwnd);
      if (HWND arrows = built.spin_arrows(hwnd)) page.push_back(arrows);
    }
    built.controls_[label] = {hwnd, &control, control_id};
    built.labels_by_window_[hwnd] = label;
    built.labels_by_id_[control_id] = label;
    built.order_.push_back(label);
  }

  // The order from the top: the controls that take the focus in table order
  // (which is the Tab order), then texts and pictures with the later above
  // the earlier, then the frames beneath all they hold, the earliest lowest.
  // So a field is never hidden by the text beside it.
  for (const std::vector<HWND>* group : {&plain, &frames}) {
    for (auto it = group->rbegin(); it != group->rend(); ++it)
      SetWindowPos(*it, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  for (auto& [sheet, tabs] : built.tabs_) {
    SendMessageA(sheet, TCM_SETCURSEL, 0, 0);
    built.show_selected_tab(sheet);
    // The tab control keeps only its row of tabs; the window draws the
    // page's frame beneath the controls. A tab control filling the whole
    // page around dozens of controls costs more to paint than all of them.
    RECT tab{};
    if (!tabs.empty() && SendMessageA(sheet, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab))) {
      RECT whole;
      GetWindowRect(sheet, &whole);
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&whole), 2);
      const int strip = tab.bottom + 2;
      SetWindowPos(sheet, nullptr, 0, 0, whole.right - whole.left, strip, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      built.page_frames_.push_back({whole.left, whole.top + strip - 2, whole.right, whole.bottom});
    }
  }
  return built;
}

void set_canvas_painter(HWND canvas, CanvasPainter painter) {
  if (!canvas) return;
  CanvasPainter* held = painter_of(canvas);
  if (held) {
    *held = std::move(painter);
  } else {
    SetWindowLongPtrA(canvas, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new CanvasPainter(std::move(painter))));
  }
  InvalidateRect(canvas, nullptr, FALSE);
}

HWND make_canvas(HWND parent, const RECT& area) {
  register_picture_class();
  return CreateWindowExA(0, kCanvasClass, "", WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE, area.left, area.top,
                         area.right - area.left, area.bottom - area.top, parent, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

std::string_view BuiltMenu::label_for_id(int id) const {
  auto it = labels_.find(id);
  return it == labels_.end() ? std::string_view() : std::string_view(it->second);
}

int BuiltMenu::id_of(std::string_view label) const {
  for (const auto& [id, row] : labels_)
    if (row == label) return id;
  return 0;
}

BuiltMenu build_menu(std::span<const layout::MenuEntry> entries) {
  BuiltMenu built;
  built.bar_ = CreateMenu();
  built.bar_texts_ = std::make_shared<std::deque<std::string>>();
  std::map<std::string, HMENU, std::less<>> menus;
  int id = kFirstMenuId;
  for (const layout::MenuEntry& entry : entries) {
    HMENU holder = built.bar_;
    if (!entry.parent.empty()) {
      auto it = menus.find(entry.parent);
      if (it == menus.end()) {
        error_manager().report("Menu entry " + std::string(entry.label) + " has no menu");
        continue;
      }
      holder = it->second;
    }
    const std::string text(entry.text);
    HMENU menu = nullptr;
    UINT_PTR item = static_cast<UINT_PTR>(id);
    if (entry.kind == layout::MenuKind::Menu) {
      menu = CreatePopupMenu();
      item = reinterpret_cast<UINT_PTR>(menu);
      menus.emplace(std::string(entry.label), menu);
    } else {
      built.labels_[id++] = std::string(entry.label);
    }
    AppendMenuA(holder, (menu ? MF_POPUP : 0) | MF_STRING, item, text.c_str());
    if (holder == built.bar_) {
      // The row keeps its text (read out by screen readers) and is drawn by the window.
      built.bar_texts_->push_back(text);
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_DATA;
      info.fType = MFT_OWNERDRAW;
      info.dwItemData = reinterpret_cast<ULONG_PTR>(&built.bar_texts_->back());
      SetMenuItemInfoA(holder, GetMenuItemCount(holder) - 1, TRUE, &info);
    }
  }
  return built;
}

namespace {

// The font of the menu bar: the system's menu font in a face drawn as the
// controls' fonts are.
HFONT menu_font() {
  static const HFONT font = [] {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTA menu = metrics.lfMenuFont;
    if (menu.lfHeight == 0) menu.lfHeight = -MulDiv(8, screen_dpi(), 72);
    lstrcpynA(menu.lfFaceName, installed_face(menu.lfFaceName[0] ? menu.lfFaceName : "Arial").c_str(), LF_FACESIZE);
    menu.lfQuality = ANTIALIASED_QUALITY;
    return CreateFontIndirectA(&menu);
  }();
  return font;
}

// Room either side of a menu bar row's text.
constexpr int kMenuRowMargin = 6;

}  // namespace

bool measure_item(MEASUREITEMSTRUCT& item) {
  if (item.CtlType != ODT_MENU || item.itemData == 0) return false;
  const auto& text = *reinterpret_cast<const std::string*>(item.itemData);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, menu_font());
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  item.itemWidth = static_cast<UINT>(size.cx + 2 * kMenuRowMargin);
  item.itemHeight = static_cast<UINT>(std::max<int>(metrics.tmHeight + 6, GetSystemMetrics(SM_CYMENU) - 1));
  return true;
}

bool draw_item(const DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_MENU) {
    if (item.itemData == 0) return false;
    const auto& text = *reinterpret_cast<const std::string*>(item.itemData);
    BOOL flat = FALSE;
    SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0);
    const bool lit = (item.itemState & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    const int back = lit ? (flat ? COLOR_MENUHILIGHT : COLOR_HIGHLIGHT) : (flat ? COLOR_MENUBAR : COLOR_MENU);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(back));
    const int fore = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) ? COLOR_GRAYTEXT
                     : lit                                          ? COLOR_HIGHLIGHTTEXT
                                                                    : COLOR_MENUTEXT;
    SetTextColor(item.hDC, GetSysColor(fore));
    SetBkMode(item.hDC, TRANSPARENT);
    HGDIOBJ old = SelectObject(item.hDC, menu_font());
    RECT room = item.rcItem;
    room.left += kMenuRowMargin;
    DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &room,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(item.hDC, old);
    return true;
  }
  if (item.CtlType != ODT_BUTTON) return false;
  // A push button with its text in the colour of its font.
  HWND button = item.hwndItem;
  const bool pushed = (item.itemState & ODS_SELECTED) != 0;
  RECT frame = item.rcItem;
  DrawFrameControl(item.hDC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  const std::string text = window_text(button);
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  SetTextColor(item.hDC,
               enabled ? static_cast<COLORREF>(GetWindowLongPtrA(button, GWLP_USERDATA)) : GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(item.hDC, TRANSPARENT);
  HGDIOBJ old = SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)));
  RECT room = item.rcItem;
  InflateRect(&room, -4, -2);
  if (pushed) OffsetRect(&room, 1, 1);
  // Centred as a whole, lines and all.
  RECT need = room;
  const UINT flags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
  DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &need, flags | DT_CALCRECT);
  const int spare = (room.bottom - room.top) - (need.bottom - need.top);
  if (spare > 0) room.top += spare / 2;
  DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &room, flags);
  SelectObject(item.hDC, old);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(item.hDC, &focus);
  }
  return true;
}

void fit_text(HWND control) {
  char class_name[16] = {};
  GetClassNameA(control, class_name, sizeof class_name);
  const bool button = lstrcmpiA(class_name, "BUTTON") == 0;
  if (!button && lstrcmpiA(class_name, "STATIC") != 0) return;
  const std::string text = window_text(control);
  RECT client;
  GetClientRect(control, &client);
  // The room inside a button's frame and margins.
  const int room_w = client.right - (button ? 8 : 0);
  const int room_h = client.bottom - (button ? 4 : 0);
  if (text.empty() || room_w <= 0 || room_h <= 0) return;
  const FontFace face = face_of(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  const int smallest = MulDiv(6, screen_dpi(), 72);
  HDC dc = GetDC(control);
  int height = face.height_px;
  HFONT font = font_of(face.family, height, face.bold);
  for (;;) {
    HGDIOBJ old = SelectObject(dc, font);
    RECT need{0, 0, room_w, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    if ((need.right <= room_w && need.bottom <= room_h) || height - 1 < smallest) break;
    font = font_of(face.family, --height, face.bold);
  }
  ReleaseDC(control, dc);
  if (height != face.height_px) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

std::string window_text(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

void set_window_text(HWND window, std::string_view text) { SetWindowTextA(window, std::string(text).c_str()); }

namespace {

using TypingRule = std::function<bool(std::string_view)>;

// The field's text once `insert` replaces its selection (or, with nothing
// selected, once `erase_before` / `erase_after` characters go).
std::string edited_text(HWND edit, std::string_view insert, int erase_before, int erase_after) {
  std::string text = window_text(edit);
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::min<DWORD>(std::max(start, end), static_cast<DWORD>(text.size()));
  if (start == end) {
    start = static_cast<DWORD>(std::max(0, static_cast<int>(start) - erase_before));
    end = std::min<DWORD>(end + static_cast<DWORD>(erase_after), static_cast<DWORD>(text.size()));
  }
  return text.substr(0, start) + std::string(insert) + text.substr(end);
}

std::string clipboard_text(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

LRESULT CALLBACK typing_proc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  const TypingRule& allowed = *reinterpret_cast<TypingRule*>(data);
  switch (message) {
    case WM_CHAR: {
      if (wparam == VK_BACK) {
        if (!allowed(edited_text(edit, "", 1, 0))) return 0;
        break;
      }
      if (wparam < 32) break;  // other control keys: select all, copy, ...
      const char typed = wparam == ',' ? '.' : static_cast<char>(wparam);
      if (!allowed(edited_text(edit, std::string_view(&typed, 1), 0, 0))) return 0;
      return DefSubclassProc(edit, message, static_cast<WPARAM>(static_cast<unsigned char>(typed)), lparam);
    }
    case WM_KEYDOWN:
      if (wparam == VK_DELETE && !allowed(edited_text(edit, "", 0, 1))) return 0;
      break;
    case WM_CUT:
    case WM_CLEAR:
      if (!allowed(edited_text(edit, "", 0, 0))) return 0;
      break;
    case WM_PASTE: {
      std::string pasted = clipboard_text(edit);
      std::replace(pasted.begin(), pasted.end(), ',', '.');
      if (allowed(edited_text(edit, pasted, 0, 0)))
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, typing_proc, 2);
      delete &allowed;
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void focus_for_typing(HWND edit) {
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SetPropA(edit, kFocusedForTyping, reinterpret_cast<HANDLE>(1));
}

void filter_typing(HWND edit, std::function<bool(std::string_view)> allowed) {
  SetWindowSubclass(edit, typing_proc, 2, reinterpret_cast<DWORD_PTR>(new TypingRule(std::move(allowed))));
}

UINT hot_key(std::string_view text) {
  if (text.size() < 2 || text.size() > 3 || (text[0] != 'F' && text[0] != 'f')) return 0;
  int number = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 24 ? static_cast<UINT>(VK_F1 + number - 1) : 0;
}

namespace {

// The bytes of an embedded file: an RCDATA resource named by its file name
// in capitals with "_" for "." ("zq_008.jpg" is ZQ_008_JPG).
std::string_view resource_bytes(std::string_view file_name) {
  std::string name(file_name);
  CharUpperA(name.data());
  std::replace(name.begin(), name.end(), '.', '_');
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return {};
  return {static_cast<const char*>(bytes), SizeofResource(module, found)};
}

// Decodes picture or icon bytes with the system's picture loader and keeps a
// copy of our own (the loader's handle goes with it): a bitmap, or an icon.
HANDLE decode_picture(std::string_view bytes, SHORT wanted) {
  static const bool ole = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) || true;
  (void)ole;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!memory) return nullptr;
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return nullptr;
  }
  IPicture* picture = nullptr;
  HANDLE copy = nullptr;
  if (SUCCEEDED(OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                               reinterpret_cast<void**>(&picture)))) {
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_UNINITIALIZED;
    if (SUCCEEDED(picture->get_Type(&type)) && type == wanted && SUCCEEDED(picture->get_Handle(&handle))) {
      const auto loaded = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle));
      copy = type == PICTYPE_ICON ? static_cast<HANDLE>(CopyIcon(static_cast<HICON>(loaded)))
                                  : CopyImage(loaded, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    }
    picture->Release();
  }
  stream->Release();
  return copy;
}

}  // namespace

HBITMAP embedded_picture(std::string_view file_name) {
  static std::map<std::string, HBITMAP, std::less<>> pictures;
  if (auto it = pictures.find(file_name); it != pictures.end()) return it->second;
  const std::string_view bytes = resource_bytes(file_name);
  auto bitmap = static_cast<HBITMAP>(bytes.empty() ? nullptr : decode_picture(bytes, PICTYPE_BITMAP));
  if (!bitmap) error_manager().report("Picture " + std::string(file_name) + " could not be loaded");
  pictures.emplace(std::string(file_name), bitmap);
  return bitmap;
}

HICON embedded_icon(std::string_view file_name) {
  static std::map<std::string, HICON, std::less<>> icons;
  if (auto it = icons.find(file_name); it != icons.end()) return it->second;
  const std::string_view bytes = resource_bytes(file_name);
  auto icon = static_cast<HICON>(bytes.empty() ? nullptr : decode_picture(bytes, PICTYPE_ICON));
  if (!icon) error_manager().report("Icon " + std::string(file_name) + " could not be loaded");
  icons.emplace(std::string(file_name), icon);
  return icon;
}

}  // namespace zq::win
