#pragma once
// The calculator session's mailings: the "Email Results" button of both
// calculator windows (the scratch design file and the comparison log to the
// mail client), the report mailing that "email Report" reaches through
// PrintZQ's e-mail mode, and the mail state both windows share.
//
// A calculator window keeps one WindowResultsMailer for its "Email Results"
// button; the desktop program installs the report mailing once at start-up:
//   zq::report::set_report_mailing(zq::system_report_mailing(&busy_cursor));
#include <memory>
#include <string>
#include <string_view>

#include "output/mail_results.h"
#include "output/print_zq.h"
#include "platform/busy_cursor.h"
#include "platform/mail_client.h"
#include "ui/calculator.h"
#include "ui/calculator_state.h"

namespace zq {

// The mail state of the whole run (ResultsLogPath, the mail folder, the run
// number, the extra attachments), shared by both calculator windows. Only one
// window acts at a time, so it is a plain value.
MailState& mail_state();

// The "Email Results" button: writes the scratch design file (taking the
// screen); then, with the busy cursor on, points DesignPath at the working
// folder, remembers the comparison log there as ResultsLogPath and has the
// mail client compose the results mail. A mail client that cannot be reached
// is told in one message once the cursor is back.
MailOutcome email_results(CalculatorState& window, CalculatorView& view, MailClient& client,
                          std::string_view recipient);

// "Email Results" of one calculator window. The window holds its mail client
// from the first press for later ones: the desktop's own unless one is given
// (not owned).
class WindowResultsMailer : public calculator::ResultsMailer {
 public:
  explicit WindowResultsMailer(MailClient* client = nullptr);
  WindowResultsMailer(MailClient* client, std::string recipient);
  void email_results(CalculatorState& state, CalculatorView& view) override;

 private:
  std::unique_ptr<MailClient> own_client_;
  MailClient* client_;
  std::string recipient_;
};

// The report mailing as PrintZQ's e-mail mode takes it: the page images go to
// mail_report with the working folder and the run's mail state, the busy
// cursor (may be null) on meanwhile. A mail client that cannot be reached is
// told in one message box.
report::ReportMailing report_mailing(MailServices services, BusyCursor* busy = nullptr);
// The same with the desktop's mail client, draws and clock and this build's
// recipient and first name.
report::ReportMailing system_report_mailing(BusyCursor* busy = nullptr);

}  // namespace zq
