/*
 * Turns composed report pages into QPainter drawing. paint_report_page scales the painter from
 * thousandths of an inch to device dots and draws the elements by kind in list order, so later
 * ones cover earlier ones. Texts go through report_qfont, and pictures through draw_picture, which
 * prefers an embedded SVG drawing over pixels. paint_report walks the pages of a paged device, and
 * write_report_pdf runs it on an in-memory PDF writer before the bytes replace the file.
 */
#include "output/qt/report_painter.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "platform/regular_file.h"

#include "output/qt/report_qt_pictures.h"

namespace zq::report {

QFont report_qfont(const Font& font) {
  QFont f;
  QStringList families{QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size()))};
  bool bold = font.bold;
  // This face is bold by nature, and it is drawn with the plain sans fallbacks below, so bold is
  // set to keep its weight.
  if (font.family == "Arial Rounded MT Bold") bold = true;
  // Tried in order after the requested family when that one is not installed.
  families << "Arial"
           << "Liberation Sans"
           << "DejaVu Sans";
  f.setFamilies(families);
  f.setStyleHint(QFont::SansSerif);
  // The size is the em in thousandths of an inch: 10 points gives (10*1000+36)/72 = 139. It
  // becomes a real size only under paint_report_page's scaling.
  f.setPixelSize(font_height(font));
  f.setBold(bold);
  // Metrics at the drawn size, not snapped to screen pixels of 1/1000 inch.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

namespace {

QRectF text_box(const QFontMetricsF& fm, const Element& e) {
  // A zero width or height means natural size: the width is the text's advance plus one unit, and
  // the height is the font's line height.
  const double w = e.rect.width > 0 ? e.rect.width : fm.horizontalAdvance(QString::fromStdString(e.text)) + 1;
  const double h = e.rect.height > 0 ? e.rect.height : fm.height();
  return QRectF(e.rect.x, e.rect.y, w, h);
}

void draw_text(QPainter& p, const Element& e) {
  const QFont font = report_qfont(e.font);
  p.setFont(font);
  // Measured for the painter's own device, so the box matches what is drawn there.
  const QFontMetricsF fm(font, p.device());
  const QString text = QString::fromStdString(e.text);
  const Qt::Alignment align =
      Qt::AlignTop | (e.align == Align::Right && e.rect.width > 0 ? Qt::AlignRight : Qt::AlignLeft);
  // A text wider or taller than its box is still drawn whole.
  p.drawText(text_box(fm, e), align | Qt::TextDontClip | Qt::TextSingleLine, text);
}

QRectF to_qrect(const Rect& r) { return QRectF(r.x, r.y, r.width, r.height); }

// A picture that has a drawing is rendered from it through the painter, so a
// printer or PDF gets lines at its own resolution; any other picture is drawn
// from its pixels. Either way it keeps its proportions.
void draw_picture(QPainter& p, const Element& e, const PictureSource* pictures) {
  if (!pictures) return;
  // Only ResourcePictures can supply SVG drawings; any other source goes straight to pixels.
  if (const auto* resources = dynamic_cast<const ResourcePictures*>(pictures)) {
    if (const QString file = resources->drawing(e.text); !file.isEmpty()) {
      QSvgRenderer drawing(file);
      const QSizeF size = drawing.viewBoxF().size();
      // An SVG that fails to load or has an empty view box falls through to the pixel picture of
      // the same name.
      if (drawing.isValid() && !size.isEmpty()) {
        // Hundredths of a drawing unit keep a fractional view box's proportions.
        drawing.render(&p, to_qrect(fit_picture(e.rect, static_cast<int>(std::lround(size.width() * 100)),
                                                static_cast<int>(std::lround(size.height() * 100)))));
        return;
      }
    }
  }
  // A picture the source cannot find, or one that is not valid, draws nothing.
  if (auto img = pictures->picture(e.text); img && img->valid())
    p.drawImage(to_qrect(fit_picture(e.rect, img->width, img->height)), qimage_from_picture(*img));
}

}  // namespace

void paint_report_page(QPainter& p, const Page& page, const PictureSource* pictures, double dpi) {
  p.save();
  // At 1200 dpi every coordinate is multiplied by 1.2, so a 1000-unit inch becomes 1200 dots.
  p.scale(dpi / 1000.0, dpi / 1000.0);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // The width is in the same thousandths, so the line thickens with the painter's scale.
  QPen line(Qt::black);
  line.setWidthF(kFrameLineWidth);
  line.setJoinStyle(Qt::MiterJoin);
  for (const Element& e : page.elements) {
    const QRectF r(e.rect.x, e.rect.y, e.rect.width, e.rect.height);
    switch (e.kind) {
      case ElementKind::Box:
        p.setPen(line);
        p.setBrush(Qt::white);
        p.drawRect(r);
        break;
      case ElementKind::GroupFrame: {
        const int drop = group_line_drop(e.font);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        // The top edge is lowered by group_line_drop so that it runs through the caption: 10
        // points gives height 139 and a drop of (139*23+20)/40 = 80.
        p.drawRect(QRectF(r.x(), r.y() + drop, r.width(), r.height() - drop));
        Element caption = e;
        // A zero size makes text_box use the caption's natural size, so the white patch covers
        // just the caption.
        caption.rect = {e.rect.x + kGroupCaptionIndent, e.rect.y, 0, 0};
        const QFont font = report_qfont(e.font);
        const QFontMetricsF fm(font, p.device());
        // Painting white under the caption breaks the frame's top line where the caption sits.
        p.fillRect(text_box(fm, caption), Qt::white);
        p.setPen(Qt::black);
        draw_text(p, caption);
        break;
      }
      case ElementKind::Text:
      case ElementKind::Number:
        p.setPen(Qt::black);
        draw_text(p, e);
        break;
      case ElementKind::Picture:
        draw_picture(p, e, pictures);
        break;
    }
  }
  // restore undoes the scale and hints, so the caller's painter state is kept from page to page.
  p.restore();
}

bool paint_report(QPagedPaintDevice& device, const ComposedReport& report, const PictureSource* pictures) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  bool first = true;
  for (const Page& page : report.pages) {
    // newPage is called only between pages, because painting begins on the device's first page.
    if (!first) device.newPage();
    first = false;
    // The x resolution scales both axes.
    paint_report_page(painter, page, pictures, device.logicalDpiX());
  }
  return painter.end();
}

bool write_report_pdf(const ComposedReport& report, const QString& file, const PictureSource* pictures) {
  // Drawn in memory, then written as one file: only an ordinary file (or
  // none) is replaced, and never by half a document.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // At this resolution paint_report_page multiplies every coordinate by 1.2.
    pdf.setResolution(1200);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Portrait);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(report.job_name));
    pdf.setCreator(QStringLiteral("ZQ antenna designer"));
    // A failed paint returns before any file is touched.
    if (!paint_report(pdf, report, pictures)) return false;
  }
  // The name goes through UTF-16, so characters outside the local code page are kept.
  return replace_file_atomically(std::filesystem::path(file.toStdU16String()),
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace zq::report
