/*
 * Checks the order in which run_program performs startup and shutdown. First the error manager's
 * procedure stack is cleared and the settings are opened, then the icon callback runs. The drag
 * setting is queried and switched off, the main window runs, the drag setting is switched back on,
 * and the settings are closed. Each test points XDG_CONFIG_HOME at its own temp folder, so the
 * settings file lands there and is removed afterwards. The checks inside the callbacks see the
 * state at the moment each callback runs.
 */
#include "tests/support/facility_doubles.h"
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/message_box.h"

namespace fs = std::filesystem;
using Call = zq::RecordingDragSetting::Call;

namespace {

// These are the three calls the tests expect to find, in order, in a RecordingDragSetting's calls.
constexpr Call kQuery{false, 0};
constexpr Call kOff{true, 0};
constexpr Call kOn{true, 1};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zq_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    // An empty string stands for "was unset", so TearDown unsets the variable in that case.
    old_xdg_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (old_xdg_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", old_xdg_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // run_program must resolve the settings file to <XDG_CONFIG_HOME>/zq/zq.INI.
  fs::path settings_file() const { return dir_ / "zq" / "zq.INI"; }
  fs::path dir_;
  std::string old_xdg_;
  zq::ErrorManager errors_;
  zq::SettingsManager settings_;
};

TEST_F(StartupTest, StepsRunInOrder) {
  zq::RecordingDragSetting drag(1u);
  std::vector<std::string> log;
  // This leftover entry shows that run_program empties the procedure stack before the icon
  // callback.
  errors_.push_procedure("left over");
  zq::ProgramParts parts{errors_, settings_, drag,
                         [&] {
                           log.push_back("icon");
                           EXPECT_TRUE(errors_.procedures().empty()) << "error manager made ready first";
                           EXPECT_TRUE(settings_.is_open()) << "settings opened before the icon";
                           EXPECT_TRUE(drag.calls.empty()) << "drag setting read after the icon";
                         },
                         [&] {
                           log.push_back("main window");
                           // Inside the main window the setting has been queried and written as 0,
                           // and nothing else has been called yet.
                           EXPECT_EQ(drag.calls, (std::vector<Call>{kQuery, kOff}));
                           EXPECT_EQ(drag.current(), 0u);
                           EXPECT_TRUE(settings_.is_open());
                         }};
  EXPECT_EQ(zq::run_program(parts), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"icon", "main window"}));
  EXPECT_EQ(drag.calls, (std::vector<Call>{kQuery, kOff, kOn}));
  EXPECT_EQ(drag.current(), 1u);
  EXPECT_FALSE(settings_.is_open());
  EXPECT_EQ(settings_.path(), settings_file());
  std::ifstream in(settings_file(), std::ios::binary);
  // A run that saves no window leaves only the bookkeeping entry in the file.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[__Dont_Touch_Me__]\r\nSectors=0\r\n");
}

// Only exactly 1 counts as on: then it is switched off and on again; any other
// value, a failed query or a system without the setting writes nothing.
TEST_F(StartupTest, DragSettingIsRestoredOnlyWhenSwitchedOff) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> value;
    bool available;
    std::vector<Call> calls;
  };
  const Case cases[] = {
      {"on", 1u, true, {kQuery, kOff, kOn}}, {"off", 0u, true, {kQuery}},
      {"another value", 2u, true, {kQuery}}, {"query fails", std::nullopt, true, {kQuery}},
      {"no such setting", 1u, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zq::RecordingDragSetting drag(c.value, c.available);
    // A null icon callback is accepted.
    zq::ProgramParts parts{errors_, settings_, drag, nullptr, [] {}};
    EXPECT_EQ(zq::run_program(parts), 0);
    EXPECT_EQ(drag.calls, c.calls);
  }
}

// An exception from the main window becomes one message box captioned "ZQ Error Message". The drag
// setting is still restored, the settings are still closed, and the exit code stays 0.
TEST_F(StartupTest, FailureInMainWindowStillRestoresAndExitsWithZero) {
  zq::ScopedMessageRecorder messages;
  zq::RecordingDragSetting drag(1u);
  zq::ProgramParts parts{errors_, settings_, drag, nullptr, [] { throw std::runtime_error("out of memory"); }};
  EXPECT_EQ(zq::run_program(parts), 0);
  EXPECT_EQ(drag.calls, (std::vector<Call>{kQuery, kOff, kOn}));
  EXPECT_FALSE(settings_.is_open());
  ASSERT_EQ(messages.recorder.shown.size(), 1u);
  EXPECT_EQ(messages.recorder.shown[0].caption, "ZQ Error Message");
}

}  // namespace
