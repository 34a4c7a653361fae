/*
 * Draws a Picture, whose shapes are given in picture units, onto any Qt paint device.
 * paint_picture scales it uniformly to fit a target rectangle and centres it there. The PDF, SVG
 * and PNG writers and the printer path all set up a device and then go through paint_picture.
 * Pens, brushes and fonts are derived per shape from its Pen and Fill kinds; a shape's own colour
 * overrides the kind's colour. Every file writer first asks may_write_file and returns false
 * without writing when that refuses.
 */
#include "output/qt/drawing_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>
#include <cmath>
#include <optional>
#include <variant>

#include "platform/regular_file.h"

namespace zq::output {
namespace {

using namespace zq::drawing;

// Outline and Thin fall through to black.
QColor colour_of(Pen pen) {
  switch (pen) {
    case Pen::Dimension:
      return QColor(0x1f, 0x3a, 0x8a);
    case Pen::Warning:
      return QColor(0xc0, 0x10, 0x10);
    case Pen::Hidden:
    case Pen::Centre:
      return QColor(0x50, 0x50, 0x50);
    case Pen::Outline:
    case Pen::Thin:
      break;
  }
  return Qt::black;
}

QColor colour_of(Pen pen, const std::optional<Colour>& own) {
  // The own colour keeps its alpha, so a shape can be translucent.
  return own ? QColor(own->red, own->green, own->blue, own->alpha) : colour_of(pen);
}

// Flat caps end a line exactly at its endpoints. Qt measures dash patterns in pen widths, so a
// Hidden dash is 6 × 0.6 = 3.6 units long. A width above 0 overrides the kind's width but keeps
// its dashes.
QPen qpen_of(Pen pen, const std::optional<Colour>& own = {}, double width = 0) {
  QPen q(colour_of(pen, own));
  q.setCapStyle(Qt::FlatCap);
  q.setJoinStyle(Qt::MiterJoin);
  switch (pen) {
    case Pen::Outline:
    case Pen::Warning:
      q.setWidthF(1.1);
      break;
    case Pen::Thin:
    case Pen::Dimension:
      q.setWidthF(0.5);
      break;
    case Pen::Hidden:
      q.setWidthF(0.6);
      q.setDashPattern({6, 3});
      break;
    case Pen::Centre:
      q.setWidthF(0.4);
      q.setDashPattern({14, 3, 2, 3});
      break;
  }
  if (width > 0) q.setWidthF(width);
  return q;
}

// Ink fills with the same colour the outline uses, own colour included, so a filled head matches
// its line.
QBrush brush_of(Fill fill, Pen pen, const std::optional<Colour>& own = {}) {
  switch (fill) {
    case Fill::None:
      break;
    case Fill::Paper:
      return QBrush(Qt::white);
    case Fill::Metal:
      return QBrush(QColor(0xdd, 0xe1, 0xe6));
    case Fill::Ink:
      return QBrush(colour_of(pen, own));
  }
  return Qt::NoBrush;
}

// A font of `size` picture units: the painter's scale turns it into the
// right size on the device, whatever the device's resolution.
QFont font_of(const Label& label, const QPaintDevice* device) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  // The point size is chosen so that, on a device of this logical DPI, the font is label.size
  // device units tall before the painter's scale. For example, size 10 at 96 dpi gives 7.5 pt,
  // which renders as 10 units.
  font.setPointSizeF(label.size * 72.0 / device->logicalDpiY());
  font.setBold(label.bold);
  return font;
}

void draw_label(QPainter& painter, const Label& label) {
  painter.setFont(font_of(label, painter.device()));
  painter.setPen(colour_of(label.pen, label.colour));
  const QFontMetricsF metrics(painter.font(), painter.device());
  const QString text = QString::fromStdString(label.text);
  // Word wrap aligns lines inside the box; the box itself is placed about the anchor below.
  int flags = label.h == HAlign::Left ? Qt::AlignLeft : label.h == HAlign::Right ? Qt::AlignRight : Qt::AlignHCenter;
  QSizeF size;
  if (label.wrap_width > 0) {
    flags |= Qt::TextWordWrap;
    // A wrapped label keeps its full wrap width, so a Right or Centre label sits at the same place
    // whatever its longest line.
    size = metrics.boundingRect(QRectF(0, 0, label.wrap_width, 1e6), flags, text).size();
    size.setWidth(label.wrap_width);
  } else {
    size = QSizeF(metrics.horizontalAdvance(text), metrics.height());
  }
  // Placed about the anchor in the text's own frame, turned with it.
  painter.save();
  painter.translate(label.at.x, label.at.y);
  // Qt turns clockwise on a y-down device, so the sign is flipped and a positive angle turns the
  // text counter-clockwise as seen.
  if (label.angle != 0) painter.rotate(-label.angle);
  double x = 0;
  if (label.h == HAlign::Centre) x -= size.width() / 2;
  if (label.h == HAlign::Right) x -= size.width();
  double y = 0;
  if (label.v == VAlign::Middle) y -= size.height() / 2;
  // Example: a 40 × 12 label anchored Right and Bottom at (100, 50) gets its box at (-40, -12) in
  // the turned frame, which is (60, 38) when unturned.
  if (label.v == VAlign::Bottom) y -= size.height();
  // The vertical placement is already in y, so the text is drawn from the top of a box one unit
  // larger each way than measured.
  painter.drawText(QRectF(x, y, size.width() + 1, size.height() + 1), flags | Qt::AlignTop, text);
  painter.restore();
}

void draw_shape(QPainter& painter, const Shape& shape) {
  if (const auto* line = std::get_if<Line>(&shape)) {
    painter.setPen(qpen_of(line->pen, line->colour, line->width));
    painter.drawLine(QPointF(line->from.x, line->from.y), QPointF(line->to.x, line->to.y));
  } else if (const auto* box = std::get_if<Box>(&shape)) {
    // A box without outline is drawn with no pen, so only its fill shows.
    painter.setPen(box->outline ? qpen_of(box->pen, box->colour, box->line_width) : QPen(Qt::NoPen));
    painter.setBrush(brush_of(box->fill, box->pen, box->colour));
    painter.drawRect(QRectF(box->top_left.x, box->top_left.y, box->width, box->height));
  } else if (const auto* poly = std::get_if<Polyline>(&shape)) {
    QPolygonF points;
    for (const Point& p : poly->points) points << QPointF(p.x, p.y);
    QPen pen = qpen_of(poly->pen, poly->colour, poly->width);
    if (poly->fill == Fill::Ink) pen.setWidthF(0.1);  // a filled head keeps its sharp point
    painter.setPen(pen);
    // An open polyline is drawn without a brush, so it is never filled.
    if (poly->closed) {
      painter.setBrush(brush_of(poly->fill, poly->pen, poly->colour));
      painter.drawPolygon(points);
    } else {
      painter.drawPolyline(points);
    }
  } else if (const auto* label = std::get_if<Label>(&shape)) {
    draw_label(painter, *label);
  }
}

bool may_write(const QString& file) { return may_write_file(file.toStdString()); }

}  // namespace

void paint_picture(QPainter& painter, const Picture& picture, const QRectF& target) {
  if (picture.width <= 0 || picture.height <= 0 || target.isEmpty()) return;
  // The smaller ratio keeps the aspect. Example: a 792 × 612 picture in a 1000 × 1000 target gets
  // scale 1.2626, is 772.7 high and is shifted down by 113.6 to centre it.
  const double scale = std::min(target.width() / picture.width, target.height() / picture.height);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(target.x() + (target.width() - picture.width * scale) / 2,
                    target.y() + (target.height() - picture.height * scale) / 2);
  painter.scale(scale, scale);
  for (const Shape& shape : picture.shapes) {
    // Each shape starts without a brush, so one shape's fill never carries over to the next.
    painter.setBrush(Qt::NoBrush);
    draw_shape(painter, shape);
  }
  painter.restore();
}

bool write_picture_pdf(const Picture& picture, const QString& file, const QString& title) {
  if (!may_write(file)) return false;
  QPdfWriter writer(file);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("ZQ antenna designer"));
  // At 720 dpi on a page sized in points, the device is ten units per point, so the picture is
  // drawn at scale 10 and fills the page exactly.
  writer.setResolution(720);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(picture.width, picture.height), QPageSize::Point),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  paint_picture(painter, picture, QRectF(0, 0, writer.width(), writer.height()));
  return painter.end();
}

bool write_picture_svg(const Picture& picture, const QString& file, const QString& title) {
  if (!may_write(file)) return false;
  QSvgGenerator svg;
  svg.setFileName(file);
  svg.setTitle(title);
  // At 72 dpi the picture is drawn 1:1; the pixel size is rounded up while the view box keeps the
  // exact size.
  svg.setResolution(72);
  const QSize size(static_cast<int>(std::ceil(picture.width)), static_cast<int>(std::ceil(picture.height)));
  svg.setSize(size);
  svg.setViewBox(QRectF(0, 0, picture.width, picture.height));
  QPainter painter;
  if (!painter.begin(&svg)) return false;
  paint_picture(painter, picture, QRectF(0, 0, picture.width, picture.height));
  return painter.end();
}

bool write_picture_png(const Picture& picture, const QString& file) {
  if (!may_write(file)) return false;
  // Whole dots: a Letter page is 1650 × 1275, not a dot more.
  QImage image(static_cast<int>(std::lround(picture.width * 150 / 72)),
               static_cast<int>(std::lround(picture.height * 150 / 72)), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(150 / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(150 / 0.0254)));
  // An RGB32 image starts uninitialised, so it is filled before drawing.
  image.fill(Qt::white);
  {
    // The painter is scoped so that it ends before the image is saved.
    QPainter painter(&image);
    paint_picture(painter, picture, QRectF(0, 0, image.width(), image.height()));
  }
  return image.save(file, "PNG");
}

bool print_picture(QWidget* parent, const Picture& picture, const QString& title) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title);
  // The orientation is set before the dialog, so the dialog opens with it.
  printer.setPageOrientation(picture.width > picture.height ? QPageLayout::Landscape : QPageLayout::Portrait);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The page rectangle's size is used from the device origin, so the picture fills the printable
  // area.
  paint_picture(painter, picture, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
  return painter.end();
}

}  // namespace zq::output
