#pragma once
// The font of the report's own Win32 windows (the progress window and the
// preview): "MS Sans Serif" 8 pt, as the program's other windows use.
#include <windows.h>

namespace zq::report {

// The caller deletes it.
HFONT create_report_window_font();

}  // namespace zq::report
