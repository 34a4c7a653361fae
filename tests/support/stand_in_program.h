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
