/*
 * Checks that the settings manager keeps window placement in an INI file with CRLF line ends. It
 * checks which keys a save writes or deletes, and which window calls a restore makes, in which
 * order. It checks that every close leaves a `Sectors=0` bookkeeping entry, and that a path it
 * cannot write is passed over. The file ends with tests of the settings-file location and of the
 * title-bar reachability rule. FakeWindow logs each placement change so the order of a restore can
 * be compared, and the fixture gives each test a fresh temp folder with the manager opened on a
 * file inside it.
 */
#include "settings/settings_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/settings_location.h"
#include "settings/title_bar.h"

#include "storage_support.h"

namespace fs = std::filesystem;

namespace {

using zq::testing::slurp;
using zq::testing::spit;

// A window whose placement the settings manager reads and changes; every
// change is logged so a restore's steps can be checked in order.
struct FakeWindow : zq::PlacementTarget {
  // Per SaveTable this decides whether Width and Height are written; per RestoreTable it decides
  // whether a saved size is applied.
  bool can_resize = false;
  bool maximized = false;
  bool minimized = false;
  // The expected texts below come from this starting geometry: XPos=10, YPos=20, Width=300,
  // Height=200, and the kept x of 10 in "move 10,-6".
  Geometry at{10, 20, 300, 200};
  std::vector<std::string> log;

  bool resizable() const override { return can_resize; }
  bool is_maximized() const override { return maximized; }
  bool is_minimized() const override { return minimized; }
  Geometry geometry() const override { return at; }
  void unmaximize() override {
    maximized = false;
    log.push_back("unmaximize");
  }
  void move_to(std::optional<int> x, std::optional<int> y) override {
    if (x) at.x = *x;
    if (y) at.y = *y;
    // The log shows the position after the change, so an absent coordinate keeps its old value:
    // from x=10, move_to(nullopt, -6) logs "move 10,-6".
    log.push_back("move " + std::to_string(at.x) + "," + std::to_string(at.y));
  }
  void resize_to(std::optional<int> w, std::optional<int> h) override {
    if (w) at.width = *w;
    if (h) at.height = *h;
    log.push_back("resize " + std::to_string(at.width) + "x" + std::to_string(at.height));
  }
  void maximize() override {
    maximized = true;
    log.push_back("maximize");
  }
};

class SettingsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the test so tests never share a file, and it is removed first so a
    // leftover from an earlier run is not read.
    dir_ = fs::temp_directory_path() /
           ("zq_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    // The cfg subfolder does not exist when the manager opens, so FirstRun passing shows that
    // writing creates it.
    file_ = dir_ / "cfg" / "zq.INI";
    settings_.open(file_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  fs::path file_;
  zq::SettingsManager settings_;
};

// The file starts out missing. A fixed-size window writes the four keys in this order with no
// size, and close appends the bookkeeping section after it.
TEST_F(SettingsManagerTest, FirstRunWritesMainThenBookkeepingInOrder) {
  FakeWindow main_window;
  main_window.at = {40, 30, 527, 319};
  settings_.save_placement("Main", main_window);
  settings_.close();
  EXPECT_EQ(slurp(file_),
            "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=40\r\nYPos=30\r\n"
            "[__Dont_Touch_Me__]\r\nSectors=0\r\n");
}

// Each row: the window's state when it closes, the keys it leaves.
struct SaveCase {
  const char* name;
  bool resizable, maximized, minimized;
  const char* expected;
};

// A maximized or minimized window keeps only its two flags, and its position and size keys are
// deleted. A fixed-size window loses Width and Height even when it is shown normally.
TEST_F(SettingsManagerTest, SaveTable) {
  const SaveCase cases[] = {
      {"fixed size, normal", false, false, false, "[ZQ]\r\nMaximize=No\r\nMinimize=No\r\nXPos=10\r\nYPos=20\r\n"},
      {"resizable, normal", true, false, false,
       "[ZQ]\r\nMaximize=No\r\nMinimize=No\r\nXPos=10\r\nYPos=20\r\nWidth=300\r\nHeight=200\r\n"},
      {"resizable, maximized", true, true, false, "[ZQ]\r\nMaximize=Yes\r\nMinimize=No\r\n"},
      {"resizable, minimized", true, false, true, "[ZQ]\r\nMaximize=No\r\nMinimize=Yes\r\n"},
      {"fixed size, minimized", false, false, true, "[ZQ]\r\nMaximize=No\r\nMinimize=Yes\r\n"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every save starts from a section holding all six keys, so deletions show.
    spit(file_, "[ZQ]\r\nMaximize=No\r\nMinimize=No\r\nXPos=1\r\nYPos=2\r\nWidth=3\r\nHeight=4\r\n");
    FakeWindow window;
    window.can_resize = c.resizable;
    window.maximized = c.maximized;
    window.minimized = c.minimized;
    settings_.save_placement("ZQ", window);
    // No close between rows: the file already holds the result right after save_placement.
    EXPECT_EQ(slurp(file_), c.expected);
  }
}

// Each row: the section's text, whether the window is resizable and starts
// maximized, and the restore's steps.
struct RestoreCase {
  const char* name;
  const char* file;
  bool resizable, maximized;
  std::vector<std::string> steps;
};

TEST_F(SettingsManagerTest, RestoreTable) {
  // A restore makes no call when the file, the section or a valid Maximize value is missing; the
  // lowercase "yes" counts as invalid. Both XPos and YPos are needed only in part: "abc" leaves x
  // alone while -6 moves y.
  const RestoreCase cases[] = {
      {"no file", nullptr, true, false, {}},
      {"other section only", "[pictures]\r\nMaximize=No\r\nXPos=5\r\nYPos=6\r\n", true, false, {}},
      {"Maximize removed by hand", "[Main]\r\nMinimize=No\r\nXPos=5\r\nYPos=6\r\n", true, false, {}},
      {"Maximize neither Yes nor No", "[Main]\r\nMaximize=yes\r\nXPos=5\r\nYPos=6\r\n", true, false, {}},
      {"normal, fixed size ignores a size",
       "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=5\r\nYPos=6\r\nWidth=7\r\nHeight=8\r\n",
       false,
       false,
       {"move 5,6"}},
      {"normal, resizable",
       "[Main]\r\nMaximize=No\r\nXPos=5\r\nYPos=6\r\nWidth=400\r\nHeight=250\r\n",
       true,
       false,
       {"move 5,6", "resize 400x250"}},
      {"only YPos has a value", "[Main]\r\nMaximize=No\r\nXPos=abc\r\nYPos=-6\r\n", false, false, {"move 10,-6"}},
      {"maximized", "[Main]\r\nMaximize=Yes\r\nMinimize=No\r\n", true, false, {"maximize"}},
      {"saved normal, window maximized",
       "[Main]\r\nMaximize=No\r\nXPos=5\r\nYPos=6\r\n",
       false,
       true,
       {"unmaximize", "move 5,6"}},
      {"minimized reopens normal at its layout place", "[Main]\r\nMaximize=No\r\nMinimize=Yes\r\n", true, false, {}},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This removes the previous row's file so that each row sees only its own text and the "no
    // file" row really has none.
    fs::remove(file_);
    if (c.file) spit(file_, c.file);
    FakeWindow window;
    window.can_resize = c.resizable;
    window.maximized = c.maximized;
    settings_.restore_placement("Main", window);
    EXPECT_EQ(window.log, c.steps);
    // No row leaves the window minimized, not even when Minimize=Yes was saved.
    EXPECT_FALSE(window.minimized);
  }
}

// Save and restore happen in one session without a close. The saved Maximize=Yes becomes a single
// maximize call, with no move or resize.
TEST_F(SettingsManagerTest, ClosedWhileMaximizedReopensMaximized) {
  FakeWindow closing;
  closing.can_resize = true;
  closing.maximized = true;
  settings_.save_placement("ZQ2", closing);
  FakeWindow opening;
  opening.can_resize = true;
  settings_.restore_placement("ZQ2", opening);
  EXPECT_TRUE(opening.maximized);
  EXPECT_EQ(opening.log, std::vector<std::string>{"maximize"});
}

// Close rewrites only the Sectors value and keeps comment lines and other sections as they were.
TEST_F(SettingsManagerTest, EveryShutdownWritesSectorsZeroAndKeepsTheRest) {
  spit(file_, "; my notes\r\n[Main]\r\nMaximize=No\r\n[__Dont_Touch_Me__]\r\nSectors=7\r\n");
  settings_.close();
  EXPECT_EQ(slurp(file_), "; my notes\r\n[Main]\r\nMaximize=No\r\n[__Dont_Touch_Me__]\r\nSectors=0\r\n");
  EXPECT_FALSE(settings_.is_open());

  // A second run that opens no window still writes the entry.
  fs::remove(file_);
  // The same manager object can be opened again after close, and writes the entry into a file that
  // did not exist.
  settings_.open(file_.string());
  settings_.close();
  EXPECT_EQ(slurp(file_), "[__Dont_Touch_Me__]\r\nSectors=0\r\n");
}

TEST_F(SettingsManagerTest, UnwritableFileIsIgnored) {
  // Because a folder occupies the file's path, save and close must neither throw nor replace that
  // folder.
  fs::create_directories(file_);  // a folder where the file should be
  FakeWindow window;
  settings_.save_placement("Main", window);
  settings_.close();
  EXPECT_TRUE(fs::is_directory(file_));
}

// Sets or unsets an environment variable for one scope and puts back the earlier value, or unsets
// it, on destruction. A null value unsets it.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may not stay valid
    // after setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An absolute XDG_CONFIG_HOME is used when set; an unset, empty or relative one falls back to
// HOME/.config. Both get a zq subfolder.
TEST(SettingsLocation, XdgConfigHomeElseHomeConfig) {
  EnvVar home("HOME", "/home/ham");
  {
    EnvVar xdg("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(zq::settings_file_path("zq.INI"), fs::path("/tmp/cfg/zq/zq.INI"));
  }
  // The cast lets the braced list deduce const char* despite the nullptr.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/cfg"}) {
    EnvVar xdg("XDG_CONFIG_HOME", unusable);
    EXPECT_EQ(zq::settings_file_path("zq.INI"), fs::path("/home/ham/.config/zq/zq.INI"));
  }
  // Never the working folder's scratch file: a bare name always gets the folder.
  EXPECT_NE(zq::settings_file_path("zq.INI"), fs::path("zq.INI"));
}

// A saved position is applied only when the window's title bar can still be
// taken hold of: at least 40 × 20 pixels of it on one screen.
TEST(SettingsPlacement, TitleBarMustBeReachable) {
  // Two side-by-side screens. The second spans x 1920 to 3200 and ends at y 1024, below the
  // first's 1080.
  const zq::Rect screens[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    zq::Rect window;
    bool reachable;
    const char* what;
  };
  // Worked edges: 3160+40 is the second screen's right edge 3200, so 3161 leaves 39 px; -760+800
  // leaves 40 px. At y=1060, 1080-1060 gives a 20 px bar, and 1061 gives 19. At x=3000 the window
  // lies on the second screen, whose bottom of 1024 is above y=1030.
  const Case cases[] = {
      {{100, 100, 800, 600}, true, "well inside"},
      {{1880, 100, 800, 600}, true, "across two screens"},
      {{3160, 100, 800, 600}, true, "40 px of it on the second screen"},
      {{3161, 100, 800, 600}, false, "39 px on screen"},
      {{-760, 100, 800, 600}, true, "40 px at the left edge"},
      {{-799, 100, 800, 600}, false, "one pixel on screen"},
      {{100, 1060, 800, 600}, true, "title bar just above the bottom edge"},
      {{100, 1061, 800, 600}, false, "title bar cut by the bottom edge"},
      {{100, -1, 800, 600}, false, "title bar above the screen"},
      {{3000, 1030, 800, 600}, false, "below the shorter screen"},
      {{100, 100, 30, 30}, true, "a window narrower than 40 px, wholly visible"},
      {{2147483000, 2147483000, 800, 600}, false, "a position from a damaged file"},
  };
  for (const Case& c : cases) EXPECT_EQ(zq::title_bar_reachable(c.window, screens), c.reachable) << c.what;
  // With an empty screen list, any placement counts as reachable.
  EXPECT_TRUE(zq::title_bar_reachable({-5000, -5000, 10, 10}, {})) << "no screens known";
}

}  // namespace
