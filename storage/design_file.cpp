/*
 * Maps a design record to and from the "ZQ" section of a profile file by fixed key lists. There is
 * one list for saving (ARR only for the imperial window), one for loading, and one for the scratch
 * file. Reading goes through read_design_value, which turns a missing or malformed value into 0.
 * Writing loads the existing file first, so keys and sections it does not set survive. It gives up
 * when the file is there but cannot be read. design_name_problem and design_file_name check and
 * build the file name that SAVE writes to.
 */
#include "storage/design_file.h"

#include <filesystem>
#include <system_error>

#include "storage/profile_file.h"

namespace zq {
namespace {

// The order a SAVE writes; the imperial window adds ARR at the end.
constexpr const char* kSaveKeys[] = {"F",    "RFR", "AF",  "RR",     "MRR", "CD",  "LD",  "C",   "XC",   "BW",
                                     "Q",    "TL",  "MBW", "V",      "WD",  "SP",  "TPI", "EWC", "ECC",  "TCC",
                                     "CI",   "NT",  "CL",  "LW",     "CCL", "CCD", "PWL", "LPW", "PCCD", "PCNT",
                                     "PCWD", "RAT", "FAC", "AE",     "DBL", "SCT", "SCL", "SCI", "SCD",  "SCWL",
                                     "SCWD", "XSC", "DPS", "Metric", "MC",  "ARR"};
// ARR is the last save key, so the metric count is simply one less.
constexpr std::size_t kImperialSaveKeys = std::size(kSaveKeys);
constexpr std::size_t kMetricSaveKeys = kImperialSaveKeys - 1;

// Unlike the save list, this one has no TCC, no PCWD and no Metric. ARR and CT are read on their
// own in read_design_values.
constexpr const char* kLoadKeys[] = {"F",   "RFR", "AF",  "RR",  "MRR",  "CD",   "LD",   "C",   "XC",  "BW", "Q",
                                     "TL",  "MBW", "V",   "WD",  "SP",   "TPI",  "EWC",  "ECC", "CI",  "NT", "CL",
                                     "LW",  "CCL", "CCD", "PWL", "LPW",  "PCCD", "PCNT", "RAT", "FAC", "AE", "DBL",
                                     "SCT", "SCL", "SCI", "SCD", "SCWL", "SCWD", "XSC",  "DPS", "MC"};

// The scratch file: all but DPS go to "ZQ", DPS to "zq" (the same section).
constexpr const char* kScratchKeys[] = {"F",   "RFR", "AF",  "RR",  "CD",   "LD",   "C",    "XC",  "BW",  "Q",  "TL",
                                        "MBW", "V",   "WD",  "SP",  "TPI",  "EWC",  "ECC",  "CI",  "NT",  "CL", "LW",
                                        "CCL", "CCD", "PWL", "LPW", "PCCD", "PCNT", "PCWD", "RAT", "FAC", "AE", "DBL",
                                        "SCT", "SCL", "SCI", "SCD", "SCWL", "SCWD", "XSC",  "DPS"};

// Only space and tab count as blanks, the same as the profile reader's trimming.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view without_trailing_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII letters are lowered, so the result does not depend on the locale and other bytes of a
// UTF-8 name are left alone.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A key that is missing gives "", which read_design_value turns into 0.
void read_key(const ProfileFile& file, DesignRecord& record, const char* key) {
  record.store(key, read_design_value(file.get(kDesignSection, key)));
}

}  // namespace

// For example, "  -3,5 pF" reads as -3.5, and "+2" or "abc" read as 0.
Decimal read_design_value(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  text.remove_prefix(i);
  // Only "-" may lead a number in a design file; "+" starts no number.
  if (text.empty() || text.front() == '+') return Decimal(0);
  // The comma is allowed as a decimal mark, so files written with either separator read the same.
  auto scanned = scan_number(text, /*allow_comma=*/true);
  return scanned ? scanned->value : Decimal(0);
}

std::span<const char* const> design_save_keys(UnitSystem units) {
  return {kSaveKeys, units == UnitSystem::Imperial ? kImperialSaveKeys : kMetricSaveKeys};
}
std::span<const char* const> design_load_keys() { return kLoadKeys; }

void read_design_values(const ProfileFile& file, DesignRecord& record, UnitSystem units) {
  for (const char* key : kLoadKeys) read_key(file, record, key);
  // The metric window reads neither ARR nor CT, so those fields keep whatever the record already
  // held.
  if (units == UnitSystem::Imperial) {
    read_key(file, record, "ARR");
    read_key(file, record, "CT");
    // CT is never written, so every design reopens with the usual tap ratio.
    if (record.CT.is_zero()) record.CT = 40;
  }
}

std::uint8_t read_metric_flag(const ProfileFile& file) {
  // Profile lookup ignores case, so the key "metric" finds the "Metric" line that
  // write_design_values writes.
  return metric_flag_from(read_design_value(file.get(kDesignSection, "metric")));
}

void write_design_values(ProfileFile& file, const DesignRecord& record, std::span<const char* const> keys,
                         std::uint8_t metric_flag) {
  for (const char* key : keys) {
    // "Metric" is not taken from the record; its text is the flag passed in. Every other key must
    // have a text in the record, because the optional is read without a check.
    const std::string text = std::string_view(key) == "Metric" ? std::to_string(metric_flag) : *record.text(key);
    file.set(kDesignSection, key, text);
  }
}

// Returns the same message for every problem. The checks run in this order: leading dot, length,
// then forbidden characters and control characters.
std::optional<std::string> design_name_problem(std::string_view name) {
#ifdef _WIN32
  constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  constexpr const char* kMessage =
      "This name cannot be used for a design file.|A name may not begin with . nor contain any of"
      "|\\ / : * ? \" < > | or be a device name such as CON,|and it may be at most 251 characters long"
      " (fewer with accented letters).|Please enter another name.";
#else
  constexpr std::string_view kForbidden = "/";
  constexpr const char* kMessage =
      "This name cannot be used for a design file.|A name may not begin with . nor contain / or control "
      "characters,|and it may be at most 251 characters long (fewer with accented letters).|Please enter "
      "another name.";
#endif
  // A name beginning with "." makes a hidden file, which the open dialog
  // never lists: the design could not be opened again.
  if (!name.empty() && name.front() == '.') return kMessage;
  // The file name must fit the file system's limit with ".INI" added.
  if (design_file_name(name).size() > kMaxFileNameBytes) return kMessage;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    // Bytes 0x00 to 0x1f and DEL are refused on every platform, alongside the platform's forbidden
    // characters.
    if (u < 0x20 || u == 0x7f || kForbidden.find(c) != std::string_view::npos) return kMessage;
  }
#ifdef _WIN32
  // Device names stay devices whatever extension follows them.
  std::string base;
  // Only the part before the first "." is compared, lowered and trimmed. So "Com1.ant" and " NUL "
  // are refused, but "console" is not.
  for (char c : name.substr(0, name.find('.'))) base += lower(c);
  while (!base.empty() && is_blank(base.front())) base.erase(base.begin());
  while (!base.empty() && is_blank(base.back())) base.pop_back();
  static const char* const kDevices[] = {"con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4",
                                         "com5", "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3",
                                         "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
  for (const char* device : kDevices)
    if (base == device) return kMessage;
#endif
  return std::nullopt;
}

std::string design_file_name(std::string_view name) { return std::string(without_trailing_blanks(name)) + ".INI"; }

// For example, a chosen path ending in "726.INI" gives "726". A name shorter than four characters
// is kept whole.
std::string design_name_of(std::string_view chosen_path) {
  std::string name = std::filesystem::path(std::string(chosen_path)).filename().string();
  if (name.size() >= 4) {
    std::string ext;
    for (char c : name.substr(name.size() - 4)) ext += lower(c);
    // The extension is compared without case, so ".ini", ".INI" and ".Ini" are all removed.
    if (ext == ".ini") name.resize(name.size() - 4);
  }
  return name;
}

std::uint8_t read_design(const std::string& path, DesignRecord& record, UnitSystem units) {
  // The file is loaded without a status: a file that cannot be read gives an empty profile, so
  // every value is 0. The imperial window still sets CT to 40.
  const ProfileFile file = ProfileFile::load(path);
  read_design_values(file, record, units);
  return read_metric_flag(file);
}

bool write_design(const std::string& path, const DesignRecord& record, std::span<const char* const> keys,
                  std::uint8_t metric_flag) {
  ReadStatus status;
  ProfileFile file = ProfileFile::load(path, &status);
  // Only Refused stops the save. For any other failed read the profile stays empty, so a missing
  // file is created from nothing.
  if (status == ReadStatus::Refused) return false;
  write_design_values(file, record, keys, metric_flag);
  return file.save(path);
}

bool write_scratch_design(const std::string& path, const DesignRecord& record) {
  ReadStatus status;
  ProfileFile file = ProfileFile::load(path, &status);
  if (status == ReadStatus::Refused) return false;
  // Profile lookup ignores case, so "zq" finds the "ZQ" section. No Metric flag is written here.
  for (const char* key : kScratchKeys)
    file.set(std::string_view(key) == "DPS" ? "zq" : kDesignSection, key, *record.text(key));
  return file.save(path);
}

}  // namespace zq
