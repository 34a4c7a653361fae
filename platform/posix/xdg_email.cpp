#include "platform/xdg_email.h"

#include <filesystem>
#include <system_error>

namespace zq {
namespace {

std::string trim_blanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The text a reader of the HTML body sees: markup dropped, line breaks and
// tabs as blanks.
std::string body_text(const std::string& html) {
  std::string text;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<')
      in_tag = true;
    else if (c == '>')
      in_tag = false;
    else if (!in_tag)
      text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
  }
  return trim_blanks(text);
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

}  // namespace

std::vector<std::string> xdg_email_argv(const MailMessage& message) {
  std::vector<std::string> argv{"xdg-email"};
  if (!message.subject.empty()) argv.insert(argv.end(), {"--subject", message.subject});
  const std::string body = body_text(message.html_body);
  if (!body.empty()) argv.insert(argv.end(), {"--body", body});
  for (const MailAttachment& a : message.attachments) {
    if (is_file(a.path)) argv.insert(argv.end(), {"--attach", a.path});
  }
  for (const std::string& r : message.recipients) {
    std::string address = trim_blanks(r);
    if (!address.empty()) argv.push_back(std::move(address));
  }
  return argv;
}

MailOutcome XdgEmailClient::compose(const MailMessage& message) {
  const RunOutcome run = runner_.run(xdg_email_argv(message));
  const bool failed = !run.started || (!run.still_running && run.exit_code != 0);
  if (failed) return {false, no_mail_program_text(message)};
  return {true, ""};
}

// Both uses are the same here: each message is handed over whole, once.
std::unique_ptr<MailClient> make_system_mail_client(MailClientUse /*use*/) {
  return std::make_unique<XdgEmailClient>(system_program_runner());
}

}  // namespace zq
