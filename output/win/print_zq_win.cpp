#include "output/win/print_zq_win.h"

#include "output/win/report_pictures_win.h"
#include "output/win/report_preview_win.h"
#include "output/win/report_progress_win.h"
#include "settings/win/window_placement.h"
#include "platform/error_manager.h"
#include "settings/settings_manager.h"

namespace zq::report {

namespace {

// Today's date written as the user's short date format in the regional settings.
ReportClock windows_report_clock() {
  ReportClock clock = system_report_clock();
  clock.short_date = [plain = clock.short_date](std::chrono::year_month_day d) {
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(static_cast<int>(d.year()));
    day.wMonth = static_cast<WORD>(static_cast<unsigned>(d.month()));
    day.wDay = static_cast<WORD>(static_cast<unsigned>(d.day()));
    char text[80] = {};
    if (GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, sizeof(text)) == 0) return plain(d);
    return std::string(text);
  };
  return clock;
}

}  // namespace

ReportOutcome run_print_zq_win(HWND parent, const std::string& designFile, std::uint8_t email_flag,
                               const std::function<void(std::uint8_t)>& metric_flag_read) {
  ResourcePicturesWin pictures;
  // The report's windows report errors under "PrintZQ" and keep the progress
  // window's placement in that section of the settings file.
  ProcedureScope procedure("PrintZQ");
  WinReportProgress progress(parent);
  // The progress window answers with the font its controls are laid out in.
  const auto units = [](HWND window) {
    return win::DialogUnits(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  };
  progress.restore_placement = [&](HWND window) { win::restore_placement("PrintZQ", window, units(window), false); };
  progress.save_placement = [&](HWND window) { win::save_placement("PrintZQ", window, units(window), false); };
  WinReportPreview preview(parent, &pictures);
  PrintZqServices s;
  s.email_flag = email_flag;
  s.metric_flag_read = metric_flag_read;
  s.progress = &progress;
  s.preview = &preview;
  s.printer = &preview;
  s.mailing = report_mailing();
  s.pictures = &pictures;
  s.clock = windows_report_clock();
  return PrintZQ(designFile, s);
}

}  // namespace zq::report
