/*
 * Derives a number field's typing rule from the value table and the window layout, then checks
 * typed text against it one character at a time.
 */
#include "ui/entry_rules.h"

#include "design/design_record.h"
#include "platform/layout.h"
#include "ui/calculator_layout.h"

namespace zq::calculator {

std::optional<EntryRule> entry_rule(UnitSystem units, std::string_view value_name) {
  const ValueInfo* value = find_value(value_name);
  const layout::Control* control = layout::find_control(calculator_layout(units).controls, value_name);
  if (!value || !control) return std::nullopt;
  const auto format = layout::parse_display_format(control->format);
  if (!format || !format->numeric) return std::nullopt;
  // For example, a value of 9 digits with 4 places allows 5 digits before the point.
  return EntryRule{.is_signed = format->is_signed, .whole_digits = value->digits - value->places};
}

bool entry_text_allowed(const EntryRule& rule, std::string_view text) {
  // Only one leading minus is taken off, so "--1" is refused at its second minus.
  if (rule.is_signed && text.starts_with('-')) text.remove_prefix(1);
  int whole = 0;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c >= '0' && c <= '9') {
      // Digits after the point are never counted here, so their number is not limited.
      if (!point && ++whole > rule.whole_digits) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace zq::calculator
