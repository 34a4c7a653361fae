#pragma once
// Starting a helper program (the mail program's xdg-email) on Linux, without
// a shell, so no text of a message (a subject, a path) is ever read as shell
// syntax. Tests use RecordingProgramRunner (tests/support/facility_doubles.h).
#include <string>
#include <vector>

namespace zq {

struct RunOutcome {
  bool started = false;  // false: the program was not found or could not be run
  int exit_code = 0;     // when it ended while we waited
  bool still_running = false;
};

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // argv[0] is looked up on PATH.
  virtual RunOutcome run(const std::vector<std::string>& argv) = 0;
};

// Linux only. Waits up to a few seconds: xdg-email either fails at once or
// hands over to a mail program that may stay in front of it for as long as
// the user composes.
ProgramRunner& system_program_runner();

}  // namespace zq
