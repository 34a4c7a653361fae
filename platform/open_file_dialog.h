#pragma once
// The open-file dialog of the calculator windows: a title, one filter, only
// existing files, starting from the file last chosen. The desktop program
// uses platform/qt/qt_open_file_dialog.h; tests script the answers with
// ScriptedOpenFileDialog so no dialog ever blocks.
#include <optional>
#include <string>

namespace zq {

struct OpenFileRequest {
  std::string title;               // "Choose File to Open"
  std::string filter_description;  // "Antenna Ini Files M = Metric"
  std::string pattern;             // "*.ini", matched in any letter case
  std::string start;               // the file (or folder) the dialog starts from; "" for the working folder
  friend bool operator==(const OpenFileRequest&, const OpenFileRequest&) = default;
};

class OpenFileDialog {
 public:
  virtual ~OpenFileDialog() = default;
  // The chosen existing file's path, or nullopt when the user cancelled.
  virtual std::optional<std::string> choose(const OpenFileRequest& request) = 0;
};

}  // namespace zq
