#pragma once
// LayoutWindow: a top-level Win32 window built from a WindowLayout (and
// optionally a menu bar), with the life cycle every window of the program
// shares, as on the Linux desktop:
//
//   open():  registers the procedure name with the error manager, calls
//            on_open() (assign run-time texts), centres the window on the
//            screen (its first-run place), restores the placement saved
//            under the procedure name, shows the window.
//   run():   open(), then the window's own message loop until it is closed;
//            the windows below it take no input meanwhile.
//   close (button, Shutdown, the system's close): on_close(), saves the
//            placement (only if the window had been opened), withdraws the
//            procedure name, ends run()'s loop. The window is hidden, and
//            destroyed with the object.
//
// Hot keys: a key that reaches the window (typed into any of its controls,
// or queued with queue_key()) clicks the button that has it in the layout.
// Tab and Shift+Tab move between the controls that are Tab stops.
//
//   class AboutWindow : public LayoutWindow {
//    public:
//     AboutWindow() : LayoutWindow(kAboutLayout, "AboutZQ") { on_click("?OKBUTTON", [this] { close(); }); }
//   };
//
// The layout is kept by reference: give it a table that lives as long as the
// program (a namespace-scope constant).
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/layout.h"
#include "platform/win/layout_builder.h"
#include "settings/settings_manager.h"

namespace zq::win {

class LayoutWindow {
 public:
  LayoutWindow(const layout::WindowLayout& layout, std::string procedure_name,
               std::span<const layout::MenuEntry> menu = {}, SettingsManager& settings = settings_manager());
  virtual ~LayoutWindow();
  LayoutWindow(const LayoutWindow&) = delete;
  LayoutWindow& operator=(const LayoutWindow&) = delete;

  void open();
  void run();
  // Closes the window as the system's close button does.
  void close();
  bool is_open() const { return open_; }

  HWND hwnd() const { return window_; }
  HWND control(std::string_view label) const { return controls_.find(label); }
  std::string control_text(std::string_view label) const;
  const BuiltLayout& controls() const { return controls_; }
  BuiltLayout& controls() { return controls_; }
  const BuiltMenu& menu() const { return menu_; }
  const DialogUnits& units() const { return controls_.units(); }
  const layout::WindowLayout& window_layout() const { return layout_; }
  const std::string& procedure_name() const { return procedure_; }

  // What a button or menu row does when clicked or chosen.
  void on_click(std::string_view label, std::function<void()> action);
  // Clicks the button (or chooses the menu row) `label`, if it is enabled.
  void click(std::string_view label);
  // Posts the key to this window; it acts once the current handler has
  // returned and the message loop runs again.
  void queue_key(UINT vk);

  // Handles the message as the program's message loop does (hot keys, Tab
  // between controls, then the usual translation and dispatch).
  static void dispatch(MSG& message);
  // Handles every message waiting for this thread, as the loop would.
  static void process_messages();

 protected:
  virtual void on_open() {}
  virtual void on_close() {}
  // Notifications of the entry fields: EN_CHANGE, EN_SETFOCUS, EN_KILLFOCUS,
  // and kFieldPressed when the mouse is pressed in one.
  virtual void on_field(std::string_view /*label*/, WORD /*code*/) {}
  // One step of a spin box's arrows: +1 up, -1 down.
  virtual void on_spin(std::string_view /*label*/, int /*direction*/) {}
  // Enter and Escape, as the dialog manager reports them. Enter clicks the
  // button that has the focus, as in any Windows dialog.
  virtual void on_enter();
  virtual void on_escape() {}
  virtual LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static bool pre_translate(MSG& message);
  void finish_closing();

  const layout::WindowLayout& layout_;
  std::string procedure_;
  SettingsManager& settings_;
  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  BuiltMenu menu_;
  BuiltLayout controls_;
  std::map<std::string, std::function<void()>, std::less<>> actions_;
  HWND last_focus_ = nullptr;
  bool open_ = false;
  bool running_ = false;
};

}  // namespace zq::win
