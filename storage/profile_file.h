#pragma once
// Profile files ("[section]" headers and "key=value" lines): the design files,
// the scratch design file and the settings file. Reading matches sections and
// keys without letter case and trims blanks; writing changes only the lines it
// must and keeps every other line as it was. A save replaces the file
// atomically, so a crash or a full disk never leaves half a file behind.
// Only ordinary files of a sane size are read (platform/regular_file.h): a
// design file is some 600 bytes, a settings file a few kilobytes.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regular_file.h"

namespace zq {

// A larger file is no profile of this program's: it reads as empty and is
// never rewritten, so loading it takes neither long nor much memory.
inline constexpr std::size_t kMaxProfileFileBytes = 1 << 20;

class ProfileFile {
 public:
  // A missing or unreadable file gives an empty profile; so does anything
  // but an ordinary file, and a file over kMaxProfileFileBytes. `status`,
  // when given, tells which: a file that was there but Refused must not be
  // replaced by a save, which would lose what it holds.
  static ProfileFile load(const std::filesystem::path& file, ReadStatus* status = nullptr);
  // Parses text read from a file (lines end in CR LF, LF or CR). A leading
  // UTF-8 byte-order mark, as some editors write, is skipped and kept for
  // text().
  static ProfileFile parse(std::string_view text);

  // The key's value, blanks trimmed and one pair of enclosing double quotes
  // removed; "" when the section or key is missing.
  std::string get(std::string_view section, std::string_view key) const;
  // Replaces the key's line in place (keeping the key's spelling), or adds it
  // after the section's last non-blank line, or appends the section at the end.
  // An empty value deletes the key's line.
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Deletes the key's line from the section, and any repeat of it there.
  void remove(std::string_view section, std::string_view key);
  // Key names of the section, in file order.
  std::vector<std::string> keys(std::string_view section) const;

  // The file's text: every line followed by CR LF, after the byte-order mark
  // if the file began with one.
  std::string text() const;
  // Writes a temporary file beside `file`, flushes it and renames it over
  // `file`. False on failure; the old file is then left as it was.
  bool save(const std::filesystem::path& file) const;

 private:
  struct Line {
    std::string text;  // as read, without its line end
  };
  // Index of the first header line of the section, or npos.
  std::size_t find_section(std::string_view section) const;
  // Index of the key's line in the section starting at `header`, or npos.
  std::size_t find_key(std::size_t header, std::string_view key) const;
  // One past the section's last line.
  std::size_t section_end(std::size_t header) const;

  std::vector<Line> lines_;
  bool byte_order_mark_ = false;
};

// One-shot helpers: one read, or one read and one atomic write. A file that
// is there but cannot be read is not written.
std::string read_profile_string(const std::filesystem::path& file, std::string_view section, std::string_view key);
bool write_profile_string(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view value);

}  // namespace zq
