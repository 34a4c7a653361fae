/*
 * Exercises saving and loading design files in a temporary working folder. save_design and
 * save_scratch_design write the record through ProfileFile, and the result is compared byte for
 * byte with fixture files. LoadDesign and open_chosen_design read files back into a
 * CalculatorState. Each test builds its state with sample_state or open_calculator and passes a
 * RecordingView that captures messages, queued hot keys and UI events, so outcomes are checked
 * both on disk and through what the view saw. The unit system also lives in a session-wide flag
 * read with metric_flag, which a save and a load both set.
 */
#include "storage/design_file.h"
#include "ui/design_buttons.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "storage/comparison_log.h"
#include "storage/profile_file.h"
#include "storage_support.h"
#include "ui/session_flags.h"

namespace fs = std::filesystem;
using namespace zq;
using namespace zq::testing;

namespace {

// Adds nothing of its own; dir_ comes from WorkingFolderTest.
class DesignFileTest : public WorkingFolderTest {};

TEST_F(DesignFileTest, SaveWritesEveryKeyInOrderAndReloads) {
  struct Case {
    UnitSystem units;
    const char* fixture;
    std::size_t keys;
  };
  // An imperial file holds one key more than a metric one (46 against 45). Each round deletes the
  // previous 726.INI first, so the metric save starts from no file instead of keeping lines from
  // the imperial one.
  for (const Case& c :
       {Case{UnitSystem::Imperial, "save_imperial.INI", 46}, Case{UnitSystem::Metric, "save_metric.INI", 45}}) {
    fs::remove_all(dir_ / "726.INI");
    CalculatorState s = sample_state(c.units);
    RecordingView view;
    ASSERT_EQ(save_design(s, view), SaveOutcome::Saved);
    EXPECT_EQ(slurp(dir_ / "726.INI"), slurp(data_file(c.fixture)));
    EXPECT_EQ(ProfileFile::load(dir_ / "726.INI").keys("ZQ").size(), c.keys);
    EXPECT_EQ(s.DialogFile, "726.INI");
    EXPECT_EQ(s.DesignPath, (dir_ / "726.INI").string());
    EXPECT_EQ(metric_flag(), c.units == UnitSystem::Metric ? 1 : 0);
    // The saved design is its own window's: no message, the unit line says so.
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.keys, std::vector<HotKey>{HotKey::F3});
    EXPECT_EQ(view.events.front(), "take_screen");
    EXPECT_EQ(s.record.CT.units(), c.units == UnitSystem::Imperial ? 40 : 25);  // CT never written
    EXPECT_EQ(*s.record.text("F"), "7.15");
  }
}

// A hand-edited file is rewritten in place. Lines the program does not write keep their text and
// position. Afterwards the record reads back the file's own tap ratio, 25, instead of the imperial
// 40.
TEST_F(DesignFileTest, ResaveKeepsForeignLinesAndTheirOrder) {
  fs::copy_file(data_file("hand_edited.INI"), dir_ / "726.INI");
  CalculatorState s = sample_state(UnitSystem::Imperial);
  RecordingView view;
  ASSERT_EQ(save_design(s, view), SaveOutcome::Saved);
  EXPECT_EQ(slurp(dir_ / "726.INI"), slurp(data_file("hand_edited_saved.INI")));
  EXPECT_EQ(s.record.CT.units(), 25);  // the hand-set tap ratio is read back
}

// The name box text plus ".INI" becomes the file name. Trailing blanks are dropped but leading
// blanks stay. An empty or blank name gives NoName with an empty caption. A name with a path part
// or a line break is refused under "ZQ Error Message". Every failure returns focus to the name box
// and writes nothing.
TEST_F(DesignFileTest, NameBoxRules) {
  struct Case {
    const char* name;
    SaveOutcome outcome;
    const char* file;  // written file, or nullptr
    const char* caption;
  };
  const Case cases[] = {
      {"726", SaveOutcome::Saved, "726.INI", nullptr},
      {"  726  ", SaveOutcome::Saved, "  726.INI", nullptr},  // leading blanks stay
      {"M7 40m", SaveOutcome::Saved, "M7 40m.INI", nullptr},
      {"", SaveOutcome::NoName, nullptr, ""},
      {"    ", SaveOutcome::NoName, nullptr, ""},
      {"../726", SaveOutcome::NameRefused, nullptr, "ZQ Error Message"},
      {"/tmp/726", SaveOutcome::NameRefused, nullptr, "ZQ Error Message"},
      {"72\n6", SaveOutcome::NameRefused, nullptr, "ZQ Error Message"},
  };
  for (const Case& c : cases) {
    // Empties the folder and seeds a scratch zq.ini before each case, so the entry counts measure
    // only this case. A save leaves the design and the log and removes zq.ini; a failure leaves
    // only zq.ini.
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    spit(dir_ / "zq.ini", "[ZQ]\r\n");
    CalculatorState s = sample_state(UnitSystem::Imperial, c.name);
    RecordingView view;
    EXPECT_EQ(save_design(s, view), c.outcome) << c.name;
    if (c.file) {
      EXPECT_TRUE(fs::exists(dir_ / c.file)) << c.name;
      EXPECT_FALSE(fs::exists(dir_ / "zq.ini")) << "SAVE removes the scratch file";
      EXPECT_EQ(entries_in(dir_), 2u) << c.name;  // the design and the log
    } else {
      ASSERT_EQ(view.messages.size(), 1u) << c.name;
      EXPECT_EQ(view.messages[0].caption, c.caption);
      if (c.outcome == SaveOutcome::NoName)
        EXPECT_EQ(view.messages[0].text, "You must enter a name for this file to save");
      EXPECT_EQ(view.events.back(), "focus_name_box");
      EXPECT_EQ(entries_in(dir_), 1u) << "nothing written for " << c.name;
      EXPECT_TRUE(s.DesignPath.empty());
    }
  }
}

// The scratch save writes 41 keys to zq.ini and points DesignPath at it. It queues no hot key and
// records only a screen capture.
TEST_F(DesignFileTest, ScratchFileHoldsFortyOneKeysAndKeepsTheRest) {
  CalculatorState s = sample_state(UnitSystem::Metric);
  RecordingView view;
  ASSERT_TRUE(save_scratch_design(s, view));
  EXPECT_EQ(slurp(dir_ / "zq.ini"), slurp(data_file("scratch.ini")));
  EXPECT_EQ(s.DesignPath, (dir_ / "zq.ini").string());
  EXPECT_EQ(view.events, std::vector<std::string>{"take_screen"});

  // Over a file that a SAVE wrote: the keys it does not write stay as they were.
  fs::copy_file(data_file("save_imperial.INI"), dir_ / "zq.ini", fs::copy_options::overwrite_existing);
  s.record.MRR = Decimal(1);
  s.record.F = Decimal::parse("14.2");
  ASSERT_TRUE(save_scratch_design(s, view));
  ProfileFile f = ProfileFile::load(dir_ / "zq.ini");
  EXPECT_EQ(f.get("ZQ", "F"), "14.2");
  EXPECT_EQ(f.get("ZQ", "MRR"), "98.765");
  EXPECT_EQ(f.get("ZQ", "Metric"), "0");
  EXPECT_EQ(f.get("ZQ", "ARR"), "120");
}

// read_design_value skips leading whitespace, then reads a number prefix with the comma allowed.
// Unreadable text reads as 0, including a leading plus sign or a sign cut off from its digits. An
// underflowing exponent also reads as 0.
TEST(DesignValueReading, TextRules) {
  struct Case {
    const char* text;
    const char* value;
  };
  for (const Case& c :
       {Case{"", "0"}, Case{"7.15", "7.15"}, Case{"   7.15", "7.15"}, Case{"\t-3.01", "-3.01"}, Case{"3,5", "3.5"},
        Case{".5", "0.5"}, Case{"-.5", "-0.5"}, Case{"1e3", "1000"}, Case{"2.5E-1", "0.25"}, Case{"12abc", "12"},
        Case{"1e", "1"}, Case{"4.5.6", "4.5"}, Case{"abc", "0"}, Case{"-", "0"}, Case{".", "0"}, Case{"+5", "0"},
        Case{"- 5", "0"}, Case{"1e-999999999", "0"}}) {
    EXPECT_EQ(read_design_value(c.text), Decimal::parse(c.value)) << '"' << c.text << '"';
  }
}

// Each value follows its own rule on load: rounding to its places, saturating at capacity,
// truncating whole-number fields, and replacing zero with a default (CT 40, ARR 120). TCC is not
// read because ReCalc derives it. The lowercase "metric" key is still read and keeps its low eight
// bits, so 257 gives 1 and -1 gives 255. Each load must finish within a second and end by queueing
// F3.
TEST_F(DesignFileTest, LoadingStoresWithEachValuesRules) {
  struct Case {
    const char* lines;
    const char* key;
    const char* want;
  };
  const Case cases[] = {
      {"F=7.15678", "F", "7.1568"},          // four places, halves away from zero
      {"F=", "F", "0"},                      // empty reads as 0
      {"F=1e999999999", "F", "99999.9999"},  // saturates at the value's capacity, at once
      {"CT=25.9", "CT", "25"},               // whole part
      {"CT=0", "CT", "40"},                  // imperial default
      {"", "CT", "40"},
      {"ARR=119.7", "ARR", "119"},
      {"ARR=0", "ARR", "120"},
      {"TCC=5\r\nPCWD=5", "TCC", "0"},  // derived by ReCalc, not read
      {"metric=257", "Metric", "1"},    // low eight bits
      {"Metric=-1", "Metric", "255"},
  };
  for (const Case& c : cases) {
    spit(dir_ / "x.ini", std::string("[ZQ]\r\n") + c.lines + "\r\n");
    CalculatorState s = open_calculator(UnitSystem::Imperial);
    s.DesignPath = (dir_ / "x.ini").string();
    RecordingView view;
    auto started = std::chrono::steady_clock::now();
    LoadDesign(s, view);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // The file's metric value becomes the session's metric flag.
    const std::string got = std::string_view(c.key) == "Metric" ? std::to_string(metric_flag()) : *s.record.text(c.key);
    EXPECT_EQ(got, c.want) << c.lines;
    EXPECT_EQ(view.events.back(), "F3");
  }
}

// Binary junk, two-million-digit numbers, a file without the [ZQ] section, and CR-only line ends
// must each load and still queue only F3.
TEST_F(DesignFileTest, HostileFilesLoadWithoutHarm) {
  std::string huge(2'000'000, '9');
  const std::string files[] = {
      std::string("\x7f"
                  "ELF\0\0\x01\xff\xfe[ZQ\0]=\r\n\0\0",
                  18),
      "[ZQ]\r\nF=" + huge + "\r\nCD=" + huge + "e" + huge + "\r\n",
      "F=7\r\nCD=2\r\n",                 // no section: nothing is read
      "[ZQ]\rF=7.15\rCD=2\rmetric=1\r",  // CR-only lines
  };
  for (const std::string& bytes : files) {
    spit(dir_ / "x.ini", bytes);
    CalculatorState s = open_calculator(UnitSystem::Metric);
    s.record.F = Decimal(3);
    s.DesignPath = (dir_ / "x.ini").string();
    RecordingView view;
    LoadDesign(s, view);
    EXPECT_EQ(view.keys, std::vector<HotKey>{HotKey::F3});
  }
  // The last file written is the CR-only one, so this fresh load checks that a bare CR separates
  // lines and that the values are read without a message.
  CalculatorState s = open_calculator(UnitSystem::Metric);
  s.DesignPath = (dir_ / "x.ini").string();
  RecordingView view;
  LoadDesign(s, view);  // the CR-only file
  EXPECT_EQ(*s.record.text("F"), "7.15");
  EXPECT_EQ(*s.record.text("CD"), "2");
  EXPECT_TRUE(view.messages.empty());
}

// With an empty DesignPath, LoadDesign does nothing: no event is recorded, and the opening
// defaults DPS 6 and CT 40 remain.
TEST_F(DesignFileTest, NoDesignPathLoadsNothing) {
  CalculatorState s = open_calculator(UnitSystem::Imperial);
  RecordingView view;
  LoadDesign(s, view);
  EXPECT_TRUE(view.events.empty());
  EXPECT_EQ(*s.record.text("DPS"), "6");
  EXPECT_EQ(*s.record.text("CT"), "40");
}

// Opening a chosen file moves the current directory to the file's folder, stores the absolute path
// in both DesignPath and DialogFile, and loads the file. The fill flag decides whether SAVENAME
// gets the name. design_name_of strips an .INI ending in either case and keeps other names whole.
TEST_F(DesignFileTest, ChosenFileMovesTheWorkingFolderAndFillsTheNameBox) {
  fs::create_directories(dir_ / "designs");
  fs::copy_file(data_file("save_imperial.INI"), dir_ / "designs" / "726.ini");
  for (bool fill : {false, true}) {
    // Resets the current directory each round, because the previous open moved it into "designs".
    fs::current_path(dir_);
    CalculatorState s = open_calculator(UnitSystem::Imperial);
    RecordingView view;
    open_chosen_design(s, view, "designs/726.ini", fill);
    EXPECT_EQ(fs::current_path(), dir_ / "designs");
    EXPECT_EQ(s.DesignPath, (dir_ / "designs" / "726.ini").string());
    EXPECT_EQ(s.DialogFile, s.DesignPath);
    EXPECT_EQ(s.record.SAVENAME, fill ? "726" : "");
    EXPECT_EQ(*s.record.text("F"), "7.15");
    EXPECT_EQ(s.unit_line, "All measurements are in inches");
  }
  EXPECT_EQ(design_name_of("/x/M7.INI"), "M7");
  EXPECT_EQ(design_name_of("/x/notes.txt"), "notes.txt");
}

// A folder the program may not write to: SAVE completes without a message and
// the design on screen is kept. Runs in a child process that gives up root,
// since root may write anywhere.
TEST_F(DesignFileTest, ReadOnlyFolderKeepsTheDesign) {
  fs::copy_file(data_file("hand_edited.INI"), dir_ / "726.INI");
  const std::string before = slurp(dir_ / "726.INI");
  ::chmod(dir_.c_str(), 0555);
  // The child drops root first by switching group and then user, since root could write into the
  // 0555 folder anyway. Exit code 3 marks a failed drop and 1 a failed check. NotWritten must show
  // no message, queue no key, create no log, and leave the record's values as they were.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        CalculatorState s = sample_state(UnitSystem::Imperial);
        RecordingView view;
        bool ok = save_design(s, view) == SaveOutcome::NotWritten && view.messages.empty() &&
                  *s.record.text("F") == "7.15" && *s.record.text("MRR") == "98.765" && view.keys.empty() &&
                  !fs::exists(dir_ / "ZQ.csv");
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(dir_.c_str(), 0755);
  // After write permission is restored, the file must be byte-identical and no other entry may
  // have been created.
  EXPECT_EQ(slurp(dir_ / "726.INI"), before);
  EXPECT_EQ(entries_in(dir_), 1u);
}

}  // namespace
