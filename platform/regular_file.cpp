#include "platform/regular_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <new>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zq {
namespace fs = std::filesystem;

namespace {

// A temporary file older than this belongs to no save still running.
constexpr auto kStaleAge = std::chrono::hours(1);

std::int64_t current_process() {
#ifdef _WIN32
  return _getpid();
#else
  return ::getpid();
#endif
}

bool process_running(std::int64_t pid) {
  if (pid <= 0) return false;
#ifdef _WIN32
  if (pid > 0xFFFFFFFFll) return false;
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to look at
  DWORD code = 0;
  const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
  CloseHandle(h);
  return running;
#else
  if (pid > 0x7FFFFFFF) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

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

#ifdef _WIN32

FileRead read_regular_file(const fs::path& file, std::size_t max_bytes) {
  switch (file_kind(file)) {
    case FileKind::Missing:
      return {ReadStatus::Missing, {}};
    case FileKind::Other:
      return {ReadStatus::Refused, {}};
    case FileKind::Regular:
      break;
  }
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {gone ? ReadStatus::Missing : ReadStatus::Refused, {}};
  }
  FileRead result{ReadStatus::Refused, {}};
  LARGE_INTEGER size{};
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= max_bytes) {
    try {
      std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
      std::size_t got = 0;
      bool ok = true;
      while (got < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(h, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr)) {
          ok = false;
          break;
        }
        if (n == 0) break;
        got += n;
      }
      if (ok && got <= max_bytes) {
        bytes.resize(got);
        result = {ReadStatus::Read, std::move(bytes)};
      }
    } catch (const std::bad_alloc&) {  // memory short: the file counts as unreadable
    }
  }
  CloseHandle(h);
  return result;
}

bool may_write_file(const fs::path& file) {
  switch (file_kind(file)) {
    case FileKind::Missing:
      return true;
    case FileKind::Other:
      return false;
    case FileKind::Regular:
      break;
  }
  std::error_code ec;
  const fs::perms perms = fs::status(file, ec).permissions();
  if (ec || (perms & fs::perms::owner_write) == fs::perms::none) return false;  // the read-only attribute
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return disk;
}

#else

FileRead read_regular_file(const fs::path& file, std::size_t max_bytes) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    const bool gone = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG;
    return {gone ? ReadStatus::Missing : ReadStatus::Refused, {}};
  }
  // Looked at before opening: opening a pipe or a device may wait for good.
  if (!S_ISREG(st.st_mode) || (st.st_mode & 0444) == 0 || static_cast<std::uintmax_t>(st.st_size) > max_bytes)
    return {ReadStatus::Refused, {}};
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {errno == ENOENT ? ReadStatus::Missing : ReadStatus::Refused, {}};
  FileRead result{ReadStatus::Refused, {}};
  // Looked at again: something else may have taken the name meanwhile.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= max_bytes) {
    try {
      // Read to the end, however the file changed since it was looked at,
      // but never past the limit.
      std::string bytes;
      bytes.reserve(static_cast<std::size_t>(st.st_size));
      char chunk[65536];
      bool ok = true;
      for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          ok = false;
          break;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > max_bytes) {
          ok = false;
          break;
        }
      }
      if (ok) result = {ReadStatus::Read, std::move(bytes)};
    } catch (const std::bad_alloc&) {  // memory short: the file counts as unreadable
    }
  }
  ::close(fd);
  return result;
}

bool may_write_file(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return false;
  const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

#endif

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
#ifdef _WIN32
  if (fs::exists(fs::symlink_status(temp, ec))) return false;
  std::FILE* f = _wfopen(temp.c_str(), L"wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = _commit(_fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    fs::rename(temp, target, ec);  // replaces an existing file
    ok = !ec;
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
#else
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  bool ok = true;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
#endif
}

bool copy_regular_file(const fs::path& from, const fs::path& to, std::size_t max_bytes) {
  const FileRead read = read_regular_file(from, max_bytes);
  return read.status == ReadStatus::Read && replace_file_atomically(to, read.bytes);
}

}  // namespace zq
