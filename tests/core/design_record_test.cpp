// Storing into the design record: places, capacity and the text form.
#include <gtest/gtest.h>

#include "design/design_record.h"

namespace zq {
namespace {

Decimal dec(const char* text) { return Decimal::parse(text); }

// Each field rounds to its own places, half away from zero: FAC to 2, SCWD to 3, XL to 4. So
// 7.14995 stored in F gives 7.15.
TEST(DesignRecord, StoresRoundToEachValuesPlaces) {
  struct Case {
    const char* name;
    const char* value;
    const char* stored;
  };
  const Case cases[] = {
      {"F", "7.15", "7.15"},      {"F", "7.14995", "7.15"},          {"FAC", "1.125", "1.13"},
      {"FAC", "-1.125", "-1.13"}, {"CCL", "8.005", "8.01"},          {"SCWD", "0.0645", "0.065"},
      {"DBL", "-3.01", "-3.01"},  {"XL", "1438.13185", "1438.1319"},
  };
  for (const Case& c : cases) {
    DesignRecord r;
    ASSERT_TRUE(r.store(c.name, dec(c.value)));
    EXPECT_EQ(*r.text(c.name), c.stored) << c.name << " = " << c.value;
  }
}

// A value beyond a field's capacity saturates at the largest value its digits and places allow,
// keeping its sign. Whole-number fields truncate toward zero first. CT is clamped to 0..255 and
// ARR to -32768..32767.
TEST(DesignRecord, StoresBeyondCapacitySaturateWithTheirSign) {
  struct Case {
    const char* name;
    const char* value;
    const char* stored;
  };
  const Case cases[] = {
      {"CD", "1e7", "999999.999"},   {"CD", "-1e30", "-999999.999"}, {"WD", "123456", "999.9999"},
      {"DPS", "1e99", "9999999.99"}, {"CT", "300", "255"},           {"CT", "-5", "0"},
      {"CT", "40.9", "40"},          {"ARR", "40000", "32767"},      {"ARR", "-40000", "-32768"},
      {"ARR", "-12.7", "-12"},
  };
  for (const Case& c : cases) {
    DesignRecord r;
    ASSERT_TRUE(r.store(c.name, dec(c.value)));
    EXPECT_EQ(*r.text(c.name), c.stored) << c.name << " = " << c.value;
  }
}

// metric_flag_from truncates, then keeps the low eight bits, so 257 gives 1 and -1 gives 255. The
// record itself refuses the name Metric.
TEST(DesignRecord, MetricFlagKeepsTheWholePartsLowEightBits) {
  struct Case {
    const char* value;
    int flag;
  };
  const Case cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"257", 1}, {"-1", 255}, {"1.9", 1}};
  for (const Case& c : cases) EXPECT_EQ(metric_flag_from(dec(c.value)), c.flag) << c.value;
  EXPECT_FALSE(DesignRecord().store("Metric", 1)) << "the flag is the session's, not the record's";
}

// Every value_table entry is found by its own name, and its member's field carries the entry's
// places and digits. Name lookup is case-sensitive, so "f" is not found.
TEST(DesignRecord, ValueTableDescribesEveryFieldOnce) {
  DesignRecord r;
  int members = 0;
  for (const ValueInfo& info : value_table()) {
    EXPECT_EQ(find_value(info.name), &info) << info.name;
    ++members;
    const Field& f = r.*info.member;
    EXPECT_EQ(f.places(), info.places) << info.name;
    EXPECT_EQ(f.digits(), info.digits) << info.name;
  }
  EXPECT_EQ(members, static_cast<int>(value_table().size()));
  EXPECT_FALSE(r.store("NOPE", 1));
  EXPECT_FALSE(r.get("f"));  // names are the design's own, in upper case
}

// Assigning one field to another converts the value to the target's places: 0.0641 from WD rounds
// to 0.064 in SCWD, which keeps 3 places.
TEST(DesignRecord, AssigningOneFieldToAnotherKeepsTheTargetsPlaces) {
  DesignRecord r;
  r.WD = dec("0.0641");
  r.SCWD = r.WD;  // 7.4 into 7.3
  EXPECT_EQ(*r.text("SCWD"), "0.064");
  EXPECT_EQ(r.SCWD.places(), 3);
}

TEST(DesignRecord, ResetClearsValuesAndName) {
  DesignRecord r;
  r.F = dec("7.15");
  r.SAVENAME = "726";
  r.reset();
  EXPECT_TRUE(r.F.is_zero());
  EXPECT_TRUE(r.SAVENAME.empty());
  EXPECT_EQ(r.F.places(), 4);
}

// store_from_double goes through 15 significant digits, so 7.149999999999999 becomes 7.15. An
// infinite double is stored as 0.
TEST(DesignRecord, DoubleConversions) {
  DesignRecord r;
  ASSERT_TRUE(r.store_from_double("F", 7.149999999999999));  // 15 digits give 7.15
  EXPECT_EQ(*r.text("F"), "7.15");
  EXPECT_DOUBLE_EQ(*r.as_double("F"), 7.15);
  r.store_from_double("WR", 1.0 / 0.0);
  EXPECT_EQ(*r.text("WR"), "0");
}

}  // namespace
}  // namespace zq
