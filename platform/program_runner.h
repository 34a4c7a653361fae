#pragma once
// Starting a helper program (the mail program's xdg-email) on Linux, without
// a shell, so no text of a message (a subject, a path) is ever read as shell
// syntax. Tests use RecordingProgramRunner (tests/support/facility_doubles.h).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zq {

struct RunOutcome {
  bool started = false;  // false: the program was not found or could not be run
  int exit_code = 0;     // when it ended while we waited
  bool still_running = false;
};

// A program started by a ProgramRunner, as long as it is watched.
using ProgramId = long;

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // Starts argv[0], looked up on PATH, detached from the program: a session
  // of its own, input from and output to /dev/null, and without the
  // environment variables named in `unset`. Returns at once; nullopt when the
  // program could not be started.
  virtual std::optional<ProgramId> start(const std::vector<std::string>& argv,
                                         const std::vector<std::string>& unset = {}) = 0;
  // The exit code once the program has ended (128 + signal when killed);
  // nullopt while it runs. Never waits.
  virtual std::optional<int> exit_code(ProgramId id) = 0;
  // Stops watching: the program is collected whenever it ends.
  virtual void release(ProgramId id) = 0;
};

// Starts the program and waits up to `wait` for it to end: either it ends
// (its exit code), or it is still running and left to itself.
RunOutcome run_and_wait(ProgramRunner& runner, const std::vector<std::string>& argv,
                        std::chrono::milliseconds wait = std::chrono::seconds(4),
                        const std::vector<std::string>& unset = {});

// Linux only.
ProgramRunner& system_program_runner();

}  // namespace zq
