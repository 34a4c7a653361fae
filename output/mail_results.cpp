/*
 * Builds the two mail messages and runs the report mailing. mail_report prepares the mail folder
 * and draws a run number, in that order, because every working-file path depends on both. It then
 * copies the pages, writes the body and document through WriteMailBody, and turns the body file
 * into a message with report_mail_message. After composing, it removes the run's page copies and
 * document. The file names and joining rules here must match what the mail client and the
 * comparison log expect.
 */
#include "output/mail_results.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/regular_file.h"
#include "storage/comparison_log.h"
#include "storage/design_file.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

// Only trailing blanks go; leading blanks stay, so " b" keeps its blank.
std::string clip(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A file in a folder; a folder that cannot be named gives the bare name.
std::string in_folder(const std::string& folder, std::string_view name) {
  // With no folder the name is taken relative to the process's current folder.
  if (folder.empty()) return std::string(name);
  if (folder.back() == kPathSeparator) return folder + std::string(name);
  return folder + kPathSeparator + std::string(name);
}

// The comparison log's name where rows go: on Windows the letter case does
// not matter, elsewhere the log's own spelling must be used.
std::string_view log_file_name() {
#ifdef _WIN32
  return "zq.csv";
#else
  return kLogFileName;
#endif
}

// The body file's lines joined, without line breaks or trailing spaces.
bool read_joined_body(const std::string& body_file, std::string& body) {
  // Reading stops at this size, so an oversized or non-regular body file fails and the report mail
  // is not composed.
  constexpr std::size_t kMaxBodyBytes = 1 << 20;  // the program's own body is a few hundred bytes
  const FileRead read = read_regular_file(body_file, kMaxBodyBytes);
  if (read.status != ReadStatus::Read) return false;
  std::istringstream in(read.bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Each line and the text so far are clipped before joining, with no separator added. For
    // example "a  ", then " b" gives "a b": the leading blank of the second line survives.
    body = clip(body) + clip(line);
  }
  body = clip(body);
  return true;
}

void remove_quietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

// Example: "x@a, y@b" gives "x@a" and " y@b"; "" gives one empty part; "a," gives "a" and "".
std::vector<std::string> recipient_list(std::string_view recipient) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = recipient.find(',', from);
    // At the last part comma is npos, so the count is huge and substr takes the rest.
    parts.emplace_back(recipient.substr(from, comma - from));
    if (comma == std::string_view::npos) return parts;
    from = comma + 1;
  }
}

std::string results_log_path(const std::string& working_folder) { return in_folder(working_folder, log_file_name()); }

MailMessage results_mail_message(std::string_view recipient, const std::string& working_folder) {
  MailMessage m;
  m.recipients = recipient_list(recipient);
  m.subject = std::string(kResultsSubject);
  m.importance = MailImportance::High;
  m.attachments = {{results_log_path(working_folder), std::nullopt},
                   {in_folder(working_folder, kScratchFileName), std::nullopt}};
  return m;
}

std::string report_mail_subject(std::string_view first_name) {
  return "Hi " + std::string(first_name) + ", my ZQ results are attached";
}

std::string attachment_display_name(std::string_view path) {
  if (path.size() < 2) return std::string(path);
  // The search starts one character before the end, so a trailing separator is kept. With '/' as
  // separator, "dir/sub/" shows as "sub/"; a path shorter than 2 characters is returned unchanged.
  std::size_t sep = path.rfind(kPathSeparator, path.size() - 2);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::optional<MailMessage> report_mail_message(std::string_view recipient, std::string_view subject,
                                               const std::string& body_file, const MailState& state) {
  MailMessage m;
  // The body is read first; on failure nothing else is built.
  if (!read_joined_body(body_file, m.html_body)) return std::nullopt;
  m.attachments.push_back({report_attachment_path(state), "Report.rtf"});
  for (const std::string& entry : state.extra_attachments) {
    std::string path = clip(entry);
    std::string shown = attachment_display_name(path);
    m.attachments.push_back({std::move(path), std::move(shown)});
  }
  m.recipients = recipient_list(recipient);
  m.subject = clip(std::string(subject));
  m.importance = MailImportance::Normal;
  return m;
}

MailOutcome mail_report(const std::vector<std::string>& page_images, const std::string& working_folder,
                        MailState& state, MailServices& services) {
  prepare_mail_folder(state, working_folder);
  // Replaces any earlier list; only the remembered comparison log is attached besides the report.
  state.extra_attachments = {state.results_log_path};
  state.run_number = draw_run_number(services.random);
  const int pages = static_cast<int>(page_images.size());
  for (int i = 1; i <= pages; ++i) {
    // A page copy that fails must not leave an earlier run's page in its place.
    constexpr std::size_t kMaxPageImageBytes = std::size_t{256} << 20;
    // A copy that fails can leave a partial or older file under the same name; since run numbers
    // repeat (11..99), that file is removed.
    if (!copy_regular_file(page_images[i - 1], page_copy_path(state, i), kMaxPageImageBytes) &&
        file_kind(page_copy_path(state, i)) == FileKind::Regular)
      remove_quietly(page_copy_path(state, i));
  }
  ExportContext ctx{state, services.random, services.clock};
  // Its result is ignored: a missing body file shows up as nullopt below, and a failed document
  // leaves no Report.RTF.
  WriteMailBody(mail_body_path(state), pages, ctx);
  // Stays default-constructed when no message could be built.
  MailOutcome outcome;
  if (const auto message = report_mail_message(services.recipient, report_mail_subject(services.first_name),
                                               mail_body_path(state), state)) {
    outcome = services.client.compose(*message);
  }
  // The page copies and this run's document are removed even when composing failed; Report.RTF and
  // the body file are left in place here.
  for (int i = 1; i <= pages; ++i) remove_quietly(page_copy_path(state, i));
  remove_quietly(rtf_document_path(state));
  return outcome;
}

}  // namespace zq
