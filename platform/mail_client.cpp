#include "platform/mail_client.h"

#include <filesystem>

namespace zq {

std::string no_mail_program_text(const MailMessage& message) {
  std::string text = "No mail program could be started, so the message was not opened.";
  for (const MailAttachment& attachment : message.attachments) {
    if (attachment.path.empty()) continue;
    const std::filesystem::path folder = std::filesystem::path(attachment.path).parent_path();
    return text + "|The files for it are in the folder|" + folder.string();
  }
  return text;
}

}  // namespace zq
