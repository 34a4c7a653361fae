// zqcalc --in and --save: the design-file round trip from the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "zqcalc_support.h"
#include "cli/zqcalc.h"
#include "storage_support.h"

namespace fs = std::filesystem;
using namespace zq::testing;

namespace {

using zq::testing::Outcome;
using zq::testing::zqcalc;

// Adds nothing to WorkingFolderTest; the tests reach the same files both by bare name and through
// dir_, as m.ini is copied into dir_ and then read as "m.ini".
class ZqcalcFilesTest : public WorkingFolderTest {};

TEST_F(ZqcalcFilesTest, SaveThenLoadRoundTripsEveryValue) {
  // One pass per unit system: the imperial design in inches, then the metric one with --metric and
  // its sizes in millimetres.
  for (bool metric : {false, true}) {
    std::vector<std::string> design = {"F=7.15", "CD=2", "LD=3", "WD=0.125", "SP=0.125", "CCD=2"};
    if (metric) design = {"--metric", "F=7.15", "CD=50", "LD=3", "WD=3", "SP=3", "CCD=50"};
    std::vector<std::string> save = design;
    // --save 726 comes after the values, and the load below finds it as 726.INI, so the saved file
    // gets the upper-case extension.
    save.insert(save.end(), {"--save", "726"});
    Outcome saved = zqcalc(save);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err, "");
    EXPECT_NE(saved.out.find(metric ? "Metric=1\n" : "Metric=0\n"), std::string::npos);

    std::vector<std::string> load = {"--in", "726.INI"};
    // The metric file is read back in the metric system; read without --metric it would be
    // reported as a Metric design in error, as the next test shows.
    if (metric) load.insert(load.begin(), "--metric");
    Outcome loaded = zqcalc(load);
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(loaded.out, saved.out);
    // Saving changes nothing in the printed design but the Metric= line. Its position comes from
    // saved.out, which also fits the plain run while the lines before it match, and the eight
    // characters replaced are the whole Metric=N.
    EXPECT_EQ(saved.out, zqcalc(design).out.replace(saved.out.find("Metric="), 8, metric ? "Metric=1" : "Metric=0"));
  }
}

TEST_F(ZqcalcFilesTest, InReadsTheFileBeforeOverridesAndWarnsOfTheOtherSystem) {
  fs::copy_file(data_file("save_metric.INI"), dir_ / "m.ini");
  Outcome r = zqcalc({"--in", "m.ini", "CT=30"});
  EXPECT_EQ(r.status, 0);
  // CT=30 given after --in wins over the file's value, so the file is read first and the overrides
  // are applied to it.
  EXPECT_NE(r.out.find("CT=30\n"), std::string::npos);
  EXPECT_NE(r.out.find("Metric=1\n"), std::string::npos);
  EXPECT_NE(r.out.find("FAC=1.75\n"), std::string::npos);
  // The warning goes to standard error, yet the status stays 0.
  EXPECT_NE(r.err.find("a Metric design in error."), std::string::npos);
}

// Every argument zqcalc refuses, in one table: the exit status, what the
// message says, no design printed and nothing written but what the case made.
TEST_F(ZqcalcFilesTest, RefusedArgumentsPrintNoDesignAndSayWhy) {
  const std::string design = std::string(ZQ_TEST_DATA_DIR) + "/report/design.ini";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;  // part of the message on standard error
  };
  const Case cases[] = {
      {{"FOO=1"}, 2, "FOO=1"},
      {{"F=abc"}, 2, "F=abc"},
      {{"F=7.15x"}, 2, "F=7.15x"},
      {{"F="}, 2, "F="},
      {{"F"}, 2, "'F'"},
      {{"--frobnicate"}, 2, "--frobnicate"},
      {{"--metric", "CT=40"}, 2, "CT=40"},
      {{"--in"}, 2, "--in"},
      {{"--in", "missing.ini"}, 2, "missing.ini"},
      {{"--in", "folder.INI"}, 2, "folder.INI"},
      {{"--save", "a/b"}, 2, "cannot be used"},
      {{"--save", " "}, 2, "You must enter a name"},
      {{"--save", ".726"}, 2, "cannot be used"},
      {{"--report", "x.wmf"}, 2, "needs a design file"},
      {{"--report", "x.rtf"}, 2, "needs a design file"},
      {{"--in", design, "--report", "x.txt"}, 2, ".pdf, .wmf or .rtf"},
      {{"--in", design, "--report", "/nonexistent/zq/x.wmf"}, 1, "could not write"},
      {{"--in", design, "--report", "/nonexistent/zq/x.RTF"}, 1, "x.RTF"},
  };
  // A folder named like a design file, for the folder.INI case; it is also the one entry the count
  // at the end allows.
  fs::create_directory(dir_ / "folder.INI");
  for (const Case& c : cases) {
    const Outcome r = zqcalc(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args.back() << ": " << r.err;
    // Only status 2 cases are held to an empty standard output; the status 1 cases are write
    // failures.
    if (c.status == 2) EXPECT_EQ(r.out, "") << c.args.back();
  }
  EXPECT_EQ(entries_in(dir_), 1u) << "nothing but the folder";
}

}  // namespace
