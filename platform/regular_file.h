#pragma once
// The files the program reads and writes itself (design files, the scratch
// design file, the settings file, the comparison log, report and mail files)
// are ordinary files. A pipe, device, socket or folder in a file's place, or a
// link to one, is never opened: opening a pipe waits for its other end, and a
// device may never answer, so either would freeze the window. Such a file
// reads as unreadable and is never written or replaced.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zq {

enum class FileKind {
  Missing,  // nothing of that name (or a link that leads nowhere)
  Regular,  // an ordinary file, or a link to one
  Other,    // a folder, pipe, device or socket, or a link to one
};
FileKind file_kind(const std::filesystem::path& file);

enum class ReadStatus {
  Read,     // the whole file is in `bytes`
  Missing,  // no such file
  Refused,  // not an ordinary file, not readable, a read error, or larger than allowed
};
struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
};

// Reads a whole ordinary file of at most `max_bytes` bytes, without ever
// waiting on a pipe or device. A file that nobody may read (no read
// permission at all) is refused even where the process could read it anyway.
FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes);

// True when `file` may be written: nothing is there yet, or it is an
// ordinary file with write permission that the process can open for writing.
// A read-only file stays read-only for the program whoever runs it.
bool may_write_file(const std::filesystem::path& file);

// Replaces `file` with `bytes` atomically: a temporary file beside it
// (short name, so the longest file names still fit), flushed, then renamed
// over it, keeping its permissions. A link is followed to the file it names.
// Nothing is written when may_write_file() says no. Temporary files left by
// an earlier save that did not finish are removed first. False on failure,
// the old file then untouched.
bool replace_file_atomically(const std::filesystem::path& file, std::string_view bytes);

// Copies the ordinary file `from` (at most `max_bytes`) over `to` with
// replace_file_atomically. False when either side is refused.
bool copy_regular_file(const std::filesystem::path& from, const std::filesystem::path& to, std::size_t max_bytes);

// The temporary files of replace_file_atomically, and those of older
// versions ("NAME.INI.~PID"), whose process has ended or that are an hour
// old, are removed from `folder`. Other files are never touched.
void remove_stale_temporaries(const std::filesystem::path& folder);
// The temporary name a save by process `pid` uses; exposed for tests.
std::string temporary_name(std::int64_t pid);

}  // namespace zq
