// zqcalc --drawing OUT.pdf as a whole process: start, ReCalc, the build sheet
// laid out and written as PDF, exit.
#ifndef _WIN32
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

// Handed to posix_spawn, so the child zqcalc runs with this process's environment.
extern char** environ;

namespace {

// Each iteration times one whole zqcalc process at ZQCALC_PATH, from spawn to exit, drawing the
// typical design's build sheet as PDF.
void BM_ZqcalcDrawingPdf(benchmark::State& state) {
  const std::string out = (std::filesystem::temp_directory_path() / "zq_bench_sheet.pdf").string();
  std::vector<std::string> args = {ZQCALC_PATH, "F=7.15", "CD=2",      "LD=3", "WD=0.125",
                                   "SP=0.125",  "CCD=2",  "--drawing", out};
  std::vector<char*> argv;
  // posix_spawn needs mutable char pointers; they point into `args`, which lives until the
  // function returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // Standard output and error of the child go to /dev/null, so its printed values cost no terminal
  // time.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    int status = 0;
    // A failed spawn, a failed wait, an abnormal exit or a nonzero exit status all end the
    // benchmark with an error.
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("zqcalc --drawing failed");
      break;
    }
  }
  posix_spawn_file_actions_destroy(&quiet);
  std::filesystem::remove(out);
}
BENCHMARK(BM_ZqcalcDrawingPdf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
#endif
