// Recomputations that follow work on single fields.
#include <gtest/gtest.h>

#include "design/engine.h"
#include "design/field_rules.h"

namespace zq {
namespace {

Decimal dec(const char* text) { return Decimal::parse(text); }

// Rules are looked up by field and trigger, and one field can have a different follow-up for each
// trigger. FAC runs a range check when accepted but a plain ReCalc on a spin step. A pair with no
// rule returns nullptr.
TEST(FieldRules, EachFieldHasItsTriggerAndFollowUp) {
  struct Case {
    const char* field;
    FieldTrigger trigger;
    FieldFollowUp follow_up;
  };
  const Case cases[] = {
      {"LD", FieldTrigger::AnyEvent, FieldFollowUp::None},
      {"NT", FieldTrigger::AnyEvent, FieldFollowUp::Redraw},
      {"CT", FieldTrigger::AnyEvent, FieldFollowUp::ReCalc},
      {"WD", FieldTrigger::Accepted, FieldFollowUp::ReCalc},
      {"SCD", FieldTrigger::Accepted, FieldFollowUp::ReCalc},
      {"FAC", FieldTrigger::Accepted, FieldFollowUp::RangeCheckThenReCalc},
      {"FAC", FieldTrigger::SpinStep, FieldFollowUp::ReCalc},
      {"CCL", FieldTrigger::Accepted, FieldFollowUp::Redraw},
  };
  for (const Case& c : cases) {
    const FieldRule* rule = find_field_rule(c.field, c.trigger);
    ASSERT_NE(rule, nullptr) << c.field;
    EXPECT_EQ(rule->follow_up, c.follow_up) << c.field;
  }
  EXPECT_EQ(find_field_rule("F", FieldTrigger::Accepted), nullptr);
  EXPECT_EQ(find_field_rule("LD", FieldTrigger::Accepted), nullptr);
}

// LD and CCL follow each other through CD: LD 4 on CD 2 gives CCL 8, and CCL 9 then gives LD 4.5.
TEST(FieldRules, RatioAndCylinderLengthFollowEachOther) {
  DesignRecord r;
  r.CD = 2;
  r.LD = 4;
  find_field_rule("LD", FieldTrigger::AnyEvent)->apply(r);
  EXPECT_EQ(*r.text("CCL"), "8");
  r.CCL = 9;
  find_field_rule("CCL", FieldTrigger::Accepted)->apply(r);
  EXPECT_EQ(*r.text("LD"), "4.5");
}

// recompute_from_inductance always divides CI by 40, so 32.012 / 40 = 0.8003 whatever CT holds. A
// full ReCalc with CT 20 gives twice that. recompute_from_turns sets CL from NT times 0.125, since
// SP and WD both hold 0.125 here, stored to 2 places.
TEST(FieldRules, TurnsFollowInductanceOnTheCylinderDiameter) {
  DesignRecord r;
  r.DPS = 6;
  r.CT = 20;
  r.F = dec("7.15"), r.CD = 2, r.LD = 3, r.WD = dec("0.125"), r.SP = dec("0.125"), r.CCD = 2;
  recalculate_imperial(r, 0);
  EXPECT_EQ(r.CI.value(), dec("32.012"));
  recompute_from_inductance(r);
  EXPECT_EQ(r.SCI.value(), dec("0.8003"));  // one fortieth, whatever CT says
  EXPECT_EQ(r.LW.value(), dec("290.6"));
  recalculate_imperial(r, 0);
  EXPECT_EQ(r.SCI.value(), dec("1.6006"));  // the ReCalc divides by CT

  r.NT = dec("12.5");
  recompute_from_turns(r);
  EXPECT_EQ(*r.text("CL"), "1.56");  // 12.5 × 0.125 = 1.5625
}

// The rule adds C, EWC and ECC itself (7.396 + 5.143 + 2.939 = 15.478) instead of reading TCC.
// From that total at F it gives CI 32.012 and CL 5.78.
TEST(FieldRules, CapacitanceRuleSumsTheThreeCapacitancesAfresh) {
  DesignRecord r;
  r.F = dec("7.15"), r.CD = 2, r.SP = dec("0.125"), r.CCD = 2;
  r.C = dec("7.396"), r.EWC = dec("5.143"), r.ECC = dec("2.939");
  r.TCC = 999;  // not read
  recompute_from_capacitance(r);
  EXPECT_EQ(*r.text("CI"), "32.012");
  EXPECT_EQ(r.CL.value(), dec("5.78"));
}

}  // namespace
}  // namespace zq
