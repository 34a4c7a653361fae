#pragma once
// The flags the calculator windows share for the whole run of the program.
//
// The metric flag: the unit system of the design last loaded, saved or
// reported (0 imperial, 1 metric; a file may give any other value, which is
// neither). The imperial ReCalc takes it, and "Print/View" warns when it is 1.
// The email flag: 1 when the last report was started by "email Report", 0 by
// "Print/View"; it keeps its value until one of the two buttons sets it again.
#include <cstdint>

namespace zq {

std::uint8_t metric_flag();
void set_metric_flag(std::uint8_t flag);

std::uint8_t email_flag();
void set_email_flag(std::uint8_t flag);

}  // namespace zq
