// The mail folder, the HTML body and the rich-text document with its metafile pictures.
#include "tests/support/facility_doubles.h"
#include "output/mail_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/core/mail_test_util.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using test::data_file;
using test::slurp;

// The one value the fixture's ScriptedRandom hands out. Once it is used up, ScriptedRandom answers
// the low end of the asked range instead, which is why a later document in the same test ends its
// blipuid with 1111111111.
constexpr std::int64_t kTag = 1234567890;
// The document carries creation and revision times taken from the clock (see the midnight test),
// so the byte-for-byte comparisons with the data files hold only with this reading.
const LocalTime kNineOSeven{2026, 3, 5, 9, 7};

// A mail folder in a temp folder with run number 47 and page copies 471.wmf, 472.wmf.
struct MailFolderFixture : ::testing::Test {
  test::TempFolder tmp;
  MailState state;
  test::ScriptedRandom random{{kTag}};
  FixedClock clock{kNineOSeven};
  // Members are initialised in declaration order, so ctx must stay below state, random and clock,
  // which it takes by reference.
  ExportContext ctx{state, random, clock};

  void SetUp() override {
    // Fixes state.mail_folder as the KP folder inside tmp and creates that folder, so the page
    // copies below have somewhere to go.
    prepare_mail_folder(state, tmp.str());
    // Set after the folder is prepared. Every working file name is derived from it: 471.wmf,
    // 472.wmf, 47.RTF, kp47.html.
    state.run_number = 47;
  }
  void copy_page(const std::string& fixture, int page) {
    // std::filesystem::copy_file with default options throws if the target exists, so each page
    // number can be copied only once per test.
    fs::copy_file(data_file(fixture), page_copy_path(state, page));
  }
};

TEST(AppendMetafileHex, SkipsPlaceableHeaderAndBreaksLineAfter128Digits) {
  struct Case {
    const char* page;
    std::string expected;
  } cases[] = {
      {"header_only.wmf", ""},
      {"one_line.wmf", slurp(data_file("one_line.hex"))},
  };
  // Each case gets a fresh stream. A result of 0 with empty output separates "header only" from a
  // read failure, which answers 1 (next test).
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(AppendMetafileHex(out, data_file(c.page)), 0) << c.page;
    EXPECT_EQ(out.str(), c.expected) << c.page;
  }
}

TEST(AppendMetafileHex, MissingPageWritesNothingAndAnswers1) {
  std::ostringstream out;
  EXPECT_EQ(AppendMetafileHex(out, data_file("no_such_page.wmf")), 1);
  EXPECT_EQ(out.str(), "");
}

TEST_F(MailFolderFixture, TwoPageDocumentMatchesFixtureByteForByte) {
  copy_page("one_line.wmf", 1);
  copy_page("header_only.wmf", 2);
  // ASSERT rather than EXPECT, because the comparisons below read the file this call writes.
  ASSERT_EQ(WriteReportRtf(rtf_document_path(state), 2, ctx), 0);
  EXPECT_EQ(slurp(tmp.file("KP/47.RTF")), slurp(data_file("two_pages.rtf")));
  // Two pictures but one draw: both pictures share a single tag.
  ASSERT_EQ(random.ranges.size(), 1u) << "one tag for the whole document";
  const std::pair<std::int64_t, std::int64_t> tag_range{1111111111, 1410065407};
  EXPECT_EQ(random.ranges[0], tag_range);
}

TEST_F(MailFolderFixture, MidnightWritesHourAndMinuteAsZero) {
  copy_page("header_only.wmf", 1);
  FixedClock midnight{{2027, 12, 31, 0, 0}};
  ExportContext at_midnight{state, random, midnight};
  // Only the clock differs from ctx; state and random are the fixture's own.
  ASSERT_EQ(WriteReportRtf(rtf_document_path(state), 1, at_midnight), 0);
  std::string rtf = slurp(rtf_document_path(state));
  // Hour and minute are written as plain integers with no zero padding, so midnight gives hr0 and
  // min0.
  EXPECT_NE(rtf.find("{\\creatim\\yr2027\\mo12\\dy31\\hr0\\min0}{\\revtim\\yr2027\\mo12\\dy31\\hr0\\min0}"),
            std::string::npos);
}

TEST_F(MailFolderFixture, DocumentResultCodes) {
  // No pages: nothing drawn, nothing written.
  EXPECT_EQ(WriteReportRtf(rtf_document_path(state), 0, ctx), 2);
  // Zero pages is refused before any tag is drawn or any file is opened.
  EXPECT_TRUE(random.ranges.empty());
  EXPECT_FALSE(fs::exists(rtf_document_path(state)));
  // The document cannot be created.
  copy_page("one_line.wmf", 1);
  // Page 1 exists, so result 2 here comes only from the path whose folders do not exist.
  EXPECT_EQ(WriteReportRtf(tmp.file("missing/folder/x.RTF"), 1, ctx), 2);
  // Page 2 missing: the document stops after the first picture's opening of page 2.
  EXPECT_EQ(WriteReportRtf(rtf_document_path(state), 2, ctx), 1);
  std::string rtf = slurp(rtf_document_path(state));
  // Comparing the rfind position with size minus the length proves this blipuid line is the very
  // end of the file.
  EXPECT_EQ(rtf.rfind("\\blipuid b09f3721717b6ae0a7a87d1111111111}\r\n"),
            rtf.size() - std::string("\\blipuid b09f3721717b6ae0a7a87d1111111111}\r\n").size());
  // The closing paragraph-and-group sequence is never reached after the failure.
  EXPECT_EQ(rtf.find("\\par }}"), std::string::npos);
}

TEST_F(MailFolderFixture, MailBodyThenDocumentThenReportCopy) {
  copy_page("one_line.wmf", 1);
  copy_page("header_only.wmf", 2);
  // One call writes the body and also the document. Report.RTF is the copy that gets attached.
  ASSERT_EQ(WriteMailBody(mail_body_path(state), 2, ctx), 0);
  EXPECT_EQ(slurp(tmp.file("KP/kp47.html")), slurp(data_file("mail_body.html")));
  // Report.RTF has the same bytes as the two-page document written on its own.
  EXPECT_EQ(slurp(tmp.file("KP/Report.RTF")), slurp(data_file("two_pages.rtf")));
}

TEST_F(MailFolderFixture, FailedDocumentLeavesNoStaleReportToMail) {
  // Left behind by an earlier run, to show that a failed document removes it rather than letting
  // it be mailed.
  test::spit(report_attachment_path(state), "an earlier design's report");
  // No page copies at all: the document fails, the body is still written and the result is 0.
  EXPECT_EQ(WriteMailBody(mail_body_path(state), 1, ctx), 0);
  EXPECT_TRUE(fs::exists(mail_body_path(state)));
  EXPECT_FALSE(fs::exists(report_attachment_path(state)));
}

TEST_F(MailFolderFixture, BodyThatCannotBeCreatedStopsEverything) {
  copy_page("one_line.wmf", 1);
  // The body is opened first. When it cannot be created, nothing else is written and no tag is
  // drawn (checked below).
  EXPECT_EQ(WriteMailBody(tmp.file("missing/kp47.html"), 1, ctx), 2);
  EXPECT_FALSE(fs::exists(rtf_document_path(state)));
  EXPECT_FALSE(fs::exists(report_attachment_path(state)));
  EXPECT_TRUE(random.ranges.empty());
}

TEST(MailFolder, FixedAtFirstUseAndCreatedInsideWorkingFolder) {
  test::TempFolder first, second;
  MailState state;
  prepare_mail_folder(state, first.str());
  // Example: "<first>/KP/" with the separator at both joins.
  std::string expected = first.str() + kPathSeparator + "KP" + kPathSeparator;
  EXPECT_EQ(state.mail_folder, expected);
  EXPECT_TRUE(fs::is_directory(expected));
  // Once mail_folder is set, a second call keeps it and creates nothing under the new working
  // folder.
  prepare_mail_folder(state, second.str());  // a later change of working folder does not move it
  EXPECT_EQ(state.mail_folder, expected);
  EXPECT_FALSE(fs::exists(second.file("KP")));

  // A mail_folder that is already set is kept even when it lacks the trailing separator; the call
  // only appends one and creates the folder.
  state.mail_folder = first.file("other");  // a folder given without its separator gets one
  prepare_mail_folder(state, second.str());
  EXPECT_EQ(state.mail_folder, first.file("other") + kPathSeparator);
  EXPECT_TRUE(fs::is_directory(first.file("other")));
}

TEST(MailFolder, MakeFolderPathCreatesMissingParentsAndIgnoresFailure) {
  test::TempFolder tmp;
  // The trailing separator still creates all three levels a, b and c.
  MakeFolderPath(tmp.file("a/b/c/"));
  EXPECT_TRUE(fs::is_directory(tmp.file("a/b/c")));
  test::spit(tmp.file("plain"), "x");
  // The failure is swallowed: no exception, no folder.
  MakeFolderPath(tmp.file("plain/sub"));  // a file in the way: no folder, no crash
  EXPECT_FALSE(fs::exists(tmp.file("plain/sub")));
}

TEST(MailFolder, WorkingFileNamesOfOneRun) {
  MailState state;
  state.mail_folder = "/w/KP/";
  state.run_number = 47;
  // The page number follows the run number with no separator: page 1 gives 471, page 12 gives
  // 4712.
  EXPECT_EQ(page_copy_path(state, 1), "/w/KP/471.wmf");
  EXPECT_EQ(page_copy_path(state, 12), "/w/KP/4712.wmf");
  EXPECT_EQ(rtf_document_path(state), "/w/KP/47.RTF");
  EXPECT_EQ(report_attachment_path(state), "/w/KP/Report.RTF");
  EXPECT_EQ(mail_body_path(state), "/w/KP/kp47.html");
}

TEST(RandomDraws, StayInTheirRangesAndReachBothEnds) {
  SeededRandom random(7);
  // Started at the opposite ends, so the first draw moves both and the final checks show that 11
  // and 99 were each actually drawn.
  int low = 99, high = 11;
  for (int i = 0; i < 5000; ++i) {
    int run = draw_run_number(random);
    // ASSERT inside the loop stops at the first out-of-range draw instead of reporting 5000
    // failures.
    ASSERT_GE(run, 11);
    ASSERT_LE(run, 99);
    low = std::min(low, run);
    high = std::max(high, run);
    std::int64_t tag = draw_picture_tag(random);
    ASSERT_GE(tag, 1111111111);
    ASSERT_LE(tag, 1410065407);
  }
  EXPECT_EQ(low, 11);
  EXPECT_EQ(high, 99);
}

}  // namespace
}  // namespace zq
