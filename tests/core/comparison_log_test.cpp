#include "tests/support/facility_doubles.h"
#include "storage/comparison_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "storage/design_file.h"
#include "ui/design_buttons.h"
#include "storage_support.h"
#include "tests/support/stand_in_program.h"

namespace fs = std::filesystem;
using namespace zq;
using namespace zq::testing;

namespace {

// A strict reader: every field quoted, "" inside a field, CR LF after each row.
std::vector<std::vector<std::string>> read_csv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::size_t i = 0;
  while (i < text.size()) {
    std::vector<std::string> row;
    for (;;) {
      EXPECT_EQ(text[i], '"') << "unquoted field at " << i;
      std::string field;
      for (++i; i < text.size(); ++i) {
        // A doubled quote becomes one quote and both characters are consumed; a single quote ends
        // the field.
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
          field += text[++i];
        else if (text[i] == '"')
          break;
        else
          field += text[i];
      }
      // Steps past the closing quote.
      ++i;
      row.push_back(field);
      // A row ends only at CR LF, so a last row without one is reported as a bad separator.
      if (text.compare(i, 2, "\r\n") == 0) {
        i += 2;
        break;
      }
      // Anything other than a comma or CR LF after a field stops parsing and returns the rows read
      // so far.
      if (i >= text.size() || text[i] != ',') {
        ADD_FAILURE() << "bad separator at " << i;
        return rows;
      }
      ++i;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ComparisonLogFields, QuotingRules) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Fields are cut to 20 characters and then lose their trailing spaces, so "nineteen characters
  // x" is cut to "nineteen characters " and then loses the final space. Leading spaces stay, blank
  // text gives an empty field, and quotes inside are doubled.
  for (const Case& c :
       {Case{"7.15", "\"7.15\""}, Case{"", "\"\""}, Case{"   ", "\"\""}, Case{"  a  ", "\"  a\""},
        Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{"Matching Capacitoy in mfd", "\"Matching Capacitoy i\""},
        Case{"nineteen characters x", "\"nineteen characters\""}}) {
    EXPECT_EQ(csv_field(c.text), c.field) << c.text;
  }
}

class ComparisonLogTest : public WorkingFolderTest {};

// A window's SAVE appends its design's row to the log in the working folder.
AppendResult append_to_log(const CalculatorState& state) {
  // The log name is relative, so the file lands in the test's working folder.
  return append_log_row(std::string(kLogFileName), state.record, state.units);
}

TEST_F(ComparisonLogTest, HeaderOnceThenOneRowPerSaveInEachWindowsWidth) {
  CalculatorState imperial = sample_state(UnitSystem::Imperial);
  CalculatorState metric = sample_state(UnitSystem::Metric);
  // The first append creates the file with its header, and later ones only add rows.
  EXPECT_EQ(append_to_log(imperial), AppendResult::Created);
  EXPECT_EQ(append_to_log(metric), AppendResult::Appended);
  EXPECT_EQ(slurp(dir_ / "ZQ.csv"), slurp(data_file("log_imperial_then_metric.csv")));
  auto rows = read_csv(slurp(dir_ / "ZQ.csv"));
  ASSERT_EQ(rows.size(), 3u);
  // The header keeps the width of the window that created the log: 39 titles from imperial, even
  // though the metric row has 38 fields.
  EXPECT_EQ(rows[0].size(), 39u);
  EXPECT_EQ(rows[1].size(), 39u);
  EXPECT_EQ(rows[2].size(), 38u);
  EXPECT_EQ(rows[1][16], "13");  // EWC + ECC (10.5 + 2.5), not TCC 13.003

  // A log begun by the metric window has the 38-title header.
  fs::remove(dir_ / "ZQ.csv");
  append_to_log(metric);
  EXPECT_EQ(read_csv(slurp(dir_ / "ZQ.csv"))[0].size(), 38u);
}

TEST_F(ComparisonLogTest, EverySaveAppendsARow) {
  CalculatorState s = sample_state(UnitSystem::Imperial);
  RecordingView view;
  ASSERT_EQ(save_design(s, view), SaveOutcome::Saved);
  EXPECT_EQ(read_csv(slurp(dir_ / "ZQ.csv")).size(), 2u);
  // The reload keeps what was written, so a second save adds an identical row.
  ASSERT_EQ(save_design(s, view), SaveOutcome::Saved);
  auto rows = read_csv(slurp(dir_ / "ZQ.csv"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], rows[2]);
  EXPECT_EQ(rows[1][0], "7.15");
}

// A log edited by hand may end without a line end: the new row starts a
// line of its own instead of running on from the last one.
TEST_F(ComparisonLogTest, RowStartsOnANewLineWhateverTheLogEndsWith) {
  const std::string row = log_row(sample_state(UnitSystem::Metric).record, UnitSystem::Metric);
  struct Case {
    const char* before;
    const char* between;
  };
  // A CR, an LF or a CR LF at the end already counts as a line end, and only text with no line end
  // gets a CR LF added. An empty file gets the row alone with no header, because the file already
  // exists.
  for (const Case& c : {Case{"\"Freq\"", "\r\n"}, Case{"\"Freq\"\r\n", ""}, Case{"\"Freq\"\n", ""},
                        Case{"\"Freq\"\r", ""}, Case{"", ""}}) {
    // Each case overwrites the log with its starting text.
    spit(dir_ / "ZQ.csv", c.before);
    EXPECT_EQ(append_to_log(sample_state(UnitSystem::Metric)), AppendResult::Appended);
    EXPECT_EQ(slurp(dir_ / "ZQ.csv"), std::string(c.before) + c.between + row) << c.before;
  }
}

TEST_F(ComparisonLogTest, OpenExcelPointsDesignPathAtTheLog) {
  CalculatorState s = open_calculator(UnitSystem::Metric);
  RecordingView view;
  RecordingSpreadsheet sheet;
  // Opening sets DesignPath to the log and passes that same path on.
  EXPECT_TRUE(open_log_in_spreadsheet(s, view, sheet).opened);
  EXPECT_EQ(s.DesignPath, (dir_ / "ZQ.csv").string());
  EXPECT_EQ(sheet.opened, std::vector<std::string>{s.DesignPath});
  // The busy cursor is turned on around the open and off again.
  EXPECT_EQ(view.events, (std::vector<std::string>{"take_screen", "busy", "not_busy"}));

  sheet.outcome = {false, "No program was found"};
  EXPECT_FALSE(open_log_in_spreadsheet(s, view, sheet).opened);
  EXPECT_EQ(view.messages, (std::vector<Message>{{"No program was found", "ZQ Error Message"}}));
  EXPECT_EQ(view.events.back(), "message");  // after the cursor is back to normal
}

TEST_F(ComparisonLogTest, DesktopProgramGetsThePathAsItsOnlyArgument) {
  // A stand-in for xdg-open that records its arguments.
  write_stand_in_program(dir_ / "fake-open", dir_ / "args");
  DesktopSpreadsheet sheet((dir_ / "fake-open").string());
  // The path carries spaces, a semicolon and $( ), which must reach the program unchanged.
  const std::string path = (dir_ / "my log; $(rm -rf x).csv").string();
  EXPECT_TRUE(sheet.open_workbook(path).opened);
  // The program runs on its own, so the test polls up to 500 × 10 ms for its argument file.
  for (int i = 0; i < 500 && !fs::exists(dir_ / "args"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(slurp(dir_ / "args"), path + "\n") << "the path as the only argument";

  DesktopSpreadsheet missing((dir_ / "no-such-program").string());
  SpreadsheetOutcome outcome = missing.open_workbook(path);
  EXPECT_FALSE(outcome.opened);
  // The failure text names the path that could not be opened.
  EXPECT_NE(outcome.problem.find(path), std::string::npos);
}

}  // namespace
