// The antenna to scale and the design checks, on recalculated designs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "design/antenna_geometry.h"
#include "design/engine.h"

namespace zq {
namespace {

// Checks the geometry and the design-check sentences that come out of recalculated designs.
// recalculated sets up a DesignRecord the way a calculator window would, stores the case's inputs
// and recalculates it. antenna_geometry then places the cylinders, gap, coil, tap, feed and
// capacitor wire along the axis, and design_checks turns the same record into a list of advice
// sentences. Both tests are table driven and share kTypical, and each case builds its record
// afresh, so no state carries from one case to the next.
Decimal dec(const char* text) { return Decimal::parse(text); }

// A design as a calculator window starts it, with the given inputs, recalculated.
DesignRecord recalculated(UnitSystem units, const std::vector<std::pair<const char*, const char*>>& inputs) {
  DesignRecord r;
  // DPS is set before any input is stored, matching the 6 a calculator window opens with.
  r.DPS = 6;
  // Only the imperial window has a tap ratio, and it starts at 40; a metric record keeps its
  // default, which the metric window shows as CT "0".
  if (units == UnitSystem::Imperial) r.CT = 40;
  // Inputs are stored after the defaults, so a case that lists CT overrides the 40 set above, as
  // the CT 0 and CT 5 check cases need.
  for (const auto& [name, value] : inputs) r.store(name, dec(value));
  recalculate(r, units, 0);
  return r;
}

// Typical imperial inputs: with CD 2 the gap is only 2 in while the coil comes out 6.13 in long,
// so this design also triggers the coil-length check.
const std::vector<std::pair<const char*, const char*>> kTypical = {{"F", "7.15"},   {"CD", "2"},     {"LD", "3"},
                                                                   {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}};

TEST(AntennaGeometry, PartsAlongTheAxis) {
  struct Case {
    const char* what;
    UnitSystem units;
    std::vector<std::pair<const char*, const char*>> inputs;
    // TL, lower top, upper bottom, coil bottom, coil top, tap, MC, wire offset
    const char* expected[8];
  };
  // Worked from the typical case: with CD 2 and LD 3 the lower cylinder runs 0 to 6 (LD × CD), the
  // gap 6 to 8 (one CD) and the upper cylinder 8 to 14, so TL is 2 × 6 + 2. The 6.13 coil is
  // centred on 7, giving 3.935 to 10.065. The tap sits 3.23 turns of pitch 0.125 (6.13 / 49.04)
  // above the coil bottom, so 3.935 + 0.40375 = 4.33875. The wire offset is half of CD.
  const Case cases[] = {
      {"a coil that fits the gap",
       UnitSystem::Imperial,
       {{"F", "7.15"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}},
       {"28", "12", "16", "13.305", "14.695", "13.481", "1234.724", "2"}},
      {"the typical design, a coil longer than the gap",
       UnitSystem::Imperial,
       kTypical,
       {"14", "6", "8", "3.935", "10.065", "4.33875", "619.44", "1"}},
      {"metric",
       UnitSystem::Metric,
       {{"F", "7.15"}, {"CD", "50"}, {"LD", "3"}, {"WD", "3"}, {"SP", "3"}, {"CCD", "50"}},
       {"350", "150", "200", "94", "256", "104.899", "509.861", "25"}},
  };
  for (const Case& c : cases) {
    const DesignRecord r = recalculated(c.units, c.inputs);
    const AntennaGeometry g = antenna_geometry(r, c.units);
    const Decimal got[8] = {g.overall_length, g.lower_cylinder.top, g.upper_cylinder.bottom,   g.coil.span.bottom,
                            g.coil.span.top,  g.tap.position,       g.feed.matching_capacitor, g.capacitor_wire.offset};
    // The part index in the failure message points into the order of got and expected.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], dec(c.expected[i])) << c.what << ", part " << i;
    // The cylinders stand one diameter apart and end at the overall length;
    // the coil sits in the middle of the gap; the feed is at the tap; the
    // wire runs down the upper cylinder and across the gap, and may project
    // into the lower cylinder.
    EXPECT_EQ(g.lower_cylinder.bottom, Decimal(0)) << c.what;
    EXPECT_EQ(g.gap.bottom, g.lower_cylinder.top) << c.what;
    EXPECT_EQ(g.gap.top, g.upper_cylinder.bottom) << c.what;
    EXPECT_EQ(g.upper_cylinder.top, g.overall_length) << c.what;
    // Centring is checked through sums so no halving is needed: 3.935 + 10.065 equals 6 + 8 in the
    // typical case.
    EXPECT_EQ(g.coil.span.bottom + g.coil.span.top, g.gap.bottom + g.gap.top) << c.what;
    EXPECT_EQ(g.feed.position, g.tap.position) << c.what;
    EXPECT_EQ(g.capacitor_wire.span.bottom, g.lower_cylinder.top) << c.what;
    EXPECT_EQ(g.capacitor_wire.span.top, g.upper_cylinder.top) << c.what;
    // In every case here the projection covers the whole lower cylinder, from 0 up to its top.
    EXPECT_EQ(g.capacitor_wire.projection.bottom, Decimal(0)) << c.what;
    EXPECT_EQ(g.capacitor_wire.projection.top, g.lower_cylinder.top) << c.what;
  }
  // The coil and tap details are pinned only for the typical design.
  const AntennaGeometry typical = antenna_geometry(recalculated(UnitSystem::Imperial, kTypical), UnitSystem::Imperial);
  // 49.04 turns at the 0.125 pitch give the 6.13 length checked next.
  EXPECT_EQ(typical.coil.turns, dec("49.04"));
  EXPECT_EQ(typical.coil.length, dec("6.13"));
  // The coil diameter is the CCD input, 2.
  EXPECT_EQ(typical.coil.diameter, Decimal(2));
  EXPECT_EQ(typical.tap.turns, dec("3.23"));
}

// design_checks returns its sentences in order: coil length comes before coil width and before the
// source-coil advice, and an empty list means the design passes. Non-positive inputs give a single
// sentence of their own, with no other check.
TEST(AntennaGeometry, DesignChecks) {
  struct Case {
    UnitSystem units;
    std::vector<std::pair<const char*, const char*>> inputs;
    std::vector<std::string> expected;
  };
  // The first case, a 1.39 in coil in a 4 in gap and no wider than the 4 in cylinders, yields no
  // sentence; the width check fires only when the coil is strictly wider. Imperial tap advice
  // points at CT, and metric advice at the cylinders. Non-positive inputs are named together in
  // the order F, CD, LD, WD, SP, CCD, each with its unit except LD.
  const Case cases[] = {
      {UnitSystem::Imperial,
       {{"F", "7.15"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}},
       {}},
      {UnitSystem::Imperial,
       kTypical,
       {"The tuning coil is 6.13 in long but the gap between the cylinders is 2.000 in: use a larger coil "
        "diameter (CCD) and recalculate."}},
      {UnitSystem::Metric,
       {{"F", "7.15"}, {"CD", "50"}, {"LD", "3"}, {"WD", "3"}, {"SP", "3"}, {"CCD", "50"}},
       {"The tuning coil is 162.00 mm long but the gap between the cylinders is 50.000 mm: use a larger coil "
        "diameter (CCD) and recalculate."}},
      {UnitSystem::Imperial,
       {{"F", "7.15"}, {"CD", "2"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "3"}},
       {"The tuning coil is 3.54 in long but the gap between the cylinders is 2.000 in: use a larger coil "
        "diameter (CCD) and recalculate.",
        "The tuning coil is 3.000 in across, wider than the 2.000 in cylinders: use a smaller coil diameter (CCD) "
        "or larger cylinders (CD) and recalculate."}},
      {UnitSystem::Imperial,
       {{"F", "14.2"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}},
       {"The tap is 0.621 turns from the bottom of the coil, less than one turn: lower the tap ratio (CT, now 40) "
        "and recalculate."}},
      {UnitSystem::Metric,
       {{"F", "28"}, {"CD", "100"}, {"LD", "3"}, {"WD", "2"}, {"SP", "2"}, {"CCD", "100"}},
       {"The tap is 0.384 turns from the bottom of the coil, less than one turn: use smaller cylinders (CD or LD) "
        "and recalculate."}},
      // The source coil's loop ended at its floor: tap ratio 0 gives no
      // source-coil inductance, tap ratio 10 too much; the tap turns are then
      // not worth a sentence of their own.
      {UnitSystem::Imperial,
       {{"F", "7.15"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}, {"CT", "0"}},
       {"The source coil's reactance is 0.000 ohms, outside 1 to 100 ohms, so the source coil could not be "
        "matched: set the tap ratio (CT, now 0) between 8 and 255 and recalculate."}},
      {UnitSystem::Imperial,
       {{"F", "7.15"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}, {"CT", "5"}},
       {"The source coil's reactance is 144.280 ohms, outside 1 to 100 ohms, so the source coil could not be "
        "matched: set the tap ratio (CT, now 5) between 8 and 255 and recalculate."}},
      // No tap ratio brings it into range: the cylinders must change.
      {UnitSystem::Imperial,
       {{"F", "0.5"}, {"CD", "0.5"}, {"LD", "1"}, {"WD", "0.02"}, {"SP", "0.02"}, {"CCD", "0.5"}, {"CT", "1"}},
       {"The tuning coil is 623.42 in long but the gap between the cylinders is 0.500 in: use a larger coil "
        "diameter (CCD) and recalculate.",
        "The source coil's reactance is 9999.999 ohms, outside 1 to 100 ohms, so the source coil could not be "
        "matched: change the cylinders (CD, LD) so that the tuning coil's reactance (XL, now 34164.4180 ohms) lies "
        "between 1 and 25500 ohms, and recalculate."}},
      {UnitSystem::Metric,
       {{"F", "1.8"}, {"CD", "20"}, {"LD", "2"}, {"WD", "1"}, {"SP", "1"}, {"CCD", "20"}},
       {"The tuning coil is 4580.28 mm long but the gap between the cylinders is 20.000 mm: use a larger coil "
        "diameter (CCD) and recalculate.",
        "The source coil's reactance is 508.860 ohms, outside 1 to 100 ohms, so the source coil could not be "
        "matched: change the cylinders (CD, LD) so that the tuning coil's reactance (XL, now 20354.3763 ohms) lies "
        "between 40 and 4000 ohms, and recalculate."}},
      {UnitSystem::Imperial,
       {{"F", "0"}, {"CD", "2"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}},
       {"F is 0.000 MHz: the inputs F, CD, LD, WD, SP and CCD must all be above zero; enter a value above zero "
        "and recalculate, until then the calculated values are zero or meaningless."}},
      {UnitSystem::Imperial,
       {{"F", "7.15"}, {"CD", "-2"}, {"LD", "0"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}},
       {"CD is -2.000 in and LD is 0.000: the inputs F, CD, LD, WD, SP and CCD must all be above zero; enter a "
        "value above zero and recalculate, until then the calculated values are zero or meaningless."}},
      {UnitSystem::Metric,
       {{"F", "7.15"}, {"CD", "50"}, {"LD", "3"}, {"WD", "0"}, {"SP", "0"}, {"CCD", "-50"}},
       {"WD is 0.000 mm, SP is 0.000 mm and CCD is -50.000 mm: the inputs F, CD, LD, WD, SP and CCD must all be "
        "above zero; enter a value above zero and recalculate, until then the calculated values are zero or "
        "meaningless."}},
  };
  for (const Case& c : cases) {
    const DesignRecord r = recalculated(c.units, c.inputs);
    // The cases have no names, so F and CD identify the one that fails.
    EXPECT_EQ(design_checks(r, c.units), c.expected) << "F " << r.F.value() << " CD " << r.CD.value();
  }
}

}  // namespace
}  // namespace zq
