// zqcalc --drawing: the build sheet of the design, typed or from a file, as
// SVG, PDF or PNG, and a plain refusal of any other file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "storage_support.h"
#include "zqcalc_support.h"

namespace {

using ::testing::HasSubstr;
using zq::testing::slurp;

const std::string kDesign = std::string(ZQ_TEST_DATA_DIR) + "/report/design.ini";
const std::string kTypical = "F=7.15 CD=2 LD=3 WD=0.125 SP=0.125 CCD=2";

class ZqcalcDrawingTest : public zq::testing::WorkingFolderTest {
 protected:
  // Runs the built zqcalc (with its desktop part); its exit status.
  static int run(const std::string& args) {
    const std::string cmd = std::string("'") + ZQCALC_PATH + "' " + args + " >out.txt 2>err.txt";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  void SetUp() override {
    WorkingFolderTest::SetUp();
    if (run("--drawing probe.svg F=7.15") != 0 &&
        slurp("err.txt").find("without the desktop program") != std::string::npos)
      GTEST_SKIP() << "zqcalc built without the desktop program";
  }
};

TEST_F(ZqcalcDrawingTest, WritesEachFormat) {
  ASSERT_EQ(run("--drawing sheet.svg " + kTypical), 0) << slurp("err.txt");
  const std::string svg = slurp("sheet.svg");
  EXPECT_THAT(svg, HasSubstr("<svg"));
  for (const char* text : {"coil 6.13 in", "gap 2.000 in", "overall 14.00 in", "matching capacitor 619.440 pF",
                           "Design (not saved)", "338.95 in"})
    EXPECT_THAT(svg, HasSubstr(text)) << text;
  // The values are printed as without --drawing.
  EXPECT_THAT(slurp("out.txt"), HasSubstr("CL=6.13\n"));

  ASSERT_EQ(run("--drawing sheet.PDF " + kTypical), 0) << slurp("err.txt");
  EXPECT_EQ(slurp("sheet.PDF").substr(0, 5), "%PDF-");

  ASSERT_EQ(run("--drawing sheet.png " + kTypical), 0) << slurp("err.txt");
  const std::string png = slurp("sheet.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // A US Letter page across at 150 dots an inch: 1650 × 1275.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x06\x72\0\0\x04\xfb", 8));
}

TEST_F(ZqcalcDrawingTest, DesignFromAFileCarriesItsName) {
  ASSERT_EQ(run("--in '" + kDesign + "' --drawing sheet.svg"), 0) << slurp("err.txt");
  EXPECT_THAT(slurp("sheet.svg"), HasSubstr("Design design.ini"));
}

TEST_F(ZqcalcDrawingTest, RefusesOtherFilesBeforeAnyWork) {
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"--drawing sheet.txt F=7.15", 2, "--drawing writes a .svg, .pdf or .png file, not 'sheet.txt'"},
      {"--drawing sheet F=7.15", 2, "--drawing writes a .svg, .pdf or .png file, not 'sheet'"},
      {"--drawing", 2, "--drawing needs a value"},
      {"--drawing no/such/folder/sheet.svg F=7.15", 1, "could not write the build sheet 'no/such/folder/sheet.svg'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), c.status) << c.args;
    EXPECT_THAT(slurp("err.txt"), HasSubstr(c.message)) << c.args;
  }
  EXPECT_FALSE(std::filesystem::exists("sheet.txt"));
}

// The core library alone draws no files; it says so instead of writing nothing.
TEST(ZqcalcDrawingCore, CoreBuildRefusesTheDrawing) {
  const zq::testing::Outcome r = zq::testing::zqcalc({"--drawing", "x.svg", "F=7.15"});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr("without the desktop program"));
  EXPECT_EQ(r.out, "");
}

}  // namespace
