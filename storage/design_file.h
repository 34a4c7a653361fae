#pragma once
// Design files as a format: one design per profile file, all keys in
// section "ZQ"; the names SAVE gives them; the scratch design file "zq.ini"
// that "Email Results" writes. The buttons that load and save designs are the
// calculator session's (ui/design_buttons.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "design/decimal.h"
#include "design/design_record.h"
#include "design/unit_system.h"

namespace zq {

class ProfileFile;

inline constexpr std::string_view kDesignSection = "ZQ";
inline constexpr std::string_view kScratchFileName = "zq.ini";

// A value text as design files hold it: leading blanks skipped, then an
// optional "-", digits, optionally "." or "," and fraction digits, optionally
// an exponent; anything after it is ignored. Empty text, or text that does
// not start with a number, reads as 0. A hostile exponent saturates.
Decimal read_design_value(std::string_view text);

// The keys SAVE writes, in order: 46 from the imperial window (ARR last), 45
// from the metric window.
std::span<const char* const> design_save_keys(UnitSystem units);
// The keys every load reads, in order (neither TCC nor PCWD: ReCalc derives them).
std::span<const char* const> design_load_keys();

// Loading steps without the window: every load key into the record (missing
// or unreadable: 0), and in the imperial window ARR and CT, CT 0 becoming 40.
void read_design_values(const ProfileFile& file, DesignRecord& record, UnitSystem units);
// The design's metric flag: the key "metric", whole part, low eight bits;
// a missing key gives 0.
std::uint8_t read_metric_flag(const ProfileFile& file);
// Writes `keys` of `record` into `file`; the key "Metric" holds `metric_flag`.
void write_design_values(ProfileFile& file, const DesignRecord& record, std::span<const char* const> keys,
                         std::uint8_t metric_flag);

// The longest file name, in bytes, that the file systems the program runs on hold.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// Why the name typed in the name box cannot name a design file (a path
// separator or a character no file name can hold, a leading "." that would
// hide the file, or a name too long for a file name with ".INI"), or
// nullopt when it can.
std::optional<std::string> design_name_problem(std::string_view name);
// The file name SAVE builds from the name box: trailing blanks dropped, ".INI".
std::string design_file_name(std::string_view name);
// The name box text for a chosen file: its name without folder and ".ini".
std::string design_name_of(std::string_view chosen_path);

// Reads the design file at `path` into `record` as a calculator window
// loads it (read_design_values) and returns the file's metric flag. A file
// that cannot be read reads as empty: every value 0, flag 0.
std::uint8_t read_design(const std::string& path, DesignRecord& record, UnitSystem units);

// Writes `keys` of `record` into the design file at `path`, the metric flag
// as `metric_flag`, keeping the file's other keys and sections. A file that
// is there but cannot be read (no permission, not an ordinary file, far too
// large) is not replaced: its other sections would be lost. True when written.
bool write_design(const std::string& path, const DesignRecord& record, std::span<const char* const> keys,
                  std::uint8_t metric_flag);

// Writes the scratch design file at `path`: the 41 scratch keys, DPS in
// section "zq". True when written.
bool write_scratch_design(const std::string& path, const DesignRecord& record);

}  // namespace zq
