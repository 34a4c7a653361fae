#pragma once
// The main window on Windows: the menu bar over the information page.
// Procedure "Main". What its menu rows open is the same set of commands as on
// the Linux desktop.
#include <functional>

#include "ui/win/layout_window.h"

namespace zq::shell {

// What the menu entries open. Each runs its window to the end and returns.
// An empty entry opens nothing.
struct WinMainWindowCommands {
  std::function<void()> open_imperial_calculator;  // ?ZQANTENNA
  std::function<void()> open_metric_calculator;    // ?DESIGNZQMETRIC
  std::function<void()> open_pictures;             // ?PICTURES
  std::function<void()> open_about;                // ?ABOUTTHISPROGRAM
};

// The commands the program runs with: the calculator and information windows.
WinMainWindowCommands win_program_commands();

class WinMainWindow : public win::LayoutWindow {
 public:
  explicit WinMainWindow(WinMainWindowCommands commands, SettingsManager& settings = settings_manager());

 protected:
  void on_open() override;

 private:
  WinMainWindowCommands commands_;
};

// The two information windows: pictures ("pictures") and about ("AboutZQ").
// Each has one button, which closes it.
class WinPicturesWindow : public win::LayoutWindow {
 public:
  explicit WinPicturesWindow(SettingsManager& settings = settings_manager());
};

class WinAboutWindow : public win::LayoutWindow {
 public:
  explicit WinAboutWindow(SettingsManager& settings = settings_manager());
};

// Opens the main window and returns when it has been closed.
void run_win_main_window(const WinMainWindowCommands& commands);

}  // namespace zq::shell
