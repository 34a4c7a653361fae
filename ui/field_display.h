#pragma once
// The text a calculator field shows for a value of the design record.
#include <string>
#include <string_view>

#include "design/design_record.h"

namespace zq::calculator {

// The record's value `name` in the display format `format` ("n11.3"; see
// layout::format_display): rounded to the format's places, except that a
// field never shows more than its value can hold. Where rounding would pass
// the value's capacity (F at 99999.9999 shown with three places would read
// 100000.000), the places beyond the format are dropped instead (99999.999).
// Without a usable format, the value's text form.
std::string field_text(const DesignRecord& record, std::string_view name, std::string_view format);

}  // namespace zq::calculator
