/*
 * Runs the zqcalc command line. It parses the arguments into Options through a table and vets
 * every output file name before any work. The design is then opened as the calculator opens it,
 * optionally loaded from a file, given its assignments, recalculated, optionally saved and
 * reloaded, and printed. After that come the build sheet, the NEC deck, the simulation and the
 * report, in that order. The metric flag is process-wide state read through metric_flag(); a
 * Metric= assignment sets it.
 */
#include "cli/zqcalc.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

#include "cli/drawing_output.h"
#include "cli/report_output.h"
#include "cli/report_rtf.h"
#include "cli/simulate_output.h"
#include "design/antenna_geometry.h"
#include "design/design_record.h"
#include "design/engine.h"
#include "output/build_sheet.h"
#include "ui/calculator_state.h"
#include "ui/session_flags.h"
#include "platform/regular_file.h"
#include "storage/design_file.h"
#include "ui/design_buttons.h"
#include "storage/profile_file.h"

namespace zq::cli {
namespace {

constexpr const char* kUsage =
    "usage: zqcalc [--metric] [--in FILE] [--save NAME] [--report OUT] [--check]\n"
    "              [--drawing OUT] [--simulate] [--simulate-plot OUT] [--nec DECK]\n"
    "              [NAME=VALUE ...]\n"
    "\n"
    "Recalculates a ZQ antenna design and prints every value as NAME=VALUE.\n"
    "\n"
    "The design starts as a calculator window opens it: all values zero, DPS 6,\n"
    "and for the imperial calculator CT 40 and the metric flag 0. Each NAME=VALUE\n"
    "is stored with that value's rounding (Metric=1 sets the metric flag); then\n"
    "the imperial ReCalc runs (with --metric, the metric one, in millimetres).\n"
    "\n"
    "Options:\n"
    "  --metric     use the metric calculator\n"
    "  --in FILE    first load the design file FILE as the calculator opens a\n"
    "               design: every key, the metric flag from the file, and for the\n"
    "               imperial calculator the CT and ARR defaults; the unit-choice\n"
    "               warning, if any, goes to standard error\n"
    "  --save NAME  after the ReCalc, save the design as SAVE does: NAME.INI in\n"
    "               the current folder and a row in ZQ.csv; then print the\n"
    "               design loaded back from NAME.INI and recalculated\n"
    "  --report OUT after that, write the design report of the design file (FILE,\n"
    "               or NAME.INI after --save) as Print/View shows it: OUT.pdf as\n"
    "               PDF, OUT.wmf as a placeable Windows metafile page image,\n"
    "               OUT.rtf as the rich-text document \"email Report\" attaches\n"
    "  --check      after the values, print what a builder should know about the\n"
    "               design (a coil longer than the gap or wider than the\n"
    "               cylinders, a tap below one turn, a source coil that could not\n"
    "               be matched, inputs at or below zero), one sentence a line;\n"
    "               nothing when there is nothing to say; the exit status stays 0\n"
    "  --drawing OUT after the values, write the build sheet of the design (the\n"
    "               antenna to scale with its dimensions, the cut list and the\n"
    "               checks): OUT.svg, OUT.pdf or OUT.png\n"
    "  --simulate   after the values, simulate the design with nec2c (package\n"
    "               nec2c) and print NEC_C (pF), NEC_RF (MHz), NEC_R, NEC_RR (ohms),\n"
    "               NEC_AE (%), NEC_BW2 (kHz), NEC_CI (uH) and NEC_NT; the exit\n"
    "               status is 1, with the reason, when it cannot be done\n"
    "  --simulate-plot OUT\n"
    "               simulate as --simulate and plot R, X and SWR against frequency\n"
    "               into OUT.svg or OUT.png\n"
    "  --nec DECK   write the design's wire model as a NEC-2 deck (DECK.nec)\n"
    "\n"
    "Names are the design's own, e.g. F (MHz), CD, LD, WD, SP, CCD, FAC, CT.\n"
    "Example:\n"
    "  zqcalc F=7.15 CD=2 LD=3 WD=0.125 SP=0.125 CCD=2\n"
    "\n"
    "Exit status: 0 on success, 1 when the design file, the report, the build\n"
    "sheet or the output could not be written,\n"
    "2 for a bad argument, an unknown name, a value that is not a number,\n"
    "a FILE that cannot be read or a NAME that cannot name a file.\n";

// One NAME=VALUE from the command line; the name is a value-table name or Metric, and the value is
// already parsed.
struct Assignment {
  std::string name;
  Decimal value;
};

// The parsed command line; an optional stays empty when its option was not given.
struct Options {
  bool metric = false;
  std::optional<std::string> in_file;
  std::optional<std::string> save_name;
  std::optional<std::string> report_file;
  std::optional<std::string> drawing_file;
  bool check = false;
  bool simulate = false;
  std::optional<std::string> plot_file;
  std::optional<std::string> deck_file;
  std::vector<Assignment> assignments;
};

// The command-line options; a new option is one more row.
struct OptionSpec {
  // Matched exactly; there is no abbreviation and no "--name=value" form.
  const char* name;
  // When true, the next argument is taken as the value.
  bool takes_value;
  void (*apply)(Options&, const std::string&);
};
// Capture-free lambdas convert to function pointers, which lets the table be constexpr.
constexpr OptionSpec kOptions[] = {
    {"--metric", false, [](Options& o, const std::string&) { o.metric = true; }},
    {"--in", true, [](Options& o, const std::string& v) { o.in_file = v; }},
    {"--save", true, [](Options& o, const std::string& v) { o.save_name = v; }},
    {"--report", true, [](Options& o, const std::string& v) { o.report_file = v; }},
    {"--check", false, [](Options& o, const std::string&) { o.check = true; }},
    {"--drawing", true, [](Options& o, const std::string& v) { o.drawing_file = v; }},
    {"--simulate", false, [](Options& o, const std::string&) { o.simulate = true; }},
    {"--simulate-plot", true, [](Options& o, const std::string& v) { o.plot_file = v; }},
    {"--nec", true, [](Options& o, const std::string& v) { o.deck_file = v; }},
};

// The window effects of SAVE, for a program without a window: messages go to
// standard error, the ReCalc that the reload queues is remembered.
class CommandLineView : public CalculatorView {
 public:
  explicit CommandLineView(std::ostream& err) : err_(err) {}
  void take_screen() override {}
  // The second argument is dropped, and each '|' in the text becomes a space in the printed line.
  void show_message(std::string_view text, std::string_view) override {
    std::string line(text);
    for (char& c : line)
      if (c == '|') c = ' ';
    err_ << "zqcalc: " << line << '\n';
  }
  void focus_name_box() override {}
  // Only F3, the ReCalc key, is remembered; run redoes the ReCalc after a save when it was queued.
  void queue_key(HotKey key) override {
    if (key == HotKey::F3) recalc_queued = true;
  }
  void set_unit_line(std::string_view) override {}
  void redraw() override {}
  void redraw_name_box() override {}
  void set_busy(bool) override {}

  bool recalc_queued = false;

 private:
  std::ostream& err_;
};

// The metric flag is set like a value of the design and printed after them.
constexpr std::string_view kMetricName = "Metric";

// Prints in value_table order, skipping imperial-only values for the metric calculator; the Metric
// line comes last, from the process-wide flag.
void print_design(const DesignRecord& r, bool metric, std::ostream& out) {
  for (const ValueInfo& info : value_table()) {
    if (metric && info.imperial_only) continue;
    out << info.name << '=' << *r.text(info.name) << '\n';
  }
  out << kMetricName << '=' << static_cast<int>(metric_flag()) << '\n';
}

// Parses the arguments into `o`; returns false after writing the error.
bool parse(const std::vector<std::string>& args, Options& o, std::ostream& err) {
  // Any argument starting with '-' must match an option exactly, so "-x" or a bare negative number
  // is refused.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("-")) {
      const OptionSpec* spec = nullptr;
      for (const OptionSpec& s : kOptions)
        if (arg == s.name) spec = &s;
      if (!spec) {
        err << "zqcalc: unknown argument '" << arg << "' (see zqcalc --help)\n";
        return false;
      }
      std::string value;
      if (spec->takes_value) {
        if (i + 1 >= args.size()) {
          err << "zqcalc: " << arg << " needs a value (see zqcalc --help)\n";
          return false;
        }
        // The value is taken as it stands: "--save --metric" saves under the name "--metric".
        value = args[++i];
      }
      // A repeated value option keeps its last value.
      spec->apply(o, value);
      continue;
    }
    auto eq = arg.find('=');
    if (eq == std::string::npos) {
      err << "zqcalc: unknown argument '" << arg << "' (see zqcalc --help)\n";
      return false;
    }
    std::string name = arg.substr(0, eq);
    std::string text = arg.substr(eq + 1);
    // Metric is accepted although it is not in the value table.
    if (!find_value(name) && name != kMetricName) {
      err << "zqcalc: unknown value name in '" << arg << "'\n";
      return false;
    }
    // The whole text must be the number: "7.15MHz" is refused because only 4 of its 7 characters
    // scan.
    auto number = scan_number(text, false);
    if (!number || number->length != text.size()) {
      err << "zqcalc: not a number in '" << arg << "'\n";
      return false;
    }
    o.assignments.push_back({std::move(name), number->value});
  }
  // Checked after all arguments, so --metric given after an imperial-only assignment still refuses
  // it.
  for (const auto& a : o.assignments) {
    // find_value is non-null here, since only Metric could pass parse without a table entry.
    if (o.metric && a.name != kMetricName && find_value(a.name)->imperial_only) {
      err << "zqcalc: the metric calculator has no " << a.name << " (in '" << a.name << '=' << a.value.to_string()
          << "')\n";
      return false;
    }
  }
  return true;
}

// The name a build sheet carries: the design file's, else the name box's.
std::string design_name(const CalculatorState& state) {
  // Only the file's own name, without its folder.
  if (!state.DesignPath.empty()) return std::filesystem::path(state.DesignPath).filename().string();
  return state.record.SAVENAME;
}

// Standard output could not take the values (a full disk, a closed pipe):
// a script must not take the missing values for a result.
int output_failed(std::ostream& err) {
  err << "zqcalc: could not write the output\n";
  return 1;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // --help or -h anywhere wins, even over arguments that would be refused.
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return out.flush() ? 0 : output_failed(err);
    }
  }
  Options o;
  if (!parse(args, o, err)) return 2;
  // The report is read from a design file, so it needs --in or --save.
  if (o.report_file && !o.in_file && !o.save_name) {
    err << "zqcalc: --report needs a design file: --in FILE or --save NAME\n";
    return 2;
  }
  // All output names are vetted before the design is touched, so a bad name ends the run with
  // status 2 before anything is written.
  if (o.report_file) {
    if (const auto problem = report_name_problem(*o.report_file)) {
      err << "zqcalc: " << *problem << "\n";
      return 2;
    }
  }

  if (o.drawing_file) {
    if (const auto problem = drawing_name_problem(*o.drawing_file)) {
      err << "zqcalc: " << *problem << "\n";
      return 2;
    }
  }
  if (o.plot_file) {
    if (const auto problem = plot_name_problem(*o.plot_file)) {
      err << "zqcalc: " << *problem << "\n";
      return 2;
    }
  }

  CalculatorState state = open_calculator(o.metric ? UnitSystem::Metric : UnitSystem::Imperial);
  CommandLineView view(err);
  if (o.in_file) {
    // Read as the windows read it: only an ordinary file of a design file's
    // size, so a pipe or a device never stops the program.
    ReadStatus status;
    // This load serves only to get its status; the design itself is taken through state.DesignPath
    // by load_design.
    ProfileFile::load(*o.in_file, &status);
    if (status != ReadStatus::Read) {
      // The reason depends on the file: a regular file that was refused is unreadable or too
      // large, and anything else not regular is not an ordinary file.
      err << "zqcalc: cannot read the design file '" << *o.in_file << "'"
          << (file_kind(*o.in_file) == FileKind::Regular && status == ReadStatus::Refused
                  ? " (not readable, or larger than any design file)"
              : file_kind(*o.in_file) == FileKind::Other ? " (not an ordinary file)"
                                                         : "")
          << "\n";
      return 2;
    }
    state.DesignPath = *o.in_file;
    // A warning from loading goes to standard error and does not stop the run.
    if (const auto warning = load_design(state).message) view.show_message(*warning, "");
  }
  // Assignments apply in command-line order, so a later value for the same name wins. Metric=
  // changes the flag that the following recalculate reads.
  for (const auto& a : o.assignments) {
    if (a.name == kMetricName)
      set_metric_flag(metric_flag_from(a.value));
    else
      state.record.store(a.name, a.value);
  }
  recalculate(state.record, state.units, metric_flag());

  if (o.save_name) {
    state.record.SAVENAME = *o.save_name;
    // Cleared so that only a ReCalc queued by this save counts.
    view.recalc_queued = false;
    switch (save_design(state, view)) {
      case SaveOutcome::NoName:
      case SaveOutcome::NameRefused:
        return 2;
      case SaveOutcome::NotWritten:
        err << "zqcalc: could not write the design file '" << state.DesignPath << "'\n";
        return 1;
      case SaveOutcome::Saved:
        break;
    }
    // The reload queues a ReCalc, as in the window.
    if (view.recalc_queued) recalculate(state.record, state.units, metric_flag());
  }
  // Printed after any save and reload, so the values are those of the design read back.
  print_design(state.record, o.metric, out);
  if (o.check)
    for (const std::string& sentence : design_checks(state.record, state.units)) out << sentence << '\n';
  // A failed flush stops the run before any file is written.
  if (!out.flush()) return output_failed(err);
  if (o.drawing_file) {
    const std::string name = design_name(state);
    const int status = write_drawing_file(output::build_sheet(state.record, state.units, name), *o.drawing_file,
                                          output::build_sheet_title(name), err);
    // The first output that fails ends the run with its status; later outputs are not attempted.
    if (status != 0) return status;
  }
  if (o.deck_file) {
    if (const int status = write_nec_deck(state.record, state.units, *o.deck_file, err)) return status;
  }
  // --simulate-plot simulates too, so either option runs the solver once.
  if (o.simulate || o.plot_file) {
    nec::Nec2cSolver solver;
    if (const int status = print_simulation(state.record, state.units, solver, o.plot_file, out, err)) return status;
    if (!out.flush()) return output_failed(err);
  }
  // The report reads the design file again, as Print/View does.
  if (o.report_file && is_rtf_report_name(*o.report_file))
    return write_report_rtf(state.DesignPath, *o.report_file, err);
  if (o.report_file) return write_report_file(state.DesignPath, *o.report_file, err);
  return 0;
}

}  // namespace zq::cli
