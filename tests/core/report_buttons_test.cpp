// "Print/View" and "email Report": the order of their steps, the flags they
// set and the file each hands to the report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "output/print_zq.h"
#include "ui/report_buttons.h"
#include "storage_support.h"
#include "ui/session_flags.h"

namespace zq::report {
namespace {

using ::testing::ElementsAre;

struct ReportCall {
  std::vector<std::string> files;
  std::uint8_t email_flag_seen = 255;
  std::uint8_t metric_flag_seen = 255;
};

// For each button and each starting metric flag, checks the order of the view's steps, the one
// file the report gets and the flags it sees. A metric flag of 1 adds a "message" step before F2.
// Print/View hands over DesignPath and reports with metric 0. Email hands over DialogFile and
// keeps the metric flag.
TEST(ReportButtons, StepsInOrderWithFlagsAndFile) {
  struct Case {
    bool email;
    std::uint8_t metric_before;
    std::vector<std::string> events;
    std::uint8_t email_flag;
    std::uint8_t metric_at_report;
    const char* file;
  };
  const Case cases[] = {
      {false, 0, {"take_screen", "F2", "report", "redraw"}, 0, 0, "/w/726.INI"},
      {false, 1, {"take_screen", "message", "F2", "report", "redraw"}, 0, 0, "/w/726.INI"},
      {true, 0, {"take_screen", "F2", "report", "redraw"}, 1, 0, "726.INI"},
      {true, 1, {"take_screen", "message", "F2", "report", "redraw"}, 1, 1, "726.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.email ? "email Report" : "Print/View") + " metric " + std::to_string(c.metric_before));
    CalculatorState state = open_calculator(UnitSystem::Imperial);
    state.DesignPath = "/w/726.INI";
    state.DialogFile = "726.INI";
    zq::testing::RecordingView view;
    set_metric_flag(c.metric_before);
    // The email flag starts as the opposite of what the button must leave, so each case shows the
    // button wrote it: Print/View goes from 1 to 0, and email goes from 0 to 1.
    set_email_flag(c.email ? 0 : 1);
    ReportCall run;
    // The report writes "report" into the view's own event list, so one list shows the order of
    // view steps and the report together.
    RunReport report = [&](const std::string& file, std::uint8_t email) {
      view.events.push_back("report");
      run.files.push_back(file);
      run.email_flag_seen = email;
      EXPECT_EQ(email_flag(), email) << "the session keeps it";
      run.metric_flag_seen = metric_flag();
    };
    if (c.email)
      start_email_report(state, view, report);
    else
      start_print_view(state, view, report);
    EXPECT_EQ(view.events, c.events);
    EXPECT_THAT(run.files, ElementsAre(c.file));
    EXPECT_EQ(run.email_flag_seen, c.email_flag);
    EXPECT_EQ(run.metric_flag_seen, c.metric_at_report);
    if (c.metric_before == 1)
      EXPECT_THAT(view.messages, ElementsAre(zq::testing::Message{std::string(kMetricPrintMessage), ""}));
  }
  // The session flags are process-wide, so they go back to 0 here and later tests start from known
  // values.
  set_metric_flag(0);
  set_email_flag(0);
}

// The first press finds the flag at 0, so it shows no note. The report then reads Metric=1 from
// the file and sets the flag through metric_flag_read. The second press finds 1 and shows the note
// once.
TEST(ReportButtons, MetricDesignReportedMakesTheNextPressShowTheNote) {
  const auto file = std::filesystem::temp_directory_path() / "zq-buttons-metric.INI";
  zq::testing::spit(file, "[ZQ]\r\nF=7\r\nMetric=1\r\n");
  CalculatorState state = open_calculator(UnitSystem::Metric);
  state.DesignPath = file.string();
  zq::testing::RecordingView view;
  set_metric_flag(0);
  PrintZqServices s;  // no windows: the report only reads the file and tells its flag
  s.metric_flag_read = set_metric_flag;
  RunReport report = [&](const std::string& f, std::uint8_t email) {
    s.email_flag = email;
    PrintZQ(f, s);
  };
  start_print_view(state, view, report);
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(metric_flag(), 1);
  start_print_view(state, view, report);
  EXPECT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(metric_flag(), 1);
  std::filesystem::remove(file);
  set_metric_flag(0);
}

}  // namespace
}  // namespace zq::report
