// Files as an unlucky user meets them: a pipe, a socket or a folder where a
// file should be, files far too large, read-only and unreadable designs, a
// full disk, names in another letter case, leftovers of a killed save. No
// step may wait for good, and no saved design may be lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>

#include "output/mail_export.h"
#include "platform/regular_file.h"
#include "settings/settings_manager.h"
#include "storage/comparison_log.h"
#include "storage/design_file.h"
#include "ui/design_buttons.h"
#include "tests/support/facility_doubles.h"
#include "storage/profile_file.h"
#include "storage_support.h"
#include "tests/core/mail_test_util.h"
#include "zqcalc_support.h"

namespace fs = std::filesystem;
using namespace zq;
using namespace zq::testing;

namespace {

const std::string kReportDesign = std::string(ZQ_TEST_DATA_DIR) + "/report/design.ini";

// Runs `step`; a step that waits on a pipe would stop the test run for good,
// so one that has not returned after ten seconds ends it with a message.
bool returns(const std::string& what, const std::function<bool()>& step) {
  auto done = std::async(std::launch::async, step);
  if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    std::fprintf(stderr, "%s never returned: it waits on a special file\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  return done.get();
}

// What lies at a path without following a link: a link stays a link.
std::string kind_at(const fs::path& p) {
  std::error_code ec;
  const fs::file_status s = fs::symlink_status(p, ec);
  if (s.type() == fs::file_type::symlink) return "link to " + kind_at(fs::read_symlink(p, ec));
  switch (s.type()) {
    case fs::file_type::fifo:
      return "pipe";
    case fs::file_type::socket:
      return "socket";
    case fs::file_type::directory:
      return "folder";
    case fs::file_type::regular:
      return "file";
    case fs::file_type::not_found:
      return "nothing";
    default:
      return "other";
  }
}

void make_socket(const fs::path& p) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = p.string();
  ASSERT_LT(name.size(), sizeof address.sun_path);
  name.copy(address.sun_path, name.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << name;
  ::close(fd);
}

// A window that only records where the settings manager would put it.
struct StillWindow : PlacementTarget {
  bool moved = false;
  bool resizable() const override { return true; }
  bool is_maximized() const override { return false; }
  bool is_minimized() const override { return false; }
  Geometry geometry() const override { return {10, 20, 300, 200}; }
  void unmaximize() override { moved = true; }
  void move_to(std::optional<int>, std::optional<int>) override { moved = true; }
  void resize_to(std::optional<int>, std::optional<int>) override { moved = true; }
  void maximize() override { moved = true; }
};

// Opens the settings file, restores and saves the main window's place and
// closes it again, as a run of the program does; true when the window moved.
bool main_window_moved_by_settings(const fs::path& file) {
  SettingsManager settings;
  settings.open(file.string());
  StillWindow window;
  settings.restore_placement("Main", window);
  settings.save_placement("Main", window);
  settings.close();
  return window.moved;
}

// No file of this process may grow beyond `bytes`, as on a full disk.
bool limit_file_size(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = bytes;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

class FileSafetyTest : public WorkingFolderTest {
 protected:
  void empty_folder() {
    for (const auto& entry : fs::directory_iterator(dir_)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ignored_);
      fs::remove_all(entry.path());
    }
  }
  std::error_code ignored_;
};

// Every file the program opens, with a pipe, a link to a pipe, a socket or a
// folder in its place: the step returns at once, says it could not read or
// write, and leaves the thing in the file's place as it was.
TEST_F(FileSafetyTest, NothingWaitsOnOrReplacesASpecialFile) {
  struct Place {
    const char* what;
    const char* name;  // in the working folder
    std::function<bool()> refused;
  };
  const Place places[] = {
      {"opening a design", "726.INI",
       [&] {
         CalculatorState s = open_calculator(UnitSystem::Imperial);
         s.record.F = 3;
         s.DesignPath = (dir_ / "726.INI").string();
         RecordingView view;
         LoadDesign(s, view);  // opens with zeros, as an unreadable file does
         return s.record.F.is_zero() && view.keys == std::vector<HotKey>{HotKey::F3};
       }},
      {"SAVE over it", "726.INI",
       [&] {
         CalculatorState s = sample_state(UnitSystem::Imperial);
         RecordingView view;
         return save_design(s, view) == SaveOutcome::NotWritten && !fs::exists(dir_ / "ZQ.csv") &&
                *s.record.text("MRR") == "98.765";
       }},
      {"the log of a SAVE", "ZQ.csv",
       [&] {
         CalculatorState s = sample_state(UnitSystem::Imperial);
         RecordingView view;
         return save_design(s, view) == SaveOutcome::Saved && fs::is_regular_file(dir_ / "726.INI");
       }},
      {"the scratch design file", "zq.ini",
       [&] {
         CalculatorState s = sample_state(UnitSystem::Imperial);
         RecordingView view;
         return !save_scratch_design(s, view);
       }},
      {"the settings file", "zq.INI", [&] { return !main_window_moved_by_settings(dir_ / "zq.INI"); }},
      {"zqcalc --in", "726.INI",
       [] {
         return zqcalc({"--in", "726.INI"}).status == 2;
       }},
      {"zqcalc --report page image", "r.wmf",
       [] {
         return zqcalc({"--in", kReportDesign, "--report", "r.wmf"}).status == 1;
       }},
      {"zqcalc --report document", "r.rtf",
       [] {
         return zqcalc({"--in", kReportDesign, "--report", "r.rtf"}).status == 1;
       }},
      {"zqcalc --report PDF", "r.pdf",
       [] {
         const std::string cmd =
             std::string("'") + ZQCALC_PATH + "' --in '" + kReportDesign + "' --report r.pdf >/dev/null 2>err.txt";
         const int status = std::system(cmd.c_str());
         // 2: a zqcalc without the desktop program, which writes no PDF at all.
         return WIFEXITED(status) && (WEXITSTATUS(status) == 1 || WEXITSTATUS(status) == 2);
       }},
      {"the report mail's body", "kp47.html",
       [&] {
         MailState state{(dir_ / "").string(), 47, {}, {}};
         test::ScriptedRandom random{{}};
         FixedClock clock{{2026, 3, 5, 9, 7}};
         return WriteMailBody((dir_ / "kp47.html").string(), 1, {state, random, clock}) == 2;
       }},
      {"the report mail's document", "Report.RTF",
       [&] {
         MailState state{(dir_ / "").string(), 47, {}, {}};
         test::ScriptedRandom random{{}};
         FixedClock clock{{2026, 3, 5, 9, 7}};
         return WriteMailBody((dir_ / "kp47.html").string(), 1, {state, random, clock}) == 0 &&
                fs::is_regular_file(dir_ / "kp47.html");
       }},
  };
  struct Kind {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Kind kinds[] = {
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
      {"link to a pipe",
       [&](const fs::path& p) {
         ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0666), 0);
         fs::create_symlink("pipe", p);
       }},
      {"socket", [](const fs::path& p) { make_socket(p); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Kind& kind : kinds) {
    for (const Place& place : places) {
      empty_folder();
      kind.make(dir_ / place.name);
      const std::string before = kind_at(dir_ / place.name);
      const std::string what = std::string(place.what) + " with a " + kind.what + " as " + place.name;
      EXPECT_TRUE(returns(what, place.refused)) << what;
      EXPECT_EQ(kind_at(dir_ / place.name), before) << what;
    }
  }
}

// Files far beyond any design or settings file read as empty at once and
// are never rewritten; one of exactly the largest size still reads.
TEST_F(FileSafetyTest, OversizeFilesReadAsEmptyAndStayAsTheyAre) {
  const std::string blank_lines(kMaxProfileFileBytes + 1, '\n');
  const std::string tail = "[ZQ]\r\nF=7.15\r\n";
  const std::string at_limit = std::string(kMaxProfileFileBytes - tail.size(), '\n') + tail;
  struct Case {
    const char* what;
    const std::string& bytes;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"Select Antenna, then SAVE, over a design file above the limit", blank_lines,
       [&] {
         CalculatorState s = sample_state(UnitSystem::Imperial);
         RecordingView view;
         open_chosen_design(s, view, (dir_ / "726.ini").string(), true);
         EXPECT_TRUE(s.record.F.is_zero());
         EXPECT_EQ(s.record.SAVENAME, "726");
         s.record.F = 7;
         EXPECT_EQ(save_design(s, view), SaveOutcome::NotWritten);
         EXPECT_EQ(*s.record.text("F"), "7") << "the design on screen stays";
       }},
      {"a design file of exactly the largest size", at_limit,
       [&] {
         CalculatorState s = open_calculator(UnitSystem::Imperial);
         RecordingView view;
         open_chosen_design(s, view, (dir_ / "726.ini").string(), true);
         EXPECT_EQ(*s.record.text("F"), "7.15");
       }},
      {"zqcalc --in of a design file above the limit", blank_lines,
       [] {
         EXPECT_EQ(zqcalc({"--in", "726.ini"}).status, 2);
       }},
      {"a settings file above the limit", blank_lines,
       [&] {
         fs::rename(dir_ / "726.ini", dir_ / "zq.INI");
         EXPECT_FALSE(main_window_moved_by_settings(dir_ / "zq.INI"));
         EXPECT_EQ(slurp(dir_ / "zq.INI"), blank_lines);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    empty_folder();
    spit(dir_ / "726.ini", c.bytes);
    c.check();
    if (fs::exists(dir_ / "726.ini")) EXPECT_EQ(slurp(dir_ / "726.ini"), c.bytes);
    EXPECT_FALSE(fs::exists(dir_ / "ZQ.csv"));
  }
}

// A SAVE that cannot write its design file writes nothing at all: the old
// file stays byte for byte, the log gets no row, the screen keeps the design.
TEST_F(FileSafetyTest, UnwritableDesignFileKeepsFileLogAndScreen) {
  const std::string log = "\"Freq\"\r\n";
  struct Case {
    const char* what;
    std::string name;
    std::function<void()> setup;
    SaveOutcome outcome;
  };
  const Case cases[] = {
      {"read-only design file", "726",
       [&] {
         fs::permissions(dir_ / "726.INI", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       SaveOutcome::NotWritten},
      {"design file nobody may read", "726", [&] { fs::permissions(dir_ / "726.INI", fs::perms::owner_write); },
       SaveOutcome::NotWritten},
      {"name too long for a file", std::string(300, 'n'), [] {}, SaveOutcome::NameRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    empty_folder();
    fs::copy_file(data_file("hand_edited.INI"), dir_ / "726.INI");
    const std::string before = slurp(dir_ / "726.INI");
    spit(dir_ / "ZQ.csv", log);
    c.setup();
    CalculatorState s = sample_state(UnitSystem::Imperial, c.name.c_str());
    RecordingView view;
    EXPECT_EQ(save_design(s, view), c.outcome);
    EXPECT_EQ(*s.record.text("MRR"), "98.765");
    EXPECT_TRUE(view.keys.empty()) << "no reload, so no ReCalc";
    fs::permissions(dir_ / "726.INI", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(slurp(dir_ / "726.INI"), before);
    EXPECT_EQ(slurp(dir_ / "ZQ.csv"), log);
    EXPECT_EQ(entries_in(dir_), 2u);
  }
}

// A full disk, as a file-size limit makes it: the design file is not
// replaced by half a file and no row is added. In a child process, since
// the limit holds for the whole process.
TEST_F(FileSafetyTest, FullDiskKeepsTheOldDesignFile) {
  spit(dir_ / "726.INI", "[ZQ]\r\nF=1\r\n");
  EXPECT_EXIT(
      {
        if (!limit_file_size(64)) std::_Exit(3);
        CalculatorState s = sample_state(UnitSystem::Imperial);
        RecordingView view;
        const bool ok = save_design(s, view) == SaveOutcome::NotWritten && *s.record.text("F") == "7.15";
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(slurp(dir_ / "726.INI"), "[ZQ]\r\nF=1\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "ZQ.csv"));
  EXPECT_EQ(entries_in(dir_), 1u) << "no temporary file left behind";
}

// SAVE writes the file the name box names, whole, in the letter case it has
// on disk; names that would make a hidden or impossible file are refused.
TEST_F(FileSafetyTest, SaveWritesOnlyTheFileTheUserNamed) {
  const std::string longest(251, 'a');
  struct Case {
    const char* what;
    std::vector<std::string> existing;
    std::string chosen;   // opened with "Select Antenna" first, or ""
    std::string typed;    // else typed into the name box
    const char* written;  // the file SAVE writes, or nullptr when it refuses
  };
  const std::string chosen_long = "antenna_for_40m_band_version2.ini";
  const Case cases[] = {
      {"a chosen name longer than 20 characters",
       {"antenna_for_40m_band.INI", chosen_long},
       chosen_long,
       "",
       "antenna_for_40m_band_version2.ini"},
      {"an existing file with a lower-case extension", {"726.ini"}, "", "726", "726.ini"},
      {"a chosen file with a lower-case extension", {"726.ini"}, "726.ini", "", "726.ini"},
      {"a file in another letter case", {"Band40.Ini"}, "", "BAND40", "Band40.Ini"},
      {"both spellings present", {"726.ini", "726.INI"}, "", "726", "726.INI"},
      {"the longest name", {}, "", longest, nullptr},
      {"one character longer", {}, "", longest + "b", nullptr},
      {"a name beginning with a dot", {}, "", ".726", nullptr},
      {"a dot alone", {}, "", ".", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    empty_folder();
    for (const std::string& name : c.existing) spit(dir_ / name, "[ZQ]\r\nF=1\r\n[Own]\r\nX=" + name + "\r\n");
    CalculatorState s = sample_state(UnitSystem::Imperial, c.typed.c_str());
    RecordingView view;
    if (!c.chosen.empty()) {
      open_chosen_design(s, view, (dir_ / c.chosen).string(), true);
      EXPECT_EQ(s.record.SAVENAME, design_name_of(c.chosen)) << "the name box holds the whole name";
      s = sample_state(UnitSystem::Imperial, s.record.SAVENAME.c_str());
    }
    const bool refused = c.typed.size() > 251 || (!c.typed.empty() && c.typed[0] == '.');
    const std::string written = c.written ? c.written : refused ? "" : c.typed + ".INI";
    const SaveOutcome outcome = save_design(s, view);
    if (written.empty()) {
      EXPECT_EQ(outcome, SaveOutcome::NameRefused);
      ASSERT_EQ(view.messages.size(), 1u);
      EXPECT_THAT(view.messages[0].text, ::testing::StartsWith("This name cannot be used for a design file."));
      EXPECT_EQ(entries_in(dir_), c.existing.size());
      continue;
    }
    EXPECT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_EQ(s.DesignPath, (dir_ / written).string());
    EXPECT_EQ(ProfileFile::load(dir_ / written).get("ZQ", "F"), "7.15");
    for (const std::string& name : c.existing) {
      const std::string own = ProfileFile::load(dir_ / name).get("Own", "X");
      EXPECT_EQ(own, name) << "foreign lines kept";
      if (name != written) EXPECT_EQ(ProfileFile::load(dir_ / name).get("ZQ", "F"), "1") << name;
    }
    const bool added = std::find(c.existing.begin(), c.existing.end(), written) == c.existing.end();
    EXPECT_EQ(entries_in(dir_), c.existing.size() + (added ? 1 : 0) + 1) << "the design files and the log";
  }
}

// A save killed halfway leaves its temporary file; the next save beside it
// removes the program's own leftovers, and nothing else.
TEST_F(FileSafetyTest, NextSaveRemovesLeftoversOfAKilledSave) {
  const pid_t child = ::fork();
  if (child == 0) std::_Exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a process that has ended
  const std::string ended = std::to_string(child);
  const std::string running = std::to_string(::getppid());
  const std::vector<std::string> leftovers = {temporary_name(child), "726.INI.~" + ended, "old.ini.~" + running};
  const std::vector<std::string> others = {temporary_name(::getppid()), "notes.tmp", "zq~x.tmp", "726.txt.~" + ended};
  for (const auto& name : leftovers) spit(dir_ / name, "half");
  for (const auto& name : others) spit(dir_ / name, "keep");
  // One of a process that still runs, but written long ago.
  fs::last_write_time(dir_ / ("old.ini.~" + running), fs::file_time_type::clock::now() - std::chrono::hours(2));

  CalculatorState s = sample_state(UnitSystem::Imperial);
  RecordingView view;
  ASSERT_EQ(save_design(s, view), SaveOutcome::Saved);
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_EQ(entries_in(dir_), others.size() + 2) << "the design, the log and the files of others";
}

// zqcalc's standard output on a full device: the values did not arrive, so
// the exit status says so.
TEST_F(FileSafetyTest, ZqcalcOutputToAFullDeviceFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const char* args : {"F=7.15", "--help"}) {
    const std::string cmd = std::string("'") + ZQCALC_PATH + "' " + args + " >/dev/full 2>err.txt";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 1) << args;
    EXPECT_THAT(slurp(dir_ / "err.txt"), ::testing::HasSubstr("could not write the output")) << args;
  }
}

}  // namespace
