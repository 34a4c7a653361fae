#pragma once
// Linux: the message goes to the user's own mail program through xdg-email,
// which opens a compose window with it. Nothing is ever sent from here; the
// user sends it from the mail program.
//
// A mail program may read an attachment long after the hand-off (Thunderbird
// reads it when the message is saved or sent, Evolution shortly after), while
// the program goes on rewriting and deleting its working files. So every
// message gets a folder of its own holding copies of its attachments, and
// only those copies are handed over; nothing rewrites or deletes them while
// the program runs.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mail_client.h"
#include "platform/program_runner.h"
#include "platform/step_timer.h"

namespace zq {

// xdg-email [--subject S] [--body TEXT] [--attach F ...] RECIPIENT ...
// The body is the HTML body's text without its markup, left out when empty.
// Only attachments that are files are passed, as a mail program would refuse
// any other, under their own names (xdg-email takes no display name).
// Recipients lose the blanks around them; empty ones are left out.
std::vector<std::string> xdg_email_argv(const MailMessage& message);

// Where the messages' folders are made: $XDG_CACHE_HOME/zq/mail (default
// ~/.cache/zq/mail). A mail program splits its attachment list at commas, so
// a cache whose path has one is not used; a folder of the user's own in the
// temporary folder, closed to others, serves then. Empty when there is none.
std::filesystem::path message_folders_root();

// A new, empty folder of its own under `root` for one message, its name
// free of commas; empty when none can be made (or `root` is empty).
std::filesystem::path make_message_folder(const std::filesystem::path& root);

// The message with each attachment that is a file replaced by a copy in
// `folder`, under the file's own name (a comma in it becomes "_"; a name
// already taken gets a number in front). Other attachments stay as they are,
// for xdg_email_argv to leave out. A file that cannot be copied is passed
// from where it is.
MailMessage with_copied_attachments(const MailMessage& message, const std::filesystem::path& folder);

// Removes the messages' folders under `root` last changed longer than
// `max_age` ago; the program calls it at start-up.
void prune_message_folders(const std::filesystem::path& root, std::chrono::hours max_age = std::chrono::hours(72));

// The environment variable with which xdg-email picks a desktop's own tool;
// the retry of a failed hand-off goes without it, through the generic path.
inline constexpr const char* kDesktopVariable = "XDG_CURRENT_DESKTOP";

class XdgEmailClient : public MailClient {
 public:
  // How long a hand-off is watched for a failure, and how often.
  static constexpr std::chrono::milliseconds kWatchTime{5000};
  static constexpr std::chrono::milliseconds kWatchInterval{100};

  // `root`: where the messages' folders are made. Hand-offs are watched with
  // `timer` (none: the installed step timer) for `watch_time`.
  XdgEmailClient(ProgramRunner& runner, std::filesystem::path root, StepTimer* timer = nullptr,
                 std::chrono::milliseconds watch_time = kWatchTime)
      : runner_(runner), root_(std::move(root)), timer_(timer), watch_time_(watch_time) {}
  explicit XdgEmailClient(ProgramRunner& runner) : XdgEmailClient(runner, message_folders_root()) {}

  // Copies the attachments into a new message folder and starts xdg-email
  // with them, detached, without waiting. Not shown, with the notice, when
  // xdg-email cannot be started at all. Otherwise the hand-off is watched for
  // a few seconds on the step timer: a non-zero exit is tried once more
  // without kDesktopVariable, and if that fails too the notice is shown then.
  // The notice names the message's folder, which holds all its files.
  MailOutcome compose(const MailMessage& message) override;

 private:
  ProgramRunner& runner_;
  std::filesystem::path root_;
  StepTimer* timer_;
  std::chrono::milliseconds watch_time_;
};

}  // namespace zq
