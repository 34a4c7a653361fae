// The two mails as messages for the mail client, and the report mailing's
// working files.
#include "tests/support/facility_doubles.h"
#include "output/mail_results.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/mail_test_util.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The body file of the report mail as one line.
const std::string kReportBody =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"
    "<HTML><HEAD><META content=\"text/html; charset=iso-8859-1\" http-equiv=Content-Type>"
    "<META content=\"MSHTML 5.00.2614.3500\" name=GENERATOR></HEAD><BODY bgColor=#FFFFFF>"
    "<DIV></DIV></BODY></HTML>";

// Builds the expected report mail. Each attachment is a path plus the name shown to the reader, so
// Report.RTF is offered as "Report.rtf", and the log comes second.
MailMessage report_mail(const std::string& mail_folder, const MailAttachment& log) {
  MailMessage m;
  m.recipients = {"designer@example.org"};
  m.subject = "Hi Designer, my ZQ results are attached";
  m.html_body = kReportBody;
  m.attachments = {{mail_folder + "Report.RTF", "Report.rtf"}, log};
  m.importance = MailImportance::Normal;
  return m;
}

struct ReportMailing : ::testing::Test {
  RecordingMailClient client;
  // First draw is the run number (47), second the picture tag, matching the order in which
  // mail_report asks.
  test::ScriptedRandom random{{47, 1234567890}};
  FixedClock clock{{2026, 3, 5, 9, 7}};
  // Built from client, random and clock, which are declared above it, so the member order matters.
  MailServices services{client, random, clock, "designer@example.org", "Designer"};
  MailState state;
  test::TempFolder tmp;
  // Two pages in order: page 1 carries picture data, page 2 only the header, as in two_pages.rtf.
  std::vector<std::string> pages{test::data_file("one_line.wmf"), test::data_file("header_only.wmf")};

  std::string wf() const { return tmp.str(); }
};

TEST(ResultsMail, LogThenScratchFileFromTheWorkingFolderWithHighImportance) {
  MailMessage expected;
  expected.recipients = {"designer@example.org"};
  expected.subject = "My Finished ZQ Results";
  expected.importance = MailImportance::High;
  expected.attachments = {{"/w/ZQ.csv", std::nullopt}, {"/w/zq.ini", std::nullopt}};
  // With and without a trailing separator the attachments are the same, so the separator is not
  // doubled.
  EXPECT_EQ(results_mail_message("designer@example.org", "/w"), expected);
  EXPECT_EQ(results_mail_message("designer@example.org", "/w/"), expected);
  EXPECT_EQ(results_log_path("/w"), "/w/ZQ.csv");
}

TEST_F(ReportMailing, BeforeAnyEmailResultsTheLogIsAnEmptyAttachment) {
  const MailOutcome outcome = mail_report(pages, wf(), state, services);
  EXPECT_TRUE(outcome.shown);
  const std::string kp = wf() + "/KP/";
  ASSERT_EQ(client.composed.size(), 1u);
  // With no log remembered in state, the second attachment is an empty path with an empty name
  // rather than being left out.
  EXPECT_EQ(client.composed[0], report_mail(kp, {"", ""}));

  // The report document embeds both pages; only the body and Report.RTF stay.
  EXPECT_EQ(test::slurp(kp + "Report.RTF"), test::slurp(test::data_file("two_pages.rtf")));
  EXPECT_EQ(test::slurp(kp + "kp47.html"), test::slurp(test::data_file("mail_body.html")));
  // The page copies and 47.RTF are removed after composing; only the body and Report.RTF remain.
  for (const char* gone : {"471.wmf", "472.wmf", "47.RTF"}) EXPECT_FALSE(fs::exists(kp + gone)) << gone;
  const std::pair<std::int64_t, std::int64_t> run_range{11, 99};
  // The first draw asked for is the run-number range.
  EXPECT_EQ(random.ranges.at(0), run_range);
}

TEST_F(ReportMailing, AttachesTheRememberedLogUnderItsOwnName) {
  // Stands for a log remembered from an earlier "Email Results", here from another working folder.
  state.results_log_path = results_log_path("/metric/work");
  mail_report(pages, wf(), state, services);
  ASSERT_EQ(client.composed.size(), 1u);
  EXPECT_EQ(client.composed[0], report_mail(wf() + "/KP/", {"/metric/work/ZQ.csv", "ZQ.csv"}));
  // The attached log is also recorded in state.extra_attachments.
  EXPECT_EQ(state.extra_attachments, Strings{"/metric/work/ZQ.csv"});
}

TEST_F(ReportMailing, UnreadableBodyComposesNoMailButCleansUp) {
  state.mail_folder = tmp.file("not-a-folder");
  // A file occupies the mail folder's path, so no body can be written there.
  test::spit(state.mail_folder, "a file where the mail folder should be");
  const MailOutcome outcome = mail_report(pages, wf(), state, services);
  EXPECT_FALSE(outcome.shown);
  // An unreadable body is not reported as a problem; it only stops the mail from being composed.
  EXPECT_EQ(outcome.problem, "");
  EXPECT_TRUE(client.composed.empty());
  // report_mail_message answers nullopt when the body file cannot be read.
  EXPECT_EQ(report_mail_message("a@b", "s", tmp.file("missing.html"), state), std::nullopt);
}

TEST_F(ReportMailing, MailClientsAnswerIsPassedOn) {
  client.outcome = {false, "no mail program"};
  const MailOutcome outcome = mail_report(pages, wf(), state, services);
  EXPECT_FALSE(outcome.shown);
  EXPECT_EQ(outcome.problem, "no mail program");
  // The client's refusal still runs the cleanup of the working files.
  EXPECT_FALSE(fs::exists(wf() + "/KP/471.wmf")) << "working files are cleaned up all the same";
}

TEST_F(ReportMailing, BodyLinesJoinedAndSubjectClipped) {
  // Trailing spaces and empty lines are there to be dropped.
  test::spit(tmp.file("body.html"), "<p>  \r\n\r\nx  \r\n");
  const auto m = report_mail_message("a@x, b@y,c@z", "Subject   ", tmp.file("body.html"), state);
  ASSERT_TRUE(m);
  // Recipients are split at commas without trimming, so " b@y" keeps its leading space.
  EXPECT_EQ(m->recipients, (Strings{"a@x", " b@y", "c@z"}));
  EXPECT_EQ(m->subject, "Subject");
  // Each line loses its trailing whitespace, empty lines vanish and the rest are joined with
  // nothing between: "<p>  " + "x  " becomes "<p>x".
  EXPECT_EQ(m->html_body, "<p>x");
}

TEST(RecipientList, SplitAtCommasAsItStands) {
  struct {
    const char* text;
    Strings parts;
  } cases[] = {
      {"designer@example.org", {"designer@example.org"}},
      {"a@x, b@y,c@z", {"a@x", " b@y", "c@z"}},
      {"", {""}},
      {"a@x,", {"a@x", ""}},
  };
  // Empty text still yields one empty recipient, and a trailing comma yields an empty last one.
  for (auto& c : cases) EXPECT_EQ(recipient_list(c.text), c.parts) << c.text;
}

TEST(AttachmentDisplayName, PartAfterLastSeparatorBeforeTheLastCharacter) {
  struct {
    const char* path;
    const char* shown;
  } cases[] = {
      {"/home/ham/zq.csv", "zq.csv"}, {"", ""}, {"zq.csv", "zq.csv"}, {"/home/ham/KP/", "KP/"}, {"/a", "a"}, {"x", "x"},
  };
  // The last character is left out of the search for a separator, so a trailing separator stays in
  // the name ("KP/"). Without any separator the whole path is returned.
  for (auto& c : cases) EXPECT_EQ(attachment_display_name(c.path), c.shown) << c.path;
}

}  // namespace
}  // namespace zq
