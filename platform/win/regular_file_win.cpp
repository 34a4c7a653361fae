// Reading and writing ordinary files on Windows: a file is looked at before
// it is opened, read through its handle, and a new file is written, committed
// to disk and renamed over the old one.
#include <windows.h>
#include <io.h>
#include <process.h>

#include <cstdio>
#include <new>
#include <system_error>

#include "platform/regular_file.h"
#include "platform/system_files.h"

namespace zq {
namespace fs = std::filesystem;

std::int64_t current_process() { return _getpid(); }

bool process_running(std::int64_t pid) {
  // A pid must be positive and fit in a DWORD.
  if (pid <= 0 || pid > 0xFFFFFFFFll) return false;
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // A process that exists but can't be opened is reported as running.
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to look at
  DWORD code = 0;
  const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
  CloseHandle(h);
  return running;
}

FileRead read_regular_file(const fs::path& file, std::size_t max_bytes) {
  switch (file_kind(file)) {
    case FileKind::Missing:
      return {ReadStatus::Missing, {}};
    case FileKind::Other:
      return {ReadStatus::Refused, {}};
    case FileKind::Regular:
      break;
  }
  // Sharing every access lets other readers and writers, and a rename, go on while this handle is
  // open.
  HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {gone ? ReadStatus::Missing : ReadStatus::Refused, {}};
  }
  FileRead result{ReadStatus::Refused, {}};
  LARGE_INTEGER size{};
  // Only disk files whose size is within max_bytes are read; devices and pipes stay Refused.
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileSizeEx(h, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= max_bytes) {
    try {
      // The buffer is one byte larger than the measured size, so growth after measuring shows up.
      // With size 10 and max_bytes 10, the buffer is 11; if 11 bytes arrive, got exceeds max_bytes
      // and the result stays Refused.
      std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
      std::size_t got = 0;
      bool ok = true;
      while (got < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(h, bytes.data() + got, static_cast<DWORD>(bytes.size() - got), &n, nullptr)) {
          ok = false;
          break;
        }
        // A read of 0 bytes is end of file, so a file that shrank gives just the bytes read.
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
  // Checks the read-only attribute first, then test-opens for writing to find out whether access
  // and the file type allow it.
  if (ec || (perms & fs::perms::owner_write) == fs::perms::none) return false;  // the read-only attribute
  HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  return disk;
}

bool write_then_rename(const fs::path& temp, const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  // symlink_status does not follow links, so any existing entry at temp, even a dangling link,
  // makes the write refuse.
  if (fs::exists(fs::symlink_status(temp, ec))) return false;
  std::FILE* f = _wfopen(temp.c_str(), L"wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  // The data is flushed and committed to disk before the rename, so target is only ever replaced
  // by a complete file.
  ok = _commit(_fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    fs::rename(temp, target, ec);  // replaces an existing file
    ok = !ec;
  }
  // On any failure the temp file is deleted and target is left untouched.
  if (!ok) fs::remove(temp, ec);
  return ok;
}

}  // namespace zq
