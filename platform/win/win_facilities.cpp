/*
 * Implements the Windows message box, open-file dialog, wait cursor and browser hand-off with ANSI
 * Win32 calls. The wait cursors share one program-wide count, read through wait_cursor_shown().
 * Each WaitCursor also counts its own shows and remembers the cursor it replaced. The browser
 * opens a URL through the shell's "open" verb.
 */
#include "platform/win/win_facilities.h"

#include <commdlg.h>
#include <shellapi.h>

#include <filesystem>
#include <memory>

#include "platform/browser.h"

namespace zq::win {

void WinMessageBoxes::show(std::string_view text, std::string_view caption) {
  const std::string lines = message_lines(text);
  const std::string title(caption);
  MessageBoxA(GetActiveWindow(), lines.c_str(), title.c_str(), MB_OK);
}

std::optional<std::string> WinOpenFileDialog::choose(const OpenFileRequest& request) {
  // "Description\0pattern\0\0": the one filter of the request.
  std::string filter = request.filter_description;
  // The filter string separates its parts with NULs and ends the list with an extra one.
  // std::string keeps the embedded NULs, and c_str adds one more.
  filter += '\0';
  filter += request.pattern;
  filter += '\0';
  filter += '\0';
  // nMaxFile is this buffer's size, so the dialog can return a path longer than MAX_PATH.
  std::string file(MAX_PATH * 4, '\0');
  std::string folder;
  if (!request.start.empty()) {
    const std::filesystem::path start(request.start);
    if (std::filesystem::is_directory(start)) {
      folder = request.start;
    } else {
      const std::string name = start.filename().string();
      // The start file's name is prefilled, cut short so the buffer keeps its size and at least
      // its last NUL.
      file.replace(0, std::min(name.size(), file.size() - 1), name.substr(0, file.size() - 1));
      if (start.has_parent_path()) folder = start.parent_path().string();
    }
  }
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner_ ? owner_ : GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = request.title.c_str();
  // OFN_NOCHANGEDIR leaves the process's current directory, the working folder, as it was.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;
  // c_str stops at the first NUL, dropping the unused rest of the buffer.
  return std::string(file.c_str());
}

namespace {
int& shown_anywhere() {
  // One count for the whole program, shared by every WaitCursor.
  static int count = 0;
  return count;
}
}  // namespace

bool wait_cursor_shown() { return shown_anywhere() > 0; }

WaitCursor::~WaitCursor() {
  while (shown_ > 0) restore();
}

void WaitCursor::show() {
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  // Only the first show records the cursor it replaces; a nested show would otherwise record the
  // wait cursor itself.
  if (shown_++ == 0) before_ = previous;
  ++shown_anywhere();
}

void WaitCursor::restore() {
  if (shown_ == 0) return;
  --shown_anywhere();
  // The old cursor comes back only when the last show is undone, or the arrow when none was
  // recorded.
  if (--shown_ == 0) SetCursor(before_ ? before_ : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

}  // namespace zq::win

namespace zq {

namespace {
class ShellBrowser : public Browser {
 public:
  bool open_url(const std::string& url) override {
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA returns a value above 32 on success; smaller values are error codes.
    return result > 32;
  }
};
}  // namespace

std::unique_ptr<Browser> make_system_browser() { return std::make_unique<ShellBrowser>(); }

}  // namespace zq
