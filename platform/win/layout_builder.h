#pragma once
// The Windows builder of the layout tables (platform/layout.h): the same
// WindowLayout and MenuEntry rows the desktop's Qt builder reads, made into
// Win32 controls on a top-level window.
//
//   HWND window = CreateWindowExA(...);            // client area of any size
//   BuiltLayout built = build_controls(layout, window, font);
//   HWND field = built.find("F");
//   built.label_of(GetFocus());                    // "F"
//
// Controls by kind: Text → STATIC (word-wrapped), Picture → a picture window
// that stretches the embedded picture, Panel → sunken STATIC frame, Group →
// group box, Button → push button (drawn by the window, draw_item, where its
// font has a colour), Entry → EDIT (text width limited by an
// "s" format), Spin → EDIT with an up-down control beside it, Sheet → tab
// control, Tab → one tab of it, ScrollText → read-only multi-line EDIT,
// Canvas → a white window the binding paints (set_canvas_painter).
// A kind this builder does not know becomes an empty STATIC.
// Names for screen readers (layout::accessible_name): a text's or button's
// is its text; a field's is held by a text of no size just before it among
// the window's children, where screen readers look for it; a picture's and
// a sheet's is their window text, which they do not show.
// Every control is a direct child of the window, so the dialog manager
// (IsDialogMessage) moves between all of them with Tab; the controls of a tab
// page are shown only while their tab is selected. Frames (panels, groups,
// the sheet) lie beneath everything else and let mouse clicks through;
// texts, pictures and canvases lie beneath the controls that take the focus,
// the later above the earlier; texts that overlap each other are see-through.
// Fonts: the layout's family, or where the system lacks it a smoothed sans
// of the same widths (see layout_font).
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/layout.h"

namespace zq::win {

// Dialog units of a font as Windows defines them: the average width of the
// 52 letters A-Z, a-z and the font's height are the base units; x px =
// du × base width / 4, y px = du × base height / 8 (MapDialogRect's rule).
class DialogUnits {
 public:
  explicit DialogUnits(HFONT font);
  DialogUnits(int base_width, int base_height) : base_x_(base_width), base_y_(base_height) {}

  int x_px(int du) const { return MulDiv(du, base_x_, 4); }
  int y_px(int du) const { return MulDiv(du, base_y_, 8); }
  RECT to_px(const layout::Rect& rect) const;
  SIZE to_px(const layout::Size& size) const;
  // Pixels back to whole dialog units, to nearest, so du → px → du gives the same du.
  int x_du(int px) const { return MulDiv(px, 4, base_x_); }
  int y_du(int px) const { return MulDiv(px, 8, base_y_); }
  int base_width() const { return base_x_; }
  int base_height() const { return base_y_; }

 private:
  int base_x_ = 4;
  int base_y_ = 8;
};

// A font of the window layouts: family, points and weight of `font`, the rest
// from `base`, drawn smoothed. Where the family is not installed, the first
// installed of Nimbus Sans, Liberation Sans and DejaVu Sans stands in for
// it: faces drawn in whole pixels at small sizes (Liberation Sans under some
// systems) draw wider than they measure and their bold hardly differs from
// regular. Fonts are made once and kept for the whole run.
HFONT layout_font(const layout::Font& font, const layout::Font& base);

// Text colour of a layout font's colour name ("navy", "red"); black otherwise.
COLORREF colour_of(std::string_view name);

class BuiltLayout {
 public:
  BuiltLayout() = default;

  // The control labelled `label`, or nullptr. A spin box is found as its EDIT.
  HWND find(std::string_view label) const;
  // The label of a built control (or of the EDIT of a spin box), or "".
  std::string_view label_of(HWND control) const;
  // The layout row of a built control, or nullptr.
  const layout::Control* control_of(HWND control) const;
  // The label of the control with the child id `id`, or "".
  std::string_view label_for_id(int id) const;
  // The button whose hot key is the virtual key `vk` (VK_F2 ...), or "".
  std::string_view button_for_key(UINT vk) const;
  // Labels in table order.
  const std::vector<std::string>& labels() const { return order_; }
  const DialogUnits& units() const { return units_; }
  // The up-down control beside the EDIT of a spin box, or nullptr.
  HWND spin_arrows(HWND edit) const;
  // Text colour of a control with a coloured font.
  bool text_colour(HWND control, COLORREF& colour) const;
  // A text that overlaps another text: the window draws it with no
  // background (WM_CTLCOLORSTATIC), so both show where they overlap.
  bool see_through(HWND control) const;

  // Shows the controls of the sheet's selected tab and hides the others'.
  void show_selected_tab(HWND sheet);
  // Selects the tab labelled `tab` and shows its controls.
  void select_tab(std::string_view tab);
  HWND tool_tips() const { return tips_; }
  // The frames of the sheets' pages, in the window's client pixels: the
  // window draws them (the tab controls hold only their row of tabs).
  const std::vector<RECT>& page_frames() const { return page_frames_; }

 private:
  friend BuiltLayout build_controls(const layout::WindowLayout&, HWND, HFONT);
  struct Entry {
    HWND hwnd = nullptr;
    const layout::Control* control = nullptr;
    int id = 0;
  };
  DialogUnits units_{4, 8};
  std::map<std::string, Entry, std::less<>> controls_;
  std::map<HWND, std::string> labels_by_window_;
  std::map<int, std::string> labels_by_id_;
  std::vector<std::string> order_;
  std::map<UINT, std::string> keys_;
  std::map<HWND, HWND> arrows_;
  std::map<HWND, COLORREF> colours_;
  std::set<HWND> see_through_;
  // Per sheet: its tabs in order, and the controls on each tab.
  std::map<HWND, std::vector<std::string>> tabs_;
  std::map<std::string, std::vector<HWND>, std::less<>> page_controls_;
  HWND tips_ = nullptr;
  std::vector<RECT> page_frames_;
};

// The first child id of built controls; ids follow in table order.
inline constexpr int kFirstControlId = 100;

// Builds every control of `layout` onto `window` at its rectangle, in
// dialog units of `font` (the window's font, which every control gets unless
// its own font says otherwise). The client area is left as the caller sized it.
BuiltLayout build_controls(const layout::WindowLayout& layout, HWND window, HFONT font);

class BuiltMenu {
 public:
  HMENU bar() const { return bar_; }
  // The label of the menu command `id`, or "".
  std::string_view label_for_id(int id) const;
  // The command id of the row labelled `label`, or 0.
  int id_of(std::string_view label) const;

 private:
  friend BuiltMenu build_menu(std::span<const layout::MenuEntry>);
  HMENU bar_ = nullptr;
  std::map<int, std::string> labels_;
  // The texts of the menu bar's rows, which the window draws itself.
  std::shared_ptr<std::deque<std::string>> bar_texts_;
};

// The first command id of menu items.
inline constexpr int kFirstMenuId = 40000;

// A menu bar of the rows (to be given to the window). Item rows are commands.
// The rows on the bar itself are drawn by the window (measure_item,
// draw_item) in the menu font's face as the controls get theirs, so each is
// as wide as its text draws.
BuiltMenu build_menu(std::span<const layout::MenuEntry> entries);

// The window's handling of WM_MEASUREITEM and WM_DRAWITEM for what the
// builder made to be drawn by the window: the rows of the menu bar, and
// buttons with a coloured font (drawn as push buttons with their text in the
// font's colour). False for anything else.
bool measure_item(MEASUREITEMSTRUCT& item);
bool draw_item(const DRAWITEMSTRUCT& item);

// Shrinks the font of a text or button until its text fits the control's
// rectangle, which stays as the layout gives it: the fonts a system has are
// not always the fonts a layout was measured with. Windows that assign a
// text at run time call it again afterwards.
void fit_text(HWND control);

// The text of a window or control; and setting it.
std::string window_text(HWND window);
void set_window_text(HWND window, std::string_view text);

// The notification (WM_COMMAND's high word) an entry field or spin box sends
// its window when the mouse is pressed in it, before it takes the focus.
inline constexpr WORD kFieldPressed = 0x7F01;

// Gives an entry field the focus with its whole text selected, as the window's
// own doing: until the user acts in it, a click into it selects the whole
// text as a click into a field without the focus does.
void focus_for_typing(HWND edit);

// Refuses, as they are typed, pasted or deleted, the edits that would leave
// the field with a text `allowed` refuses; a typed comma becomes the decimal
// point.
void filter_typing(HWND edit, std::function<bool(std::string_view)> allowed);

// What a canvas shows: called on every paint with a device context of the
// canvas's size, already filled white, and the canvas's client rectangle.
// The canvas paints off screen and shows the result at once, so a drawing
// redrawn after every change never flickers.
using CanvasPainter = std::function<void(HDC dc, const RECT& area)>;
// Gives a canvas (a Canvas control, or one made by make_canvas) its painter
// and repaints it.
void set_canvas_painter(HWND canvas, CanvasPainter painter);
// A canvas made as a child of `parent` at `area` (its client pixels), for a
// binding that fills a place holder of its layout with a painted area.
HWND make_canvas(HWND parent, const RECT& area);

// Virtual key of a hot-key text ("F2"), or 0.
UINT hot_key(std::string_view text);

// An embedded picture (a JPEG, GIF or BMP resource named by its file name,
// "zq_008.jpg") decoded by the system's picture loader, or nullptr. A missing
// one is reported through the error manager. The bitmap is kept for the run.
HBITMAP embedded_picture(std::string_view file_name);
// An embedded icon by its file name ("MILNM.ICO"), decoded the same way, or
// nullptr (reported). The icon is kept for the run.
HICON embedded_icon(std::string_view file_name);

}  // namespace zq::win
