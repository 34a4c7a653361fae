#pragma once
// The parts of platform/regular_file.h that each system does its own way
// (platform/posix/, platform/win/).
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zq {

// This process's id, and whether process `pid` is still running.
std::int64_t current_process();
bool process_running(std::int64_t pid);

// Writes `bytes` into the new file `temp` (nothing of that name may be there),
// flushes it to disk and renames it over `target`, keeping `target`'s
// permissions where the system has them. On failure `temp` is removed and
// `target` untouched.
bool write_then_rename(const std::filesystem::path& temp, const std::filesystem::path& target, std::string_view bytes);

}  // namespace zq
