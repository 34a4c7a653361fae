// The Linux mail client: the message handed to the user's mail program as
// xdg-email's arguments, each message with copies of its files in a folder of
// its own, the hand-off watched and retried, and what the user is told when
// there is no mail program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "output/mail_results.h"
#include "platform/xdg_email.h"
#include "tests/core/mail_test_util.h"
#include "tests/support/facility_doubles.h"
#include "tests/support/stand_in_program.h"

namespace zq {
namespace {

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

// The files after each "--attach".
std::vector<std::string> attached(const Argv& argv) {
  // The bound i + 1 < size means a trailing "--attach" with no file after it is ignored.
  std::vector<std::string> files;
  for (std::size_t i = 0; i + 1 < argv.size(); ++i)
    if (argv[i] == "--attach") files.push_back(argv[i + 1]);
  return files;
}

// A mail program still in front of the user is watched this long here.
constexpr std::chrono::milliseconds kShortWatch{20};

// The runner records each argv instead of starting a program. Steps the client defers land in
// steps, and a test runs them with steps.finish().
struct XdgEmailFixture : ::testing::Test {
  RecordingProgramRunner runner;
  HeldSteps steps;
  test::TempFolder tmp;
  fs::path root = tmp.path() / "messages";
  XdgEmailClient client{runner, root, &steps, kShortWatch};

  // These are the two files results_mail_message attaches: the log and the scratch design.
  void SetUp() override {
    test::spit(tmp.file("ZQ.csv"), "\"F\"\r\n");
    test::spit(tmp.file("zq.ini"), "[ZQ]\r\n");
  }
  // The message folder a hand-off used: the folder of its first attachment.
  std::string folder_of(const Argv& argv) { return fs::path(attached(argv).at(0)).parent_path().string(); }
};

TEST_F(XdgEmailFixture, ResultsMailGoesToXdgEmailWithCopiesInAFolderOfItsOwn) {
  const MailMessage results = results_mail_message("designer@example.org", tmp.str());
  EXPECT_TRUE(client.compose(results).shown);
  ASSERT_EQ(runner.runs.size(), 1u);
  const std::string folder = folder_of(runner.runs[0]);
  EXPECT_EQ(fs::path(folder).parent_path(), root);
  // The expected order is subject, then each attachment's copy inside the message folder, then the
  // recipient last.
  EXPECT_EQ(runner.runs[0], (Argv{"xdg-email", "--subject", "My Finished ZQ Results", "--attach", folder + "/ZQ.csv",
                                  "--attach", folder + "/zq.ini", "designer@example.org"}));
  EXPECT_EQ(test::slurp(folder + "/zq.ini"), "[ZQ]\r\n");
  // Composing the same message again must use a fresh folder, so the first hand-off's files stay
  // untouched.
  client.compose(results);
  ASSERT_EQ(runner.runs.size(), 2u);
  EXPECT_NE(folder_of(runner.runs[1]), folder);
}

// The working folder as users name theirs; whatever its path, each message
// keeps its own files, and a later message or a SAVE that deletes the scratch
// file leaves the earlier message's files as they were.
TEST(XdgEmailMessageFolders, EachMessageKeepsItsOwnFiles) {
  // The names cover a blank, a comma, an apostrophe and non-ASCII letters, as a user's working
  // folder may have them.
  for (const std::string name : {"My Designs", "a,b", "Bob's, 40m", "Zürich Antennen"}) {
    SCOPED_TRACE(name);
    test::TempFolder tmp;
    const fs::path work = tmp.path() / name;
    fs::create_directories(work);
    const fs::path root = tmp.path() / "cache" / "zq" / "mail";
    RecordingProgramRunner runner;
    HeldSteps steps;
    XdgEmailClient client{runner, root, &steps};
    test::spit(work / "ZQ.csv", "\"F\"\r\n\"7.15\"\r\n");
    test::spit(work / "zq.ini", "[ZQ]\r\nF=7.15\r\n");
    client.compose(results_mail_message("designer@example.org", work.string()));
    // The scratch design changes between the two messages and is deleted afterwards. Each
    // message's copy must still hold the content from when it was composed.
    test::spit(work / "zq.ini", "[ZQ]\r\nF=14.2\r\n");
    client.compose(results_mail_message("designer@example.org", work.string()));
    fs::remove(work / "zq.ini");

    ASSERT_EQ(runner.runs.size(), 2u);
    const std::vector<std::string> first = attached(runner.runs[0]), second = attached(runner.runs[1]);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The attached paths must be free of commas even when the working folder is "a,b", since the
    // copies live under root.
    for (const std::string& file : {first[0], first[1], second[0], second[1]})
      EXPECT_EQ(file.find(','), std::string::npos) << file;
    EXPECT_NE(fs::path(first[1]).parent_path(), fs::path(second[1]).parent_path());
    EXPECT_EQ(fs::path(first[0]).filename(), "ZQ.csv");
    EXPECT_EQ(fs::path(first[1]).filename(), "zq.ini");
    EXPECT_EQ(test::slurp(first[0]), "\"F\"\r\n\"7.15\"\r\n");
    EXPECT_EQ(test::slurp(first[1]), "[ZQ]\r\nF=7.15\r\n");
    EXPECT_EQ(test::slurp(second[1]), "[ZQ]\r\nF=14.2\r\n");
  }
}

TEST_F(XdgEmailFixture, AttachmentsThatAreNoFilesAreLeftOutAndNamesStayApart) {
  fs::create_directories(tmp.path() / "other");
  test::spit(tmp.file("other/ZQ.csv"), "other");
  test::spit(tmp.file("other/a,b.csv"), "ab");
  test::spit(tmp.file("a_b.csv"), "a_b");
  MailMessage m;
  m.subject = "Hi Designer, my ZQ results are attached";
  m.recipients = {"designer@example.org"};
  // The list holds an empty entry, a missing file, a folder, a second ZQ.csv from another folder,
  // and "a,b.csv". The empty entry, the missing file and the folder are dropped. The duplicate
  // becomes 2-ZQ.csv. The comma turns into "_", so "a,b.csv" collides with a_b.csv and becomes
  // 2-a_b.csv, holding "ab".
  m.attachments = {{tmp.file("ZQ.csv"), "ZQ.csv"},        {"", ""},
                   {tmp.file("gone.csv"), "gone.csv"},    {tmp.str(), "dir"},
                   {tmp.file("other/ZQ.csv"), "ZQ.csv"},  {tmp.file("a_b.csv"), "a_b.csv"},
                   {tmp.file("other/a,b.csv"), "a,b.csv"}};
  client.compose(m);
  ASSERT_EQ(runner.runs.size(), 1u);
  const std::string folder = folder_of(runner.runs[0]);
  EXPECT_EQ(runner.runs[0], (Argv{"xdg-email", "--subject", "Hi Designer, my ZQ results are attached", "--attach",
                                  folder + "/ZQ.csv", "--attach", folder + "/2-ZQ.csv", "--attach", folder + "/a_b.csv",
                                  "--attach", folder + "/2-a_b.csv", "designer@example.org"}));
  EXPECT_EQ(test::slurp(folder + "/2-ZQ.csv"), "other");
  EXPECT_EQ(test::slurp(folder + "/2-a_b.csv"), "ab");
}

TEST(XdgEmailArgv, BodyTextWithoutMarkupAndRecipientsWithoutBlanks) {
  MailMessage m;
  m.subject = "S";
  // The HTML body is reduced to its text with the double blank kept. Recipients are trimmed, and
  // empty ones are dropped.
  m.html_body = "<HTML><BODY><DIV>73 de  VK3</DIV></BODY></HTML>";
  m.recipients = {" a@x ", "", " b@y"};
  EXPECT_EQ(xdg_email_argv(m), (Argv{"xdg-email", "--subject", "S", "--body", "73 de  VK3", "a@x", "b@y"}));
  // An empty subject and an empty body text leave out their flags altogether.
  m.html_body = "<HTML><BODY><DIV></DIV></BODY></HTML>";
  m.subject = "";
  EXPECT_EQ(xdg_email_argv(m), (Argv{"xdg-email", "a@x", "b@y"}));
}

// What the hand-off's tries end in, and what the user is told.
TEST_F(XdgEmailFixture, FailedHandOffIsRetriedWithoutTheDesktopThenTold) {
  const MailMessage results = results_mail_message("designer@example.org", tmp.str());
  const std::string kNotice =
      "No mail program could be started, so the message was not opened.|The files for it are in the folder|";
  struct Case {
    const char* what;
    std::deque<RunOutcome> tries;
    std::size_t runs;
    bool told;
  };
  // In these cases, exit code 4 from the first try leads to a second try with the same argv. The
  // user is told only when that retry also fails, whether by exit code 3 or by not starting.
  const Case cases[] = {
      {"exit 0", {{true, 0, false}}, 1, false},
      {"mail program in front", {{true, 0, true}}, 1, false},
      {"desktop tool missing, generic path works", {{true, 4, false}, {true, 0, false}}, 2, false},
      {"both tries fail", {{true, 4, false}, {true, 3, false}}, 2, true},
      {"retry cannot start", {{true, 4, false}, {false, 0, false}}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingProgramRunner runner;
    XdgEmailClient client{runner, root, &steps, kShortWatch};
    runner.outcomes = c.tries;
    ScopedMessageRecorder messages;
    const MailOutcome outcome = client.compose(results);
    EXPECT_TRUE(outcome.shown);
    EXPECT_EQ(outcome.problem, "");
    // compose makes only the first try. Watching it and any retry wait in the held steps until
    // finish() runs them.
    EXPECT_EQ(runner.runs.size(), 1u) << "nothing more before the watch";
    steps.finish();
    ASSERT_EQ(runner.runs.size(), c.runs);
    EXPECT_EQ(runner.unsets[0], Argv{});
    if (c.runs == 2) {
      EXPECT_EQ(runner.runs[1], runner.runs[0]);
      EXPECT_EQ(runner.unsets[1], Argv{"XDG_CURRENT_DESKTOP"});
    }
    if (c.told) {
      ASSERT_EQ(messages.recorder.shown.size(), 1u);
      // The notice is made of '|'-separated parts, with the message folder appended last so the
      // user can find the files.
      EXPECT_EQ(messages.recorder.shown[0].text, kNotice + folder_of(runner.runs[0]));
      EXPECT_EQ(messages.recorder.shown[0].caption, "ZQ Error Message");
    } else {
      EXPECT_TRUE(messages.recorder.shown.empty());
    }
  }
}

TEST_F(XdgEmailFixture, NoXdgEmailIsToldAtOnceNamingTheMessageFolder) {
  // When xdg-email cannot start, the failure is reported at once: shown is false and problem ends
  // with the folder after its last '|'. The copies are still made, and no step is left waiting.
  runner.outcome = {false, 0, false};
  const MailOutcome outcome = client.compose(results_mail_message("designer@example.org", tmp.str()));
  EXPECT_FALSE(outcome.shown);
  ASSERT_EQ(outcome.problem.rfind("No mail program could be started", 0), 0u);
  const std::string folder = outcome.problem.substr(outcome.problem.rfind('|') + 1);
  EXPECT_EQ(fs::path(folder).parent_path(), root);
  EXPECT_EQ(test::slurp(folder + "/ZQ.csv"), "\"F\"\r\n");
  EXPECT_EQ(test::slurp(folder + "/zq.ini"), "[ZQ]\r\n");
  EXPECT_TRUE(steps.steps.empty());
}

TEST(XdgEmailMessageFolders, OnlyOldFoldersArePruned) {
  test::TempFolder tmp;
  const fs::path root = tmp.path() / "mail";
  // Two calls must give two distinct folders. Only the one whose time is set 80 hours back is
  // removed.
  const fs::path old_folder = make_message_folder(root), new_folder = make_message_folder(root);
  ASSERT_FALSE(old_folder.empty());
  ASSERT_NE(old_folder, new_folder);
  test::spit(old_folder / "zq.ini", "x");
  fs::last_write_time(old_folder, fs::file_time_type::clock::now() - std::chrono::hours(80));
  prune_message_folders(root);
  EXPECT_FALSE(fs::exists(old_folder));
  EXPECT_TRUE(fs::exists(new_folder));
  // A root that does not exist yet must be no error.
  prune_message_folders(tmp.path() / "none");  // no folder yet: nothing to do
}

// The real runner against a stand-in xdg-email first on PATH.
class FakeXdgEmail : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each variable the tests change is saved with whether it existed. An unset variable is
    // restored as unset, not as an empty one.
    old_path_ = getenv("PATH") ? getenv("PATH") : "";
    const char* cache = getenv("XDG_CACHE_HOME");
    had_cache_ = cache != nullptr;
    old_cache_ = cache ? cache : "";
    const char* desktop = getenv("XDG_CURRENT_DESKTOP");
    had_desktop_ = desktop != nullptr;
    old_desktop_ = desktop ? desktop : "";
    bin_ = tmp_.file("bin");
    fs::create_directories(bin_);
    // Pointing the cache at the temporary folder makes message folders land under
    // tmp_/cache/zq/mail.
    setenv("XDG_CACHE_HOME", tmp_.file("cache").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    restore("XDG_CACHE_HOME", had_cache_, old_cache_);
    restore("XDG_CURRENT_DESKTOP", had_desktop_, old_desktop_);
  }
  static void restore(const char* name, bool had, const std::string& value) {
    if (had)
      setenv(name, value.c_str(), 1);
    else
      unsetenv(name);
  }
  void install(int exit_code) {
    zq::testing::write_stand_in_program(bin_ + "/xdg-email", tmp_.file("argv"), exit_code);
    setenv("PATH", (bin_ + ":" + old_path_).c_str(), 1);
  }
  test::TempFolder tmp_;
  std::string bin_, old_path_, old_cache_, old_desktop_;
  bool had_cache_ = false, had_desktop_ = false;
};

TEST_F(FakeXdgEmail, ArgumentsArriveUnchangedWithoutAShell) {
  install(0);
  // Quotes, $HOME, backquotes and a blank would change under a shell. Getting them back verbatim
  // shows argv was passed directly.
  Argv argv{"xdg-email", "--subject", "It's $HOME; `x` \"q\"", "--attach", "/tmp/a b.csv", "designer@example.org"};
  RunOutcome outcome = run_and_wait(system_program_runner(), argv);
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
  std::istringstream lines(test::slurp(tmp_.file("argv")));
  Argv args;
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  // Seven lines are expected: subject flag and text, two attach pairs and the recipient. argv[0]
  // is not logged.
  ASSERT_EQ(args.size(), 7u);
  const fs::path folder = fs::path(args[3]).parent_path();
  EXPECT_EQ(folder.parent_path(), fs::path(tmp_.file("cache")) / "zq" / "mail");
  EXPECT_EQ(args, (Argv{"--subject", "My Finished ZQ Results", "--attach", (folder / "ZQ.csv").string(), "--attach",
                        (folder / "zq.ini").string(), "designer@example.org"}));
  EXPECT_TRUE(outcome.shown);
  EXPECT_EQ(outcome.problem, "");
}

// xdg-email that fails with the desktop's tool: tried again without the
// desktop variable, each try in a session of its own with its output going
// nowhere, and the user told once both failed.
TEST_F(FakeXdgEmail, FailingHandOffIsRetriedWithoutTheDesktopVariable) {
  // Each try appends one line to the log: XDG_CURRENT_DESKTOP or "unset", its session id (field 6
  // of /proc stat), where its stdout points, and its argument count. It then prints noise and
  // exits 4.
  const std::string log = tmp_.file("tries");
  {
    std::ofstream script(bin_ + "/xdg-email");
    script << "#!/bin/sh\n"
              "sid=$(cut -d' ' -f6 /proc/$$/stat)\n"
              "echo \"${XDG_CURRENT_DESKTOP-unset} $sid $(readlink /proc/$$/fd/1) $#\" >> '"
           << log << "'\necho noise\nexit 4\n";
  }
  fs::permissions(bin_ + "/xdg-email", fs::perms::owner_all);
  setenv("PATH", (bin_ + ":" + old_path_).c_str(), 1);
  setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
  test::spit(tmp_.file("ZQ.csv"), "x");
  test::spit(tmp_.file("zq.ini"), "x");
  ScopedMessageRecorder messages;
  XdgEmailClient client{system_program_runner()};
  client.compose(results_mail_message("designer@example.org", tmp_.str()));

  // Each try must run in a session other than the test's own, with stdout sent to /dev/null.
  const std::string ours = std::to_string(getsid(0));
  std::istringstream tries(test::slurp(log));
  std::string desktop, sid, out, count;
  for (const char* expected : {"XFCE", "unset"}) {
    ASSERT_TRUE(tries >> desktop >> sid >> out >> count);
    EXPECT_EQ(desktop, expected);
    EXPECT_NE(sid, ours);
    EXPECT_EQ(out, "/dev/null");
    EXPECT_EQ(count, "7");
  }
  // Exactly two tries: the first with XFCE, the retry with the variable unset.
  EXPECT_FALSE(tries >> desktop);
  ASSERT_EQ(messages.recorder.shown.size(), 1u);
  EXPECT_TRUE(messages.recorder.shown[0].text.find(tmp_.file("cache") + "/zq/mail/") != std::string::npos)
      << messages.recorder.shown[0].text;
}

TEST_F(FakeXdgEmail, MessagesAreKeptInTheCacheUnlessItsPathHasAComma) {
  // The root is $XDG_CACHE_HOME/zq/mail. A cache path containing a comma makes it fall back to a
  // folder directly under TMPDIR.
  EXPECT_EQ(message_folders_root(), fs::path(tmp_.file("cache")) / "zq" / "mail");
  setenv("XDG_CACHE_HOME", tmp_.file("a,b").c_str(), 1);
  const char* tmpdir = getenv("TMPDIR");
  const std::string old_tmpdir = tmpdir ? tmpdir : "";
  setenv("TMPDIR", tmp_.str().c_str(), 1);
  const fs::path elsewhere = message_folders_root();
  restore("TMPDIR", tmpdir != nullptr, old_tmpdir);
  EXPECT_EQ(elsewhere.parent_path(), tmp_.path());
  EXPECT_EQ(elsewhere.string().find(','), std::string::npos) << elsewhere;
  // In the temporary folder the messages' folder is closed to other users.
  EXPECT_EQ(fs::status(elsewhere).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // An empty root yields an empty path instead of a folder.
  EXPECT_EQ(make_message_folder(fs::path()), fs::path());
}

TEST_F(FakeXdgEmail, FailureAndAbsenceAreReported) {
  install(3);
  EXPECT_EQ(run_and_wait(system_program_runner(), {"xdg-email"}).exit_code, 3);
  // A PATH naming a folder that does not exist leaves xdg-email unfound, so started is false.
  setenv("PATH", tmp_.file("empty").c_str(), 1);
  EXPECT_FALSE(run_and_wait(system_program_runner(), {"xdg-email"}).started);
}

}  // namespace
}  // namespace zq
