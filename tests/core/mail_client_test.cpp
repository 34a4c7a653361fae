// The Linux mail client: the message handed to the user's mail program as
// xdg-email's arguments, and what the user is told when there is none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/facility_doubles.h"
#include "output/mail_results.h"
#include "platform/xdg_email.h"
#include "tests/core/mail_test_util.h"
#include "tests/support/stand_in_program.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

struct XdgEmailFixture : ::testing::Test {
  RecordingProgramRunner runner;
  XdgEmailClient client{runner};
  test::TempFolder tmp;

  void SetUp() override {
    test::spit(tmp.file("ZQ.csv"), "\"F\"\r\n");
    test::spit(tmp.file("zq.ini"), "[ZQ]\r\n");
  }
};

TEST_F(XdgEmailFixture, ResultsMailGoesToXdgEmailOncePerMessage) {
  const MailMessage results = results_mail_message("designer@example.org", tmp.str());
  EXPECT_TRUE(client.compose(results).shown);
  ASSERT_EQ(runner.runs.size(), 1u);
  EXPECT_EQ(runner.runs[0], (Argv{"xdg-email", "--subject", "My Finished ZQ Results", "--attach", tmp.file("ZQ.csv"),
                                  "--attach", tmp.file("zq.ini"), "designer@example.org"}));
  client.compose(results);
  EXPECT_EQ(runner.runs.size(), 2u);
}

TEST_F(XdgEmailFixture, AttachmentsThatAreNoFilesAreLeftOut) {
  MailMessage m;
  m.subject = "Hi Designer, my ZQ results are attached";
  m.recipients = {"designer@example.org"};
  m.attachments = {{tmp.file("ZQ.csv"), "ZQ.csv"}, {"", ""}, {tmp.file("gone.csv"), "gone.csv"}, {tmp.str(), "dir"}};
  client.compose(m);
  ASSERT_EQ(runner.runs.size(), 1u);
  EXPECT_EQ(runner.runs[0], (Argv{"xdg-email", "--subject", "Hi Designer, my ZQ results are attached", "--attach",
                                  tmp.file("ZQ.csv"), "designer@example.org"}));
}

TEST(XdgEmailArgv, BodyTextWithoutMarkupAndRecipientsWithoutBlanks) {
  MailMessage m;
  m.subject = "S";
  m.html_body = "<HTML><BODY><DIV>73 de  VK3</DIV></BODY></HTML>";
  m.recipients = {" a@x ", "", " b@y"};
  EXPECT_EQ(xdg_email_argv(m), (Argv{"xdg-email", "--subject", "S", "--body", "73 de  VK3", "a@x", "b@y"}));
  m.html_body = "<HTML><BODY><DIV></DIV></BODY></HTML>";
  m.subject = "";
  EXPECT_EQ(xdg_email_argv(m), (Argv{"xdg-email", "a@x", "b@y"}));
}

TEST_F(XdgEmailFixture, NoMailProgramIsToldNamingTheFolder) {
  const MailMessage results = results_mail_message("designer@example.org", tmp.str());
  for (RunOutcome run : {RunOutcome{false, 0, false}, RunOutcome{true, 3, false}}) {
    runner.outcome = run;
    const MailOutcome outcome = client.compose(results);
    EXPECT_FALSE(outcome.shown);
    EXPECT_EQ(outcome.problem,
              "No mail program could be started, so the message was not opened."
              "|The files for it are in the folder|" +
                  tmp.str());
  }
  // A mail program still in front of the user after the wait counts as started.
  runner.outcome = {true, 0, true};
  EXPECT_EQ(client.compose(results).problem, "");
  // A message without files has no folder to name.
  runner.outcome = {false, 0, false};
  EXPECT_EQ(client.compose(MailMessage{}).problem, "No mail program could be started, so the message was not opened.");
}

// The real runner against a fake xdg-email first on PATH.
class FakeXdgEmail : public ::testing::Test {
 protected:
  void SetUp() override {
    old_path_ = getenv("PATH") ? getenv("PATH") : "";
    bin_ = tmp_.file("bin");
    fs::create_directories(bin_);
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }
  void install(int exit_code) {
    zq::testing::write_stand_in_program(bin_ + "/xdg-email", tmp_.file("argv"), exit_code);
    setenv("PATH", (bin_ + ":" + old_path_).c_str(), 1);
  }
  test::TempFolder tmp_;
  std::string bin_, old_path_;
};

TEST_F(FakeXdgEmail, ArgumentsArriveUnchangedWithoutAShell) {
  install(0);
  Argv argv{"xdg-email", "--subject", "It's $HOME; `x` \"q\"", "--attach", "/tmp/a b.csv", "designer@example.org"};
  RunOutcome outcome = system_program_runner().run(argv);
  EXPECT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(test::slurp(tmp_.file("argv")),
            "--subject\nIt's $HOME; `x` \"q\"\n--attach\n/tmp/a b.csv\ndesigner@example.org\n");
}

TEST_F(FakeXdgEmail, ResultsMailReachesXdgEmail) {
  install(0);
  test::spit(tmp_.file("ZQ.csv"), "x");
  test::spit(tmp_.file("zq.ini"), "x");
  const std::unique_ptr<MailClient> client = make_system_mail_client(MailClientUse::HeldByWindow);
  const MailOutcome outcome = client->compose(results_mail_message("designer@example.org", tmp_.str()));
  EXPECT_EQ(test::slurp(tmp_.file("argv")), "--subject\nMy Finished ZQ Results\n--attach\n" + tmp_.file("ZQ.csv") +
                                                     "\n--attach\n" + tmp_.file("zq.ini") + "\ndesigner@example.org\n");
  EXPECT_TRUE(outcome.shown);
  EXPECT_EQ(outcome.problem, "");
}

TEST_F(FakeXdgEmail, FailureAndAbsenceAreReported) {
  install(3);
  EXPECT_EQ(system_program_runner().run({"xdg-email"}).exit_code, 3);
  setenv("PATH", tmp_.file("empty").c_str(), 1);
  EXPECT_FALSE(system_program_runner().run({"xdg-email"}).started);
}

}  // namespace
}  // namespace zq
