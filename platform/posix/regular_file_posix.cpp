// Reading and writing ordinary files on Linux: a file is opened without
// following a link to a pipe or device and without blocking, and checked
// once open; a new file is written, flushed to disk and renamed into place.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/system_files.h"

namespace zq {
namespace fs = std::filesystem;

std::int64_t current_process() { return ::getpid(); }

bool process_running(std::int64_t pid) {
  if (pid <= 0 || pid > 0x7FFFFFFF) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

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

bool write_then_rename(const fs::path& temp, const fs::path& target, std::string_view bytes) {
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
}

}  // namespace zq
