// The calculator windows' handlers without a window: opening, "Select
// Antenna", the capacitance-factor check, field events and the buttons that
// hand work to other facilities.
#include "ui/calculator.h"

#include <gtest/gtest.h>

#include "tests/support/facility_doubles.h"

#include "design/engine.h"
#include "storage/design_file.h"
#include "storage_support.h"
#include "ui/session_flags.h"

namespace zq::calculator {
namespace {

using zq::testing::Message;

// Screen double that logs each call, in order, as a short name in events. Message texts, queued
// keys and shown field names are also kept apart for direct checks. set_busy is ignored, so busy
// changes never appear in events.
class RecordingScreen : public CalculatorScreen {
 public:
  void take_screen() override { events.push_back("take_screen"); }
  void show_message(std::string_view text, std::string_view caption) override {
    messages.push_back({std::string(text), std::string(caption)});
    events.push_back("message");
  }
  void focus_name_box() override { events.push_back("focus_name_box"); }
  void queue_key(HotKey key) override {
    keys.push_back(key);
    // Any key other than F2 or F3 is logged as "F8".
    events.push_back(key == HotKey::F2 ? "F2" : key == HotKey::F3 ? "F3" : "F8");
  }
  void set_unit_line(std::string_view) override { events.push_back("unit_line"); }
  void redraw() override { events.push_back("redraw"); }
  void redraw_name_box() override { events.push_back("redraw_name_box"); }
  void set_busy(bool) override {}
  void show_values(const std::vector<std::string>& names) override {
    shown.insert(shown.end(), names.begin(), names.end());
    events.push_back("show_values");
  }
  void focus_field(std::string_view name) override { events.push_back("focus " + std::string(name)); }
  void take_field(std::string_view name) override { events.push_back("take " + std::string(name)); }
  std::vector<std::string> events;
  std::vector<Message> messages;
  std::vector<HotKey> keys;
  std::vector<std::string> shown;
};

using zq::testing::RecordingMailer;
using zq::testing::RecordingReports;

// Fixture that holds the facility doubles; WorkingFolderTest provides the folder dir_ that saved
// designs are copied into.
class CalculatorTest : public zq::testing::WorkingFolderTest {
 protected:
  CalculatorServices services() {
    // The braces fill CalculatorServices by position, so they must follow its member order; the
    // last value is the address forum() opens.
    return {&dialog, &spreadsheet, &browser, &reports, &mailer.mailer, "https://forum.example.org/zq"};
  }
  // A saved imperial design as "<name>" in the working folder.
  std::string design_file(const std::string& name, const char* fixture = "save_imperial.INI") {
    // copy_file throws when the target exists, so each name can be used once per test.
    std::filesystem::copy_file(zq::testing::data_file(fixture), dir_ / name);
    return (dir_ / name).string();
  }
  RecordingScreen screen;
  ScriptedOpenFileDialog dialog;
  RecordingSpreadsheet spreadsheet;
  RecordingBrowser browser;
  RecordingReports reports;
  RecordingMailer mailer;
};

TEST_F(CalculatorTest, OpeningCancelledKeepsInitialValuesAndStartsNoReCalc) {
  // The metric flag is set beforehand to show that opening clears it, even when the choice is
  // cancelled.
  set_metric_flag(1);
  Calculator calc(UnitSystem::Imperial, screen, services());
  // With no answer queued, the dialog is cancelled.
  calc.choose_first_design();

  ASSERT_EQ(dialog.requests.size(), 1u);
  // The request's title, filter text, pattern and starting file; the starting file is empty on
  // first opening.
  EXPECT_EQ(dialog.requests[0], (OpenFileRequest{"Choose File to Open", "Antenna Ini Files M = Metric", "*.ini", ""}));
  const DesignRecord& r = calc.state().record;
  // The record keeps the imperial starting values: DPS 6, CT 40, and F and FAC at 0.
  EXPECT_EQ(r.text("DPS"), "6");
  EXPECT_EQ(r.text("CT"), "40");
  EXPECT_EQ(r.text("F"), "0");
  EXPECT_EQ(r.text("FAC"), "0");
  EXPECT_EQ(r.SAVENAME, "");
  EXPECT_EQ(metric_flag(), 0);
  EXPECT_TRUE(screen.keys.empty());
  EXPECT_EQ(calc.state().DesignPath, "");

  // Checked straight after construction: the metric window starts with CT 0 and the mm unit line.
  Calculator metric(UnitSystem::Metric, screen, services());
  EXPECT_EQ(metric.state().record.text("CT"), "0");
  EXPECT_EQ(metric.state().unit_line, "Linear measurements are in mm");
}

TEST_F(CalculatorTest, OpeningWithAChosenFileLoadsAndRecalculatesButLeavesTheNameBoxEmpty) {
  // The queued answer is taken as the chosen file.
  dialog.answers.push_back(design_file("726.ini"));
  Calculator calc(UnitSystem::Imperial, screen, services());
  calc.choose_first_design();

  EXPECT_EQ(calc.state().record.text("F"), "7.15");
  // SAVENAME stays empty on opening, unlike Select Antenna below, which names the design after its
  // file.
  EXPECT_EQ(calc.state().record.SAVENAME, "");
  EXPECT_EQ(calc.state().DesignPath, (dir_ / "726.ini").string());
  // Opening queues F3 instead of recalculating itself, so the recalculation waits for the key to
  // be handled.
  EXPECT_EQ(screen.keys, std::vector<HotKey>{HotKey::F3});
}

TEST_F(CalculatorTest, SelectAntennaNamesTheDesignAfterItsFileAndCancelKeepsIt) {
  const std::string path = design_file("726.ini");
  Calculator calc(UnitSystem::Imperial, screen, services());
  // The first call picks the file, and the second gets nullopt and counts as a cancel.
  dialog.answers = {path, std::nullopt};
  calc.select_antenna();
  // SAVENAME is the file name without its folder or extension.
  EXPECT_EQ(calc.state().record.SAVENAME, "726");
  EXPECT_EQ(calc.state().DialogFile, path);
  EXPECT_EQ(calc.state().record.text("CD"), "2");

  calc.select_antenna();  // cancelled
  EXPECT_EQ(calc.state().record.SAVENAME, "726");
  EXPECT_EQ(dialog.requests.back().start, path) << "the dialog starts from the file last chosen";
  // The first recorded event is taking the screen, before any dialog.
  EXPECT_EQ(screen.events.front(), "take_screen");
}

TEST_F(CalculatorTest, TypedCapacitanceFactorIsCheckedAgainstTheWindowsMinimum) {
  struct Case {
    UnitSystem units;
    const char* fac;
    bool accepted;
  };
  // Imperial accepts from 0.1 and metric only from 1, both inclusive: 0.09 and 0.99 are refused,
  // while 0.1 and 1 are accepted.
  const Case cases[] = {
      {UnitSystem::Imperial, "0.1", true}, {UnitSystem::Imperial, "0.09", false}, {UnitSystem::Imperial, "0.5", true},
      {UnitSystem::Imperial, "1", true},   {UnitSystem::Metric, "0.5", false},    {UnitSystem::Metric, "0.99", false},
      {UnitSystem::Metric, "1", true},     {UnitSystem::Metric, "20", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units == UnitSystem::Metric ? "metric " : "imperial ") + c.fac);
    // A fresh screen per case keeps messages and keys from piling up across cases.
    RecordingScreen s;
    Calculator calc(c.units, s, services());
    // The value is written straight into the record, as if typed, before the field reports it
    // accepted.
    calc.state().record.FAC = Decimal::parse(c.fac);
    calc.field_event("FAC", FieldTrigger::Accepted);
    if (c.accepted) {
      EXPECT_TRUE(s.messages.empty());
      EXPECT_EQ(s.keys, std::vector<HotKey>{HotKey::F3});
    } else {
      EXPECT_EQ(s.messages, (std::vector<Message>{{std::string(kFacMessage), "ZQ Error Message"}}));
      // After a refusal, focus goes back to FAC as the last step and no F3 is queued.
      EXPECT_EQ(s.events.back(), "focus FAC");
      EXPECT_TRUE(s.keys.empty());
    }
  }
  // A step of the arrows recalculates whatever the value, without the check.
  RecordingScreen s;
  Calculator metric(UnitSystem::Metric, s, services());
  // 0.15 is under the metric typed minimum of 1, so a typed accept would be refused.
  metric.state().record.FAC = Decimal::parse("0.15");
  metric.field_event("FAC", FieldTrigger::SpinStep);
  EXPECT_TRUE(s.messages.empty());
  EXPECT_EQ(s.keys, std::vector<HotKey>{HotKey::F3});
}

TEST_F(CalculatorTest, FieldEventsRecomputeAndShowTheirValues) {
  Calculator calc(UnitSystem::Imperial, screen, services());
  DesignRecord& r = calc.state().record;
  r.CD = 2;
  r.LD = 4;
  calc.field_event("LD", FieldTrigger::Accepted);  // any-event rules also run on accept
  // CCL is CD × LD, 2 × 4 = 8; only CCL is shown and nothing is recalculated.
  EXPECT_EQ(r.text("CCL"), "8");
  EXPECT_EQ(screen.shown, std::vector<std::string>{"CCL"});
  EXPECT_TRUE(screen.keys.empty());

  r.NT = 10;
  r.SP = Decimal::parse("0.125");
  calc.field_event("NT", FieldTrigger::AnyEvent);
  // CL is NT × SP, 10 × 0.125 = 1.25, and a full redraw follows.
  EXPECT_EQ(r.text("CL"), "1.25");
  EXPECT_EQ(screen.events.back(), "redraw");

  calc.field_event("CT", FieldTrigger::AnyEvent);
  calc.field_event("CT", FieldTrigger::SpinStep);
  // Each kind of CT event queues its own recalculation.
  EXPECT_EQ(screen.keys, (std::vector<HotKey>{HotKey::F3, HotKey::F3}));

  RecordingScreen metric_screen;
  Calculator metric(UnitSystem::Metric, metric_screen, services());
  metric.field_event("CT", FieldTrigger::AnyEvent);
  EXPECT_TRUE(metric_screen.keys.empty()) << "the metric window has no tap ratio";
}

TEST_F(CalculatorTest, SourceCoilInductanceFollowsFortiethOnClickAndTapRatioOnReCalc) {
  dialog.answers.push_back(design_file("726.ini"));
  Calculator calc(UnitSystem::Imperial, screen, services());
  calc.choose_first_design();
  // Opening only queues F3, so recalc runs here to fill CI from the loaded design.
  calc.recalc();
  DesignRecord& r = calc.state().record;
  r.CT = 20;
  calc.field_event("CI", FieldTrigger::AnyEvent);
  EXPECT_EQ(*r.text("SCI"), "0.7015");  // CI 28.058 / 40, whatever CT says
  calc.recalc();
  EXPECT_EQ(*r.text("SCI"), "1.4029");  // the ReCalc divides by CT 20
}

TEST_F(CalculatorTest, ButtonsReachTheirFacilities) {
  Calculator calc(UnitSystem::Imperial, screen, services());
  // Distinct paths show which one each report uses: printing takes DesignPath and emailing takes
  // DialogFile.
  calc.state().DesignPath = "a.INI";
  calc.state().DialogFile = "b.INI";
  calc.print_view();
  calc.email_report();
  EXPECT_EQ(reports.started, (std::vector<std::string>{"print a.INI", "email b.INI"}));
  calc.email_results();
  EXPECT_EQ(mailer.client.composed.size(), 1u);
  calc.open_excel();
  ASSERT_EQ(spreadsheet.opened.size(), 1u);
  // open_excel points the spreadsheet at the log file ZQ.csv.
  EXPECT_TRUE(spreadsheet.opened[0].ends_with("ZQ.csv"));

  // Clearing the events leaves only those of forum and help_forum.
  screen.events.clear();
  calc.forum();
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://forum.example.org/zq"});
  calc.help_forum();  // queues the forum key rather than opening the browser itself
  // Both take the screen, and only help_forum queues F8.
  EXPECT_EQ(screen.events, (std::vector<std::string>{"take_screen", "take_screen", "F8"}));
  // The browser was opened only once, by forum.
  EXPECT_EQ(browser.opened.size(), 1u);
}

}  // namespace
}  // namespace zq::calculator
