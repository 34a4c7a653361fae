#include "ui/design_buttons.h"

#include "ui/session_flags.h"

#include <filesystem>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/working_folder.h"
#include "storage/comparison_log.h"
#include "storage/design_file.h"

namespace zq {

UnitCheckResult load_design(CalculatorState& state) {
  if (state.DesignPath.empty()) return {};
  const std::uint8_t flag = read_design(state.DesignPath, state.record, state.units);
  set_metric_flag(flag);
  const UnitCheckResult check = unit_check(state.units, flag);
  if (check.unit_line) state.unit_line = std::string(*check.unit_line);
  if (state.units == UnitSystem::Imperial && state.record.ARR.is_zero()) state.record.ARR = 120;
  return check;
}

void LoadDesign(CalculatorState& state, CalculatorView& view) {
  if (state.DesignPath.empty()) return;
  const UnitCheckResult check = load_design(state);
  if (check.unit_line) view.set_unit_line(*check.unit_line);
  if (check.message) view.show_message(*check.message, kErrorCaption);
  view.redraw();
  view.queue_key(HotKey::F3);
}

SaveOutcome save_design(CalculatorState& state, CalculatorView& view) {
  view.take_screen();
  const std::string& name = state.record.SAVENAME;
  if (name.find_first_not_of(" \t") == std::string::npos) {
    view.show_message("You must enter a name for this file to save", "");
    view.focus_name_box();
    return SaveOutcome::NoName;
  }
  // A separator would put the file outside the working folder.
  if (auto problem = design_name_problem(name)) {
    view.show_message(*problem, kErrorCaption);
    view.focus_name_box();
    return SaveOutcome::NameRefused;
  }
  // The scratch file goes; whatever else has taken its name stays.
  if (file_kind(std::string(kScratchFileName)) == FileKind::Regular) {
    std::error_code ec;
    std::filesystem::remove(std::string(kScratchFileName), ec);  // a failure does not matter
  }
  // A design opened as "726.ini" is saved into that file, not beside it.
  state.DialogFile = stored_spelling(design_file_name(name));
  set_metric_flag(state.units == UnitSystem::Metric ? 1 : 0);
  state.DesignPath = path_in_working_folder(state.DialogFile);

  const bool written = write_design(state.DesignPath, state.record, design_save_keys(state.units), metric_flag());
  // A log row stands for a saved design: no file, no row.
  if (written) append_log_row(std::filesystem::path(std::string(kLogFileName)), state.record, state.units);
  view.redraw();
  // Reloading a file that was not written would replace the design on screen
  // with an older file or with zeros: the design stays as it is instead.
  if (!written) return SaveOutcome::NotWritten;
  LoadDesign(state, view);
  return SaveOutcome::Saved;
}

bool save_scratch_design(CalculatorState& state, CalculatorView& view) {
  view.take_screen();
  state.DesignPath = path_in_working_folder(kScratchFileName);
  return write_scratch_design(state.DesignPath, state.record);
}

void open_chosen_design(CalculatorState& state, CalculatorView& view, const std::string& chosen, bool fill_name_box) {
  // The path stays valid when the working folder moves to the file's folder.
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(chosen, ec);
  const std::string path = ec ? chosen : full.string();
  state.DialogFile = path;
  state.DesignPath = path;
  move_working_folder_to_file(path);
  if (fill_name_box) {
    state.record.SAVENAME = design_name_of(chosen);
    view.redraw_name_box();
  }
  LoadDesign(state, view);
  if (fill_name_box) {
    state.record.SAVENAME = design_name_of(chosen);
    view.redraw_name_box();
  }
}

SpreadsheetOutcome open_log_in_spreadsheet(CalculatorState& state, CalculatorView& view, Spreadsheet& spreadsheet) {
  view.take_screen();
  state.DesignPath = log_path_in_working_folder();
  view.set_busy(true);
  SpreadsheetOutcome outcome = spreadsheet.open_workbook(state.DesignPath);
  view.set_busy(false);
  if (!outcome.opened && !outcome.problem.empty()) view.show_message(outcome.problem, kErrorCaption);
  return outcome;
}

}  // namespace zq
