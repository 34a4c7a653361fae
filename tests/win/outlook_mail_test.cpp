// Outlook's side of the mail client: the call texts a message becomes and
// their order, recorded instead of sent to Outlook, and the call texts taken
// apart again as the COM layer reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/mail_results.h"
#include "platform/quoted_text.h"
#include "platform/win/automation.h"
#include "platform/win/outlook_mail.h"
#include "tests/core/mail_test_util.h"
#include "tests/support/automation_doubles.h"

namespace zq {
namespace {

using platform::AutomationValue;
using platform::OutlookMailClient;
using platform::RecordingAutomation;
using Transcript = std::vector<std::string>;

// Quotes inside the HTML are already doubled, as double_quoted doubles them, because the text is
// put between quotes in the expected HTMLBody call of report_mail.
const std::string kReportBody =
    "<!DOCTYPE HTML PUBLIC \"\"-//W3C//DTD HTML 4.0 Transitional//EN\"\">"
    "<HTML><HEAD><META content=\"\"text/html; charset=iso-8859-1\"\" http-equiv=Content-Type>"
    "<META content=\"\"MSHTML 5.00.2614.3500\"\" name=GENERATOR></HEAD><BODY bgColor=#FFFFFF>"
    "<DIV></DIV></BODY></HTML>";

// Expected calls for the results mail. Display comes before any field is filled, the body is left
// empty and Importance is 2. Each attachment path is folder plus a backslash and the file name, so
// "C:\\ZQ" gives "C:\\ZQ\\zq.csv".
Transcript results_mail(const std::string& folder) {
  return {
      "activate",
      "put Visible = 1",
      "get CreateItem(0)",
      "call item.Display",
      "put item.To = \"designer@example.org\"",
      "put item.Subject = \"My Finished ZQ Results\"",
      "put item.HTMLBody = \"\"",
      "put item.Importance = 2",
      "call item.Attachments.Add(\"" + folder + "\\zq.csv\")",
      "call item.Attachments.Add(\"" + folder + "\\zq.ini\")",
  };
}

// Expected calls for the report mail. The server is created for this message, attachments come
// first, and Display comes last. mail_folder must end in a backslash, because "Report.RTF" is
// appended to it directly.
Transcript report_mail(const std::string& mail_folder, const std::string& log_call) {
  return {
      "create Outlook.Application",
      "get CreateItem(0)",
      "call item.Attachments.Add(\"" + mail_folder + "Report.RTF\",1,1,\"Report.rtf\")",
      log_call,
      "call item.Recipients.Add(\"designer@example.org\")",
      "put item.Subject = \"Hi Designer, my ZQ results are attached\"",
      "put item.HTMLBody = \"" + kReportBody + "\"",
      "put item.Importance = 1",
      "call item.Display",
  };
}

// Appends b after a, so the combined transcript keeps the order of the calls.
Transcript operator+(Transcript a, const Transcript& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(OutlookResultsMail, ShownFirstThenFilledInTheServerTheWindowHolds) {
  RecordingAutomation outlook;
  OutlookMailClient client(outlook, MailClientUse::HeldByWindow);
  const MailMessage message = results_mail_message("designer@example.org", "C:\\ZQ");
  // The first compose creates the server, so its transcript is the create call followed by the
  // whole results mail.
  EXPECT_TRUE(client.compose(message).shown);
  EXPECT_EQ(outlook.transcript, Transcript{"create Outlook.Application"} + results_mail("C:\\ZQ"));

  // A second press reuses the server the window already holds.
  outlook.transcript.clear();
  // This time there is no create call, because the client held by the window keeps the server it
  // made.
  client.compose(message);
  EXPECT_EQ(outlook.transcript, results_mail("C:\\ZQ"));
}

// Without Outlook nothing is composed, and the user learns where the files are.
TEST(OutlookMail, WithoutOutlookTheProblemNamesTheFolderOfTheFiles) {
  // Both ways of holding the client fail alike. After the failed create nothing else is called,
  // and the problem text joins its parts with '|'.
  for (MailClientUse use : {MailClientUse::HeldByWindow, MailClientUse::PerMessage}) {
    RecordingAutomation outlook;
    outlook.fail_create = true;
    OutlookMailClient client(outlook, use);
    const MailOutcome outcome = client.compose(results_mail_message("designer@example.org", "C:\\ZQ"));
    EXPECT_FALSE(outcome.shown);
    EXPECT_EQ(outcome.problem,
              "No mail program could be started, so the message was not opened."
              "|The files for it are in the folder|C:\\ZQ");
    EXPECT_EQ(outlook.transcript, Transcript{"create Outlook.Application"});
  }
}

struct OutlookReportMail : ::testing::Test {
  RecordingAutomation outlook;
  OutlookMailClient client{outlook, MailClientUse::PerMessage};
  // The trailing backslash matters, because report_mail appends "Report.RTF" to this folder with
  // no separator.
  MailState state{"C:\\ZQ\\KP\\", 47, "", {}};

  MailMessage message(const std::string& recipient = "designer@example.org") {
    auto m = report_mail_message(recipient, report_mail_subject("Designer"), test::data_file("mail_body.html"), state);
    EXPECT_TRUE(m.has_value());
    // EXPECT rather than ASSERT records the failure. An empty message is then returned, so the
    // test reports its mismatch instead of throwing.
    return m.value_or(MailMessage{});
  }
};

TEST_F(OutlookReportMail, FilledThenShownWithDisplayNames) {
  // An empty extra attachment is still added, with an empty path and an empty display name.
  state.extra_attachments = {""};  // before any "Email Results"
  client.compose(message());
  EXPECT_EQ(outlook.transcript, report_mail("C:\\ZQ\\KP\\", "call item.Attachments.Add(\"\",1,1,\"\")"));

  outlook.transcript.clear();
  // The display name is the part after the last backslash, so "C:\\METRIC\\zq.csv" is shown as
  // "zq.csv".
  state.extra_attachments = {"C:\\METRIC\\zq.csv"};
  client.compose(message());
  EXPECT_EQ(outlook.transcript,
            report_mail("C:\\ZQ\\KP\\", "call item.Attachments.Add(\"C:\\METRIC\\zq.csv\",1,1,\"zq.csv\")"));
}

TEST_F(OutlookReportMail, EachRecipientAddedAsItStands) {
  // The list is split at commas only, so the blank before b@y stays in the second recipient.
  client.compose(message("a@x, b@y,c@z"));
  const Transcript& t = outlook.transcript;
  const auto first = std::find(t.begin(), t.end(), "call item.Recipients.Add(\"a@x\")");
  ASSERT_NE(first, t.end());
  EXPECT_EQ(*(first + 1), "call item.Recipients.Add(\" b@y\")");
  EXPECT_EQ(*(first + 2), "call item.Recipients.Add(\"c@z\")");
}

TEST(CallText, QuotedPathWithDoubleQuoteStaysOneArgument) {
  // The path holds quotes and commas that would read as extra arguments if they were not quoted.
  std::string path = "C:\\ham\\my \"ZQ\",1,1,\"x\\zq.csv";
  std::string text = "item1.Attachments.Add(" + double_quoted(path) + ",1,1,\"zq.csv\")";
  // Each inner quote is doubled, so the parser reads the whole path back as arguments[0]. The call
  // therefore has four arguments, not more.
  EXPECT_EQ(text, "item1.Attachments.Add(\"C:\\ham\\my \"\"ZQ\"\",1,1,\"\"x\\zq.csv\",1,1,\"zq.csv\")");
  auto call = platform::parse_call_text(text);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->names, (std::vector<std::string>{"item1", "Attachments", "Add"}));
  ASSERT_EQ(call->arguments.size(), 4u);
  EXPECT_EQ(call->arguments[0], AutomationValue(path));
  EXPECT_EQ(call->arguments[1], AutomationValue(1L));
  EXPECT_EQ(call->arguments[3], AutomationValue(std::string("zq.csv")));
}

// A call without a dot gives one name. A call without parentheses gives no argument list. Each bad
// text is refused: empty text, a trailing or leading dot, an unclosed string or parenthesis, text
// after the call, and an unquoted word as argument.
TEST(CallText, Shapes) {
  auto create = platform::parse_call_text("CreateItem(0)");
  ASSERT_TRUE(create);
  EXPECT_EQ(create->names, std::vector<std::string>{"CreateItem"});
  EXPECT_EQ(create->arguments, std::vector<AutomationValue>{0L});
  auto display = platform::parse_call_text("item1.Display");
  ASSERT_TRUE(display);
  EXPECT_FALSE(display->has_arguments);
  for (const char* bad : {"", "item1.", "a.Add(\"open", "a.Add(1", "a.Add(1) x", "a.Add(x)", ".Display"})
    EXPECT_FALSE(platform::parse_call_text(bad)) << bad;
}

}  // namespace
}  // namespace zq
