// zqcalc's arguments and output.
#include <gtest/gtest.h>

#include <sstream>

#include "zqcalc_support.h"

namespace zq {
namespace {

using CliResult = testing::Outcome;
using testing::zqcalc;

// With no arguments each value is printed as NAME=value in table order, from F and CD at 0 to the
// Metric line last.
TEST(Zqcalc, PrintsEveryValueInTableOrder) {
  CliResult imperial = zqcalc({});
  ASSERT_EQ(imperial.status, 0);
  EXPECT_EQ(imperial.out.substr(0, 9), "F=0\nCD=0\n");
  // CT and ARR start at nonzero values in the imperial run.
  EXPECT_NE(imperial.out.find("\nCT=40\n"), std::string::npos);
  EXPECT_NE(imperial.out.find("\nARR=120\n"), std::string::npos);
  // The last ten characters are exactly the final Metric line with its leading newline.
  EXPECT_EQ(imperial.out.substr(imperial.out.size() - 10), "\nMetric=0\n");

  CliResult metric = zqcalc({"--metric", "F=7.15"});
  // The metric run prints no CT or ARR line at all.
  EXPECT_EQ(metric.out.find("\nCT="), std::string::npos);
  EXPECT_EQ(metric.out.find("\nARR="), std::string::npos);
  EXPECT_NE(metric.out.find("F=7.15\n"), std::string::npos);

  // Metric given as a value of 257 is printed as 1.
  CliResult flag = zqcalc({"Metric=257"});
  EXPECT_NE(flag.out.find("\nMetric=1\n"), std::string::npos);
  EXPECT_EQ(zqcalc({"--help"}).status, 0);
}

// --check adds its sentences after the values, one a line, and never changes
// the exit status; a design with nothing to say prints the values alone.
TEST(Zqcalc, CheckPrintsItsSentencesAfterTheValues) {
  struct Case {
    std::vector<std::string> args;
    std::string sentences;
  };
  // The cases are a design with no problem, a coil longer than the gap, a tap ratio of zero, the
  // metric coil-length case and the all-zero inputs of no arguments.
  const Case cases[] = {
      {{"F=7.15", "CD=4", "LD=3", "WD=0.125", "SP=0.125", "CCD=4"}, ""},
      {{"F=7.15", "CD=2", "LD=3", "WD=0.125", "SP=0.125", "CCD=2"},
       "The tuning coil is 6.13 in long but the gap between the cylinders is 2.000 in: use a larger coil diameter "
       "(CCD) and recalculate.\n"},
      {{"F=7.15", "CD=4", "LD=3", "WD=0.125", "SP=0.125", "CCD=4", "CT=0"},
       "The source coil's reactance is 0.000 ohms, outside 1 to 100 ohms, so the source coil could not be matched: "
       "set the tap ratio (CT, now 0) between 8 and 255 and recalculate.\n"},
      {{"--metric", "F=7.15", "CD=50", "LD=3", "WD=3", "SP=3", "CCD=50"},
       "The tuning coil is 162.00 mm long but the gap between the cylinders is 50.000 mm: use a larger coil "
       "diameter (CCD) and recalculate.\n"},
      {{},
       "F is 0.000 MHz, CD is 0.000 in, LD is 0.000, WD is 0.000 in, SP is 0.000 in and CCD is 0.000 in: the "
       "inputs F, CD, LD, WD, SP and CCD must all be above zero; enter a value above zero and recalculate, until "
       "then the calculated values are zero or meaningless.\n"},
  };
  for (const Case& c : cases) {
    const CliResult values = zqcalc(c.args);
    std::vector<std::string> with_check = c.args;
    with_check.push_back("--check");
    const CliResult checked = zqcalc(with_check);
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.err, "");
    // The checked output must be the unchecked output followed by exactly the case's sentences,
    // each ending in a newline.
    EXPECT_EQ(checked.out, values.out + c.sentences) << c.sentences;
  }
}

}  // namespace
}  // namespace zq
