#pragma once
// zqcalc --drawing FILE: the build sheet of the recalculated design as SVG,
// PDF or PNG. Rendering needs Qt, which zqcalc's desktop build installs here
// at start-up (cli/qt/), so the core library never calls Qt itself.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "design/antenna_drawing.h"

namespace zq::cli {

// Writes the page to the file, its format by the file's extension (".svg",
// ".pdf", ".png"); true when written. Empty: this build draws no files.
using DrawingWriter = std::function<bool(const drawing::Picture&, const std::string& file, const std::string& title)>;
void set_drawing_writer(DrawingWriter writer);

// Why `out_file` cannot name a build sheet this zqcalc writes (another
// extension, or a build without the desktop program), or nullopt.
std::optional<std::string> drawing_name_problem(const std::string& out_file);

// Writes `sheet` to `out_file`; 0, or 1 after saying why it was not written.
int write_drawing_file(const drawing::Picture& sheet, const std::string& out_file, const std::string& title,
                       std::ostream& err);

}  // namespace zq::cli
