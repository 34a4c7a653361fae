// The Windows calculator windows driven as a person drives them: a click into
// a field, keys into whatever has the focus, Tab to the next field, F3, and
// the fields' texts read back from the controls. The session's behaviour is
// pinned by the core tests; these pin the binding of the Win32 controls to it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <commctrl.h>

#include "build_settings.h"
#include "platform/error_manager.h"
#include "platform/win/layout_builder.h"
#include "settings/settings_manager.h"
#include "simulation/nec_solver.h"
#include "tests/support/facility_doubles.h"
#include "tests/support/files.h"
#include "tests/support/simulation_doubles.h"
#include "ui/calculator_layout.h"
#include "ui/session_flags.h"
#include "ui/win/calculator_window.h"

namespace zq::win {
namespace {

namespace fs = std::filesystem;

// Runs the messages the keys and clicks have put in the queue, as the
// window's own loop would.
void settle() {
  for (int i = 0; i < 5; ++i) {
    LayoutWindow::process_messages();
    Sleep(1);
  }
}

// A left click in the middle of a control.
void click(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(control, WM_LBUTTONUP, 0, at);
  settle();
}

// A key pressed and released in the control that has the focus; the
// message loop's translation makes the character of a character key.
void press(UINT vk) {
  HWND focus = GetFocus();
  ASSERT_NE(focus, nullptr) << "no control has the focus";
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
  PostMessageA(focus, WM_KEYDOWN, vk, scan | 1);
  PostMessageA(focus, WM_KEYUP, vk, scan | 0xC0000001);
  settle();
}

// Digits, "." and "," need no shift key.
void type(std::string_view text) {
  for (char c : text) press(LOBYTE(VkKeyScanA(c)));
}

enum class Reach { Open, Click, Tab };

// One field typed into: where the window put the focus as it opened, reached
// with a click, or with Tab from the one before.
struct Typed {
  Reach reach;
  const char* field;
  const char* keys;
};

struct TypedDesign {
  const char* name;
  UnitSystem units;
  std::vector<Typed> typing;
  std::map<std::string, std::string> shown;  // after F3, as zqcalc computes them
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zq-window-test-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::current_path(folder_);
    settings_.open((folder_ / "zq.INI").string());
    set_metric_flag(0);
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder_);
  }

  std::unique_ptr<CalculatorWindow> open_window(UnitSystem units, nec::Solver* solver = nullptr) {
    auto window = std::make_unique<CalculatorWindow>(
        units,
        CalculatorFacilities{.dialog = &dialog_, .spreadsheet = &spreadsheet_, .browser = &browser_, .solver = solver},
        settings_);
    window->open_calculator();
    settle();
    return window;
  }

  static std::string focused_label(const CalculatorWindow& window) {
    return std::string(window.controls().label_of(GetFocus()));
  }

  void type_design(CalculatorWindow& window, const std::vector<Typed>& typing) {
    for (const Typed& step : typing) {
      if (step.reach == Reach::Click) {
        click(window.control(step.field));
      } else if (step.reach == Reach::Tab) {
        press(VK_TAB);
      }
      ASSERT_EQ(focused_label(window), step.field);
      type(step.keys);
    }
  }

  fs::path folder_;
  SettingsManager settings_;
  ScriptedOpenFileDialog dialog_;  // cancels: the windows open empty
  RecordingSpreadsheet spreadsheet_;
  RecordingBrowser browser_;
  ScopedMessageRecorder messages_;
};

// Designs typed key by key; the shown values are zqcalc's for the same
// inputs (build/zqcalc F=7.15 CD=2 LD=3 WD=0.125 SP=0.125 CCD=2, and with
// --metric F=14.2 CD=50 LD=3.5 WD=2 SP=2.5 CCD=40), rounded to each field's places.
const TypedDesign kDesigns[] = {
    {"imperial",
     UnitSystem::Imperial,
     // A second point is refused as it is typed; a comma is the decimal point.
     {{Reach::Click, "F", "7.1.5"},
      {Reach::Tab, "CD", "2"},
      {Reach::Tab, "LD", "3"},
      {Reach::Click, "WD", ".125"},
      {Reach::Tab, "SP", "0,125"},
      {Reach::Tab, "CCD", "2"}},
     {{"F", "7.150"},    {"CD", "2.000"},  {"LD", "3.000"},     {"CCL", "6.000"},  {"C", "7.40"},     {"TL", "14.00"},
      {"PWL", "0.85"},   {"BW", "99"},     {"MBW", "35"},       {"Q", "34.38"},    {"ARR", "120.00"}, {"MRR", "41.84"},
      {"V", "65.14"},    {"AE", "98.71"},  {"DBL", "-0.06"},    {"SCWD", "0.125"}, {"SCD", "2.000"},  {"CT", "40"},
      {"SCI", "0.8003"}, {"SCT", "3.230"}, {"MC", "619.440"},   {"XSC", "35.953"}, {"WD", "0.125"},   {"SP", "0.125"},
      {"CCD", "2"},      {"TPI", "8.00"},  {"EWC", "5.14"},     {"ECC", "2.94"},   {"FAC", "1.75"},   {"TCC", "15.478"},
      {"XC", "1438.13"}, {"CI", "32.01"},  {"XL", "1438.1319"}, {"NT", "49.04"},   {"CL", "6.13"},    {"LW", "308.13"},
      {"WR", "0.5471"},  {"RF", "7.15"},   {"SCL", "0.40"},     {"SCWL", "20.29"}}},
    {"metric",
     UnitSystem::Metric,
     // Typed at once: the window opens with F focused and its text selected.
     {{Reach::Open, "F", "14,2"},
      {Reach::Tab, "CD", "50"},
      {Reach::Tab, "LD", "3.5"},
      {Reach::Click, "WD", "2"},
      {Reach::Tab, "SP", "2.5"},
      {Reach::Tab, "CCD", "40"}},
     {{"F", "14.200"},  {"CD", "50.000"},   {"LD", "3.500"},   {"CCL", "175.000"}, {"C", "7.82"},     {"TL", "400.00"},
      {"PWL", "1.89"},  {"BW", "414"},      {"MBW", "144"},    {"Q", "34.30"},     {"RR", "120.00"},  {"MRR", "41.80"},
      {"V", "-65.16"},  {"AE", "99.08"},    {"DBL", "-0.04"},  {"SCWD", "2.000"},  {"SCD", "40.000"}, {"SCI", "0.2296"},
      {"SCT", "1.812"}, {"MC", "547.414"},  {"XSC", "20.485"}, {"WD", "2.000"},    {"SP", "2.500"},   {"CCD", "40"},
      {"TPI", "4.00"},  {"EWC", "3.03"},    {"ECC", "1.37"},   {"FAC", "1.75"},    {"TCC", "13.680"}, {"XC", "1433.81"},
      {"CI", "9.18"},   {"XL", "819.3186"}, {"NT", "19.86"},   {"CL", "49.65"},    {"LW", "2495.68"}, {"WR", "0.3903"},
      {"RF", "14.20"},  {"SCL", "3.62"},    {"SCWL", "227.70"}}},
};

TEST_F(WindowTest, TypedDesignsShowTheCoreValuesAfterF3) {
  for (const TypedDesign& design : kDesigns) {
    SCOPED_TRACE(design.name);
    auto window = open_window(design.units);
    type_design(*window, design.typing);
    press(VK_F3);
    for (const auto& [name, text] : design.shown) EXPECT_EQ(window->control_text(name), text) << name;
    window->close();
  }
}

// The arrows of a spin box step its value by the layout's step and the
// record follows at once; Escape closes the window as "Close" does.
TEST_F(WindowTest, SpinArrowsStepTheFactorAndEscapeCloses) {
  auto window = open_window(UnitSystem::Imperial);
  type_design(*window, kDesigns[0].typing);
  press(VK_F3);
  click(window->control("FAC"));
  press(VK_UP);
  press(VK_UP);
  press(VK_DOWN);
  EXPECT_EQ(window->control_text("FAC"), "1.80");
  EXPECT_EQ(window->state().record.text("FAC"), "1.8");
  press(VK_ESCAPE);
  EXPECT_FALSE(window->is_open());
  EXPECT_FALSE(IsWindowVisible(window->hwnd()));
}

// The Help tab chosen with the mouse, then its forum button: the button
// queues F8, and the queued key reaches the "ZQ Forum" button of the other
// tab, which opens the forum.
TEST_F(WindowTest, HelpForumButtonQueuesTheForumKey) {
  auto window = open_window(UnitSystem::Imperial);
  HWND sheet = window->control(calculator::kSheet);
  RECT help_tab{};
  SendMessageA(sheet, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&help_tab));
  const LPARAM at = MAKELPARAM((help_tab.left + help_tab.right) / 2, (help_tab.top + help_tab.bottom) / 2);
  PostMessageA(sheet, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(sheet, WM_LBUTTONUP, 0, at);
  settle();
  HWND help_forum = window->control(calculator::kHelpForumButton);
  ASSERT_TRUE(IsWindowVisible(help_forum));
  EXPECT_FALSE(IsWindowVisible(window->control("F")));
  click(help_forum);
  EXPECT_EQ(browser_.opened, std::vector<std::string>{zq::build::kForumUrl});
  window->close();
}

// Where the window was is written to the settings file when it closes, in
// dialog units, and the next window of the same kind opens there.
TEST_F(WindowTest, PlacementIsWrittenAndRestored) {
  int x = 0, y = 0;
  {
    auto window = open_window(UnitSystem::Metric);
    x = window->units().x_px(30);
    y = window->units().y_px(20);
    SetWindowPos(window->hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    settle();
    window->close();
  }
  const std::string written = testing::slurp(folder_ / "zq.INI");
  EXPECT_NE(written.find("[ZQ2]\r\nMaximize=No\r\nMinimize=No\r\nXPos=30\r\nYPos=20\r\n"), std::string::npos)
      << written;
  auto again = open_window(UnitSystem::Metric);
  RECT frame;
  GetWindowRect(again->hwnd(), &frame);
  EXPECT_EQ(frame.left, x);
  EXPECT_EQ(frame.top, y);
  again->close();
}

// Runs zqcalc.exe in `folder` and waits for it.
DWORD run_zqcalc(const std::string& arguments, const fs::path& folder) {
  std::string command = std::string("\"") + ZQCALC_EXE + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      folder.string().c_str(), &startup, &process))
    return static_cast<DWORD>(-1);
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// SAVE (F2) after a typed design writes the very bytes zqcalc --save writes
// for the same inputs.
TEST_F(WindowTest, SavedDesignIsTheFileZqcalcSaves) {
  auto window = open_window(UnitSystem::Imperial);
  type_design(*window, kDesigns[0].typing);
  press(VK_F3);
  click(window->control(calculator::kNameBox));
  type("726");
  press(VK_F2);
  window->close();
  const fs::path cli = folder_ / "cli";
  fs::create_directories(cli);
  ASSERT_EQ(run_zqcalc("F=7.15 CD=2 LD=3 WD=0.125 SP=0.125 CCD=2 --save 726", cli), 0u);
  ASSERT_TRUE(fs::exists(folder_ / "726.INI"));
  EXPECT_EQ(testing::slurp(folder_ / "726.INI"), testing::slurp(cli / "726.INI"));
}

// The tab `index` of the window's sheet chosen with the mouse.
void choose_tab(CalculatorWindow& window, int index) {
  HWND sheet = window.control(calculator::kSheet);
  RECT tab{};
  SendMessageA(sheet, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
  const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  PostMessageA(sheet, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(sheet, WM_LBUTTONUP, 0, at);
  settle();
}

// How many pixels of each colour a control shows, read back from its window.
std::map<COLORREF, int> colours_shown(HWND control) {
  UpdateWindow(control);
  RECT area;
  GetClientRect(control, &area);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), area.right, -area.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC screen = GetDC(control);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
  std::map<COLORREF, int> counts;
  const auto* pixel = static_cast<const std::uint32_t*>(bits);
  for (long i = 0; i < static_cast<long>(area.right) * area.bottom; ++i) {
    const std::uint32_t p = pixel[i];
    ++counts[RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff)];
  }
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(control, screen);
  return counts;
}

std::vector<std::string> field_texts(CalculatorWindow& window) {
  std::vector<std::string> texts;
  for (std::string_view name : calculator::shown_values(window.unit_system()))
    texts.push_back(window.control_text(name));
  return texts;
}

// Runs the window's messages until the simulation has ended (or 30 s pass).
bool simulation_ends(CalculatorWindow& window) {
  for (int i = 0; i < 3000 && window.simulation_tab().running(); ++i) {
    LayoutWindow::process_messages();
    Sleep(10);
  }
  settle();
  return !window.simulation_tab().running();
}

std::string utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  return out;
}

std::string cell(HWND table, int row, int column) {
  wchar_t text[128] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(table, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return utf8(text);
}

std::string column_title(HWND table, int column) {
  wchar_t text[128] = {};
  LVCOLUMNW info{};
  info.mask = LVCF_TEXT;
  info.pszText = text;
  info.cchTextMax = 128;
  SendMessageW(table, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info));
  return utf8(text);
}

std::string status_text(HWND status) {
  wchar_t text[512] = {};
  GetWindowTextW(status, text, 512);
  return utf8(text);
}

// The Drawing tab after F3: the design's checks below the canvas, and the
// canvas painted with the design (the cylinders' grey among the lines).
TEST_F(WindowTest, DrawingTabShowsTheChecksAndPaintsTheDesign) {
  auto window = open_window(UnitSystem::Imperial);
  type_design(*window, kDesigns[0].typing);
  press(VK_F3);
  choose_tab(*window, 2);
  HWND canvas = window->control(calculator::kDrawingCanvas);
  ASSERT_TRUE(IsWindowVisible(canvas));
  EXPECT_FALSE(IsWindowVisible(window->control("F")));
  EXPECT_NE(window->control_text(calculator::kChecksText)
                .find("The tuning coil is 6.13 in long but the gap between the cylinders is 2.000 in: use a larger "
                      "coil diameter (CCD) and recalculate."),
            std::string::npos)
      << window->control_text(calculator::kChecksText);
  std::map<COLORREF, int> shown = colours_shown(canvas);
  RECT area;
  GetClientRect(canvas, &area);
  const int all = area.right * area.bottom;
  EXPECT_GT(shown[RGB(0xdd, 0xe1, 0xe6)], all / 100) << "the cylinders";
  EXPECT_GT(shown[RGB(0, 0, 0)], 100) << "the outlines and texts";
  EXPECT_LT(shown[RGB(255, 255, 255)], all) << "a white canvas";

  // A field rule redraws it: fewer turns typed on the first tab make the
  // coil short enough for the gap, without a ReCalc.
  choose_tab(*window, 0);
  click(window->control("NT"));
  type("10");
  press(VK_RETURN);
  choose_tab(*window, 2);
  EXPECT_EQ(window->control_text(calculator::kChecksText).find("6.13 in long"), std::string::npos)
      << window->control_text(calculator::kChecksText);
  window->close();
}

// nec2c missing, as it usually is on Windows: the status line gives the one
// message, saying where the program belongs, and no value changes.
TEST_F(WindowTest, SimulateWithoutTheSolverShowsTheOneMessage) {
  nec::Nec2cSolver solver("Z:\\nonexistent\\nec2c");
  auto window = open_window(UnitSystem::Imperial, &solver);
  type_design(*window, kDesigns[0].typing);
  press(VK_F3);
  choose_tab(*window, 3);
  const std::vector<std::string> before = field_texts(*window);
  click(window->control(calculator::kSimulateButton));
  ASSERT_TRUE(simulation_ends(*window));
  SimulationTab& tab = window->simulation_tab();
  EXPECT_EQ(status_text(tab.status()), nec::kSolverMissing);
  EXPECT_NE(status_text(tab.status()).find("nec2c.exe in a folder on the PATH"), std::string::npos);
  EXPECT_EQ(SendMessageW(tab.table(), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_FALSE(tab.has_plot());
  EXPECT_EQ(field_texts(*window), before);
  window->close();
}

// With a stand-in nec2c.exe answering each deck as a known circuit would
// (4 pF with the design's coil), the table fills with the run's figures
// beside the calculator's and the plot shows the curves. The figures are
// zqcalc --simulate's for the same design with the same stand-in on its path.
TEST_F(WindowTest, SimulateWithAStandInSolverFillsTheTableAndPlot) {
  nec::Nec2cSolver solver(NEC2C_STAND_IN_EXE);
  auto window = open_window(UnitSystem::Imperial, &solver);
  type_design(*window, kDesigns[0].typing);
  press(VK_F3);
  choose_tab(*window, 3);
  const std::vector<std::string> before = field_texts(*window);
  click(window->control(calculator::kSimulateButton));
  ASSERT_TRUE(simulation_ends(*window));
  SimulationTab& tab = window->simulation_tab();
  ASSERT_EQ(status_text(tab.status()), "Simulated: resonance 14.0648 MHz with the calculated coil.");
  EXPECT_EQ(SendMessageW(tab.progress(), PBM_GETPOS, 0, 0), 100);
  HWND table = tab.table();
  EXPECT_EQ(column_title(table, 1), "Calculator");
  EXPECT_EQ(column_title(table, 2), "NEC-2 simulation");
  ASSERT_EQ(SendMessageW(table, LVM_GETITEMCOUNT, 0, 0), 8);
  const std::vector<std::vector<std::string>> rows = {
      {"Capacitance, no coil, pF", "15.478", "4.000"},
      {"Resonance with CI, MHz", "7.15", "14.06481"},
      {"Feed resistance, ohms", "\u2013", "0.5971"},
      {"Coil for F, \u00b5H", "32.012", "123.871"},
  };
  for (const auto& row : rows) {
    int at = 0;
    while (at < 8 && cell(table, at, 0) != row[0]) ++at;
    ASSERT_LT(at, 8) << row[0];
    EXPECT_EQ(cell(table, at, 1), row[1]) << row[0];
    EXPECT_EQ(cell(table, at, 2), row[2]) << row[0];
  }
  EXPECT_TRUE(tab.has_plot());
  std::map<COLORREF, int> shown = colours_shown(tab.plot());
  EXPECT_GT(shown[RGB(0x1f, 0x5f, 0xbf)], 50) << "the resistance curve";
  EXPECT_GT(shown[RGB(0xc0, 0x30, 0x30)], 50) << "the reactance curve";
  EXPECT_EQ(field_texts(*window), before) << "the simulation changes no calculator value";
  EXPECT_TRUE(IsWindowEnabled(window->control(calculator::kSimulateButton)));
  EXPECT_FALSE(IsWindowEnabled(window->control(calculator::kSimulateCancelButton)));
  window->close();
}

// A run that would not end by itself: the window keeps taking keys while it
// goes on, and Cancel ends it.
TEST_F(WindowTest, CancelEndsTheRunAndTheWindowKeepsAnswering) {
  testing::UntilCancelledSolver solver;
  auto window = open_window(UnitSystem::Imperial, &solver);
  type_design(*window, kDesigns[0].typing);
  press(VK_F3);
  choose_tab(*window, 3);
  click(window->control(calculator::kSimulateButton));
  for (int i = 0; i < 500 && solver.started == 0; ++i) Sleep(10);
  ASSERT_GT(solver.started, 0);
  EXPECT_TRUE(window->simulation_tab().running());
  EXPECT_FALSE(IsWindowEnabled(window->control(calculator::kSimulateButton)));
  choose_tab(*window, 0);
  click(window->control(calculator::kNameBox));
  type("726");
  EXPECT_EQ(window->control_text(calculator::kNameBox), "726");
  choose_tab(*window, 3);
  click(window->control(calculator::kSimulateCancelButton));
  ASSERT_TRUE(simulation_ends(*window));
  EXPECT_EQ(status_text(window->simulation_tab().status()), "Simulation cancelled.");
  EXPECT_FALSE(window->simulation_tab().has_plot());
  EXPECT_TRUE(IsWindowEnabled(window->control(calculator::kSimulateButton)));
  window->close();
}

}  // namespace
}  // namespace zq::win
