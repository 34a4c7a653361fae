// What typing into a field means for its rules, a redraw and the keys a
// report start queues: the same for every front end.
#include "ui/field_edits.h"

#include <gtest/gtest.h>

#include "ui/report_keys.h"

namespace zq::calculator {
namespace {

TEST(FieldEdits, AChangeIsAcceptedOnceAndReadBackUntilRedrawn) {
  FieldEdits edits;
  EXPECT_FALSE(edits.accept("F")) << "left untouched: no rule runs";
  edits.typed("F");
  EXPECT_TRUE(edits.changed("F"));
  EXPECT_TRUE(edits.accept("F"));
  EXPECT_FALSE(edits.accept("F")) << "once per change";
  // The field being edited keeps its text while it shows the record's value.
  EXPECT_FALSE(edits.may_redraw("F", /*has_focus=*/true, /*shows_record_value=*/true));
  EXPECT_TRUE(edits.changed("F"));
  EXPECT_TRUE(edits.may_redraw("F", true, false)) << "a ReCalc replaced its value";
  EXPECT_FALSE(edits.changed("F")) << "drawn: the change is forgotten";
  EXPECT_TRUE(edits.may_redraw("CD", true, true)) << "never typed into";
}

TEST(FieldEdits, TypedTextShowsTheRecordValueWithItsRounding) {
  DesignRecord r;
  r.F = Decimal::parse("7.1525");
  EXPECT_TRUE(text_shows_record_value(r, "F", "7.1525"));
  EXPECT_TRUE(text_shows_record_value(r, "F", "7.15250"));
  EXPECT_FALSE(text_shows_record_value(r, "F", "7.153"));
  EXPECT_TRUE(text_shows_record_value(r, "F", "7,1525")) << "the comma is the decimal point";
}

TEST(ReportKeys, HeldKeysFollowInOrderWithoutTheReportsSave) {
  ReportKeys keys;
  EXPECT_FALSE(keys.take(HotKey::F3)) << "not holding: queued at once";
  keys.hold();
  EXPECT_TRUE(keys.take(HotKey::F2));
  EXPECT_TRUE(keys.take(HotKey::F3));
  EXPECT_TRUE(keys.take(HotKey::F8));
  EXPECT_EQ(keys.release(), (std::vector<HotKey>{HotKey::F3, HotKey::F8}));
  EXPECT_FALSE(keys.take(HotKey::F2));
}

}  // namespace
}  // namespace zq::calculator
