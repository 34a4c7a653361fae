#pragma once
// Dialog units and placement for the report's own Win32 windows. A dialog
// unit is a quarter of the font's average letter width across and an eighth
// of its height down, so the windows keep their proportions with any font;
// placement is kept in the same units, as the calculator windows keep theirs.
#include <windows.h>

#include <string_view>

#include "settings/settings_manager.h"

namespace zq::report {

class WinDialogUnits {
 public:
  // Measures `font` (the window's font) on the screen.
  explicit WinDialogUnits(HFONT font);
  int x_px(int du) const { return MulDiv(du, average_width_, 4); }
  int y_px(int du) const { return MulDiv(du, height_, 8); }
  int x_du(int px) const { return MulDiv(px, 4, average_width_); }
  int y_du(int px) const { return MulDiv(px, 8, height_); }

 private:
  int average_width_ = 6;
  int height_ = 13;
};

// "MS Sans Serif" 8 pt, the report's windows' font; the caller deletes it.
HFONT create_report_window_font();

// A top-level window's placement through the settings manager: the position of
// its frame and, when resizable, the size of its client area.
class WinWindowPlacement : public PlacementTarget {
 public:
  WinWindowPlacement(HWND window, WinDialogUnits units, bool resizable)
      : window_(window), units_(units), resizable_(resizable) {}
  bool resizable() const override { return resizable_; }
  bool is_maximized() const override { return IsZoomed(window_) && !IsIconic(window_); }
  bool is_minimized() const override { return IsIconic(window_) != FALSE; }
  Geometry geometry() const override;
  void unmaximize() override;
  void move_to(std::optional<int> x, std::optional<int> y) override;
  void resize_to(std::optional<int> width, std::optional<int> height) override;
  void maximize() override;

 private:
  HWND window_;
  WinDialogUnits units_;
  bool resizable_;
};

}  // namespace zq::report
