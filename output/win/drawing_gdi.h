#pragma once
// Renders a drawing (design/antenna_drawing.h) with GDI: into the Windows
// calculator window's Drawing tab and onto the printer for the build sheet.
// It walks the same shapes as the Qt renderer, so both programs draw alike.
#include <windows.h>

#include <string>

#include "design/antenna_drawing.h"

namespace zq::output {

// Paints `picture` scaled to fit `target` (device units of `dc`), keeping its
// proportions, centred.
void paint_picture_gdi(HDC dc, const drawing::Picture& picture, const RECT& target);

// The standard print dialog over `owner`, then the picture on one page turned
// to the picture's orientation; false when cancelled or not printed.
bool print_picture_gdi(HWND owner, const drawing::Picture& picture, const std::string& title);

}  // namespace zq::output
