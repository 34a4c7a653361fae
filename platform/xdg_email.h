#pragma once
// Linux: the message goes to the user's own mail program through xdg-email,
// which opens a compose window with it. Nothing is ever sent from here; the
// user sends it from the mail program.
#include <string>
#include <vector>

#include "platform/mail_client.h"
#include "platform/program_runner.h"

namespace zq {

// xdg-email [--subject S] [--body TEXT] [--attach F ...] RECIPIENT ...
// The body is the HTML body's text without its markup, left out when empty.
// Only attachments that are files are passed, as a mail program would refuse
// any other, under their own names (xdg-email takes no display name).
// Recipients lose the blanks around them; empty ones are left out.
std::vector<std::string> xdg_email_argv(const MailMessage& message);

class XdgEmailClient : public MailClient {
 public:
  explicit XdgEmailClient(ProgramRunner& runner) : runner_(runner) {}
  // Shown when xdg-email started and did not fail, a mail program still in
  // front of the user after the wait included; otherwise the problem is
  // no_mail_program_text().
  MailOutcome compose(const MailMessage& message) override;

 private:
  ProgramRunner& runner_;
};

}  // namespace zq
