/*
 * Builds the desktop versions of the report's services and hands them to PrintZQ. qt_report_clock
 * keeps the shared system clock and replaces only its short-date formatter with the system
 * locale's. run_print_zq fills one PrintZqServices with these parts: a progress window whose
 * placement is kept under "PrintZQ", a preview that also acts as the printer, the embedded
 * pictures and that clock. They all live on this function's stack, so they are valid only for the
 * PrintZQ call.
 */
#include "output/qt/print_zq_qt.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>

#include "output/qt/report_preview.h"
#include "output/qt/report_progress.h"
#include "output/qt/report_qt_pictures.h"
#include "platform/error_manager.h"
#include "platform/qt/dialog_units.h"
#include "settings/qt/widget_placement.h"

namespace zq::report {

ReportClock qt_report_clock() {
  // Today from the program's one clock; the date written the desktop's way.
  ReportClock clock = system_report_clock();
  clock.short_date = [](std::chrono::year_month_day d) {
    // QDate takes plain ints, so the chrono parts are unwrapped, month and day through unsigned
    // first: 5 March gives month 3, day 5.
    const QDate date(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                     static_cast<int>(static_cast<unsigned>(d.day())));
    return QLocale::system().toString(date, QLocale::ShortFormat).toStdString();
  };
  return clock;
}

ReportOutcome run_print_zq(QWidget* parent, const std::string& designFile, std::uint8_t email_flag,
                           const std::function<void(std::uint8_t)>& metric_flag_read) {
  ResourcePictures pictures;
  // The report's windows report errors under "PrintZQ" and keep the progress
  // window's placement in that section of the settings file.
  ProcedureScope procedure("PrintZQ");
  QtReportProgress progress(parent);
  progress.restore_placement = [](QWidget& w) {
    qt::restore_placement("PrintZQ", &w, qt::DialogUnits(w.font()), false);
  };
  progress.save_placement = [](const QWidget& w) {
    qt::save_placement("PrintZQ", const_cast<QWidget*>(&w), qt::DialogUnits(w.font()), false);
  };
  QtReportPreview preview(parent, &pictures);
  PrintZqServices s;
  s.email_flag = email_flag;
  s.metric_flag_read = metric_flag_read;
  s.progress = &progress;
  s.preview = &preview;
  // The same QtReportPreview serves as preview and printer, so both ways of printing draw the
  // report identically.
  s.printer = &preview;
  s.mailing = report_mailing();
  s.pictures = &pictures;
  s.clock = qt_report_clock();
  return PrintZQ(designFile, s);
}

}  // namespace zq::report
