/*
 * Runs the nec2c program on a deck in a scratch folder of its own, then reads the feed impedance
 * for each frequency from what it printed. Nec2cSolver::solve writes the deck and runs the program
 * under a time limit that can be cancelled. It turns each way the run can end into a Solution
 * message and passes a finished run's output to read_impedances, which also checks the count and
 * that each value is finite. ScratchFolder deletes the folder when solve returns, so every early
 * return cleans up too.
 */
#include "simulation/nec_solver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/timed_program.h"

namespace zq::nec {
namespace {

// The solver's output files run to some hundred kilobytes per deck.
constexpr std::uintmax_t kLargestOutput = 64u << 20;

std::string mhz(double f) {
  char text[32];
  // Six significant digits are enough for a frequency in a message: 14.2 stays "14.2".
  std::snprintf(text, sizeof text, "%.6g", f);
  return text;
}

// The last line with text, where nec2c writes why it stopped.
std::string last_line(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line)) {
    // Lines holding only blanks are skipped, and leading blanks are dropped from the rest. Empty
    // text gives an empty string.
    const auto first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos) last = line.substr(first);
  }
  while (!last.empty() && (last.back() == '\r' || last.back() == ' ')) last.pop_back();
  return last;
}

bool write_text(const std::filesystem::path& file, const std::string& text) {
  // Binary mode writes the deck's "\n" line ends without translation.
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Success needs both a complete write and a clean close, since buffered data may fail only on
  // fclose.
  return std::fclose(f) == 0 && written;
}

std::optional<std::string> read_text(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // An output larger than kLargestOutput (64 MiB), or one whose size cannot be read, is treated as
  // unreadable.
  if (ec || size > kLargestOutput) return std::nullopt;
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text(size, '\0');
  const std::size_t got = std::fread(text.data(), 1, text.size(), f);
  std::fclose(f);
  // The string is shrunk to the bytes actually read, in case fewer arrived than the size promised.
  text.resize(got);
  return text;
}

struct ScratchFolder {
  std::optional<std::filesystem::path> path = make_scratch_folder("zq-nec-");
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (path) std::filesystem::remove_all(*path, ec);
  }
};

}  // namespace

// Windows has no package manager to name: the program is found on the PATH.
#ifdef _WIN32
const char* const kSolverMissing =
    "The simulation needs the program nec2c, which was not found: put nec2c.exe in a folder on the PATH "
    "and simulate again.";
#else
const char* const kSolverMissing =
    "The simulation needs the program nec2c, which is not installed: install the package nec2c "
    "(e.g. apt install nec2c) and simulate again.";
#endif

Solution read_impedances(const std::string& output, const std::vector<double>& frequencies) {
  Solution s;
  std::istringstream in(output);
  std::string line;
  // Each frequency's table of antenna input parameters: a header, a line of
  // units, then the source segment's tag, segment, voltage, current,
  // impedance, admittance and power.
  while (std::getline(in, line)) {
    // Only a line naming TAG, VOLTAGE and IMPEDANCE (OHMS) together is taken as the table header.
    if (line.find("TAG") == std::string::npos || line.find("IMPEDANCE (OHMS)") == std::string::npos ||
        line.find("VOLTAGE") == std::string::npos)
      continue;
    std::string units, values;
    // A header without the two lines after it ends the search.
    if (!std::getline(in, units) || !std::getline(in, values)) break;
    std::istringstream row(values);
    std::vector<double> numbers;
    std::string field;
    while (row >> field) {
      char* end = nullptr;
      const double v = std::strtod(field.c_str(), &end);
      // A field that is not wholly a number becomes NaN rather than being dropped, so the later
      // fields keep their positions.
      numbers.push_back(end && *end == '\0' ? v : NAN);
    }
    // The fields are tag, segment, voltage (real, imaginary), current (real, imaginary), then
    // impedance at indices 6 and 7. A row with fewer than 8 fields gives NaN, which is caught
    // below.
    s.impedances.emplace_back(numbers.size() >= 8 ? numbers[6] : NAN, numbers.size() >= 8 ? numbers[7] : NAN);
  }
  for (std::size_t i = 0; i < s.impedances.size() && i < frequencies.size(); ++i) {
    // The first non-finite impedance found ends the parse with that frequency's message and no
    // impedances.
    if (std::isfinite(s.impedances[i].real()) && std::isfinite(s.impedances[i].imag())) continue;
    s.message = "nec2c gave no finite feed impedance at " + mhz(frequencies[i]) +
                " MHz (it printed a value that is not a number): the model is beyond what it can solve.";
    s.impedances.clear();
    return s;
  }
  // Fewer or more tables than frequencies means the run stopped early or printed extra, so no
  // partial list is returned.
  if (s.impedances.size() != frequencies.size()) {
    s.message =
        "nec2c's output holds " + std::to_string(s.impedances.size()) + " feed impedances for " +
        std::to_string(frequencies.size()) + " frequencies: " +
        (output.empty() ? std::string("it wrote nothing") : "its last line reads \"" + last_line(output) + "\"") + ".";
    s.impedances.clear();
  }
  return s;
}

Solution Nec2cSolver::solve(const std::string& deck, const std::vector<double>& frequencies,
                            const std::atomic<bool>* cancel) {
  Solution s;
  ScratchFolder folder;
  if (!folder.path) {
    s.message = "No scratch folder could be made in the temporary folder for the simulation.";
    return s;
  }
  const std::filesystem::path input = *folder.path / "zq.nec";
  const std::filesystem::path output = *folder.path / "zq.out";
  if (!write_text(input, deck)) {
    s.message = "The simulation's deck could not be written to " + input.string() + ".";
    return s;
  }
  const TimedRunOutcome run = run_to_end({program_, "-i", input.string(), "-o", output.string()}, limit_, cancel);
  switch (run.ending) {
    case TimedRunOutcome::Ending::NotFound:
      s.message = kSolverMissing;
      return s;
    case TimedRunOutcome::Ending::Cancelled:
      s.cancelled = true;
      return s;
    case TimedRunOutcome::Ending::TimedOut:
      // Whole seconds come from integer division: 60000 ms reads as 60, and a limit under 1000 ms
      // reads as 0.
      s.message = "nec2c did not finish within " + std::to_string(limit_.count() / 1000) +
                  " s and was stopped; the model may be more than it can solve.";
      return s;
    case TimedRunOutcome::Ending::Exited:
      break;
  }
  // The output is read before the exit status is checked, so a failed run's last line can explain
  // the failure.
  const std::optional<std::string> text = read_text(output);
  if (run.exit_code != 0) {
    const std::string why = text ? last_line(*text) : std::string();
    s.message = "nec2c stopped with exit status " + std::to_string(run.exit_code) +
                (why.empty() ? std::string(" and gave no reason.") : ": \"" + why + "\".");
    return s;
  }
  if (!text) {
    s.message = "nec2c ended without an output file to read.";
    return s;
  }
  return read_impedances(*text, frequencies);
}

}  // namespace zq::nec
