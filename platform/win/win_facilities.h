#pragma once
// The program's facilities with the Windows system's own means: message boxes
// (MessageBoxA), the open-file dialog (GetOpenFileNameA) and the wait cursor.
// The browser is make_system_browser() (platform/browser.h), ShellExecuteA.
#include <windows.h>

#include "platform/busy_cursor.h"
#include "platform/message_box.h"
#include "platform/open_file_dialog.h"

namespace zq::win {

// One OK button, no icon, "|" as a line break, over the active window.
class WinMessageBoxes : public MessageBoxes {
 public:
  void show(std::string_view text, std::string_view caption) override;
};

// The system's open dialog: the request's title and one filter, existing
// files only, starting from the file last chosen.
class WinOpenFileDialog : public OpenFileDialog {
 public:
  explicit WinOpenFileDialog(HWND owner = nullptr) : owner_(owner) {}
  void set_owner(HWND owner) { owner_ = owner; }
  std::optional<std::string> choose(const OpenFileRequest& request) override;

 private:
  HWND owner_;
};

// The wait cursor. It counts its own shows, so a restore without a show does
// nothing and whatever is still shown when it ends is restored. While any is
// shown, the program's windows keep it as the mouse moves over them
// (wait_cursor_shown()).
class WaitCursor : public BusyCursor {
 public:
  WaitCursor() = default;
  ~WaitCursor() override;
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  void show() override;
  void restore() override;
  bool showing() const { return shown_ > 0; }

 private:
  int shown_ = 0;
  HCURSOR before_ = nullptr;
};

// True while a WaitCursor is shown anywhere in the program.
bool wait_cursor_shown();

}  // namespace zq::win
