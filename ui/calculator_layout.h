#pragma once
// The two calculator windows as layout data: one table of rows (each value
// with its prompt, its place in either window, bold, Tab stop and tip, and
// the other controls) makes both windows.
// Entry formats come from the value table, so a value is shown the same way
// wherever it appears.
#include <span>
#include <string_view>

#include "platform/layout.h"
#include "ui/calculator_state.h"

namespace zq::calculator {

// Procedure names, also the settings sections of the placements.
inline constexpr std::string_view kImperialProcedure = "ZQ";
inline constexpr std::string_view kMetricProcedure = "ZQ2";
std::string_view procedure_name(UnitSystem units);

// Labels the window code refers to.
inline constexpr std::string_view kNameBox = "SAVENAME";
inline constexpr std::string_view kUnitLine = "?UNITLINE";
inline constexpr std::string_view kHelpText = "?HELPTEXT";
inline constexpr std::string_view kSelectButton = "?SELECTBUTTON";
inline constexpr std::string_view kRecalcButton = "?RECALCBUTTON";
inline constexpr std::string_view kSaveButton = "?SAVEBUTTON";
inline constexpr std::string_view kPrintButton = "?PRINTBUTTON";
inline constexpr std::string_view kEmailReportButton = "?EMAILREPORTBUTTON";
inline constexpr std::string_view kForumButton = "?FORUMBUTTON";
inline constexpr std::string_view kExcelButton = "?EXCELBUTTON";
inline constexpr std::string_view kEmailResultsButton = "?EMAILRESULTSBUTTON";
inline constexpr std::string_view kCloseButton = "?CLOSEBUTTON";
inline constexpr std::string_view kHelpForumButton = "?HELPFORUMBUTTON";
inline constexpr std::string_view kSheet = "?SHEET";
inline constexpr std::string_view kDrawingCanvas = "?DRAWING";
inline constexpr std::string_view kChecksText = "?CHECKS";
inline constexpr std::string_view kPrintSheetButton = "?PRINTSHEETBUTTON";
// The NEC-2 tab: the simulation's button, its progress and the places of
// the plot and the side-by-side table.
inline constexpr std::string_view kSimulateButton = "?SIMULATEBUTTON";
inline constexpr std::string_view kSimulateCancelButton = "?SIMCANCELBUTTON";
inline constexpr std::string_view kSimulateProgress = "?SIMPROGRESS";
inline constexpr std::string_view kSimulateStatus = "?SIMSTATUS";
inline constexpr std::string_view kSimulatePlot = "?SIMPLOT";
inline constexpr std::string_view kSimulateTable = "?SIMTABLE";

// The help text of the Help tab, set as the window opens.
std::string_view help_text();

// The window layout of either calculator (a table that lives as long as the program).
const layout::WindowLayout& calculator_layout(UnitSystem units);

// The record values shown in the window: entry fields, spin boxes and the
// radiation-resistance text, in table order.
std::span<const std::string_view> shown_values(UnitSystem units);

}  // namespace zq::calculator
