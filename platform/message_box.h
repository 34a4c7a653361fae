#pragma once
// Message boxes: one OK button, no icon; a "|" in the text starts a new line.
// The program's own error messages carry the caption "ZQ Error Message", its
// notes no caption (""). The desktop program installs the Qt implementation
// (platform/qt/qt_message_boxes.h); tests install RecordingMessageBoxes.
#include <string>
#include <string_view>

namespace zq {

inline constexpr std::string_view kErrorCaption = "ZQ Error Message";

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the message and returns when the user has pressed OK.
  virtual void show(std::string_view text, std::string_view caption) = 0;
};

// The installed message boxes. Until one is installed, messages go to the
// standard error stream.
MessageBoxes& message_boxes();
// Installs `boxes` (not owned; nullptr goes back to the standard error stream)
// and returns the previous one.
MessageBoxes* set_message_boxes(MessageBoxes* boxes);

// Shows a message through the installed message boxes.
inline void show_message(std::string_view text, std::string_view caption = {}) { message_boxes().show(text, caption); }

// The message's text as shown: every "|" becomes a line break.
std::string message_lines(std::string_view text);

}  // namespace zq
