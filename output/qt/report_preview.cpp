/*
 * Shows a composed report in Qt's print preview dialog, or prints it with no dialog. Both paths
 * set up a high-resolution QPrinter the same way and draw through paint_report. The dialog
 * repaints whenever it asks through paintRequested. show adds a Save-as-PDF action to the dialog's
 * toolbar and applies the requested view and zoom once before the dialog appears and once after.
 * It reports Printed only when the dialog is accepted.
 */
#include "output/qt/report_preview.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QScrollBar>
#include <QLineEdit>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QToolBar>

#include "output/qt/report_painter.h"

namespace zq::report {

void prepare_report_printer(QPrinter& printer, const ComposedReport& report) {
  printer.setDocName(QString::fromStdString(report.job_name));
  // Full page puts the painter's origin at the paper's corner, which the page coordinates assume.
  printer.setFullPage(true);
  printer.setPageOrientation(QPageLayout::Portrait);
}

QtReportPreview::QtReportPreview(QWidget* parent, const PictureSource* pictures)
    : parent_(parent), pictures_(pictures) {
  // A default chooser for the PDF name; if choose_pdf_file is null, the save action does nothing.
  choose_pdf_file = [](QWidget* p) {
    return QFileDialog::getSaveFileName(p, QStringLiteral("Save as PDF"), QString(),
                                        QStringLiteral("PDF files (*.pdf)"));
  };
}

PreviewAnswer QtReportPreview::show(const ComposedReport& report, const PreviewRequest& request) {
  QPrinter printer(QPrinter::HighResolution);
  prepare_report_printer(printer, report);
  QPrintPreviewDialog dialog(&printer, parent_);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* target) { paint_report(*target, report, pictures_); });

  // If the dialog has no toolbar child, no save action is added.
  if (auto* toolbar = dialog.findChild<QToolBar*>()) {
    toolbar->addSeparator();
    QAction* save = toolbar->addAction(QStringLiteral("Save as PDF"));
    save->setObjectName(QStringLiteral("savePdfAction"));
    QObject::connect(save, &QAction::triggered, &dialog, [&] {
      const QString file = choose_pdf_file ? choose_pdf_file(&dialog) : QString();
      if (!file.isEmpty()) write_report_pdf(report, file, pictures_);
    });
  }

  auto* view = dialog.findChild<QPrintPreviewWidget*>();
  auto* zoom_box = dialog.findChild<QComboBox*>();
  auto apply_view = [view, zoom_box, request] {
    if (view) {
      // Asking for more than one page gives facing pages: 2 across by 1 down gives 2.
      view->setViewMode(request.pages_across * request.pages_down > 1 ? QPrintPreviewWidget::FacingPagesView
                                                                      : QPrintPreviewWidget::SinglePageView);
      view->setCurrentPage(request.first_page);
      view->setZoomMode(QPrintPreviewWidget::CustomZoom);
      // Percent becomes a factor: 150 becomes 1.5.
      view->setZoomFactor(request.zoom_percent / 100.0);
      // The page is read from its headline down.
      if (auto* area = view->findChild<QGraphicsView*>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
      }
    }
    // Last, the zoom again through the dialog's own zoom box, so that its text
    // and its fit buttons show it too (changing the view mode rewrites the box).
    if (zoom_box && zoom_box->lineEdit()) {
      zoom_box->lineEdit()->setText(QString::number(request.zoom_percent) + QLatin1Char('%'));
      // Emitting editingFinished makes the dialog read the box as if the value had been typed.
      emit zoom_box->lineEdit()->editingFinished();
    }
  };
  apply_view();
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  // The dialog fits the page to the window when it first shows; the requested
  // zoom is set again once it is up.
  QTimer::singleShot(0, &dialog, [&] {
    // The zero-delay timer fires once exec has started the event loop, which is after the dialog's
    // own first fit to the window.
    apply_view();
    if (on_shown) on_shown(dialog);
  });
  // Closing the dialog without printing gives Close.
  return dialog.exec() == QDialog::Accepted ? PreviewAnswer::Printed : PreviewAnswer::Close;
}

bool QtReportPreview::print(const ComposedReport& report) {
  QPrinter printer(QPrinter::HighResolution);
  prepare_report_printer(printer, report);
  // Prints with the printer's default settings and no dialog; the result is false when painting
  // could not start or end.
  return paint_report(printer, report, pictures_);
}

}  // namespace zq::report
