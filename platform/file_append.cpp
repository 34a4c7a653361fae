#include "platform/file_append.h"

#include <cerrno>
#include <string>

#include "platform/regular_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zq {
namespace {

#ifdef _WIN32

HANDLE open_for_append(const std::filesystem::path& file, DWORD disposition, bool read) {
  // Write access (not append-only) so that a failed row can be cut back;
  // read access to see how the file ends.
  return CreateFileW(file.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | (read ? GENERIC_READ : 0),
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// True when the file is empty, ends in a line end, or cannot be read.
bool ends_line(HANDLE h) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(h, &size) || size.QuadPart == 0) return true;
  OVERLAPPED last{};
  const ULONGLONG at = static_cast<ULONGLONG>(size.QuadPart - 1);
  last.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
  last.OffsetHigh = static_cast<DWORD>(at >> 32);
  char c = 0;
  DWORD n = 0;
  if (!ReadFile(h, &c, 1, &n, &last) || n != 1) return true;
  return c == '\n' || c == '\r';
}

bool write_all(HANDLE h, std::string_view bytes) {
  LARGE_INTEGER before{};
  GetFileSizeEx(h, &before);
  DWORD written = 0;
  OVERLAPPED at_end{};  // both offsets all ones: write at the end of the file
  at_end.Offset = 0xFFFFFFFF;
  at_end.OffsetHigh = 0xFFFFFFFF;
  BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at_end);
  if (ok && written == bytes.size()) {
    FlushFileBuffers(h);
    return true;
  }
  if (written > 0) {  // take back the part of the row that got in
    FILE_END_OF_FILE_INFO eof{};
    eof.EndOfFile = before;
    SetFileInformationByHandle(h, FileEndOfFileInfo, &eof, sizeof eof);
  }
  return false;
}

#else

// True when the file is empty, ends in a line end, or cannot be read.
bool ends_line(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
  char c = 0;
  if (::pread(fd, &c, 1, st.st_size - 1) != 1) return true;
  return c == '\n' || c == '\r';
}

// One write() of the whole text. A short write (a full disk) is cut back to
// where the file ended, so no half row stays behind.
bool write_all(int fd, std::string_view bytes) {
  ssize_t n;
  do {
    n = ::write(fd, bytes.data(), bytes.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(bytes.size())) {
    ::fsync(fd);
    return true;
  }
  if (n > 0) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size >= n) (void)::ftruncate(fd, st.st_size - n);
  }
  return false;
}

#endif

}  // namespace

AppendResult append_to_file(const std::filesystem::path& file, std::string_view first_line, std::string_view row) {
  // Only an ordinary file is appended to; a pipe or a device in the log's
  // place is not even opened, since opening it may wait for good. A file
  // that nobody may write to stays as it is.
  const FileKind kind = file_kind(file);
  if (kind == FileKind::Other || (kind == FileKind::Regular && !may_write_file(file))) return AppendResult::Failed;
  std::string both;
  both.reserve(first_line.size() + row.size());
  both.append(first_line).append(row);
  // A row goes on a line of its own, also after a last line without its end.
  std::string on_new_line = "\r\n";
  on_new_line.append(row);
#ifdef _WIN32
  HANDLE h = open_for_append(file, OPEN_EXISTING, true);
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
    h = open_for_append(file, OPEN_EXISTING, false);  // held open by a program that lets nobody read
  bool created = false;
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
    h = open_for_append(file, CREATE_NEW, true);
    created = h != INVALID_HANDLE_VALUE;
    if (!created && GetLastError() == ERROR_FILE_EXISTS) h = open_for_append(file, OPEN_EXISTING, true);
  }
  if (h == INVALID_HANDLE_VALUE) return AppendResult::Failed;
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return AppendResult::Failed;
  }
  bool ok = write_all(h, created ? std::string_view(both) : ends_line(h) ? row : std::string_view(on_new_line));
  CloseHandle(h);
#else
  constexpr int kFlags = O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // Read access too, to see how the file ends; write access alone will do.
  int fd = ::open(file.c_str(), O_RDWR | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::open(file.c_str(), O_WRONLY | kFlags);
  bool created = false;
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, 0666);
    created = fd >= 0;
    // Another program created it a moment ago: append to it as it stands.
    if (!created && errno == EEXIST) fd = ::open(file.c_str(), O_RDWR | kFlags);
  }
  if (fd < 0) return AppendResult::Failed;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return AppendResult::Failed;
  }
  bool ok = write_all(fd, created ? std::string_view(both) : ends_line(fd) ? row : std::string_view(on_new_line));
  ::close(fd);
#endif
  if (!ok) {
    // A log created here that holds nothing is removed again.
    if (created) {
      std::error_code ec;
      if (std::filesystem::file_size(file, ec) == 0 && !ec) std::filesystem::remove(file, ec);
    }
    return AppendResult::Failed;
  }
  return created ? AppendResult::Created : AppendResult::Appended;
}

}  // namespace zq
