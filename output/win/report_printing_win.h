#pragma once
// The report's pages on Windows devices: each page image (the metafile the
// report mailing receives) played back on the screen or on a printer, so the
// preview and the paper show the same page.
#include <windows.h>

#include "output/report_page.h"
#include "output/report_pictures.h"

namespace zq::report {

// A page image as an enhanced metafile for drawing on a screen or printer; the
// caller deletes it with DeleteEnhMetaFile. Null when it cannot be made.
HENHMETAFILE page_enhanced_metafile(const Page& page, const PictureSource* pictures);

// Sends the pages to an open printer device context as one print job named by
// the report; each page is placed from the paper's corner, as on the preview.
bool print_report_pages(HDC printer, const ComposedReport& report, const PictureSource* pictures);

// The standard print dialog over `owner`: the chosen printer's device context
// (the caller deletes it), or null when the user cancelled or has no printer.
HDC choose_printer_in_dialog(HWND owner);

}  // namespace zq::report
