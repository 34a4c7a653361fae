/*
 * Turns a MailMessage into text calls on the "Outlook.Application" automation server. compose
 * chooses by use. HeldByWindow keeps one server in held_, created at the first message and reused
 * after that. Any other use creates a server for each message and releases it when compose
 * returns. Both paths use the reference text from CreateItem(0) to address the new item. Only a
 * failed server creation gives a false outcome, carrying no_mail_program_text; the answers to the
 * calls are ignored.
 */
#include "platform/win/outlook_mail.h"

#include <string>

#include "platform/quoted_text.h"

namespace zq::platform {
namespace {

constexpr const char* kOutlook = "Outlook.Application";

// The enum's own value is the number Outlook is given.
long importance_value(MailImportance importance) { return static_cast<long>(importance); }

// For example, path a.pdf with display name Report gives
// item.Attachments.Add("a.pdf",1,1,"Report").
std::string attach_call(const std::string& item, const MailAttachment& attachment) {
  std::string arguments = double_quoted(attachment.path);
  if (attachment.display_name) arguments += ",1,1," + double_quoted(*attachment.display_name);
  return item + ".Attachments.Add(" + arguments + ")";
}

// For example, {"a","b"} gives "a,b"; an empty list gives "".
std::string joined(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace

MailOutcome OutlookMailClient::compose(const MailMessage& message) {
  return use_ == MailClientUse::HeldByWindow ? compose_in_window(message) : compose_once(message);
}

// The message is shown first and filled while it is open.
MailOutcome OutlookMailClient::compose_in_window(const MailMessage& message) {
  // If an earlier creation failed, held_ is still empty, so creation is tried again for each
  // message.
  if (!held_) held_ = automation_.create(kOutlook);
  if (!held_) return {false, no_mail_program_text(message)};
  AutomationServer& mail = *held_;
  mail.activate();
  mail.put("Visible", 1L);
  const std::string item = mail.get("CreateItem(0)");
  mail.call(item + ".Display");
  // This path sets To as one comma-joined text, while compose_once adds each recipient separately.
  mail.put(item + ".To", joined(message.recipients, ','));
  mail.put(item + ".Subject", message.subject);
  mail.put(item + ".HTMLBody", message.html_body);
  mail.put(item + ".Importance", importance_value(message.importance));
  for (const MailAttachment& attachment : message.attachments) mail.call(attach_call(item, attachment));
  return {true, ""};
}

// The message is filled, then shown; the server goes with the message.
MailOutcome OutlookMailClient::compose_once(const MailMessage& message) {
  const std::unique_ptr<AutomationServer> server = automation_.create(kOutlook);
  if (!server) return {false, no_mail_program_text(message)};
  AutomationServer& mail = *server;
  const std::string item = mail.get("CreateItem(0)");
  for (const MailAttachment& attachment : message.attachments) mail.call(attach_call(item, attachment));
  for (const std::string& recipient : message.recipients)
    mail.call(item + ".Recipients.Add(" + double_quoted(recipient) + ")");
  mail.put(item + ".Subject", message.subject);
  mail.put(item + ".HTMLBody", message.html_body);
  mail.put(item + ".Importance", importance_value(message.importance));
  mail.call(item + ".Display");
  return {true, ""};
}

}  // namespace zq::platform

namespace zq {

std::unique_ptr<MailClient> make_system_mail_client(MailClientUse use) {
  return std::make_unique<platform::OutlookMailClient>(platform::system_automation(), use);
}

}  // namespace zq
