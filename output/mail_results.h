#pragma once
// The program's two mails as messages for the mail client: "Email Results"
// carries the scratch design file and the comparison log, the report mail the
// design report as a rich-text document. The report mailing runs the whole
// way from the report's page images to the composed message. Either message
// is left open in the mail client; the user sends it from there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/mail_export.h"
#include "platform/mail_client.h"

namespace zq {

inline constexpr std::string_view kResultsSubject = "My Finished ZQ Results";

// The recipient text split at its commas, each part as it stands (a blank
// after a comma stays at the front of the next part); at least one part.
std::vector<std::string> recipient_list(std::string_view recipient);

// The comparison log in the working folder (given by its short path), as
// "Email Results" attaches it and remembers it for the report mail.
std::string results_log_path(const std::string& working_folder);

// "Email Results": the comparison log, then the scratch design file "zq.ini",
// both from the working folder and under their own names; the subject
// kResultsSubject, an empty body, high importance.
MailMessage results_mail_message(std::string_view recipient, const std::string& working_folder);

// The subject of the report mail: greets the recipient by first name.
std::string report_mail_subject(std::string_view first_name);

// The name an attachment is shown under: the part after the last separator
// found searching backwards from the path's second-to-last character.
std::string attachment_display_name(std::string_view path);

// The report mail: Report.RTF from the mail folder shown as "Report.rtf",
// then each extra attachment (trailing blanks dropped) under its display
// name, the subject without trailing blanks, the body file's lines joined
// into one, normal importance. nullopt when the body file cannot be read: no
// message is composed then.
std::optional<MailMessage> report_mail_message(std::string_view recipient, std::string_view subject,
                                               const std::string& body_file, const MailState& state);

// What the report mailing needs from outside: the mail client, the random
// draws, the clock and the recipient and first name fixed at build time.
struct MailServices {
  MailClient& client;
  RandomSource& random;
  Clock& clock;
  std::string recipient;
  std::string first_name;
};

// The report mailing of the page images (placeable metafiles, in page
// order): the mail folder prepared, the extra attachments set to the
// remembered comparison log, a new run number, the pages copied into the mail
// folder, the body file and the report document written, the report mail
// composed, and the page copies and the run's document removed again. What
// the mail client answered; nothing shown and no problem when the body file
// could not be read.
MailOutcome mail_report(const std::vector<std::string>& page_images, const std::string& working_folder,
                        MailState& state, MailServices& services);

}  // namespace zq
