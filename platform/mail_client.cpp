/*
 * Builds the text shown when no mail program starts, naming the folder of the first attachment
 * that has a path, so the files can be found by hand.
 */
#include "platform/mail_client.h"

#include <filesystem>
#include <string_view>

namespace zq {

namespace {
constexpr std::string_view kNoMailProgram = "No mail program could be started, so the message was not opened.";
}

std::string no_mail_program_text(const MailMessage& message) {
  for (const MailAttachment& attachment : message.attachments) {
    if (attachment.path.empty()) continue;
    return no_mail_program_text_naming(std::filesystem::path(attachment.path).parent_path().string());
  }
  // With no attachment path at all, only the first sentence is returned.
  return std::string(kNoMailProgram);
}

std::string no_mail_program_text_naming(const std::string& folder) {
  return std::string(kNoMailProgram) + "|The files for it are in the folder|" + folder;
}

}  // namespace zq
