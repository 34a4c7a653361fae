#pragma once
// What a calculator field lets the user type. A number field takes digits and
// one decimal point (a typed comma is the decimal point, as design files
// read it), a leading minus only where its display format is signed, and no
// more digits before the point than its value can hold. Text that breaks the
// rule is refused as it is typed, so every field text reads back as the
// number the user meant. Toolkit-free: each window's fields call it.
//
//   const auto rule = entry_rule(UnitSystem::Imperial, "F");   // 5 whole digits, unsigned
//   entry_text_allowed(*rule, "7.15");   // true
//   entry_text_allowed(*rule, "7.1.5");  // false
#include <optional>
#include <string_view>

#include "ui/calculator_state.h"

namespace zq::calculator {

struct EntryRule {
  bool is_signed = false;
  int whole_digits = 0;  // digits before the decimal point
};

// The rule of the field of the named value in the window of `units`, or
// nullopt for a field that is not a number (the name box).
std::optional<EntryRule> entry_rule(UnitSystem units, std::string_view value_name);

// True when `text` (already with its decimal point) follows the rule. The
// empty text, a lone "." and a lone "-" are allowed: they are what a person
// has typed on the way to a number, and read as 0.
bool entry_text_allowed(const EntryRule& rule, std::string_view text);

}  // namespace zq::calculator
