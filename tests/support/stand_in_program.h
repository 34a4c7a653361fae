#pragma once
// A stand-in for an outside program (xdg-email, xdg-open): a shell script
// that writes each argument it is given on a line of its own into a file and
// exits with the given status. The file appears whole (written beside it,
// then moved), so a test waiting for a program started in the background
// never reads half of it.
#include <filesystem>
#include <fstream>
#include <string>

namespace zq::testing {

inline void write_stand_in_program(const std::filesystem::path& program, const std::filesystem::path& arguments_file,
                                   int exit_code = 0) {
  const std::string file = arguments_file.string();
  {
    std::ofstream script(program, std::ios::binary | std::ios::trunc);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << file << ".part'\n"
           << "mv '" << file << ".part' '" << file << "'\nexit " << exit_code << "\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

}  // namespace zq::testing

namespace zq::testing {

// A stand-in for a solver called as "PROGRAM -i DECK -o OUTPUT": it copies
// `output_file` to OUTPUT (when given), waits `seconds`, and exits with the
// given status.
inline void write_stand_in_solver(const std::filesystem::path& program, const std::filesystem::path& output_file,
                                  int exit_code = 0, int seconds = 0) {
  {
    std::ofstream script(program, std::ios::binary | std::ios::trunc);
    script << "#!/bin/sh\n";
    if (!output_file.empty()) script << "cp '" << output_file.string() << "' \"$4\"\n";
    if (seconds > 0) script << "sleep " << seconds << "\n";
    script << "exit " << exit_code << "\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

}  // namespace zq::testing
