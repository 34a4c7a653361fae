#pragma once
// Running a solver program to its end: started without a shell (each argument
// reaches it as it is), below the caller's priority (a window waiting on it
// stays responsive while the solver keeps the cores busy), its console
// output discarded, waited for up to a time limit and ended by its process id
// when the limit passes or the caller cancels. Its working files go in a
// scratch folder of the user's own.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zq {

struct TimedRunOutcome {
  enum class Ending {
    Exited,     // it ended by itself: exit_code holds its status
    NotFound,   // the program is not installed (not on the search path)
    TimedOut,   // still running at the limit: ended by its id
    Cancelled,  // the caller cancelled: ended by its id
  };
  Ending ending = Ending::NotFound;
  int exit_code = 0;
};

// Runs argv[0], looked up on the search path, and waits for it. `cancel`, when
// given, is polled while it runs.
TimedRunOutcome run_to_end(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                           const std::atomic<bool>* cancel = nullptr);

// A new, empty folder in the temporary folder that only this user may enter
// (its name starts with `prefix`); nullopt when none can be made. The caller
// removes it when done.
std::optional<std::filesystem::path> make_scratch_folder(const std::string& prefix);

}  // namespace zq
