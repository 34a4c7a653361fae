/*
 * Connects the calculator's mailings to a mail client. email_results saves the scratch design,
 * puts the working folder's results log into the run's shared mail state and has the client
 * compose the results mail. report_mailing wraps mail_report in a callback for PrintZQ. A window
 * mailer either uses a given client or builds its own, and the system report mailing builds one
 * client for the run.
 */
#include "ui/mail_buttons.h"

#include <filesystem>
#include <utility>

#include "build_settings.h"
#include "platform/message_box.h"
#include "platform/working_folder.h"
#include "ui/design_buttons.h"

namespace zq {

MailState& mail_state() {
  // A function-local static: one instance for the whole run, built on first use.
  static MailState state;
  return state;
}

MailOutcome email_results(CalculatorState& window, CalculatorView& view, MailClient& client,
                          std::string_view recipient) {
  save_scratch_design(window, view);  // a file that cannot be written is simply not attached
  view.set_busy(true);
  const std::string folder = working_folder_short_path();
  window.DesignPath = folder;
  // Kept in the shared state, where report_mailing passes it on to mail_report.
  mail_state().results_log_path = results_log_path(folder);
  const MailOutcome outcome = client.compose(results_mail_message(recipient, folder));
  view.set_busy(false);
  if (!outcome.problem.empty()) view.show_message(outcome.problem, kErrorCaption);
  return outcome;
}

WindowResultsMailer::WindowResultsMailer(MailClient* client)
    : WindowResultsMailer(client, std::string(build::kSupportAddress)) {}

WindowResultsMailer::WindowResultsMailer(MailClient* client, std::string recipient)
    : own_client_(client ? nullptr : make_system_mail_client(MailClientUse::HeldByWindow)),
      client_(client ? client : own_client_.get()),
      recipient_(std::move(recipient)) {}

void WindowResultsMailer::email_results(CalculatorState& state, CalculatorView& view) {
  zq::email_results(state, view, *client_, recipient_);
}

report::ReportMailing report_mailing(MailServices services, BusyCursor* busy) {
  // mutable lets the call modify the callback's own copy of services.
  return [services, busy](const std::vector<std::filesystem::path>& page_images) mutable {
    std::vector<std::string> pages;
    for (const std::filesystem::path& p : page_images) pages.push_back(p.string());
    if (busy) busy->show();
    const MailOutcome outcome = mail_report(pages, working_folder().string(), mail_state(), services);
    // Restored before any message, so the box never shows under the wait cursor.
    if (busy) busy->restore();
    if (!outcome.problem.empty()) show_message(outcome.problem, kErrorCaption);
  };
}

report::ReportMailing system_report_mailing(BusyCursor* busy) {
  // Built on the first call and shared by every report mailing made here afterwards.
  static const std::unique_ptr<MailClient> client = make_system_mail_client(MailClientUse::PerMessage);
  return report_mailing(MailServices{*client, system_random(), system_clock(), std::string(build::kSupportAddress),
                                     std::string(build::kRecipientFirstName)},
                        busy);
}

}  // namespace zq
