/*
 * Names the process's current directory and the files in it, using the Windows short form where
 * one exists. It finds a file name's stored letter-case spelling elsewhere and moves the current
 * directory to a chosen file's folder. path_in_working_folder builds on working_folder_short_path,
 * and stored_spelling searches "." directly. Both therefore follow whatever
 * move_working_folder_to_file last set.
 */
#include "platform/working_folder.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zq {

std::filesystem::path working_folder() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  // An unreadable current directory gives an empty path.
  return ec ? std::filesystem::path() : p;
}

std::string working_folder_short_path() {
#ifdef _WIN32
  char long_path[MAX_PATH];
  DWORD n = GetCurrentDirectoryA(MAX_PATH, long_path);
  // A result of MAX_PATH or more is the size the path needs, so a path too long for the buffer
  // gives "" just like a failure.
  if (n == 0 || n >= MAX_PATH) return {};
  char short_path[MAX_PATH];
  DWORD m = GetShortPathNameA(long_path, short_path, MAX_PATH);
  // Without a short form, the long path is used.
  if (m == 0 || m >= MAX_PATH) return std::string(long_path);
  return std::string(short_path);
#else
  return working_folder().string();
#endif
}

std::string path_in_working_folder(std::string_view name) {
  std::string path = working_folder_short_path();
  // A folder that cannot be named (removed while in use): the bare name, which
  // then fails to open rather than landing in the root folder.
  if (path.empty()) return std::string(name);
  // A root folder already ends in the separator ("/", "C:\").
  if (path.back() != kPathSeparator) path += kPathSeparator;
  path += name;
  return path;
}

std::string stored_spelling(std::string_view name) {
  std::string wanted(name);
#ifndef _WIN32
  std::error_code ec;
  // symlink_status makes an exact name count even as a dangling link, and it is then kept as
  // written.
  if (std::filesystem::exists(std::filesystem::symlink_status(wanted, ec))) return wanted;
  // Only ASCII letters are folded; every other byte must match exactly.
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  const auto same = [&](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (lower(a[i]) != lower(b[i])) return false;
    return true;
  };
  std::string found;
  std::filesystem::directory_iterator it(".", std::filesystem::directory_options::skip_permission_denied, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    std::error_code kind_error;
    // The smallest matching name in byte order wins, so the result does not depend on directory
    // order. An entry whose kind cannot be read counts as not a regular file.
    if (same(entry, wanted) && it->is_regular_file(kind_error) && (found.empty() || entry < found)) found = entry;
  }
  if (!found.empty()) return found;
#endif
  return wanted;
}

bool move_working_folder_to_file(const std::filesystem::path& chosen_file) {
  std::error_code ec;
  // A relative name resolves against the current directory, so a bare "a.ini" keeps the current
  // folder.
  std::filesystem::path folder = std::filesystem::absolute(chosen_file, ec).parent_path();
  if (ec || folder.empty()) return false;
  std::filesystem::current_path(folder, ec);
  return !ec;
}

}  // namespace zq
