#pragma once
// PrintZQ with the Windows program's own windows: the progress window, the
// preview, the printer through the standard print dialog and the embedded
// pictures. The Windows calculator windows call this (through the button
// sequences of ui/report_buttons.h), as the Qt ones call run_print_zq.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "output/print_zq.h"

namespace zq::report {

// Runs PrintZQ on `designFile` modally over `parent` in the mode of
// `email_flag`. In e-mail mode the page images go to the installed report
// mailing (set_report_mailing). `metric_flag_read` is told the file's metric
// value (PrintZqServices).
ReportOutcome run_print_zq_win(HWND parent, const std::string& designFile, std::uint8_t email_flag,
                               const std::function<void(std::uint8_t)>& metric_flag_read);

}  // namespace zq::report
