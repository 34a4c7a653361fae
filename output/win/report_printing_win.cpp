/*
 * Turns each page's metafile bytes into an enhanced metafile that Windows can play, and plays
 * those on a printer as one print job, page by page. The standard print dialog supplies the
 * printer's device context. Each page image is made, played and deleted before the next one is
 * made, so only one is held at a time. If any step fails, the whole job is aborted rather than
 * left partly spooled.
 */
#include "output/win/report_printing_win.h"

#include <commdlg.h>

#include "output/wmf_writer.h"

namespace zq::report {

HENHMETAFILE page_enhanced_metafile(const Page& page, const PictureSource* pictures) {
  const std::vector<std::uint8_t> bytes = page_metafile(page, pictures);
  // Bytes no longer than the placeable header hold no records, so there is nothing to convert. The
  // header itself is skipped below, because SetWinMetaFileBits takes the plain metafile that
  // follows it.
  if (bytes.size() <= static_cast<std::size_t>(kPlaceableHeaderSize)) return nullptr;
  // The picture's size in hundredths of a millimetre; the metafile's own
  // units are thousandths of an inch across the whole page.
  METAFILEPICT picture{};
  picture.mm = MM_ANISOTROPIC;
  // Page units are thousandths of an inch, so hundredths of a millimetre are units × 2.54. For
  // example, a width of 8500 gives MulDiv(8500, 254, 100) = 21590.
  picture.xExt = MulDiv(page.width, 254, 100);
  picture.yExt = MulDiv(page.height, 254, 100);
  return SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kPlaceableHeaderSize), bytes.data() + kPlaceableHeaderSize,
                            nullptr, &picture);
}

bool print_report_pages(HDC printer, const ComposedReport& report, const PictureSource* pictures) {
  if (!printer) return false;
  DOCINFOA document{};
  document.cbSize = sizeof(document);
  document.lpszDocName = report.job_name.c_str();
  if (StartDocA(printer, &document) <= 0) return false;
  // The page model counts from the paper's corner; the device from the
  // corner of its printable area.
  const int dpi_x = GetDeviceCaps(printer, LOGPIXELSX);
  const int dpi_y = GetDeviceCaps(printer, LOGPIXELSY);
  const int offset_x = GetDeviceCaps(printer, PHYSICALOFFSETX);
  const int offset_y = GetDeviceCaps(printer, PHYSICALOFFSETY);
  bool ok = true;
  for (const Page& page : report.pages) {
    HENHMETAFILE image = page_enhanced_metafile(page, pictures);
    if (!image || StartPage(printer) <= 0) {
      if (image) DeleteEnhMetaFile(image);
      ok = false;
      break;
    }
    // The page's size in device pixels is units × dpi / 1000; for example, 8500 at 600 dpi gives
    // 5100. Shifting by the physical offset puts the page's origin at the paper's corner, not at
    // the corner of the printable area.
    const RECT area{-offset_x, -offset_y, MulDiv(page.width, dpi_x, 1000) - offset_x,
                    MulDiv(page.height, dpi_y, 1000) - offset_y};
    ok = PlayEnhMetaFile(printer, image, &area) != FALSE;
    DeleteEnhMetaFile(image);
    if (EndPage(printer) <= 0 || !ok) {
      ok = false;
      break;
    }
  }
  if (ok) {
    ok = EndDoc(printer) > 0;
  } else {
    // The partly spooled job is discarded; EndDoc is reached only after every page played.
    AbortDoc(printer);
  }
  return ok;
}

HDC choose_printer_in_dialog(HWND owner) {
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  dialog.nCopies = 1;
  const BOOL chosen = PrintDlgA(&dialog);
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  return chosen ? dialog.hDC : nullptr;
}

}  // namespace zq::report
