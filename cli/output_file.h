#pragma once
// What zqcalc's file outputs (report, build sheet, plot, deck) share: the
// kind of file a name asks for, and the one way of saying a file was not
// written.
#include <ostream>
#include <string>
#include <string_view>

namespace zq::cli {

// The extension of `file`'s name in lower case, with its dot (".pdf"); empty
// when it has none.
std::string lower_extension(const std::string& file);

// Says on `err` that the `what` ("report", "build sheet", …) could not be
// written to `out_file`, with the reason where one is known (not an ordinary
// file, read-only); returns 1, zqcalc's exit status for it.
int file_not_written(std::string_view what, const std::string& out_file, std::ostream& err);

}  // namespace zq::cli
