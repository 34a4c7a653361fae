// zqcalc --report: the design report of a design file as page image or PDF.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "zqcalc_support.h"
#include "cli/zqcalc.h"
#include "design/design_record.h"
#include "output/wmf_writer.h"
#include "storage_support.h"

namespace fs = std::filesystem;

namespace {

using zq::testing::Outcome;
using zq::testing::zqcalc;

const std::string kDesign = std::string(ZQ_TEST_DATA_DIR) + "/report/design.ini";

class ZqcalcReportTest : public zq::testing::WorkingFolderTest {};

TEST_F(ZqcalcReportTest, WritesThePageImageOfTheDesignFile) {
  const Outcome r = zqcalc({"--in", kDesign, "--report", "page.WMF"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string wmf = zq::testing::slurp("page.WMF");
  ASSERT_GT(wmf.size(), 22u);
  EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
  // The report shows the file's values with its own places (MC to two, shown with three).
  EXPECT_THAT(wmf, testing::HasSubstr("1017.460"));
  EXPECT_THAT(wmf, testing::HasSubstr("ZQ Antenna designed for"));
}

TEST_F(ZqcalcReportTest, ReportsTheFileJustSaved) {
  const Outcome r =
      zqcalc({"F=14.2", "CD=2", "LD=3", "WD=0.125", "SP=0.125", "CCD=2", "--save", "726", "--report", "726.wmf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(zq::testing::slurp("726.wmf"), testing::HasSubstr("14.2000"));
}

// The core library alone has no PDF renderer; the desktop build's zqcalc does.
TEST_F(ZqcalcReportTest, CoreBuildRefusesPdf) {
  const Outcome r = zqcalc({"--in", kDesign, "--report", "x.pdf"});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, testing::HasSubstr("without the desktop program"));
}

TEST_F(ZqcalcReportTest, DesktopBuildWritesAOnePagePdf) {
  const std::string cmd =
      std::string("'") + ZQCALC_PATH + "' --in '" + kDesign + "' --report r.pdf >/dev/null 2>err.txt";
  const int rc = std::system(cmd.c_str());
  if (rc != 0) {
    EXPECT_THAT(zq::testing::slurp("err.txt"), testing::HasSubstr("without the desktop program"));
    GTEST_SKIP() << "zqcalc built without the desktop program";
  }
  const std::string pdf = zq::testing::slurp("r.pdf");
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  std::size_t pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
}

}  // namespace
