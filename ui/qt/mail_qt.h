#pragma once
// The report mailing of the desktop program, with its busy cursor.
// "email Report" runs PrintZQ in e-mail mode (output/qt/print_zq_qt.h); its page
// images reach the report mailing installed at start-up by install_report_mailing().
#include "ui/mail_buttons.h"

namespace zq::qt {

// Installs the report mailing into PrintZQ's e-mail mode, with the busy cursor.
void install_report_mailing();

}  // namespace zq::qt
