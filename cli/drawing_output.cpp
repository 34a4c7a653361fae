/*
 * Keeps one process-wide drawing writer, empty until a desktop build installs one, and uses it
 * both to vet a --drawing file name and to write the build sheet. Every failure to write gets the
 * shared message and exit status 1 from file_not_written.
 */
#include "cli/drawing_output.h"

#include <ostream>

#include "cli/output_file.h"
#include "platform/regular_file.h"

namespace zq::cli {
namespace {

// A function-local static is built on first use, so a writer installed by another file's static
// initializer before main is kept and not overwritten by later construction.
DrawingWriter& writer() {
  static DrawingWriter w;
  return w;
}

}  // namespace

void set_drawing_writer(DrawingWriter w) { writer() = std::move(w); }

std::optional<std::string> drawing_name_problem(const std::string& out_file) {
  const std::string ext = lower_extension(out_file);
  if (ext != ".svg" && ext != ".pdf" && ext != ".png")
    return "--drawing writes a .svg, .pdf or .png file, not '" + out_file + "'";
  if (!writer()) return "this zqcalc was built without the desktop program, so it draws no build sheet";
  return std::nullopt;
}

int write_drawing_file(const drawing::Picture& sheet, const std::string& out_file, const std::string& title,
                       std::ostream& err) {
  // An empty writer, a file that may not be written, and a writer returning false all lead to the
  // same message and status 1.
  if (writer() && may_write_file(out_file) && writer()(sheet, out_file, title)) return 0;
  return file_not_written("build sheet", out_file, err);
}

}  // namespace zq::cli
