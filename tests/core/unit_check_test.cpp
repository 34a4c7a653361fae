/*
 * Checks that loading a design compares its Metric key with the calculator window's unit system. A
 * match sets the plain unit line, a mismatch sets a "Press ESC" line and shows a warning, and a
 * value of 2 changes neither. The key is read case-insensitively, a missing key reads as 0, and
 * 257 reads and acts as 1. In every row the design stays loaded and the view's last event is "F3".
 */
#include "ui/unit_check.h"

#include <gtest/gtest.h>

#include "storage/design_file.h"
#include "ui/design_buttons.h"
#include "storage_support.h"
#include "ui/session_flags.h"

using namespace zq;
using namespace zq::testing;

namespace {

// The warnings use '|' as their line separator, the same form message_lines turns into newlines.
constexpr const char* kMetricWarning =
    "Incorrect choice. You have chosen|a Metric design in error.|Select Metric Design instead.|Do NOT "
    "save this version!";
constexpr const char* kImperialWarning =
    "Incorrect choice. You have chosen|an Imperial design in error.|Select Imperial Design "
    "instead.|Do NOT save this version!";

// Each test writes its design file into a fresh working folder of its own.
class UnitCheckTest : public WorkingFolderTest {};

TEST_F(UnitCheckTest, FlagValuesInBothWindows) {
  struct Case {
    UnitSystem window;
    const char* flag_line;  // "" for a file without the key
    int flag;
    const char* unit_line;  // nullptr: unchanged
    const char* message;    // nullptr: none
  };
  const Case cases[] = {
      {UnitSystem::Imperial, "Metric=0", 0, "All measurements are in inches", nullptr},
      {UnitSystem::Imperial, "metric=1", 1, "Press ESC & Select Metric Option!", kMetricWarning},
      {UnitSystem::Imperial, "METRIC=2", 2, nullptr, nullptr},
      {UnitSystem::Imperial, "Metric=257", 1, "Press ESC & Select Metric Option!", kMetricWarning},
      {UnitSystem::Imperial, "", 0, "All measurements are in inches", nullptr},
      {UnitSystem::Metric, "Metric=0", 0, "Press ESC & Select Imperial Option!", kImperialWarning},
      {UnitSystem::Metric, "Metric=1", 1, "All measurements are in mm", nullptr},
      {UnitSystem::Metric, "Metric=2", 2, nullptr, nullptr},
      {UnitSystem::Metric, "Metric=257", 1, "All measurements are in mm", nullptr},
      {UnitSystem::Metric, "", 0, "Press ESC & Select Imperial Option!", kImperialWarning},
  };
  for (const Case& c : cases) {
    // With an empty flag_line this writes a blank line, so the file lacks the key.
    spit(dir_ / "d.ini", std::string("[ZQ]\r\nF=7.15\r\n") + c.flag_line + "\r\n");
    CalculatorState s = open_calculator(c.window);
    s.DesignPath = (dir_ / "d.ini").string();
    RecordingView view;
    LoadDesign(s, view);
    SCOPED_TRACE(std::string(c.window == UnitSystem::Imperial ? "imperial " : "metric ") + c.flag_line);
    // metric_flag() holds the value read by the last LoadDesign, 257 coming back as 1.
    EXPECT_EQ(metric_flag(), c.flag);
    // A row without a unit line expects the window's initial line to remain.
    EXPECT_EQ(s.unit_line, c.unit_line ? c.unit_line : std::string(initial_unit_line(c.window)));
    // The view gets exactly one unit-line update when the line changes, and none otherwise.
    EXPECT_EQ(view.unit_lines.size(), c.unit_line ? 1u : 0u);
    if (c.message)
      EXPECT_EQ(view.messages, (std::vector<Message>{{c.message, "ZQ Error Message"}}));
    else
      EXPECT_TRUE(view.messages.empty());
    // The check only informs: the design stays loaded and recalculates.
    EXPECT_EQ(*s.record.text("F"), "7.15");
    // Even after a mismatch warning, the last view event is "F3".
    EXPECT_EQ(view.events.back(), "F3");
  }
}

}  // namespace
