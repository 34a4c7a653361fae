#pragma once
// The default web browser, for the "ZQ Forum" buttons. The desktop program
// uses QDesktopServices (xdg-open on Linux, ShellExecute on Windows); tests
// use RecordingBrowser so no browser is ever started.
#include <memory>
#include <string>

namespace zq {

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens `url` in the default browser without waiting for it. False when no
  // browser could be started.
  virtual bool open_url(const std::string& url) = 0;
};

// The desktop's browser (defined with the window layer).
std::unique_ptr<Browser> make_system_browser();

}  // namespace zq
