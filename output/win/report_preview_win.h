#pragma once
// The print preview as a Win32 window: the report's pages drawn by playing
// back their page images (the same metafiles the report mailing receives),
// opened maximised at the requested zoom, with "Zoom Out", "Zoom In", "Print"
// and "Close". Print asks for the printer in the standard print dialog and
// sends every page to it; the preview then answers Printed.
#include <windows.h>

#include <functional>
#include <vector>

#include "output/print_zq.h"

namespace zq::report {

// The zoom steps of the preview, in percent.
inline constexpr int kPreviewZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

class WinReportPreview : public ReportPreviewWindow, public ReportPrinter {
 public:
  WinReportPreview(HWND owner, const PictureSource* pictures);
  ~WinReportPreview() override;
  WinReportPreview(const WinReportPreview&) = delete;
  WinReportPreview& operator=(const WinReportPreview&) = delete;

  PreviewAnswer show(const ComposedReport& report, const PreviewRequest& request) override;
  bool print(const ComposedReport& report) override;

  // Called once the window is up, with the window (tests drive it from here).
  std::function<void(HWND window)> on_shown;
  // The printer for Print: a device context the caller of print_report_pages
  // deletes, or null when the user chose none. The standard print dialog by
  // default.
  std::function<HDC(HWND owner)> choose_printer;

  // Control ids of the preview window's buttons and texts.
  enum ControlId : int { kPrintId = 101, kZoomOutId, kZoomInId, kZoomTextId, kCloseId, kPageViewId };
  static constexpr const char* kClassName = "ZqReportPreview";

 private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK page_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void create(const PreviewRequest& request);
  void destroy();
  void layout();
  void set_zoom(int percent);
  void step_zoom(int direction);
  void update_scroll_bars();
  void scroll(int bar, int request, int amount = 0);
  void paint_pages(HDC dc, const RECT& area);
  bool handle_key(const MSG& message);
  SIZE page_pixels(const Page& page) const;
  SIZE content_pixels() const;

  HWND owner_;
  const PictureSource* pictures_;
  const ComposedReport* report_ = nullptr;
  std::vector<HENHMETAFILE> pages_;
  HWND window_ = nullptr;
  HWND page_view_ = nullptr;
  HWND zoom_text_ = nullptr;
  std::vector<HWND> buttons_;
  HFONT font_ = nullptr;
  int zoom_percent_ = 100;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  int screen_dpi_x_ = 96;
  int screen_dpi_y_ = 96;
  bool done_ = false;
  PreviewAnswer answer_ = PreviewAnswer::Close;
};

}  // namespace zq::report
