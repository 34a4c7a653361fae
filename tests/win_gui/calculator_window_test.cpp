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
#include "tests/support/facility_doubles.h"
#include "tests/support/files.h"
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

enum class Reach { Click, Tab };

// One field typed into: reached with a click or with Tab from the one before.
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

  std::unique_ptr<CalculatorWindow> open_window(UnitSystem units) {
    auto window = std::make_unique<CalculatorWindow>(
        units, CalculatorFacilities{.dialog = &dialog_, .spreadsheet = &spreadsheet_, .browser = &browser_}, settings_);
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
      } else {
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
     {{Reach::Click, "F", "14,2"},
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

}  // namespace
}  // namespace zq::win
