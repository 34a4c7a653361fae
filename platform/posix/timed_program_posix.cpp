// The solver runs as a child process started with posix_spawnp: no shell, so
// a folder name is never read as shell syntax, and /dev/null for its console,
// since everything it has to say goes into its output file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/timed_program.h"

extern char** environ;

namespace zq {
namespace {

constexpr int kSolverNice = 10;

// Waits for the child without blocking; the exit status once it has ended.
std::optional<int> ended(pid_t pid) {
  int status = 0;
  pid_t done = 0;
  do {
    done = waitpid(pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return std::nullopt;
  if (done < 0) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void end_and_collect(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

TimedRunOutcome run_to_end(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                           const std::atomic<bool>* cancel) {
  TimedRunOutcome outcome;
  if (argv.empty()) return outcome;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) return outcome;
  // Below the caller's priority, so a window waiting on it keeps the
  // processor whenever it has something to do while both cores compute.
  setpriority(PRIO_PROCESS, static_cast<id_t>(pid), kSolverNice);

  // Short polls at first, since most runs end within tens of milliseconds.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    if (const std::optional<int> code = ended(pid)) {
      outcome.ending = TimedRunOutcome::Ending::Exited;
      outcome.exit_code = *code;
      // A program that could not be executed after the spawn reports 127.
      if (*code == 127) outcome.ending = TimedRunOutcome::Ending::NotFound;
      return outcome;
    }
    if (cancel && cancel->load()) {
      end_and_collect(pid);
      outcome.ending = TimedRunOutcome::Ending::Cancelled;
      return outcome;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      end_and_collect(pid);
      outcome.ending = TimedRunOutcome::Ending::TimedOut;
      return outcome;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
}

std::optional<std::filesystem::path> make_scratch_folder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  // mkdtemp makes the folder with access for this user only.
  std::string pattern = (tmp / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return std::nullopt;
  return std::filesystem::path(pattern);
}

}  // namespace zq
