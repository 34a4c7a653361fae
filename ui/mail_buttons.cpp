#include "ui/mail_buttons.h"

#include <filesystem>

#include "platform/working_folder.h"
#include "ui/design_buttons.h"

namespace zq {
MailState& mail_state() {
  static MailState state;
  return state;
}

void email_results(MailHost& host, CalculatorState& window, CalculatorView& view, MailServices& services) {
  WriteScratchDesign(window, view);  // a file that cannot be written is simply not attached
  BusyCursor* earlier = services.busy;
  services.busy = nullptr;
  view.set_busy(true);
  EmailResults(host, working_folder_short_path(), window.DesignPath, mail_state(), services);
  view.set_busy(false);
  services.busy = earlier;
}

void WindowResultsMailer::email_results(CalculatorState& state, CalculatorView& view) {
  MailServices services = system_mail_services();
  zq::email_results(host_, state, view, services);
}

report::ReportMailing report_mailing(MailServices services) {
  return [services](const std::vector<std::filesystem::path>& page_images) mutable {
    std::vector<std::string> pages;
    for (const std::filesystem::path& p : page_images) pages.push_back(p.string());
    MailReport(pages, working_folder().string(), mail_state(), services);
  };
}

report::ReportMailing system_report_mailing(BusyCursor* busy) { return report_mailing(system_mail_services(busy)); }

}  // namespace zq
