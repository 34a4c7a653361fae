#pragma once
// PrintZQ with the desktop program's own windows: the progress window, the
// preview, the printer, the embedded pictures and today's date in the
// system's short date format. The calculator windows call this (through the
// button sequences of ui/report_buttons.h).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "output/print_zq.h"

namespace zq::report {

// Today as the system writes a short date (QLocale::ShortFormat).
ReportClock qt_report_clock();

// Runs PrintZQ on `designFile` with the desktop's windows, modally over
// `parent`, in the mode of `email_flag`. In e-mail mode the page images go to
// the installed report mailing (set_report_mailing). `metric_flag_read` is
// told the file's metric value (PrintZqServices).
ReportOutcome run_print_zq(QWidget* parent, const std::string& designFile, std::uint8_t email_flag,
                           const std::function<void(std::uint8_t)>& metric_flag_read);

}  // namespace zq::report
