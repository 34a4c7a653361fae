/*
 * Shared helpers for zqcalc's file outputs: the file's extension compared without regard to case,
 * and the one failure message, which returns exit status 1.
 */
#include "cli/output_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/regular_file.h"

namespace zq::cli {

std::string lower_extension(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  // The cast to unsigned char keeps std::tolower defined for any byte. For example, "Report.PDF"
  // gives ".pdf".
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

int file_not_written(std::string_view what, const std::string& out_file, std::ostream& err) {
  err << "zqcalc: could not write the " << what << " '" << out_file << "'";
  // The reason is chosen by the file's kind: "not an ordinary file", or "read-only" for a regular
  // file that may not be written. Any other case gets no reason.
  if (file_kind(out_file) == FileKind::Other)
    err << " (not an ordinary file)";
  else if (file_kind(out_file) == FileKind::Regular && !may_write_file(out_file))
    err << " (read-only)";
  err << "\n";
  return 1;
}

}  // namespace zq::cli
