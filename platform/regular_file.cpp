#include "platform/regular_file.h"

#include <chrono>
#include <system_error>

#include "platform/system_files.h"

namespace zq {
namespace fs = std::filesystem;

namespace {
// A temporary file older than this belongs to no save still running.
constexpr auto kStaleAge = std::chrono::hours(1);

bool all_digits(std::string_view s) {
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ends_with_ini(std::string_view s) {
  if (s.size() < 4) return false;
  std::string_view ext = s.substr(s.size() - 4);
  return ext[0] == '.' && (ext[1] == 'i' || ext[1] == 'I') && (ext[2] == 'n' || ext[2] == 'N') &&
         (ext[3] == 'i' || ext[3] == 'I');
}

// The process that made a temporary file of the program's own naming:
// "zq~PID.tmp", or "NAME.INI.~PID" from earlier versions. 0 for any other name.
std::int64_t temporary_owner(std::string_view name) {
  std::string_view digits;
  if (name.starts_with("zq~") && name.ends_with(".tmp")) {
    digits = name.substr(3, name.size() - 7);
  } else if (std::size_t mark = name.rfind(".~");
             mark != std::string_view::npos && ends_with_ini(name.substr(0, mark))) {
    digits = name.substr(mark + 2);
  }
  if (!all_digits(digits)) return 0;
  return std::stoll(std::string(digits));
}

}  // namespace

FileKind file_kind(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return FileKind::Missing;
  if (ec) return FileKind::Other;
  return status.type() == fs::file_type::regular ? FileKind::Regular : FileKind::Other;
}

std::string temporary_name(std::int64_t pid) { return "zq~" + std::to_string(pid) + ".tmp"; }

void remove_stale_temporaries(const fs::path& folder) {
  std::error_code ec;
  const fs::path where = folder.empty() ? fs::path(".") : folder;
  fs::directory_iterator it(where, fs::directory_options::skip_permission_denied, ec);
  if (ec) return;
  const std::int64_t self = current_process();
  const auto now = fs::file_time_type::clock::now();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return;
    const std::int64_t owner = temporary_owner(it->path().filename().string());
    if (owner == 0) continue;
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error) || it->is_symlink(kind_error)) continue;
    std::error_code time_error;
    const auto written = it->last_write_time(time_error);
    const bool old = !time_error && now - written > kStaleAge;
    // This process saves one file at a time, so a file of its own is left over too.
    if (owner == self || old || !process_running(owner)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

bool replace_file_atomically(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::path target = file;
  // Replace what a symbolic link points to, not the link itself.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  if (!may_write_file(target)) return false;
  const fs::path folder = target.parent_path();
  remove_stale_temporaries(folder);
  const fs::path temp = folder / temporary_name(current_process());
  // A leftover of this process's name goes first; anything but a file of
  // that name stays, and then the save fails.
  if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);
  return write_then_rename(temp, target, bytes);
}

bool copy_regular_file(const fs::path& from, const fs::path& to, std::size_t max_bytes) {
  const FileRead read = read_regular_file(from, max_bytes);
  return read.status == ReadStatus::Read && replace_file_atomically(to, read.bytes);
}

}  // namespace zq