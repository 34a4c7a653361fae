#include "platform/xdg_email.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <set>
#include <system_error>

#include "platform/message_box.h"
#include "platform/regular_file.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

std::string trim_blanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// The text a reader of the HTML body sees: markup dropped, line breaks and
// tabs as blanks.
std::string body_text(const std::string& html) {
  std::string text;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<')
      in_tag = true;
    else if (c == '>')
      in_tag = false;
    else if (!in_tag)
      text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
  }
  return trim_blanks(text);
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool has_comma(const fs::path& p) { return p.string().find(',') != std::string::npos; }

// Far above the program's own files (a design, the log, a report).
constexpr std::size_t kMaxAttachmentBytes = std::size_t{1024} << 20;

// One try of handing the message to xdg-email, watched until it is known
// to have failed or the watch time is over.
class HandOff {
 public:
  HandOff(ProgramRunner& runner, std::vector<std::string> argv, std::string notice,
          std::chrono::milliseconds watch_time)
      : runner_(runner), argv_(std::move(argv)), notice_(std::move(notice)), watch_time_(watch_time) {}

  // False when xdg-email cannot be started at all.
  bool start() { return begin({}); }

  // One look at the running try; false once there is nothing more to watch.
  bool step() {
    const std::optional<int> code = runner_.exit_code(id_);
    if (!code) {
      if (std::chrono::steady_clock::now() < deadline_) return true;
      runner_.release(id_);  // still running: a mail program is in front of the user
      return false;
    }
    runner_.release(id_);
    if (*code == 0) return false;
    // xdg-email may have taken a desktop's own tool that is not there; the
    // generic path works wherever a mail program is the mailto handler.
    if (!retried_) {
      retried_ = true;
      if (begin({kDesktopVariable})) return true;
    }
    show_message(notice_, kErrorCaption);
    return false;
  }

 private:
  bool begin(const std::vector<std::string>& unset) {
    const std::optional<ProgramId> id = runner_.start(argv_, unset);
    if (!id) return false;
    id_ = *id;
    deadline_ = std::chrono::steady_clock::now() + watch_time_;
    return true;
  }

  ProgramRunner& runner_;
  std::vector<std::string> argv_;
  std::string notice_;
  std::chrono::milliseconds watch_time_;
  ProgramId id_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  bool retried_ = false;
};

// A folder of this user's own in the temporary folder, which everyone may
// write to: made with no access for others, and used only if it is a real
// folder owned by this user (not one another user made under that name, nor
// a link); otherwise a fresh one with a random name.
fs::path private_temp_folder() {
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec || has_comma(tmp)) tmp = "/tmp";
  const fs::path mine = tmp / ("zq-messages-" + std::to_string(getuid()));
  mkdir(mine.c_str(), 0700);
  struct stat st {};
  if (lstat(mine.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0)
    return mine;
  std::string pattern = (tmp / "zq-messages-XXXXXX").string();
  if (mkdtemp(pattern.data())) return pattern;
  return {};
}

}  // namespace

std::vector<std::string> xdg_email_argv(const MailMessage& message) {
  std::vector<std::string> argv{"xdg-email"};
  if (!message.subject.empty()) argv.insert(argv.end(), {"--subject", message.subject});
  const std::string body = body_text(message.html_body);
  if (!body.empty()) argv.insert(argv.end(), {"--body", body});
  for (const MailAttachment& a : message.attachments) {
    if (is_file(a.path)) argv.insert(argv.end(), {"--attach", a.path});
  }
  for (const std::string& r : message.recipients) {
    std::string address = trim_blanks(r);
    if (!address.empty()) argv.push_back(std::move(address));
  }
  return argv;
}

fs::path message_folders_root() {
  fs::path cache;
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg == '/')
    cache = xdg;
  else if (home && *home == '/')
    cache = fs::path(home) / ".cache";
  if (!cache.empty() && !has_comma(cache)) return cache / "zq" / "mail";
  return private_temp_folder();
}

fs::path make_message_folder(const fs::path& root) {
  if (root.empty()) return {};
  std::error_code ec;
  fs::create_directories(root, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  static unsigned counter = 0;
  for (int tries = 0; tries < 1000; ++tries) {
    const fs::path folder =
        root / (std::string(stamp) + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    if (fs::create_directory(folder, ec)) return folder;
    if (ec) return {};
  }
  return {};
}

MailMessage with_copied_attachments(const MailMessage& message, const fs::path& folder) {
  MailMessage copied = message;
  if (folder.empty()) return copied;
  std::set<std::string> taken;
  for (MailAttachment& a : copied.attachments) {
    if (!is_file(a.path)) continue;
    std::string own = fs::path(a.path).filename().string();
    for (char& c : own)
      if (c == ',') c = '_';
    std::string name = own;
    for (int n = 2; taken.count(name); ++n) name = std::to_string(n) + "-" + own;
    const fs::path copy = folder / name;
    if (!copy_regular_file(a.path, copy, kMaxAttachmentBytes)) continue;
    taken.insert(name);
    a.path = copy.string();
  }
  return copied;
}

void prune_message_folders(const fs::path& root, std::chrono::hours max_age) {
  std::error_code ec;
  const auto oldest = fs::file_time_type::clock::now() - max_age;
  std::vector<fs::path> old;
  for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
    std::error_code e;
    if (!entry.is_directory(e) || entry.is_symlink(e)) continue;
    const auto changed = fs::last_write_time(entry.path(), e);
    if (!e && changed < oldest) old.push_back(entry.path());
  }
  for (const fs::path& folder : old) fs::remove_all(folder, ec);
}

MailOutcome XdgEmailClient::compose(const MailMessage& message) {
  const fs::path folder = make_message_folder(root_);
  const MailMessage handed = with_copied_attachments(message, folder);
  const std::string notice =
      folder.empty() ? no_mail_program_text(handed) : no_mail_program_text_naming(folder.string());
  auto hand_off = std::make_shared<HandOff>(runner_, xdg_email_argv(handed), notice, watch_time_);
  if (!hand_off->start()) return {false, notice};
  StepTimer& timer = timer_ ? *timer_ : step_timer();
  timer.repeat(kWatchInterval, [hand_off] { return hand_off->step(); });
  return {true, ""};
}

// Both uses are the same here: each message is handed over whole, once.
std::unique_ptr<MailClient> make_system_mail_client(MailClientUse /*use*/) {
  return std::make_unique<XdgEmailClient>(system_program_runner());
}

}  // namespace zq
