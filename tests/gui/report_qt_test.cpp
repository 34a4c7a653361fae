// The report drawn by Qt: PDF, the page painter, the preview window and the
// progress window with Cancel.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "output/design_report.h"
#include "output/print_zq.h"
#include "output/qt/print_zq_qt.h"
#include "output/qt/report_painter.h"
#include "output/qt/report_preview.h"
#include "output/qt/report_progress.h"
#include "output/qt/report_qt_pictures.h"
#include "output/wmf_writer.h"

namespace zq::report {
namespace {

const std::string kDesign = std::string(ZQ_TEST_DATA_DIR) + "/report/design.ini";

// A generated picture: solid orange, so it is easy to find on the page.
class OrangePictures : public PictureSource {
 public:
  std::optional<PictureImage> picture(const std::string&) const override {
    QImage img(8, 8, QImage::Format_RGB888);
    img.fill(QColor(255, 128, 0));
    return picture_from_qimage(img);
  }
};

ComposedReport typical_report() { return design_report(kDesign, system_report_clock()); }

TEST(ResourcePictures, TheReportsTwoPicturesAreEmbedded) {
  ResourcePictures pictures;
  for (const char* name : {"ZQ_logo_small.gif", "ZQSchematic.bmp"}) {
    auto img = pictures.picture(name);
    ASSERT_TRUE(img.has_value()) << name;
    EXPECT_TRUE(img->valid()) << name;
  }
  EXPECT_FALSE(pictures.picture("no_such.gif").has_value());
}

TEST(ReportPdf, OnePageWithTheReport) {
  QTemporaryDir dir;
  const QString file = dir.filePath("report.pdf");
  OrangePictures pictures;
  ASSERT_TRUE(write_report_pdf(typical_report(), file, &pictures));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
}

TEST(ReportPainter, FramesPicturesAndRightAlignedValuesAtTheirPlaces) {
  // 100 dots per inch: one pixel is ten thousandths of an inch.
  QImage page(800, 1244, QImage::Format_RGB32);
  page.fill(Qt::white);
  OrangePictures pictures;
  const ComposedReport report = typical_report();
  {
    QPainter p(&page);
    paint_report_page(p, report.pages[0], &pictures, 100);
  }
  auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
  // Headline frame: left border at 490 + 115, top border at 1021 + 31.
  EXPECT_TRUE(dark(60, 130) || dark(61, 130));
  EXPECT_TRUE(dark(300, 105) || dark(300, 106));
  // The square picture keeps its proportions in the logo's 958 x 1313 box
  // (490 + 1458 across, 1021 + 1510 down): 958 x 958, centred, so from
  // 1021 + 1510 + 177 to + 958 down; the box above and below it stays white.
  EXPECT_EQ(page.pixelColor(243, 318), QColor(255, 128, 0));
  EXPECT_EQ(page.pixelColor(190, 318), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(243, 274), QColor(255, 128, 0));
  EXPECT_EQ(page.pixelColor(243, 363), QColor(255, 128, 0));
  EXPECT_EQ(page.pixelColor(243, 267), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(243, 370), QColor(Qt::white));
  // Cylinders frame: right border at 490 + 3885 + 2990.
  EXPECT_TRUE(dark(736, 250) || dark(737, 250));
  if (qEnvironmentVariableIsSet("ZQ_REPORT_PNG")) page.save(qEnvironmentVariable("ZQ_REPORT_PNG"));

  // Values end on the right edge of their field: the rightmost ink of
  // "Cylinder Diameter"'s value (field to 490 + 6021 + 780) and of
  // "Antenna Length"'s (490 + 5938 + 858) are the same column.
  auto rightmost_ink = [&](int y_top) {
    int right = -1;
    for (int y = y_top; y < y_top + 14; ++y)
      for (int x = 600; x < 733; ++x)  // left of the frame border
        if (dark(x, y)) right = std::max(right, x);
    return right;
  };
  const int diameter = rightmost_ink((1021 + 865) / 10);
  const int length = rightmost_ink((1021 + 2510) / 10);
  EXPECT_NEAR(diameter, (490 + 6021 + 780) / 10, 2);
  EXPECT_NEAR(length, diameter, 1);
}

// The program's pictures as pixels only, as a renderer without the drawings sees them.
class PixelsOnly : public PictureSource {
 public:
  std::optional<PictureImage> picture(const std::string& name) const override { return resources.picture(name); }
  ResourcePictures resources;
};

// Pixels part-way up an edge along the row through the middle of the
// schematic's upper cylinder, painted at `dpi`: each differs from both its
// neighbours by more than 12 grey levels, in the same direction. The row
// crosses the dimension line, both edges of the cylinder and the tuning wire;
// a crisp line rises from paper to ink in a pixel or two.
int pixels_inside_edges(const PictureSource& pictures, double dpi) {
  // The schematic's box: page header 490, 1021 plus 135, 2833, 3302 x 1771;
  // the 482 x 270 drawing fills its height, 6.56 thousandths an SVG unit.
  const double left = 490 + 135, top = 1021 + 2833;
  QImage area(qRound(3302 * dpi / 1000), qRound(1771 * dpi / 1000), QImage::Format_RGB32);
  area.fill(Qt::white);
  {
    QPainter p(&area);
    p.translate(-left * dpi / 1000, -top * dpi / 1000);
    paint_report_page(p, typical_report().pages[0], &pictures, dpi);
  }
  const int y = qRound(80 * 6.56 * dpi / 1000);  // SVG y 80
  int inside = 0;
  for (int x = 1; x + 1 < area.width(); ++x) {
    const int before = qGray(area.pixel(x - 1, y)), here = qGray(area.pixel(x, y)), after = qGray(area.pixel(x + 1, y));
    if (std::min(std::abs(here - before), std::abs(after - here)) > 12 && (here - before) * (after - here) > 0)
      ++inside;
  }
  return inside;
}

TEST(ReportPainter, SchematicIsDrawnFromItsSvgAtThePrintersResolution) {
  ResourcePictures pictures;
  ASSERT_FALSE(pictures.drawing("ZQSchematic.bmp").isEmpty());
  EXPECT_LE(pixels_inside_edges(pictures, 600), 12);
  // The same row from the 482-pixel bitmap, enlarged four times, climbs in ramps.
  EXPECT_GT(pixels_inside_edges(PixelsOnly{}, 600), 20);
}

TEST(PageMetafile, TheProgramsPicturesAreCompactAndPlayBackAsTheyWere) {
  ResourcePictures pictures;
  const std::vector<std::uint8_t> wmf = page_metafile(typical_report().pages[0], &pictures);
  // With 24-bit pictures the page came to about 500 000 bytes.
  EXPECT_LT(wmf.size(), 80000u);
  auto u16 = [&](std::size_t at) { return wmf[at] | (wmf[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  struct Dib {
    int bits;
    std::uint32_t compression;
  };
  std::vector<Dib> dibs;  // the logo, then the schematic
  for (std::size_t at = kPlaceableHeaderSize + 18; at + 6 <= wmf.size() && u32(at) >= 3; at += 2 * u32(at))
    if (u16(at + 4) == 0x0F43) dibs.push_back({u16(at + 28 + 14), u32(at + 28 + 16)});
  ASSERT_EQ(dibs.size(), 2u);
  for (const Dib& d : dibs) EXPECT_EQ(d.bits, 8);
  EXPECT_EQ(dibs[1].compression, 1u);  // run-length encoded

  // libwmf plays the schematic back as the picture it was made from.
  if (std::system("command -v wmf2svg >/dev/null 2>&1") != 0) GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
  QTemporaryDir dir;
  const std::string page = dir.filePath("page.wmf").toStdString();
  ASSERT_TRUE(write_file_bytes(page, wmf));
  const std::string cmd = "cd '" + dir.path().toStdString() + "' && wmf2svg -o page.svg page.wmf 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const QImage played(dir.filePath("page-2.png"));
  const QImage original = qimage_from_picture(*pictures.picture("ZQSchematic.bmp"));
  ASSERT_EQ(played.size(), original.size());
  long long difference = 0;
  for (int y = 0; y < original.height(); ++y)
    for (int x = 0; x < original.width(); ++x)
      difference += std::abs(qGray(played.pixel(x, y)) - qGray(original.pixel(x, y)));
  EXPECT_LT(difference / (original.width() * original.height()), 2) << "average grey-level difference per pixel";
}

TEST(ReportPreview, MaximisedOnePageAtFullSizeWithSaveAsPdf) {
  QTemporaryDir dir;
  OrangePictures pictures;
  QtReportPreview preview(nullptr, &pictures);
  const QString pdf = dir.filePath("saved.pdf");
  preview.choose_pdf_file = [&](QWidget*) { return pdf; };
  bool inspected = false;
  preview.on_shown = [&](QPrintPreviewDialog& dialog) {
    inspected = true;
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    auto* view = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewMode(), QPrintPreviewWidget::SinglePageView);
    EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.0);
    auto* zoom_box = dialog.findChild<QComboBox*>();
    ASSERT_NE(zoom_box, nullptr);
    EXPECT_EQ(zoom_box->currentText(), "100%");
    EXPECT_FALSE(dialog.findChild<QAction*>("fitPageAction")->isChecked());
    EXPECT_EQ(view->pageCount(), 1);
    EXPECT_EQ(dialog.printer()->docName(), "Print from queue");
    auto* save = dialog.findChild<QAction*>("savePdfAction");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "Save as PDF");
    save->trigger();
    if (qEnvironmentVariableIsSet("ZQ_PREVIEW_PNG")) {
      QTest::qWait(200);
      dialog.grab().save(qEnvironmentVariable("ZQ_PREVIEW_PNG"));
    }
    dialog.reject();
  };
  EXPECT_EQ(preview.show(typical_report(), PreviewRequest{}), PreviewAnswer::Close);
  EXPECT_TRUE(inspected);
  EXPECT_TRUE(QFile::exists(pdf));
}

// Counts what PrintZQ shows after the progress window.
struct CountingPreview : ReportPreviewWindow {
  int shown = 0;
  PreviewAnswer show(const ComposedReport&, const PreviewRequest&) override {
    ++shown;
    return PreviewAnswer::Close;
  }
};

TEST(ReportProgress, CancelEndsTheReportBeforeThePreview) {
  QtReportProgress progress;
  EXPECT_EQ(progress.window().windowTitle(), "Process...");
  CountingPreview preview;
  PrintZqServices s;
  s.progress = &progress;
  s.preview = &preview;
  QTimer::singleShot(30, &progress.window(), [&] { progress.cancel_button().click(); });
  EXPECT_EQ(PrintZQ(kDesign, s), ReportOutcome::Cancelled);
  EXPECT_EQ(preview.shown, 0);
  EXPECT_FALSE(progress.window().isVisible());

  // Without Cancel the same run reaches the preview, the bar at 100 %.
  bool saved = false;
  progress.save_placement = [&](const QWidget&) { saved = true; };
  progress.interval_ms = 0;
  EXPECT_EQ(PrintZQ(kDesign, s), ReportOutcome::Closed);
  EXPECT_EQ(preview.shown, 1);
  EXPECT_TRUE(saved);
  auto labels = progress.window().findChildren<QLabel*>();
  EXPECT_THAT(labels, testing::Contains(testing::Property(&QLabel::text, QString("100%"))));
}

}  // namespace
}  // namespace zq::report
