// The Windows main window: the texts it assigns as it opens, each menu row
// running its command as the menu sends it, and its placement on closing.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell_layouts.h"
#include "app/win/main_window.h"
#include "settings/settings_manager.h"
#include "tests/support/facility_doubles.h"
#include "tests/support/files.h"

namespace zq::shell {
namespace {

namespace fs = std::filesystem;

TEST(WinMainWindowTest, MenuRowsRunTheirCommandsAndClosingKeepsThePlace) {
  // The process id keeps parallel test processes apart, and clearing the folder first drops any
  // settings file left from an earlier run.
  const fs::path folder = fs::temp_directory_path() / ("zq-main-window-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  ScopedMessageRecorder messages;
  SettingsManager settings;
  // The settings file sits in that folder, so the placement written on closing can be read back
  // below.
  settings.open((folder / "zq.INI").string());
  std::vector<std::string> ran;
  WinMainWindowCommands commands{
      .open_imperial_calculator = [&] { ran.push_back("imperial"); },
      .open_metric_calculator = [&] { ran.push_back("metric"); },
      .open_pictures = [&] { ran.push_back("pictures"); },
      .open_about = [&] { ran.push_back("about"); },
  };
  {
    // The inner scope ends the window's life before the commands run and the settings file are
    // checked.
    WinMainWindow window(commands, settings);
    window.open();
    EXPECT_EQ(window.control_text("?PROMPT2"), welcome_text());
    // Posted rather than sent, the rows queue in this order and run only when process_messages
    // dispatches them; Shutdown is last, so the other four run first.
    for (const char* row : {"?DESIGNZQMETRIC", "?ZQANTENNA", "?ABOUTTHISPROGRAM", "?PICTURES", "?SHUTDOWN"}) {
      const int id = window.menu().id_of(row);
      // An id of 0 means the menu has no such row.
      ASSERT_NE(id, 0) << row;
      PostMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    win::LayoutWindow::process_messages();
    EXPECT_FALSE(window.is_open());  // Shutdown closed it
  }
  EXPECT_EQ(ran, (std::vector<std::string>{"metric", "imperial", "about", "pictures"}));
  // The written place must hold the Main section with Maximize and Minimize both No, then XPos,
  // with CRLF line ends.
  EXPECT_NE(testing::slurp(folder / "zq.INI").find("[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos="), std::string::npos);
  EXPECT_TRUE(messages.recorder.shown.empty());
  fs::remove_all(folder);
}

}  // namespace
}  // namespace zq::shell
