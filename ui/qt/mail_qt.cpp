/*
 * Installs the system report mailing with a busy cursor that lives for the whole program.
 */
#include "ui/qt/mail_qt.h"

#include "output/print_zq.h"
#include "platform/qt/busy_cursor.h"

namespace zq::qt {

void install_report_mailing() {
  static OverrideBusyCursor cursor;
  report::set_report_mailing(system_report_mailing(&cursor));
}

}  // namespace zq::qt
