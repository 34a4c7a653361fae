#pragma once
// The calculator buttons and steps that load and save designs. SAVE writes
// "<name>.INI" in the working folder, appends the design to the comparison
// log and loads the file back; every load ends with the unit-choice check
// and queues a ReCalc. "Open Excel" shows the log in the spreadsheet program.
#include <string>

#include "platform/spreadsheet.h"
#include "ui/calculator_state.h"
#include "ui/unit_check.h"

namespace zq {

// Reads the file at DesignPath into the record, sets the metric flag from it
// and, in the imperial window, gives ARR its default of 120; the result says
// what the unit check has to show. Reads nothing when DesignPath is empty.
UnitCheckResult load_design(CalculatorState& state);

// load_design, then the unit line and message shown, the window redrawn and
// F3 queued. Does nothing when DesignPath is empty.
void LoadDesign(CalculatorState& state, CalculatorView& view);

enum class SaveOutcome {
  Saved,       // design file written, log row appended if it could be, reloaded
  NotWritten,  // the design file could not be written (nor a log row); the record is kept as it is
  NoName,      // blank name box: message shown, focus on the name box
  NameRefused  // the name cannot name a file: message shown, focus on the name box
};
// The SAVE button (F2).
SaveOutcome save_design(CalculatorState& state, CalculatorView& view);

// Writes the 41 scratch keys to "zq.ini" in the working folder and points
// DesignPath at it. True when the file was written.
bool save_scratch_design(CalculatorState& state, CalculatorView& view);

// A file chosen in the open dialog: it becomes DialogFile and DesignPath, its
// folder the working folder, and it is loaded. With `fill_name_box` ("Select
// Antenna") the name box shows the file's name before and after the load.
void open_chosen_design(CalculatorState& state, CalculatorView& view, const std::string& chosen, bool fill_name_box);

// "Open Excel": takes the screen, points DesignPath at the log and asks the
// spreadsheet program to show it, with the wait cursor meanwhile. When the
// program cannot be reached, the facility's own text is shown.
SpreadsheetOutcome open_log_in_spreadsheet(CalculatorState& state, CalculatorView& view, Spreadsheet& spreadsheet);

}  // namespace zq
