/*
 * Creates the report windows' 8-point font.
 */
#include "output/win/report_window_font.h"

namespace zq::report {

HFONT create_report_window_font() {
  HDC dc = GetDC(nullptr);
  // Converts points to pixels at the screen's dpi: 8 × 96 / 72 rounds to 11.
  const int height = -MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(nullptr, dc);
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
}

}  // namespace zq::report
