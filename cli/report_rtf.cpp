/*
 * Writes the design report as an RTF document. It composes the report as report_output does and
 * writes each page as an image into a temporary folder of its own. It then builds the document
 * from those image files and removes the folder whether or not the document was written.
 */
#include "cli/report_rtf.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/output_file.h"
#include "cli/report_output.h"
#include "output/mail_export.h"
#include "output/print_zq.h"
#include "output/wmf_writer.h"
#include "platform/regular_file.h"

namespace zq::cli {
namespace {

namespace fs = std::filesystem;

// A folder of this run's own for the page images.
fs::path fresh_folder() {
  // The error_code overloads turn filesystem failures into an empty path instead of exceptions.
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return {};
  // Tries up to 16 random names; create_directory reports false for an existing folder, so a name
  // already taken is passed over rather than shared.
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path folder = base / ("zqcalc-rtf-" + std::to_string(system_random().between(0, 999999999)));
    if (fs::create_directory(folder, ec) && !ec) return folder;
  }
  return {};
}

}  // namespace

// The same case-insensitive test as lower_extension: "A.RTF" counts.
bool is_rtf_report_name(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".rtf";
}

int write_report_rtf(const std::string& design_file, const std::string& rtf_file, std::ostream& err) {
  // Checked before any composing or image writing.
  if (!may_write_file(rtf_file)) return file_not_written("report", rtf_file, err);
  const ReportRenderHooks& hooks = report_render_hooks();
  const report::ReportClock clock = hooks.clock ? hooks.clock() : report::system_report_clock();
  const report::PictureSource* pictures = hooks.pictures ? hooks.pictures() : nullptr;
  const report::ComposedReport composed = report::design_report(design_file, clock);
  fs::path folder = fresh_folder();
  std::vector<fs::path> images;
  // Without a folder there are no images, so `pages` stays empty and the function ends with status
  // 1.
  if (!folder.empty()) images = report::write_page_images(composed, pictures, folder, "page");
  std::vector<std::string> pages;
  for (const fs::path& p : images) pages.push_back(p.string());
  int result =
      pages.empty() ? 1 : WriteRtfDocument(rtf_file, pages, draw_picture_tag(system_random()), system_clock().now());
  std::error_code ec;
  // The folder is removed before either result is reported; a failure to remove it is ignored.
  if (!folder.empty()) fs::remove_all(folder, ec);
  // Missing page images get their own message, ahead of the document's result.
  if (pages.empty()) {
    err << "zqcalc: could not write the report's page images\n";
    return 1;
  }
  if (result != 0) return file_not_written("report", rtf_file, err);
  return 0;
}

}  // namespace zq::cli
