/*
 * Formats a record value for its field. For fixed-point numeric values, it checks whether rounding
 * to the format's places would pass the value's capacity, and truncates instead when it would.
 */
#include "ui/field_display.h"

#include <cstdint>

#include "platform/layout.h"

namespace zq::calculator {

std::string field_text(const DesignRecord& record, std::string_view name, std::string_view format) {
  const std::optional<std::string> text = record.text(name);
  if (!text) return {};
  const auto display = layout::parse_display_format(format);
  if (!display) return *text;
  const std::string shown = layout::format_display(*text, *display);
  const ValueInfo* info = find_value(name);
  if (!display->numeric || !info || !info->member || info->kind != ValueKind::Fixed) return shown;

  const Field& field = record.*(info->member);
  // dropped is how many stored places the format hides.
  const int dropped = field.places() - display->places;
  if (dropped <= 0) return shown;  // every place is shown: nothing is rounded
  std::int64_t step = 1;
  for (int i = 0; i < dropped; ++i) step *= 10;
  std::int64_t capacity = 1;
  for (int i = 0; i < field.digits(); ++i) capacity *= 10;
  capacity -= 1;
  const std::int64_t units = field.units();
  const std::int64_t magnitude = units < 0 ? -units : units;
  // Rounds the magnitude half up at the first hidden place. Example: 9 digits with 4 places at
  // 99999.9999 gives units 999999999. With 3 places shown, step is 10 and 999999999 % 10 = 9 ≥ 5,
  // so rounded_up = 1000000000, which is above the capacity of 999999999. The value is therefore
  // truncated to 99999.999.
  const std::int64_t rounded_up = (magnitude / step + (magnitude % step >= step / 2 ? 1 : 0)) * step;
  if (rounded_up <= capacity) return shown;
  // Division truncates toward zero: the places beyond the format are dropped.
  return Decimal(BigInt(units / step), display->places).to_fixed(display->places);
}

}  // namespace zq::calculator
