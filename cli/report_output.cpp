/*
 * Holds the process-wide report hooks a desktop build installs and vets a --report name against
 * them. It writes the report composed from the design file, dated by the hook's clock or else the
 * system's. A PDF goes through the write_pdf hook. Any other report is written as one metafile per
 * page. Name problems give status 2 and unwritten files give status 1.
 */
#include "cli/report_output.h"

#include <filesystem>
#include <ostream>

#include "cli/output_file.h"
#include "output/print_zq.h"
#include "output/wmf_writer.h"
#include "platform/regular_file.h"

namespace zq::cli {
namespace {

// A function-local static, so hooks installed by a static initializer before main are kept.
ReportRenderHooks& hooks() {
  static ReportRenderHooks h;
  return h;
}

}  // namespace

void set_report_render_hooks(ReportRenderHooks h) { hooks() = std::move(h); }
const ReportRenderHooks& report_render_hooks() { return hooks(); }

std::optional<std::string> report_name_problem(const std::string& out_file) {
  const std::string ext = lower_extension(out_file);
  if (ext != ".wmf" && ext != ".pdf" && ext != ".rtf")
    return "--report writes a .pdf, .wmf or .rtf file, not '" + out_file + "'";
  // Only PDF needs a hook; a .wmf uses the core's own metafile writer.
  if (ext == ".pdf" && !hooks().write_pdf)
    return "this zqcalc was built without the desktop program, so it writes no PDF; use a .wmf file";
  return std::nullopt;
}

int write_report_file(const std::string& design_file, const std::string& out_file, std::ostream& err) {
  const std::string ext = lower_extension(out_file);
  // A .rtf report is the document writer's (report_rtf.h), not this one's.
  const auto problem = ext == ".rtf" ? "--report writes a .pdf or .wmf file here, not '" + out_file + "'"
                                     : report_name_problem(out_file);
  if (problem) {
    err << "zqcalc: " << *problem << "\n";
    return 2;
  }
  // Writability is checked before the report is composed, so no work is wasted on a file that
  // cannot be written.
  if (!may_write_file(out_file)) return file_not_written("report", out_file, err);
  const report::ReportClock clock = hooks().clock ? hooks().clock() : report::system_report_clock();
  const report::ComposedReport report = report::design_report(design_file, clock);
  if (ext == ".pdf") {
    // write_pdf is set here, since report_name_problem refused a .pdf when it was empty.
    if (hooks().write_pdf(report, out_file)) return 0;
    return file_not_written("report", out_file, err);
  }
  const report::PictureSource* pictures = hooks().pictures ? hooks().pictures() : nullptr;
  const std::filesystem::path out(out_file);
  for (std::size_t page = 0; page < report.pages.size(); ++page) {
    std::filesystem::path file = out;
    // Page 1 takes the given name; later pages get their number added to the stem in the same
    // folder. For example, "out.wmf" gives "out2.wmf", "out3.wmf".
    if (page > 0) file.replace_filename(out.stem().string() + std::to_string(page + 1) + out.extension().string());
    // Writing stops at the first page that fails; pages already written stay.
    if (!report::write_file_bytes(file, report::page_metafile(report.pages[page], pictures)))
      return file_not_written("report", file.string(), err);
  }
  return 0;
}

}  // namespace zq::cli
