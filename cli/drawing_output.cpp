#include "cli/drawing_output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include "platform/regular_file.h"

namespace zq::cli {
namespace {

DrawingWriter& writer() {
  static DrawingWriter w;
  return w;
}

std::string lower_extension(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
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
  if (writer() && may_write_file(out_file) && writer()(sheet, out_file, title)) return 0;
  err << "zqcalc: could not write the build sheet '" << out_file << "'";
  if (file_kind(out_file) == FileKind::Other)
    err << " (not an ordinary file)";
  else if (file_kind(out_file) == FileKind::Regular && !may_write_file(out_file))
    err << " (read-only)";
  err << "\n";
  return 1;
}

}  // namespace zq::cli
