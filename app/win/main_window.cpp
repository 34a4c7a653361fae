/*
 * The Windows version of the main window. It uses the same layout, menu and prompt texts as the Qt
 * one, but wires rows through on_click instead of Qt signals. This file also holds the two
 * information windows and the command set that opens them. Both information openers build their
 * window on the stack and return only after its run() ends.
 */
#include "app/win/main_window.h"

#include "app/shell_layouts.h"
#include "ui/win/calculator_window.h"

namespace zq::shell {

WinMainWindow::WinMainWindow(WinMainWindowCommands commands, SettingsManager& settings)
    : LayoutWindow(main_layout(), std::string(kMainProcedure), main_menu(), settings), commands_(std::move(commands)) {
  // Called directly inside the click, not queued as on Qt.
  on_click("?SHUTDOWN", [this] { close(); });
  // Each handler keeps its own copy of the command, so an empty command makes the row a no-op.
  const auto entry = [this](std::string_view label, const std::function<void()>& command) {
    on_click(label, [command] {
      if (command) command();
    });
  };
  entry("?ZQANTENNA", commands_.open_imperial_calculator);
  entry("?DESIGNZQMETRIC", commands_.open_metric_calculator);
  entry("?PICTURES", commands_.open_pictures);
  entry("?ABOUTTHISPROGRAM", commands_.open_about);
}

void WinMainWindow::on_open() {
  const auto assign = [this](std::string_view label, std::string_view text) {
    // A label the layout lacks yields no handle and is skipped.
    if (HWND prompt = control(label)) {
      win::set_window_text(prompt, text);
      win::fit_text(prompt);
    }
  };
  assign("?PROMPT1", biography_text());
  assign("?PROMPT2", welcome_text());
  assign("?PROMPT3", usage_text());
}

WinPicturesWindow::WinPicturesWindow(SettingsManager& settings)
    : LayoutWindow(pictures_layout(), std::string(kPicturesProcedure), {}, settings) {
  on_click("?OKBUTTON", [this] { close(); });
}

WinAboutWindow::WinAboutWindow(SettingsManager& settings)
    : LayoutWindow(about_layout(), std::string(kAboutProcedure), {}, settings) {
  on_click("?OKBUTTON", [this] { close(); });
}

WinMainWindowCommands win_program_commands() {
  WinMainWindowCommands commands;
  commands.open_imperial_calculator = [] { win::run_calculator_window(UnitSystem::Imperial); };
  commands.open_metric_calculator = [] { win::run_calculator_window(UnitSystem::Metric); };
  // A fresh window for each menu choice, destroyed when the lambda returns, so nothing carries
  // over between openings.
  commands.open_pictures = [] {
    WinPicturesWindow window;
    window.run();
  };
  commands.open_about = [] {
    WinAboutWindow window;
    window.run();
  };
  return commands;
}

void run_win_main_window(const WinMainWindowCommands& commands) {
  WinMainWindow window(commands);
  window.run();
}

}  // namespace zq::shell
