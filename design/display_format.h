#pragma once
// Display formats: how a value is shown in a calculator field and on the
// report page. `n` width `.` places, with `-` after `n` for a signed value
// ("n-10.2"), or `s` width for text ("s20").
#include <optional>
#include <string>
#include <string_view>

namespace zq {

class Decimal;

struct DisplayFormat {
  bool numeric = false;
  bool is_signed = false;
  int width = 0;
  int places = 0;
  friend bool operator==(const DisplayFormat&, const DisplayFormat&) = default;
};
// nullopt for a text that is not a display format.
std::optional<DisplayFormat> parse_display_format(std::string_view text);

// The text an entry field shows for a value given in its plain text form
// ("7.15", "-3.01", "120", as DesignRecord::text gives it): a numeric format
// shows exactly `places` decimals, rounded to nearest, halves away from zero
// ("n11.3": "7.1504" → "7.150", "n5": "2.5" → "3"), with no grouping, so the
// shown text reads back as the same number; a negative value keeps its sign.
// A text format ("s20") cuts the text to its width. A text that is not a
// plain decimal number is returned as it is.
std::string format_display(std::string_view value, const DisplayFormat& format);

// The value as the report prints it: rounded to the format's places (halves
// away from zero), exactly that many decimals, a leading "-" when negative.
// A value too wide for its field is still shown whole: the field only fixes
// where the right edge goes, and a cut number would be a wrong number.
std::string format_number(const Decimal& value, const DisplayFormat& format);

}  // namespace zq
