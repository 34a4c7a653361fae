/*
 * Builds the control tables of the imperial and the metric calculator windows from one shared row
 * table. Each value row is expanded into a prompt and a field placed at that window's spot, and
 * every other row contributes the control given for that window; rows absent from a window are
 * skipped. make_tables then adds each value's display format and the help text, gathers the names
 * of the values shown and builds the window layout. tables() keeps one built result per window in
 * function statics, which the public accessors at the end hand out.
 */
#include "ui/calculator_layout.h"

#include <cstdint>
#include <string>
#include <vector>

#include "build_settings.h"
#include "design/design_record.h"
#include "simulation/simulation_check.h"

namespace zq::calculator {

namespace {

using layout::Align;
using layout::Control;
using layout::Font;
using layout::Kind;
using layout::SpinRange;

// Tab labels. Controls placed on a tab name it as their parent, and add_value_row puts every
// prompt and field on kSpec.
constexpr std::string_view kSpec = "?SPECTAB";
constexpr std::string_view kHelp = "?HELPTAB";
constexpr std::string_view kDrawingTab = "?DRAWINGTAB";
constexpr std::string_view kNec = "?NECTAB";

// Product title and version from the build settings, joined by one space; both window layouts copy
// it as their caption.
const std::string kCaption = std::string(zq::build::kProductTitle) + " " + zq::build::kVersion;

// Used by the cylinder and coil headings; the source heading uses the same style at 10 points.
constexpr Font kHeadingFont{.points = 12, .bold = true, .color = "navy"};
// The default font of strip_button; the email-report and forum buttons pass an empty Font instead.
constexpr Font kButtonFont{.points = 10, .bold = true, .color = "navy"};

// A value row of the Specifications tab: the value's field and the prompt
// that names it, placed in each window. A spot gives the prompt's x and
// width, the field's x and the row's y; a window without the row has none.
struct Spot {
  // Prompt x and width, then field x and row y: the order in which the positional helpers below
  // fill them in.
  int prompt_x = 0;
  int prompt_width = 0;  // 0: no prompt of its own in that window
  int field_x = 0;
  int y = -1;  // -1: the row is not in that window
};
// For example, left(49) puts a 134-wide prompt at x 106 and the field at x 242, both on y 49.
constexpr Spot left(int y) { return {106, 134, 242, y}; }    // left column
constexpr Spot right(int y) { return {319, 124, 445, y}; }   // right column
// Used only as the metric spot of SCWD, SCI, SCT, MC and XSC, one pixel left of left().
constexpr Spot source(int y) { return {105, 134, 241, y}; }  // metric source-capacitor rows
// All defaults, so y is -1 and add_value_row drops the row for that window.
constexpr Spot nowhere{};

// add_value_row turns these into Entry fields 60 wide, Spin fields 45 wide and Text fields 40
// wide.
enum class FieldKind : std::uint8_t { Entry, Spin, Text };
// Which half of a row is drawn in bold: the inputs are bold as a whole.
enum Bold : std::uint8_t { kPlain = 0, kBoldPrompt = 1, kBoldField = 2, kBoldRow = 3 };

// The first eight members are filled positionally by the short value_row calls in kRows (value,
// prompt label, prompt, both spots, bold, tab stop, tip), so reordering them changes what those
// rows mean.
struct ValueRow {
  // The value's name labels the field, and an empty name marks a Row that is not a value row.
  std::string_view value;
  // Label of the prompt control, which the field is named from.
  std::string_view prompt_label;
  std::string_view prompt;
  Spot imperial;
  Spot metric;
  // Tested bit by bit: kBoldRow holds both bits, bolding prompt and field; the field bit is read
  // only for Entry fields.
  std::uint8_t bold = kPlain;
  bool tab_stop = false;  // only the fields meant to be worked through with the keyboard
  std::string_view tip{};
  std::string_view metric_prompt{};  // the metric window's wording, where it differs
  std::string_view metric_tip{};
  // Defaults to Entry, so the short positional rows are all entry fields.
  FieldKind kind = FieldKind::Entry;
  // Copied only onto Spin fields, as FAC's {0.1, 20, 0.05} and CT's {1, 50, 1} are.
  SpinRange spin{};
  // Both the prompt and the field are still created, only marked hidden, as for SCWD, SCL and
  // SCWL.
  bool hidden = false;
  std::string_view metric_named_by{};  // a field without its own prompt in the metric window
};

// One row of the table: a value row, or another control in each window (an
// empty label: not in that window).
struct Row {
  // Left empty for other rows; controls_of tests its value name to pick which half of the Row to
  // use.
  ValueRow value{};
  // A control row leaves one of these with an empty label to stay out of that window.
  Control imperial{};
  Control metric{};
};
// Wraps a value row; its two Controls stay empty.
constexpr Row value_row(ValueRow row) { return {.value = row}; }
// The same control in both windows, as for the tabs and the left strip.
constexpr Row same(Control control) { return {.imperial = control, .metric = control}; }
// A different control per window, usually one built from the other with placed or worded.
constexpr Row differs(Control imperial, Control metric) { return {.imperial = imperial, .metric = metric}; }
// placed and worded return changed copies, so a shared constant such as kCylinderHeading is moved
// only in its metric row.
constexpr Control placed(Control control, layout::Rect rect) {
  control.rect = rect;
  return control;
}
constexpr Control worded(Control control, std::string_view text) {
  control.text = text;
  return control;
}
// Every strip button sits at x 19, 71 wide, on the Specifications tab. y and height vary; for
// example, SAVE is at 178 with height 18 and key F2.
constexpr Control strip_button(std::string_view label, std::string_view text, int y, int height = 15,
                               std::string_view tip = {}, std::string_view key = {}, Font font = kButtonFont) {
  return {.label = label,
          .kind = Kind::Button,
          .text = text,
          .rect = {19, y, 71, height},
          .font = font,
          .tip = tip,
          .key = key,
          .parent = kSpec};
}

// Tool tips, attached to value rows through tip or metric_tip.
constexpr std::string_view kTipF = "Enter the Centre Frequency in Megahertz. \nMaximum of 3 decimal points.";
constexpr std::string_view kTipCD = "Enter the outside diameter of the cylinder in inches";
constexpr std::string_view kTipLD =
    "The L/D Ratio and the Diameter are used to\ncalculate the primary Capacitance in pfd, the\n"
    "reactance in Ohms, the 3db bandwidth and the\n'Q' of the antenna.";
constexpr std::string_view kTipMBW =
    "Measured bandwidth in kHz is the 2:1 VSWR\nreading either side of the minimum VSWR.";
constexpr std::string_view kTipSCWD = "Normally the same diameter as the Tuning Coil. \nHowever, you may vary to suit.";
constexpr std::string_view kTipSCI =
    "The lower (tapped) section of the tuning coil must be\nresonated at the working frequency to transfer energy\n"
    "efficiently to the antenna. With the inductance calculated\nwe can work out what size capacitor we need.";
constexpr std::string_view kTipWD = "Decimal diameter. eg 1/8th\" would be .125";
constexpr std::string_view kTipSP = "Close wound coils are usually spaced the same\ndiameter as the wire diameter.";
constexpr std::string_view kTipFAC =
    "The multiplier of the Cylinder to Coil capacitance.\nThis figure cannot be calculated accurately but\n"
    "is loosley based on the Self Capacitance of the\nCoil which is calculated using Medhurts's Expression..";
constexpr std::string_view kTipFACMetric =
    "Option to change the programme to match the\nfinal number of turns required to your completed\n"
    "and tested ZQ before sending report to programmer.";
constexpr std::string_view kTipCL =
    "To calculate the size correctly we need to click \nthis field to regenerate the inductance and \n"
    "re-calculate the coil size.";
// The ReCalc button's tip, shared by both windows.
constexpr std::string_view kTipRecalc =
    "Initial factor is 2. This divides the cylinder capacitance\nby 2 to recalculate the coil size. That will also\n"
    "recalculate the coil inductance.\n\nUse a number that give the number of turns you\nhave used to make the "
    "system work. Then OK\nto SAVE.";
constexpr std::string_view kTipSave =
    "Saves the file with the name like 726.ini\n7 = frequency in mhz\n2 = cylinder diameter in inches\n"
    "6 = diameter to length ratio\nAn 'M' first letter denotes Metric calculations.";

// clang-format off
constexpr Control kCylinderHeading{.label = "?CYLHEADING", .kind = Kind::Text, .text = "Cylinder Specifications",
                                   .rect = {106, 37, 196, 11}, .font = kHeadingFont, .parent = kSpec};
// The metric row moves it from y 228 up to 217 and makes it 13 high.
constexpr Control kSourceHeading{.label = "?SOURCEHEADING", .kind = Kind::Text,
                                 .text = "Source Capacitor Calculations", .rect = {106, 228, 196, 11},
                                 .font = {.points = 10, .bold = true, .color = "navy"}, .parent = kSpec};
// The metric row moves it to y 40 and makes it 13 high.
constexpr Control kCoilHeading{.label = "?COILHEADING", .kind = Kind::Text, .text = "Tuning Coil Specifications",
                               .rect = {319, 37, 190, 11}, .font = kHeadingFont, .parent = kSpec};
// Has no parent tab, unlike the Specifications controls. The metric row keeps its place and font
// and changes only the wording.
constexpr Control kTitle{.label = "?TITLE", .kind = Kind::Text, .text = "ZQ Antenna Calculations... Imperial",
                         .rect = {12, 4, 330, 17}, .font = {.family = "Arial Rounded MT Bold", .points = 16}};
// Completes the TPI prompt; the metric row moves it to 394, 87 and changes it to cm.
constexpr Control kTurnsUnit{.label = "?TPIUNIT", .kind = Kind::Text, .text = "Inch", .rect = {388, 82, 30, 10},
                             .parent = kSpec};
// Labelled kUnitLine; the metric row rewords it to mm and keeps its place.
constexpr Control kUnitLineText{.label = kUnitLine, .kind = Kind::Text, .text = "Linear measurements are in Inches",
                                .rect = {316, 304, 193, 11}, .font = {.points = 11, .bold = true, .color = "red"},
                                .parent = kSpec, .align = Align::Center};

// Both windows in one table, in the order of their controls (which is also
// the Tab order). The metric window has other texts, the rows rearranged, no
// tap-ratio row, and one radiation-resistance row in place of the assumed and
// calculated ones.
const Row kRows[] = {
    // The panel across the top and the sheet with its two tabs.
    same({.label = "?PANEL1", .kind = Kind::Panel, .rect = {5, 1, 520, 22}}),
    differs(kTitle, worded(kTitle, "ZQ Antenna Calculations... Metric")),
    same({.label = kSelectButton, .kind = Kind::Button, .text = "Select Antenna", .rect = {440, 5, 80, 15}}),
    same({.label = kSheet, .kind = Kind::Sheet, .rect = {5, 24, 521, 296}}),
    same({.label = kSpec, .kind = Kind::Tab, .text = "   Specifications", .parent = kSheet}),
    same({.label = kHelp, .kind = Kind::Tab, .text = "   Help", .parent = kSheet}),
    same({.label = kDrawingTab, .kind = Kind::Tab, .text = "   Drawing", .parent = kSheet}),
    same({.label = kNec, .kind = Kind::Tab, .text = "   NEC-2", .parent = kSheet}),

    // Specifications, left column.
    differs(kCylinderHeading, placed(kCylinderHeading, {106, 37, 196, 13})),
    value_row({"F", "?P_F", "Enter the Frequency in Megahertz", left(49), left(49), kBoldRow, true, kTipF}),
    value_row({"CD", "?P_CD", "Enter Cylinder  diameter :", left(60), left(60), kBoldRow, true, kTipCD}),
    value_row({"LD", "?P_LD", "Enter desired Length/Diameter Ratio", left(71), left(71), kBoldRow, true, kTipLD}),
    value_row({"CCL", "?P_CCL", "Length of cylinder :", left(82), left(82), kBoldRow}),
    value_row({"C", "?P_C", "Calculated Cylinder Capacitance pFd:", left(93), left(93)}),
    value_row({"TL", "?P_TL", "Total Length of Antenna :", left(105), left(148)}),
    value_row({"PWL", "?P_PWL", "Length as a % of wave length:", left(115), left(159)}),
    value_row({"BW", "?P_BW", "+-3db Bandwidth in kHz", left(126), left(115)}),
    value_row({"MBW", "?P_MBW", "2:1 VSWR Bandwidth in kHz", left(137), left(126), kBoldField, false, kTipMBW}),
    value_row({"Q", "?P_Q", "'Q' = :", left(148), left(137)}),
    value_row({.value = "ARR", .prompt_label = "?P_ARR", .prompt = "Assumed Radiation Resistance:",
               .imperial = {106, 134, 261, 158}, .metric = nowhere, .tab_stop = true, .kind = FieldKind::Text}),
    value_row({.value = "RR", .prompt_label = "?P_RR", .prompt = "Radiation Resistance based on:",
               .imperial = nowhere, .metric = {106, 134, 201, 170}, .tab_stop = true, .kind = FieldKind::Text}),
    value_row({.value = "MRR", .prompt_label = "?P_MRR", .prompt = "Calcuated Radiation Resistance:",
               .imperial = left(170), .metric = {.field_x = 242, .y = 170}, .metric_named_by = "?P_RR"}),
    value_row({"V", "?P_V", "Variance in Measured RR", left(181), left(181)}),
    value_row({"AE", "?P_AE", "Antenna Efficiency", left(192), left(192)}),
    value_row({"DBL", "?P_DBL", "Loss in DB", left(203), left(203)}),
    value_row({.value = "SCWD", .prompt_label = "?P_SCWD", .prompt = "Source Coil Wire Diameter",
               .imperial = {106, 134, 240, 216}, .metric = source(240), .tip = kTipSCWD, .hidden = true}),
    differs(kSourceHeading, placed(kSourceHeading, {106, 217, 196, 13})),
    value_row({"SCD", "?P_SCD", "Source Coil Diameter:", left(240), left(229), kBoldRow}),
    value_row({.value = "CT", .prompt_label = "?P_CT", .prompt = "Set Ratio of Tap 'L' to Coil 'L':",
               .imperial = {106, 134, 257, 251}, .metric = nowhere, .tab_stop = true, .kind = FieldKind::Spin,
               .spin = {1, 50, 1}}),
    value_row({"SCI", "?P_SCI", "Source Coil Inductance in uH", left(262), source(252), kPlain, false, kTipSCI}),
    value_row({"SCT", "?P_SCT", "Tapped from Bottom:", left(274), source(263)}),
    value_row({"MC", "?P_MC", "Source Capacitor to Match in pFd:", left(285), source(274), kPlain, true}),
    value_row({"XSC", "?P_XSC", "Source Coil Reactance", left(296), source(285)}),

    // Specifications, right column.
    differs(kCoilHeading, placed(kCoilHeading, {319, 40, 190, 13})),
    value_row({"WD", "?P_WD", "Enter the Wire Diameter :", right(49), right(54), kBoldRow, true, kTipWD}),
    value_row({"SP", "?P_SP", "Enter Spacing :", right(60), right(65), kBoldRow, true, kTipSP}),
    value_row({"CCD", "?P_CCD", "Enter the Coil Diameter :", right(71), right(76), kBoldRow, true}),
    value_row({"TPI", "?P_TPI", "Calculated Turns per ", {319, 69, 445, 82}, {319, 69, 445, 87}}),
    differs(kTurnsUnit, worded(placed(kTurnsUnit, {394, 87, 30, 10}), "cm")),
    value_row({.value = "EWC", .prompt_label = "?P_EWC", .prompt = "Cyl to Coil Capacitance in pFd ",
               .imperial = right(93), .metric = right(98), .metric_prompt = "Cylinders to Coil Capacitance in pFd"}),
    value_row({.value = "ECC", .prompt_label = "?P_ECC", .prompt = "Coil Self Capacitance in pFd",
               .imperial = right(104), .metric = right(109), .metric_prompt = "Estimated Coil Capacitance in pFd"}),
    value_row({.value = "FAC", .prompt_label = "?P_FAC", .prompt = "Modify Cyl to Coil Capacitance:",
               .imperial = {319, 124, 460, 115}, .metric = {319, 124, 460, 120}, .bold = kBoldPrompt,
               .tab_stop = true, .tip = kTipFAC, .metric_prompt = "Spin Capacitance Factor (try 1.75)",
               .metric_tip = kTipFACMetric, .kind = FieldKind::Spin, .spin = {0.1, 20, 0.05}}),
    value_row({.value = "TCC", .prompt_label = "?P_TCC", .prompt = "Total Calculated Capacitance in pFd",
               .imperial = right(126), .metric = right(132), .tab_stop = true,
               .metric_prompt = "Total Calculated Capacitance:"}),
    value_row({.value = "XC", .prompt_label = "?P_XC", .prompt = "Total Reactance (Xc) in Ohms", .imperial = right(137),
               .metric = left(104), .metric_prompt = "Reactance (Xc) in Ohms"}),
    value_row({"CI", "?P_CI", "Coil Inductance in uH", right(148), right(144)}),
    value_row({"XL", "?P_XL", "Coil Reactance (Xl) in Ohms", right(159), right(156), kPlain, true}),
    value_row({"NT", "?P_NT", "Number of Turns required", right(170), right(168)}),
    value_row({"CL", "?P_CL", "Coil Length :", right(180), right(180), kPlain, false, kTipCL}),
    value_row({.value = "LW", .prompt_label = "?P_LW", .prompt = "Length of wire required in Inches",
               .imperial = right(192), .metric = right(192), .metric_prompt = "Length of wire required in mm"}),
    value_row({"WR", "?P_WR", "Wire Resistance in ohms:", right(203), right(204)}),
    value_row({"RF", "?P_RF", "Resonant Frequency:", right(214), right(216), kPlain, true}),
    same({.label = kRecalcButton, .kind = Kind::Button,
          .text = "Click on this button to recalculate after making changes", .rect = {319, 230, 187, 19},
          .font = kButtonFont, .tip = kTipRecalc, .key = "F3", .parent = kSpec}),
    same({.label = "?COILNOTE", .kind = Kind::Text,
          .text = "All coil dimensions are based on spacing specified. Linear dimensions are in inches. Most entry "
                  "fields have 'mouse over' help. All coils use the same coil and  wire diameter and spacing.",
          .rect = {319, 250, 187, 33}, .parent = kSpec}),
    value_row({.value = "SCL", .prompt_label = "?P_SCL", .prompt = "Tapped coil length :",
               .imperial = {384, 60, 322, 294}, .metric = {384, 60, 322, 294}, .hidden = true}),
    value_row({.value = "SCWL", .prompt_label = "?P_SCWL", .prompt = "Tapped Coil Wire Length :",
               .imperial = {381, 60, 317, 294}, .metric = {381, 60, 317, 294}, .hidden = true}),
    differs(kUnitLineText, worded(kUnitLineText, "Linear measurements are in mm")),

    // The left strip.
    same({.label = "?BOLDNOTE", .kind = Kind::Text,
          .text = "Entries in Bold are those you can change. All others are read only.", .rect = {19, 57, 74, 36},
          .parent = kSpec}),
    same({.label = "?LOGO", .kind = Kind::Picture, .text = "ZQ_logo_small.gif", .rect = {19, 90, 71, 87},
          .parent = kSpec, .description = "ZQ logo"}),
    same(strip_button(kSaveButton, "SAVE", 178, 18, kTipSave, "F2")),
    // The name box holds a whole file name: a chosen design's name is never
    // cut, and SAVE writes the file that the box names.
    same({.label = kNameBox, .kind = Kind::Entry, .rect = {19, 197, 71, 11}, .font = {.family = "Arial", .points = 9},
          .format = "s255", .parent = kSpec}),
    same(strip_button(kPrintButton, "Print/View", 210, 15, "You MUST save first to print")),
    same(strip_button(kEmailReportButton, "email Report", 225, 15,
                      "Uses Outlook for email. Other mailers may not work.", {}, Font{})),
    same(strip_button(kForumButton, "ZQ Forum", 242, 15, {}, "F8", Font{})),
    same(strip_button(kExcelButton, "Open Excel", 257, 15, "Comparison of your designs in Excel spreadsheet.")),
    same(strip_button(kEmailResultsButton, "Email Results", 273)),
    same(strip_button(kCloseButton, "Close", 292, 18)),

    // Help tab.
    same({.label = "?HELPFRAME", .kind = Kind::Group, .text = "General Help File", .rect = {11, 66, 257, 228},
          .parent = kHelp, .align = Align::Center}),
    same({.label = kHelpText, .kind = Kind::ScrollText, .rect = {18, 90, 243, 98}, .parent = kHelp}),
    same({.label = "?HELPNOTE1", .kind = Kind::Text,
          .text = "The components of this ZQ version are listed on the right to clarify the terms used on the "
                  "design page. For a fuller understanding of the ZQ antenna, read the designer's design book, "
                  "which can be downloaded from the ZQ Forum.",
          .rect = {18, 197, 245, 47}, .parent = kHelp}),
    same({.label = "?HELPNOTE2", .kind = Kind::Text,
          .text = "Overall length of antenna is calculated as Cylinder Length * 2, plus Cylinder Diameter. The "
                  "tuning coil is placed centrally between the cylinders.",
          .rect = {17, 244, 245, 34}, .parent = kHelp}),
    same({.label = kHelpForumButton, .kind = Kind::Button, .text = "Click to log onto the ZQ Forum",
          .rect = {12, 297, 256, 18}, .font = kButtonFont, .parent = kHelp}),
    same({.label = "?HELPRIGHT1", .kind = Kind::Text,
          .text = "This ZQ design is based on having no Phase Coil. The Source Coil is part of the Tuning Coil. Its "
                  "inductance is 1/40th of the total inductance of the tuning coil. The foumulas used are standard "
                  "well known forumula as found in our handbooks.",
          .rect = {286, 40, 221, 42}, .parent = kHelp}),
    same({.label = "?HELPRIGHT2", .kind = Kind::Text,
          .text = "The Capacitance shown on the right is the total capacitance of the two cylinders, the inherent "
                  "capacitance of the tuning coil and the capacitance between the tuning coil and the cylinders.",
          .rect = {286, 84, 221, 30}, .parent = kHelp}),
    same({.label = "?HELPRIGHT3", .kind = Kind::Text,
          .text = "The Variable capacitor can be a wire passed down the inside edge of both cylinders. By varying "
                  "the amount of projection into the lower cylinder we can increase the capacitance between the "
                  "cylinder to lower the resonant frequency of the antenna.",
          .rect = {286, 116, 221, 40}, .parent = kHelp}),
    same({.label = "?HELPRIGHT4", .kind = Kind::Text,
          .text = "The fixed capacitor is calculated to resonate the source coil at the required frequency and "
                  "balance out any undesired reactance.",
          .rect = {286, 158, 221, 22}, .parent = kHelp}),
    same({.label = "?HELPRIGHT5", .kind = Kind::Text, .text = "The resistance is the Radiation Resistance.",
          .rect = {286, 181, 221, 10}, .parent = kHelp}),
    same({.label = "?SCHEMATIC", .kind = Kind::Picture, .text = "ZQSchematic.bmp", .rect = {287, 194, 201, 120},
          .parent = kHelp, .description = "Schematic of the ZQ antenna"}),

    // Drawing tab: the design to scale, what a builder should know, and the
    // build sheet on the printer.
    same({.label = kDrawingCanvas, .kind = Kind::Canvas, .rect = {11, 40, 509, 214}, .parent = kDrawingTab,
          .tab_stop = false, .description = "The antenna to scale with its dimensions"}),
    same({.label = kChecksText, .kind = Kind::Text, .rect = {11, 258, 380, 58},
          .font = {.points = 9, .color = "maroon"}, .parent = kDrawingTab}),
    same({.label = kPrintSheetButton, .kind = Kind::Button, .text = "Print Build Sheet", .rect = {400, 294, 116, 19},
          .font = kButtonFont, .tip = "Prints the drawing with the cut list and the design checks.",
          .parent = kDrawingTab}),
    // NEC-2 tab: the field simulation of the design beside the calculator's figures.
    same({.label = kSimulateButton, .kind = Kind::Button, .text = "Simulate", .rect = {11, 40, 60, 15},
          .font = kButtonFont,
          .tip = "Simulate this design with the NEC-2 field solver nec2c; no calculator value changes.",
          .parent = kNec}),
    same({.label = kSimulateCancelButton, .kind = Kind::Button, .text = "Cancel", .rect = {75, 40, 45, 15},
          .parent = kNec}),
    same({.label = kSimulateProgress, .kind = Kind::Panel, .rect = {125, 42, 90, 11}, .parent = kNec}),
    same({.label = kSimulateStatus, .kind = Kind::Text, .rect = {220, 39, 300, 18}, .parent = kNec}),
    same({.label = kSimulatePlot, .kind = Kind::Panel, .rect = {11, 59, 276, 256}, .parent = kNec}),
    same({.label = kSimulateTable, .kind = Kind::Panel, .rect = {291, 59, 230, 214}, .parent = kNec}),
    same({.label = "?SIMASSUMPTIONS", .kind = Kind::Text, .text = nec::kAssumptions, .rect = {291, 276, 230, 38},
          .parent = kNec}),
};
// clang-format on

constexpr std::string_view kHelpTextValue =
    "Just follow the prompts. On each entry field there is a popup to tell about the field. After enterin"
    "g the wire size and spacing, click on the ReCalc button. This causes a looping through several calcu"
    "lations to get the final coil inductance and size. After making and testing your antenna, if you fin"
    "d that the coil turns generated are different to what you have found to provide maximum output with "
    "lowest VSWR, then change the Factor field until you get the number of turns on your completed antenn"
    "a. Initially this will a factor of 2. Use decimal points to get to the closest number of turns. Emai"
    "l this information to me from the main form, bottom left.The above information is required to get a "
    "truer picture of the factor we need to use to get the final release of this programme accurate. It i"
    "s a chicken before the egg situation. Initially we do not know the size of the inductance required f"
    "or resonance, so we insert a guestimate. Then we refine it by setting a factor. This then gives us t"
    "he correct inductance, coil length and number of turns. So we need your help to complete the final p"
    "roject.";

// Prompts are Text controls too, so kind alone is not enough: a control counts only when
// find_value knows its label.
bool is_value_control(const Control& control) {
  return (control.kind == Kind::Entry || control.kind == Kind::Spin || control.kind == Kind::Text) &&
         find_value(control.label) != nullptr;
}

// Gives every value control its value's display format in the window of `units`.
void apply_formats(std::vector<Control>& controls, UnitSystem units) {
  // Runs over every control of one window. For example, a metric field whose value has a
  // metric_display takes that format; otherwise it takes display, and a value with neither keeps
  // the control's own format.
  for (Control& control : controls) {
    if (!is_value_control(control)) continue;
    const ValueInfo* info = find_value(control.label);
    // The imperial window always uses display; metric_display wins only in the metric window and
    // only where it is set.
    const char* format = units == UnitSystem::Metric && info->metric_display ? info->metric_display : info->display;
    if (format) control.format = format;
  }
}

// The prompt and the field of a value row as the window of `units` places them.
void add_value_row(const ValueRow& row, UnitSystem units, std::vector<Control>& controls) {
  // Worked case: MRR in the metric window has spot {0, 0, 242, 170}. y is not negative and
  // prompt_width is 0, so no prompt is added, and the field at x 242 is named from ?P_RR.
  const bool metric = units == UnitSystem::Metric;
  const Spot& spot = metric ? row.metric : row.imperial;
  // Rows placed nowhere in this window, such as ARR in the metric one, add nothing.
  if (spot.y < 0) return;
  std::string_view named_by = row.prompt_label;
  if (spot.prompt_width > 0) {
    // An empty metric_prompt means both windows share the imperial wording.
    const std::string_view text = metric && !row.metric_prompt.empty() ? row.metric_prompt : row.prompt;
    // The prompt is 10 high, bold only when the prompt bit is set, and hidden along with the row.
    controls.push_back({.label = row.prompt_label,
                        .kind = Kind::Text,
                        .text = text,
                        .rect = {spot.prompt_x, spot.y, spot.prompt_width, 10},
                        .font = {.bold = (row.bold & kBoldPrompt) != 0},
                        .parent = kSpec,
                        .hidden = row.hidden});
  } else {
    // Without a prompt of its own, the field takes metric_named_by, which is empty for rows that
    // set none.
    named_by = row.metric_named_by;
  }
  // The field is always aligned right and inherits the row's hidden flag, so hidden rows hide both
  // halves.
  Control field{
      .label = row.value, .parent = kSpec, .name_from = named_by, .align = Align::Right, .hidden = row.hidden};
  // Same fallback as the prompt: the metric tip is used only where a row sets one.
  field.tip = metric && !row.metric_tip.empty() ? row.metric_tip : row.tip;
  switch (row.kind) {
    case FieldKind::Entry:
      field.kind = Kind::Entry;
      // Entry fields are 9 high, like spin fields; text fields are 10, the prompt height.
      field.rect = {spot.field_x, spot.y, 60, 9};
      field.font.bold = (row.bold & kBoldField) != 0;
      field.tab_stop = row.tab_stop;
      break;
    case FieldKind::Spin:
      field.kind = Kind::Spin;
      // Spin fields take the row's range but not its bold field bit.
      field.rect = {spot.field_x, spot.y, 45, 9};
      field.spin = row.spin;
      break;
    case FieldKind::Text:
      field.kind = Kind::Text;
      // Text fields are 40 wide and 10 high, as ARR and RR are in their windows.
      field.rect = {spot.field_x, spot.y, 40, 10};
      break;
  }
  controls.push_back(field);
}

// Keeps kRows order and puts each prompt just before its field.
std::vector<Control> controls_of(UnitSystem units) {
  std::vector<Control> controls;
  for (const Row& row : kRows) {
    // A row with a value name is a value row, whatever its Control members hold.
    if (!row.value.value.empty()) {
      add_value_row(row.value, units, controls);
      continue;
    }
    const Control& control = units == UnitSystem::Metric ? row.metric : row.imperial;
    // An empty label leaves the control out of this window.
    if (!control.label.empty()) controls.push_back(control);
  }
  return controls;
}

// One window's finished controls, the layout built from them, and the names of the values that
// window shows.
struct BuiltTables {
  std::vector<Control> controls;
  layout::WindowLayout layout;
  std::vector<std::string_view> values;
};

// Order matters here. Formats go on after all controls exist, the help text is filled in before
// the layout is built, and the layout is assembled last from the finished controls.
BuiltTables make_tables(UnitSystem units) {
  BuiltTables tables;
  // Controls first, then formats: apply_formats needs the labels that controls_of placed.
  tables.controls = controls_of(units);
  apply_formats(tables.controls, units);
  for (Control& control : tables.controls) {
    // The help panel's row has no text in kRows; it gets the long help string here.
    if (control.label == kHelpText) control.text = kHelpTextValue;
    // Value names are gathered in control order. A value the window lacks, such as CT or ARR in
    // the metric window, is absent.
    if (is_value_control(control)) tables.values.push_back(control.label);
  }
  // Fixed at 529 by 324, not resizable, with Arial 8 as the default font.
  tables.layout = layout::WindowLayout{.caption = kCaption,
                                       .size = {529, 324},
                                       .font = {"Arial", 8},
                                       .icon = "MILNM.ICO",
                                       .resizable = false,
                                       .controls = tables.controls};
  return tables;
}

// Both windows are built on the first call of either and kept for the program's life, so the
// references and spans handed out stay valid. C++ runs each static's initialisation once, even
// with several threads.
const BuiltTables& tables(UnitSystem units) {
  static const BuiltTables imperial = make_tables(UnitSystem::Imperial);
  // Built even when only the imperial window is asked for.
  static const BuiltTables metric = make_tables(UnitSystem::Metric);
  return units == UnitSystem::Metric ? metric : imperial;
}

}  // namespace

// Any units other than Metric take the imperial procedure name.
std::string_view procedure_name(UnitSystem units) {
  return units == UnitSystem::Metric ? kMetricProcedure : kImperialProcedure;
}

// The same text the help panel shows.
std::string_view help_text() { return kHelpTextValue; }

// A reference into the cached tables, valid for the rest of the program.
const layout::WindowLayout& calculator_layout(UnitSystem units) { return tables(units).layout; }

// Value names in control order for the window of units; the span views the cached vector.
std::span<const std::string_view> shown_values(UnitSystem units) { return tables(units).values; }

}  // namespace zq::calculator
