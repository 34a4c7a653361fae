// Starting a helper program on Linux: posix_spawnp, no shell, so no text of
// the message (a subject, a path) is ever read as shell syntax. The program
// gets a session of its own and /dev/null for its input and output: a mail
// program that xdg-email starts may outlive the hand-off by hours, and its
// console output is not ours to show.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string_view>
#include <thread>

#include "platform/program_runner.h"

extern char** environ;

namespace zq {
namespace {

// The environment without the named variables.
std::vector<char*> environment_without(const std::vector<std::string>& unset) {
  std::vector<char*> env;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view entry(*e);
    const bool dropped = std::any_of(unset.begin(), unset.end(), [&](const std::string& name) {
      return entry.size() > name.size() && entry.substr(0, name.size()) == name && entry[name.size()] == '=';
    });
    if (!dropped) env.push_back(*e);
  }
  env.push_back(nullptr);
  return env;
}

class PosixProgramRunner : public ProgramRunner {
 public:
  std::optional<ProgramId> start(const std::vector<std::string>& argv, const std::vector<std::string>& unset) override {
    collect_released();
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env = environment_without(unset);

    posix_spawnattr_t attr;
    posix_spawn_file_actions_t files;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &files, &attr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (failed != 0) return std::nullopt;
    return static_cast<ProgramId>(pid);
  }

  std::optional<int> exit_code(ProgramId id) override {
    const auto known = ended_.find(id);
    if (known != ended_.end()) return known->second;
    int status = 0;
    pid_t done = 0;
    do {
      done = waitpid(static_cast<pid_t>(id), &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return std::nullopt;
    int code = 127;  // no longer ours to collect: count it as a failed start
    if (done == static_cast<pid_t>(id)) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ended_[id] = code;
    return code;
  }

  void release(ProgramId id) override {
    if (ended_.erase(id) == 0) released_.push_back(static_cast<pid_t>(id));
    collect_released();
  }

 private:
  // Released programs are collected once they end, so none stays a zombie.
  void collect_released() {
    std::erase_if(released_, [](pid_t pid) {
      int status = 0;
      return waitpid(pid, &status, WNOHANG) != 0;
    });
  }
  std::map<ProgramId, int> ended_;
  std::vector<pid_t> released_;
};

}  // namespace

RunOutcome run_and_wait(ProgramRunner& runner, const std::vector<std::string>& argv, std::chrono::milliseconds wait,
                        const std::vector<std::string>& unset) {
  RunOutcome outcome;
  const std::optional<ProgramId> id = runner.start(argv, unset);
  if (!id) return outcome;
  outcome.started = true;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (const std::optional<int> code = runner.exit_code(*id)) {
      runner.release(*id);
      // A shell reports a program it could not find as 127.
      if (*code == 127) outcome.started = false;
      outcome.exit_code = *code;
      return outcome;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  runner.release(*id);
  outcome.still_running = true;
  return outcome;
}

ProgramRunner& system_program_runner() {
  static PosixProgramRunner runner;
  return runner;
}

}  // namespace zq
