// "email Report" from the button sequence to the mail client, with the
// desktop's report windows and a fake xdg-email first on PATH.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/facility_doubles.h"
#include "output/mail_export.h"
#include "output/print_zq.h"
#include "ui/mail_buttons.h"
#include "ui/qt/mail_qt.h"
#include "output/qt/print_zq_qt.h"
#include "platform/qt/qt_step_timer.h"
#include "platform/xdg_email.h"
#include "ui/report_buttons.h"
#include "ui/session_flags.h"
#include "tests/core/storage_support.h"
#include "tests/support/stand_in_program.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

TEST(EmailReportButton, ComposesTheReportMailInTheUsersMailProgram) {
  // Saved before anything is changed, so that the end of the test can restore them.
  const fs::path old_cwd = fs::current_path();
  const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  // The pointers are kept as well as the copies, so that a variable that was unset before is unset
  // again afterwards rather than set to an empty value.
  const char* old_config = getenv("XDG_CONFIG_HOME");
  const std::string saved_config = old_config ? old_config : "";
  const char* old_cache = getenv("XDG_CACHE_HOME");
  const std::string saved_cache = old_cache ? old_cache : "";
  const fs::path wf = fs::temp_directory_path() / "zq_gui_email_report";
  // Clears what an earlier run left behind, so the argv file and the report folder start out
  // empty.
  fs::remove_all(wf);
  fs::create_directories(wf / "bin");
  // The design is named relatively as "726.INI", so it is found in this folder.
  fs::current_path(wf);
  testing::write_stand_in_program(wf / "bin/xdg-email", wf / "argv");
  setenv("PATH", ((wf / "bin").string() + ":" + old_path).c_str(), 1);
  setenv("XDG_CONFIG_HOME", (wf / "config").string().c_str(), 1);  // window placements stay here
  setenv("XDG_CACHE_HOME", (wf / "cache").string().c_str(), 1);    // and the messages' folders
  fs::copy_file(fs::path(ZQ_TEST_DATA_DIR) / "report/design.ini", wf / "726.INI");

  // Records message boxes instead of showing them, so the test can require that none appeared.
  ScopedMessageRecorder messages;
  qt::install_report_mailing();
  CalculatorState state = open_calculator(UnitSystem::Imperial);
  state.DialogFile = "726.INI";
  testing::RecordingView view;
  // The callback receives the report file and the email flag and runs the report with them.
  report::start_email_report(state, view, [](const std::string& file, std::uint8_t email) {
    report::run_print_zq(nullptr, file, email, set_metric_flag);
  });

  // The message carries its own copy of the report.
  const std::string kp = (wf / "KP").string() + "/";
  // The expected arguments are the subject, then --attach with one path, and the recipient last.
  const std::string args = testing::slurp(wf / "argv");
  const std::string head = "--subject\nHi Designer, my ZQ results are attached\n--attach\n";
  ASSERT_TRUE(args.starts_with(head)) << args;
  // Takes the attached path from the end of the expected head up to the next newline. For example,
  // head followed by ".../cache/zq/mail/X/Report.RTF" and a newline gives that path.
  const fs::path copy = args.substr(head.size(), args.find('\n', head.size()) - head.size());
  // The grandparent check puts the copy in a folder of its own under the cache folder's zq/mail.
  EXPECT_EQ(copy.parent_path().parent_path(), wf / "cache/zq/mail");
  EXPECT_EQ(copy.filename(), "Report.RTF");
  EXPECT_TRUE(args.ends_with("/Report.RTF\ndesigner@example.org\n")) << args;
  EXPECT_TRUE(testing::slurp(copy).starts_with("{\\rtf1"));
  // The attachment is a byte-for-byte copy of the report written to KP.
  EXPECT_EQ(testing::slurp(copy), testing::slurp(kp + "Report.RTF"));
  EXPECT_TRUE(messages.recorder.shown.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy cursor restored";

  // Resets the process-wide mail flag, the mailing hook and the mail state, so later tests start
  // clean.
  set_email_flag(0);
  report::set_report_mailing(nullptr);
  mail_state() = MailState{};
  setenv("PATH", old_path.c_str(), 1);
  if (old_config)
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  if (old_cache)
    setenv("XDG_CACHE_HOME", saved_cache.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
  // The working folder is moved out of wf before wf is removed.
  fs::current_path(old_cwd);
  fs::remove_all(wf);
}

// A hand-off that fails slowly, twice: the press returns at once and the
// window's event loop carries the watch, the retry and finally the notice.
TEST(MailHandOff, IsWatchedOnTheEventLoopWithoutTheWindowWaiting) {
  const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
  const fs::path wf = fs::temp_directory_path() / "zq_gui_mail_hand_off";
  fs::remove_all(wf);
  fs::create_directories(wf / "bin");
  {
    std::ofstream script(wf / "bin/xdg-email");
    // Each run of the script appends "try" to the tries file, sleeps 0.3 s and exits with status
    // 4, which counts as a failure.
    script << "#!/bin/sh\necho try >> '" << (wf / "tries").string() << "'\nsleep 0.3\nexit 4\n";
  }
  // owner_all includes the execute bit, so the script can be run.
  fs::permissions(wf / "bin/xdg-email", fs::perms::owner_all);
  setenv("PATH", ((wf / "bin").string() + ":" + old_path).c_str(), 1);
  testing::spit(wf / "zq.ini", "[ZQ]\r\n");

  ScopedMessageRecorder messages;
  qt::QtStepTimer steps;
  // The step timer lets the client watch the child process from the event loop rather than
  // blocking.
  XdgEmailClient client{system_program_runner(), wf / "mail", &steps};
  MailMessage message;
  message.recipients = {"designer@example.org"};
  message.attachments = {{(wf / "zq.ini").string(), std::nullopt}};
  const auto pressed = std::chrono::steady_clock::now();
  const MailOutcome outcome = client.compose(message);
  // compose must return in under 250 ms, which is less than one 0.3 s run of the script, so it
  // cannot have waited for the script.
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(250));
  // The outcome reports that the message was shown even though the hand-off later fails.
  EXPECT_TRUE(outcome.shown);
  EXPECT_TRUE(messages.recorder.shown.empty());

  // qWaitFor spins the event loop for up to 5 s, and that is what drives the watch, the retry and
  // the notice.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.recorder.shown.empty(); }, 5000));
  // Exactly two runs are expected: the first attempt and a single retry.
  EXPECT_EQ(testing::slurp(wf / "tries"), "try\ntry\n");
  ASSERT_EQ(messages.recorder.shown.size(), 1u);
  // The notice names the mail folder given to the client.
  EXPECT_NE(messages.recorder.shown[0].text.find((wf / "mail").string() + "/"), std::string::npos);

  setenv("PATH", old_path.c_str(), 1);
  fs::remove_all(wf);
}

}  // namespace
}  // namespace zq
