#pragma once
// The calculator session's mailings: the "Email Results" button of both
// calculator windows (the scratch design file and the comparison log to the
// mail client), the report mailing that "email Report" reaches through
// PrintZQ's e-mail mode, and the mail state both windows share.
//
// A calculator window keeps one WindowResultsMailer for its "Email Results"
// button; the desktop program installs the report mailing once at start-up:
//   zq::report::set_report_mailing(zq::system_report_mailing(&busy_cursor));
#include "output/mail_results.h"
#include "output/print_zq.h"
#include "ui/calculator.h"
#include "ui/calculator_state.h"

namespace zq {

// The mail state of the whole run (ResultsLogPath, the mail folder, the run
// number, the extra attachments), shared by both calculator windows. Only one
// window acts at a time, so it is a plain value.
MailState& mail_state();

// The whole "Email Results" button of a calculator window: writes the scratch
// design file (taking the screen), then mails it with the comparison log from
// the working folder, the window's busy cursor on meanwhile.
void email_results(MailHost& host, CalculatorState& window, CalculatorView& view, MailServices& services);

// "Email Results" of one calculator window with the desktop's mail client,
// kept in the window's host from the first press for later ones.
class WindowResultsMailer : public calculator::ResultsMailer {
 public:
  void email_results(CalculatorState& state, CalculatorView& view) override;

 private:
  MailHost host_;
};

// The report mailing as PrintZQ's e-mail mode takes it: the page images go to
// MailReport with the working folder and the run's mail state.
report::ReportMailing report_mailing(MailServices services);
// The same with the desktop's mail client and the given busy cursor.
report::ReportMailing system_report_mailing(BusyCursor* busy = nullptr);

}  // namespace zq
