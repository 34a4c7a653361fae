#pragma once
// Windows: the mail client is Outlook ("Outlook.Application"), driven through
// its automation interface. Only here does a message become Outlook's calls,
// in the order Outlook is given them:
//
// held by a calculator window (its hidden automation host), per message:
//   the server, created at the first message only; activate; Visible = 1;
//   CreateItem(0); Display; To (the recipients joined by commas); Subject;
//   HTMLBody; Importance; Attachments.Add for each attachment;
// for one message (the report mailing):
//   the server; CreateItem(0); Attachments.Add for each attachment;
//   Recipients.Add for each recipient; Subject; HTMLBody; Importance;
//   Display; the server released.
//
// An attachment with a display name is added as a copy at position 1 under
// that name, Attachments.Add("path",1,1,"name"); one without as
// Attachments.Add("path"). Texts go in double quotes, inner quotes doubled.
#include <memory>

#include "platform/mail_client.h"
#include "platform/win/automation.h"

namespace zq::platform {

class OutlookMailClient : public MailClient {
 public:
  OutlookMailClient(Automation& automation, MailClientUse use) : automation_(automation), use_(use) {}
  // Shown once Outlook is there; Outlook's own answers to the calls are not
  // looked at. Without Outlook nothing is composed, and the problem is
  // no_mail_program_text().
  MailOutcome compose(const MailMessage& message) override;

 private:
  MailOutcome compose_in_window(const MailMessage& message);
  MailOutcome compose_once(const MailMessage& message);

  Automation& automation_;
  MailClientUse use_;
  std::unique_ptr<AutomationServer> held_;  // the window's, from its first message on
};

}  // namespace zq::platform
