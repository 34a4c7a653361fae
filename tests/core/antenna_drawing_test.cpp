// The drawing of a design and its build sheet, as shapes: the dimension texts
// a builder reads, what is marked as not fitting, and the cut list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "design/antenna_drawing.h"
#include "design/engine.h"
#include "output/build_sheet.h"

namespace zq {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

using Inputs = std::vector<std::pair<const char*, const char*>>;

// Sets DPS and, for the imperial window, CT 40, the value a load gives, before storing the inputs
// and recalculating.
DesignRecord recalculated(UnitSystem units, const Inputs& inputs) {
  DesignRecord r;
  r.DPS = 6;
  if (units == UnitSystem::Imperial) r.CT = 40;
  for (const auto& [name, value] : inputs) r.store(name, Decimal::parse(value));
  recalculate(r, units, 0);
  return r;
}

const Inputs kTypical = {{"F", "7.15"}, {"CD", "2"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "2"}};
// Unlike kTypical, both diameters are doubled, which gives a coil short enough to fit the gap.
const Inputs kFitting = {{"F", "7.15"}, {"CD", "4"}, {"LD", "3"}, {"WD", "0.125"}, {"SP", "0.125"}, {"CCD", "4"}};
const Inputs kMetric = {{"F", "7.15"}, {"CD", "50"}, {"LD", "3"}, {"WD", "3"}, {"SP", "3"}, {"CCD", "50"}};

// A Box drawn with the Warning pen is how the drawing marks a part that does not fit.
bool has_warning_pen(const drawing::Picture& p) {
  return std::any_of(p.shapes.begin(), p.shapes.end(), [](const drawing::Shape& s) {
    if (const auto* box = std::get_if<drawing::Box>(&s)) return box->pen == drawing::Pen::Warning;
    return false;
  });
}

// Every shape lies on the sheet: nothing is cut off by a small canvas.
bool inside(const drawing::Picture& p) {
  // Lines are checked at both ends, but only a box's top-left corner and a label's anchor point
  // are checked.
  const auto on = [&](drawing::Point q) { return q.x >= 0 && q.y >= 0 && q.x <= p.width && q.y <= p.height; };
  for (const drawing::Shape& s : p.shapes) {
    if (const auto* line = std::get_if<drawing::Line>(&s); line && !(on(line->from) && on(line->to))) return false;
    if (const auto* box = std::get_if<drawing::Box>(&s); box && !on(box->top_left)) return false;
    if (const auto* label = std::get_if<drawing::Label>(&s); label && !on(label->at)) return false;
  }
  return true;
}

TEST(AntennaDrawing, DimensionTextsAreTheCalculatorsValues) {
  struct Case {
    const char* what;
    UnitSystem units;
    Inputs inputs;
    std::vector<std::string> texts;
    bool fits;
  };
  const Case cases[] = {
      {"a coil that fits the gap",
       UnitSystem::Imperial,
       kFitting,
       {"coil 1.39 in", "12.000 in", "gap 4.000 in", "overall 28.00 in", "\u00d8 4.000 in",
        "tap 1.408 turns from the coil's bottom", "matching capacitor 1234.724 pF",
        "coil: 11.13 turns of 0.125 in wire at 0.125 in pitch on a 4.000 in former"},
       true},
      {"the typical design, a coil longer than the gap",
       UnitSystem::Imperial,
       kTypical,
       {"coil 6.13 in", "6.000 in", "gap 2.000 in", "overall 14.00 in", "\u00d8 2.000 in",
        "tap 3.230 turns from the coil's bottom", "matching capacitor 619.440 pF",
        "coil: 49.04 turns of 0.125 in wire at 0.125 in pitch on a 2.000 in former"},
       false},
      {"metric",
       UnitSystem::Metric,
       kMetric,
       {"coil 162.00 mm", "150.000 mm", "gap 50.000 mm", "overall 350.00 mm", "\u00d8 50.000 mm",
        "matching capacitor 509.861 pF"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignRecord r = recalculated(c.units, c.inputs);
    // The window's canvas and the build sheet's drawing area.
    for (auto [width, height] : {std::pair{580.0, 270.0}, std::pair{770.0, 250.0}}) {
      const drawing::Picture p = drawing::antenna_drawing(r, c.units, width, height);
      const std::vector<std::string> texts = drawing::texts(p);
      for (const std::string& text : c.texts) EXPECT_THAT(texts, Contains(text));
      EXPECT_EQ(has_warning_pen(p), !c.fits);
      EXPECT_TRUE(inside(p));
    }
  }
}

TEST(AntennaDrawing, DesignWithoutCylindersSaysSoInsteadOfDrawing) {
  const DesignRecord r = recalculated(UnitSystem::Imperial, {{"F", "7.15"}, {"CD", "0"}, {"LD", "3"}});
  const drawing::Picture p = drawing::antenna_drawing(r, UnitSystem::Imperial, 600, 260);
  // With CD 0 the picture is a single message shape and no drawing.
  ASSERT_EQ(p.shapes.size(), 1u);
  EXPECT_THAT(drawing::texts(p)[0], HasSubstr("Nothing to draw"));
}

TEST(BuildSheet, CutListAndIdentification) {
  const DesignRecord r = recalculated(UnitSystem::Imperial, kTypical);
  const std::vector<output::CutItem> cut = output::cut_list(r, UnitSystem::Imperial);
  std::vector<std::string> lines;
  for (const auto& item : cut) lines.push_back(item.part + ": " + item.make);
  EXPECT_THAT(lines, Contains("Cylinders: 2 tubes of 2.000 in diameter, each 6.000 in long (CD, CCL)"));
  EXPECT_THAT(lines, Contains("Winding: 49.04 turns of 0.125 in wire at 0.125 in pitch (NT, WD, SP)"));
  EXPECT_THAT(lines, Contains("Winding wire: 308.13 in in the coil (LW); cut 338.95 in to leave the leads"));
  EXPECT_THAT(lines, Contains("Tap: 3.230 turns from the bottom of the coil (SCT)"));
  EXPECT_THAT(lines, Contains("Matching capacitor: 619.440 pF from the feed point to the tap (MC)"));

  const std::vector<std::string> texts = drawing::texts(output::build_sheet(r, UnitSystem::Imperial, "726.ini"));
  EXPECT_THAT(texts, Contains("Design 726.ini    F 7.150 MHz    FAC 1.75    CT 40    lengths in inches"));
  EXPECT_THAT(texts, Contains("coil 6.13 in"));
  EXPECT_THAT(texts, Contains(HasSubstr("The tuning coil is 6.13 in long")));

  // The metric sheet has no tap ratio and is A4.
  const drawing::Picture metric =
      output::build_sheet(recalculated(UnitSystem::Metric, kMetric), UnitSystem::Metric, "");
  EXPECT_THAT(drawing::texts(metric), Contains("Design (not saved)    F 7.150 MHz    FAC 1.75    lengths in mm"));
  // 841.89 points is the long side of an A4 page.
  EXPECT_NEAR(metric.width, 841.89, 0.01);

  // A design with an input at zero has nothing to cut: no list of zeros to take to the bench.
  const DesignRecord unfinished = recalculated(UnitSystem::Imperial, {{"F", "7.15"}, {"CD", "2"}, {"LD", "3"}});
  EXPECT_TRUE(output::cut_list(unfinished, UnitSystem::Imperial).empty());
  EXPECT_THAT(drawing::texts(output::build_sheet(unfinished, UnitSystem::Imperial, "")),
              Contains("Nothing to cut until F, CD, LD, WD, SP and CCD are all above zero."));
}

}  // namespace
}  // namespace zq
