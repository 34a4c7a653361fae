/*
 * Draws the simulation plot in a widget and into SVG or PNG files. Each path asks simulation_plot
 * for a picture laid out at the target's pixel size and text height, then paints it through
 * output::paint_picture. The widget keeps its own copies of the record and result, so it can
 * repaint at any time until clear blanks it.
 */
#include "output/qt/simulation_plot.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "output/qt/drawing_painter.h"
#include "simulation/simulation_plot.h"

namespace zq::nec {
namespace {

// The plot at one picture unit a pixel of `size`, its texts as high as the
// window's own.
void paint_plot(QPainter& p, const QSize& size, const DesignRecord& r, const SimulationResult& result,
                const QFont& font) {
  // The picture is laid out for exactly this size, so paint_picture fits it one to one.
  const drawing::Picture plot = simulation_plot(r, result, size.width(), size.height(), QFontInfo(font).pixelSize());
  output::paint_picture(p, plot, QRectF(QPointF(0, 0), size));
}

}  // namespace

bool write_simulation_plot(const DesignRecord& r, const SimulationResult& result, const QString& file) {
  const QSize size(900, 700);
  if (file.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle("NEC-2 simulation");
    QPainter p;
    if (!p.begin(&svg)) return false;
    paint_plot(p, size, r, result, QFont());
    // The existence check confirms that the generator actually created the file.
    return p.end() && QFile::exists(file);
  }
  // Any name not ending in ".svg" gets a PNG, whatever its extension.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  paint_plot(p, size, r, result, QFont());
  p.end();
  return image.save(file, "PNG");
}

void SimulationPlotWidget::set_result(const DesignRecord& r, const SimulationResult& result) {
  record_ = r;
  result_ = result;
  shown_ = true;
  update();
}

void SimulationPlotWidget::clear() {
  shown_ = false;
  update();
}

void SimulationPlotWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!shown_) {
    // With no result, the widget is only filled with its window colour.
    p.fillRect(rect(), palette().window());
    return;
  }
  paint_plot(p, size(), record_, result_, font());
}

}  // namespace zq::nec
