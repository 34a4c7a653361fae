#pragma once
// The desktop's mail client. The program never sends mail itself: it opens a
// new message in the user's mail client, which shows it for the user to
// review and send. Windows: Outlook through its automation interface
// (platform/win/outlook_mail.h); Linux: the user's own mail program through
// xdg-email (platform/xdg_email.h). Tests use RecordingMailClient
// (tests/support/facility_doubles.h).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zq {

struct MailAttachment {
  std::string path;
  // The name the message shows the file under; none: the file's own name.
  std::optional<std::string> display_name;
  friend bool operator==(const MailAttachment&, const MailAttachment&) = default;
};

enum class MailImportance : long { Low = 0, Normal = 1, High = 2 };

struct MailMessage {
  // Each address as it stands; a blank around one is the mail client's to drop.
  std::vector<std::string> recipients;
  std::string subject;
  std::string html_body;
  // In order. A file the mail client cannot attach (missing, empty path) is
  // simply missing from the message.
  std::vector<MailAttachment> attachments;
  MailImportance importance = MailImportance::Normal;
  friend bool operator==(const MailMessage&, const MailMessage&) = default;
};

struct MailOutcome {
  bool shown = false;   // the message is open in the mail client
  std::string problem;  // for the user when it is not; "" when there is nothing to tell
};

class MailClient {
 public:
  virtual ~MailClient() = default;
  // Opens a new message with these contents in the mail client and returns
  // without waiting for the user.
  virtual MailOutcome compose(const MailMessage& message) = 0;
};

// How a mail client is used. A calculator window holds its client from the
// first "Email Results" for later ones, and each of its messages is shown as
// soon as it exists and filled while open. The report mailing reaches the
// mail client afresh for each message and shows the message once it is
// filled.
enum class MailClientUse { HeldByWindow, PerMessage };

// The platform's mail client.
std::unique_ptr<MailClient> make_system_mail_client(MailClientUse use);

// The one message shown when no mail program could be started: it names the
// folder of the first file meant for the message, so the files can be
// attached by hand.
std::string no_mail_program_text(const MailMessage& message);
// The same message naming `folder`.
std::string no_mail_program_text_naming(const std::string& folder);

}  // namespace zq
