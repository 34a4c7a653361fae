/*
 * Holds a profile file as its list of lines and answers reads and writes by searching those lines.
 * parse splits text into lines, and load adds a size-limited read of an ordinary file. get, keys,
 * set and remove find the section header first, then search only the lines up to the next header.
 * Lines nobody touches are kept byte for byte. text() joins them again with CR LF before save
 * replaces the file. Section and key names are compared without ASCII case and with blanks
 * trimmed.
 */
#include "storage/profile_file.h"

#include <algorithm>
#include <utility>

namespace zq {
namespace {

// Same value as std::string_view::npos, used as "not found" by the index helpers.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool is_blank_char(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank_char(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank_char(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// For example, "Metric" and "metric" match, but "Metric " does not; callers trim first.
bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// "[name]" (blanks allowed around the brackets and the name): the section name.
bool header_name(std::string_view line, std::string_view& name) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() != '[') return false;
  std::size_t close = t.rfind(']');
  if (close == std::string_view::npos || close == 0) return false;
  name = trim(t.substr(1, close - 1));
  return true;
}

// "key=value": the trimmed key (non-empty, not a ";" comment) and raw value.
bool key_line(std::string_view line, std::string_view& key, std::string_view& value) {
  // Only the first "=" splits the line, so a value may itself hold "=".
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = trim(line.substr(0, eq));
  // A line such as "[a=b]" looks like a header, so it is never taken as a key.
  if (key.empty() || key.front() == ';' || key.front() == '[') return false;
  value = line.substr(eq + 1);
  return true;
}

// For example, `  "7.15" ` gives 7.15. A value that is a single `"` is kept as it is, because it
// needs two characters to count as a pair.
std::string read_value(std::string_view raw) {
  std::string_view v = trim(raw);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return std::string(v);
}

bool is_blank_line(std::string_view line) { return trim(line).empty(); }

}  // namespace

ProfileFile ProfileFile::parse(std::string_view text) {
  ProfileFile p;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    p.byte_order_mark_ = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  // A line end at the very end of the text adds no empty last line, but an empty line in between,
  // as in "a\n\nb", is kept.
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      p.lines_.push_back({std::string(text.substr(start))});
      break;
    }
    p.lines_.push_back({std::string(text.substr(start, end - start))});
    start = end + 1;
    // CR LF counts as one line end, and a lone CR or LF is also one.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return p;
}

ProfileFile ProfileFile::load(const std::filesystem::path& file, ReadStatus* status) {
  FileRead read = read_regular_file(file, kMaxProfileFileBytes);
  if (status) *status = read.status;
  // Every status but Read gives an empty profile, so callers that need to tell "missing" from
  // "refused" must pass `status`.
  if (read.status != ReadStatus::Read) return {};
  return parse(read.bytes);
}

// Only the first matching header counts; a section repeated later in the file is never read or
// written.
std::size_t ProfileFile::find_section(std::string_view section) const {
  std::string_view want = trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (header_name(lines_[i].text, name) && same_name(name, want)) return i;
  }
  return npos;
}

std::size_t ProfileFile::section_end(std::size_t header) const {
  std::size_t i = header + 1;
  std::string_view name;
  while (i < lines_.size() && !header_name(lines_[i].text, name)) ++i;
  return i;
}

std::size_t ProfileFile::find_key(std::size_t header, std::string_view key) const {
  std::string_view want = trim(key);
  std::size_t end = section_end(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    // The first matching key wins, the same one that set rewrites.
    if (key_line(lines_[i].text, k, v) && same_name(k, want)) return i;
  }
  return npos;
}

std::string ProfileFile::get(std::string_view section, std::string_view key) const {
  std::size_t header = find_section(section);
  if (header == npos) return {};
  std::size_t at = find_key(header, key);
  if (at == npos) return {};
  std::string_view k, v;
  // This cannot fail, because find_key already checked this line with key_line.
  key_line(lines_[at].text, k, v);
  return read_value(v);
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
  std::vector<std::string> out;
  std::size_t header = find_section(section);
  if (header == npos) return out;
  std::size_t end = section_end(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    std::string_view k, v;
    if (key_line(lines_[i].text, k, v)) out.emplace_back(k);
  }
  return out;
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
  // Because of this, an empty value is never written as "key=".
  if (value.empty()) {
    remove(section, key);
    return;
  }
  std::string_view want = trim(key);
  std::size_t header = find_section(section);
  if (header == npos) {
    // A new section goes at the end of the file with its name trimmed, and its one key right below
    // it.
    std::string header_line(1, '[');
    header_line.append(trim(section));
    header_line.push_back(']');
    lines_.push_back({std::move(header_line)});
    lines_.push_back({std::string(want) + "=" + std::string(value)});
    return;
  }
  std::size_t at = find_key(header, key);
  if (at != npos) {
    std::string_view k, v;
    key_line(lines_[at].text, k, v);
    // The key keeps its file spelling, but any blanks around the key and before "=" are dropped.
    lines_[at].text = std::string(k) + "=" + std::string(value);
    return;
  }
  std::size_t last = header;
  std::size_t end = section_end(header);
  // New keys go after the last non-blank line. So in "[ZQ]", "F=1", "", "[X]", a new key lands
  // after "F=1" and the blank line stays before "[X]".
  for (std::size_t i = header + 1; i < end; ++i)
    if (!is_blank_line(lines_[i].text)) last = i;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1), {std::string(want) + "=" + std::string(value)});
}

void ProfileFile::remove(std::string_view section, std::string_view key) {
  std::size_t header = find_section(section);
  if (header == npos) return;
  // Every line of the key goes: a hand-edited file may hold it twice, and a
  // second line left behind would read as the deleted key's value. One pass,
  // however often the key repeats.
  const std::string_view want = trim(key);
  const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(header + 1);
  const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(section_end(header));
  const auto kept = std::remove_if(first, last, [&](const Line& line) {
    std::string_view k, v;
    return key_line(line.text, k, v) && same_name(k, want);
  });
  // remove_if keeps the order of the lines that stay, and the lines after the section are not
  // moved by it.
  lines_.erase(kept, last);
}

std::string ProfileFile::text() const {
  // Every line, the last one too, ends in CR LF, whatever line ends the file had when read.
  std::string out = byte_order_mark_ ? "\xEF\xBB\xBF" : "";
  for (const Line& line : lines_) {
    out += line.text;
    out += "\r\n";
  }
  return out;
}

bool ProfileFile::save(const std::filesystem::path& file) const { return replace_file_atomically(file, text()); }

std::string read_profile_string(const std::filesystem::path& file, std::string_view section, std::string_view key) {
  return ProfileFile::load(file).get(section, key);
}

bool write_profile_string(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view value) {
  ReadStatus status;
  ProfileFile p = ProfileFile::load(file, &status);
  // Only a file that was there but could not be read is left alone; a missing file is created.
  if (status == ReadStatus::Refused) return false;
  p.set(section, key, value);
  return p.save(file);
}

}  // namespace zq
