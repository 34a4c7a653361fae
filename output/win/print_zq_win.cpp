#include "output/win/print_zq_win.h"

namespace zq::report {

// The report without windows of its own yet: e-mail mode hands the page images
// to the installed mailing; preview mode composes the report and shows nothing.
ReportOutcome run_print_zq_win(HWND, const std::string& designFile, std::uint8_t email_flag,
                               const std::function<void(std::uint8_t)>& metric_flag_read) {
  PrintZqServices services;
  services.email_flag = email_flag;
  services.metric_flag_read = metric_flag_read;
  services.mailing = report_mailing();
  services.preview_step = [&](const ComposedReport&, const std::vector<std::filesystem::path>& page_images,
                              const PreviewRequest&) {
    if (email_flag != 0 && services.mailing) services.mailing(page_images);
    return PreviewAnswer::Close;
  };
  return PrintZQ(designFile, services);
}

}  // namespace zq::report
