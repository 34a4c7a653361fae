// The mailings as the calculator windows and the report start them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/facility_doubles.h"
#include "output/print_zq.h"
#include "tests/core/mail_test_util.h"
#include "tests/core/storage_support.h"
#include "ui/mail_buttons.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

struct WindowMailing : testing::WorkingFolderTest {
  RecordingMailClient client;
  // First draw is the run number 47, second the picture tag, matching the working-file names
  // checked below.
  test::ScriptedRandom random{{47, 1234567890}};
  FixedClock clock{{2026, 3, 5, 9, 7}};
  MailServices services{client, random, clock, "designer@example.org", "Designer"};
  testing::RecordingView view;
  std::string wf() const { return dir_.string(); }
  void TearDown() override {
    // mail_state() is shared across the process, so it is reset here or a remembered log would
    // carry into the next test.
    mail_state() = MailState{};
    WorkingFolderTest::TearDown();
  }
  // PrintZQ in e-mail mode on the report fixture, its pages to `mailing`.
  report::ReportOutcome email_report(report::ReportMailing mailing) {
    // overwrite_existing, because the fixture folder may already hold a 726.INI.
    fs::copy_file(std::string(ZQ_TEST_DATA_DIR) + "/report/design.ini", dir_ / "726.INI",
                  fs::copy_options::overwrite_existing);
    report::PrintZqServices s;
    s.mailing = std::move(mailing);
    // Puts PrintZQ in e-mail mode, so its pages go to the given mailing instead of a printer.
    s.email_flag = 1;
    return report::PrintZQ("726.INI", s);
  }
};

TEST_F(WindowMailing, EmailResultsButtonWritesScratchFileThenMailsItWithTheLog) {
  CalculatorState window = testing::sample_state(UnitSystem::Metric);
  EXPECT_TRUE(email_results(window, view, client, "designer@example.org").shown);
  // The scratch file is written into the working folder before mailing, since the mail attaches it
  // from there.
  EXPECT_TRUE(fs::exists(dir_ / "zq.ini"));
  EXPECT_EQ(window.DesignPath, wf());
  // Remembered in the shared mail state for a later report mail (see the cross-window test).
  EXPECT_EQ(mail_state().results_log_path, wf() + "/ZQ.csv");
  ASSERT_EQ(client.composed.size(), 1u);
  EXPECT_EQ(client.composed[0], results_mail_message("designer@example.org", wf()));
  EXPECT_EQ(view.events.front(), "take_screen");
  // busy comes second to last and not_busy last, so the cursor is restored after the mail is
  // composed.
  EXPECT_EQ(view.events[view.events.size() - 2], "busy");
  EXPECT_EQ(view.events.back(), "not_busy");
  EXPECT_TRUE(view.messages.empty());
}

TEST_F(WindowMailing, EmailResultsWithoutMailProgramSaysSoOnceTheCursorIsBack) {
  struct Case {
    MailOutcome answer;
    std::vector<testing::Message> messages;
  } cases[] = {
      {{false, "No mail program|here"}, {{"No mail program|here", "ZQ Error Message"}}},
      {{false, ""}, {}},  // a mail client that tells nothing
  };
  for (const Case& c : cases) {
    client.outcome = c.answer;
    // Reset for each case, because events and messages would otherwise build up across cases.
    view = {};
    CalculatorState window = testing::sample_state(UnitSystem::Imperial);
    email_results(window, view, client, "designer@example.org");
    EXPECT_EQ(view.messages, c.messages);
    EXPECT_EQ(window.DesignPath, wf()) << "the sequence runs to its end";
    EXPECT_EQ(mail_state().results_log_path, wf() + "/ZQ.csv");
    const auto not_busy = std::find(view.events.begin(), view.events.end(), "not_busy");
    // When no message is shown, find gives end(), so the check only requires that not_busy
    // occurred at all.
    EXPECT_LT(not_busy - view.events.begin(),
              std::find(view.events.begin(), view.events.end(), "message") - view.events.begin());
  }
}

TEST_F(WindowMailing, PrintZqInEmailModeComposesTheReportMail) {
  CountingBusyCursor cursor;
  // The cursor is shown once and restored once for the whole mailing.
  EXPECT_EQ(email_report(report_mailing(services, &cursor)), report::ReportOutcome::Mailed);
  EXPECT_EQ(cursor.shown, 1);
  EXPECT_EQ(cursor.restored, 1);

  const std::string kp = wf() + "/KP/";
  ASSERT_EQ(client.composed.size(), 1u);
  const MailMessage& m = client.composed[0];
  ASSERT_EQ(m.attachments.size(), 2u);
  EXPECT_EQ(m.attachments[0], (MailAttachment{kp + "Report.RTF", "Report.rtf"}));
  // Empty path and empty name, because no log has been remembered in this test.
  EXPECT_EQ(m.attachments[1], (MailAttachment{"", ""})) << "no \"Email Results\" yet";
  // The document holds the one report page as a picture, and only it stays
  // with the body in the mail folder.
  std::string rtf = test::slurp(kp + "Report.RTF");
  // Equal first and last positions allow at most one picture group; the size check below shows the
  // document carries more than the two-page fixture.
  EXPECT_EQ(rtf.find("{\\pict"), rtf.rfind("{\\pict"));
  EXPECT_GT(rtf.size(), test::slurp(test::data_file("two_pages.rtf")).size());
  EXPECT_TRUE(rtf.ends_with("}}{\\insrsid13835495 \r\n\\par }}"));
  Strings left;
  for (const auto& e : fs::directory_iterator(kp)) left.push_back(e.path().filename().string());
  // Sorted, because directory_iterator gives no fixed order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Strings{"Report.RTF", "kp47.html"}));
}

// "Email Results" in the metric window, "email Report" later from the
// imperial one: the run's mail state carries the log from one to the other.
TEST_F(WindowMailing, ReportMailAttachesTheLogRememberedFromTheOtherWindow) {
  CalculatorState metric = testing::sample_state(UnitSystem::Metric);
  email_results(metric, view, client, "designer@example.org");
  // No cursor is passed this time; the log comes only from the shared mail state.
  email_report(report_mailing(services));
  ASSERT_EQ(client.composed.size(), 2u);
  ASSERT_EQ(client.composed[1].attachments.size(), 2u);
  // The log written by the metric window's "Email Results" is attached under its file name.
  EXPECT_EQ(client.composed[1].attachments[1], (MailAttachment{wf() + "/ZQ.csv", "ZQ.csv"}));
}

TEST_F(WindowMailing, ReportMailingWithoutMailProgramSaysSoInOneMessage) {
  // Captures message boxes for the scope of the test, so the failure is seen as exactly one
  // message.
  ScopedMessageRecorder messages;
  CountingBusyCursor cursor;
  client.outcome = {false, "No mail program|here"};
  email_report(report_mailing(services, &cursor));
  EXPECT_EQ(messages.recorder.shown,
            (std::vector<RecordingMessageBoxes::Shown>{{"No mail program|here", "ZQ Error Message"}}));
  // The cursor is restored even though the mail client refused.
  EXPECT_EQ(cursor.restored, 1);
}

}  // namespace
}  // namespace zq
