/*
 * Draws a simulation result as two stacked impedance plots over frequency and a legend, onto any
 * QPainter. The widget, PNG export and SVG export all paint through it. paint_simulation_plot
 * takes the frequency ranges, 2:1 bands and marks from the design record and the result.
 * draw_panel scales and draws one panel from them, with resistance and reactance on an ohms axis
 * and, in the close panel, SWR on a right-hand scale.
 */
#include "simulation/qt/simulation_plot.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zq::nec {
namespace {

const QColor kResistance(0x1f, 0x5f, 0xbf);
const QColor kReactance(0xc0, 0x30, 0x30);
const QColor kSwr(0x20, 0x90, 0x40);
// The band colours are partly transparent with alpha 110, so the grid and curves drawn later stay
// visible over them.
const QColor kCalculatorBand(255, 200, 120, 110);
const QColor kSimulatedBand(120, 210, 140, 110);
// SWR is drawn from 1 at the bottom to 5 at the top of the plot, and higher values are pinned to
// the top.
constexpr double kSwrTop = 5;

struct Mark {
  double mhz;
  QString label;
  QColor color;
};

struct Band {
  double low, high;
  QColor color;
};

struct Panel {
  QString title;
  double low, high;  // MHz
  bool swr;          // draw SWR on the right-hand axis
  std::vector<Mark> marks;
  std::vector<Band> bands;
};

// A tick step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double tick_step(double span, int count) {
  // A span of 37 with 6 ticks gives a raw step of 6.17 and a power of 1. Since 1, 2 and 5 are all
  // too small, the step is 10. A span of 0.3 gives a raw step of 0.05 and a step of 5 × 0.01.
  const double raw = span / count;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// A step of 0.05 needs 2 decimals, 0.1 needs 1, and 10 needs 0. The 1e-9 keeps an exact power of
// ten from rounding up to one decimal too many.
int decimals_for(double step) { return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6); }

void draw_panel(QPainter& p, const QRectF& area, const Panel& panel, const SimulationResult& result) {
  const QFontMetricsF fm(p.font());
  const double line = fm.height();
  // Margins are measured in font heights. The right margin is wider when SWR labels need room.
  const QRectF plot = area.adjusted(line * 4.2, line * 1.6, -(panel.swr ? line * 3 : line), -line * 2.4);
  p.setPen(Qt::black);
  p.drawText(QRectF(area.left(), area.top(), area.width(), line * 1.4), Qt::AlignHCenter | Qt::AlignVCenter,
             panel.title);

  std::vector<ImpedancePoint> points;
  for (const ImpedancePoint& q : result.points)
    if (q.mhz >= panel.low && q.mhz <= panel.high) points.push_back(q);
  // Starting from 0 and 1 keeps zero ohms on the axis and gives a non-empty range even with no
  // points.
  double ymin = 0, ymax = 1;
  for (const ImpedancePoint& q : points) {
    ymin = std::min({ymin, q.z.real(), q.z.imag()});
    ymax = std::max({ymax, q.z.real(), q.z.imag()});
  }
  const double ystep = tick_step(ymax - ymin, 6);
  // The range is widened out to whole multiples of the tick step, so the grid lines meet its ends.
  ymin = std::floor(ymin / ystep) * ystep;
  ymax = std::ceil(ymax / ystep) * ystep;
  auto x_at = [&](double mhz) { return plot.left() + (mhz - panel.low) / (panel.high - panel.low) * plot.width(); };
  auto y_at = [&](double ohms) { return plot.bottom() - (ohms - ymin) / (ymax - ymin) * plot.height(); };
  auto swr_at = [&](double s) { return plot.bottom() - (std::min(s, kSwrTop) - 1) / (kSwrTop - 1) * plot.height(); };

  for (const Band& b : panel.bands) {
    // Bands that lie wholly outside the panel's frequency range are skipped.
    if (b.high < panel.low || b.low > panel.high) continue;
    const double l = std::clamp(x_at(b.low), plot.left(), plot.right());
    const double h = std::clamp(x_at(b.high), plot.left(), plot.right());
    // A band narrower than the view's resolution still shows, three pixels wide.
    const double w = std::max(h - l, 3.0);
    // The min keeps a band that was widened to 3 pixels inside the plot's right edge.
    p.fillRect(QRectF(std::min(l, plot.right() - w), plot.top(), w, plot.height()), b.color);
  }
  // Grid and axes.
  p.setPen(QPen(QColor(220, 220, 220), 0));
  const double xstep = tick_step(panel.high - panel.low, 6);
  const int xdec = decimals_for(xstep);
  // The tolerance of xstep·1e-9 keeps the last tick from being dropped by rounding that builds up
  // in x.
  for (double x = std::ceil(panel.low / xstep) * xstep; x <= panel.high + xstep * 1e-9; x += xstep) {
    p.setPen(QPen(QColor(220, 220, 220), 0));
    p.drawLine(QPointF(x_at(x), plot.top()), QPointF(x_at(x), plot.bottom()));
    p.setPen(Qt::black);
    p.drawText(QRectF(x_at(x) - line * 4, plot.bottom() + 2, line * 8, line), Qt::AlignHCenter,
               QString::number(x, 'f', xdec));
  }
  for (double y = ymin; y <= ymax + ystep * 1e-9; y += ystep) {
    p.setPen(QPen(QColor(220, 220, 220), 0));
    p.drawLine(QPointF(plot.left(), y_at(y)), QPointF(plot.right(), y_at(y)));
    p.setPen(Qt::black);
    p.drawText(QRectF(area.left(), y_at(y) - line / 2, plot.left() - area.left() - 3, line),
               Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'g', 6));
  }
  // The SWR labels 1 to 5 are placed with swr_at, so they line up with the SWR curve's scale.
  if (panel.swr)
    for (int s = 1; s <= kSwrTop; ++s)
      p.drawText(QRectF(plot.right() + 3, swr_at(s) - line / 2, line * 3, line), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::number(s));
  p.setPen(QPen(Qt::black, 0));
  p.drawRect(plot);
  p.drawText(QRectF(plot.left(), plot.bottom() + line, plot.width(), line * 1.3), Qt::AlignHCenter, "MHz");
  p.save();
  p.translate(area.left() + line * 0.2, plot.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), line), Qt::AlignHCenter, "ohms");
  p.restore();

  // The curves, clipped to the plot.
  p.save();
  p.setClipRect(plot);
  p.setRenderHint(QPainter::Antialiasing);
  // `value` takes the quantity from a point and `to_y` maps it to the chosen axis. The points are
  // joined in their order in result.points.
  auto curve = [&](const QColor& color, auto value, auto to_y) {
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const QPointF at(x_at(points[i].mhz), to_y(value(points[i])));
      if (i == 0)
        path.moveTo(at);
      else
        path.lineTo(at);
    }
    p.setPen(QPen(color, 1.6));
    p.drawPath(path);
  };
  curve(
      kResistance, [](const ImpedancePoint& q) { return q.z.real(); }, y_at);
  curve(
      kReactance, [](const ImpedancePoint& q) { return q.z.imag(); }, y_at);
  // SWR is drawn only with a positive reference resistance NEC_R.
  if (panel.swr && result.NEC_R > 0)
    curve(
        kSwr, [&](const ImpedancePoint& q) { return swr(q.z, result.NEC_R); }, swr_at);
  p.restore();

  // Each mark's label on a line of its own, so marks at the same frequency
  // (F and RF of a design that resonates where it should) stay readable.
  for (std::size_t i = 0; i < panel.marks.size(); ++i) {
    const Mark& m = panel.marks[i];
    if (m.mhz < panel.low || m.mhz > panel.high) continue;
    p.setPen(QPen(m.color, 1.2, Qt::DashLine));
    p.drawLine(QPointF(x_at(m.mhz), plot.top()), QPointF(x_at(m.mhz), plot.bottom()));
    p.setPen(m.color);
    // A label that would run past the right edge, 8 font heights wide, is moved to the left of its
    // line and aligned right.
    const double x = x_at(m.mhz) + line * 8 > plot.right() ? x_at(m.mhz) - line * 8 - 3 : x_at(m.mhz) + 3;
    p.drawText(QRectF(x, plot.top() + 2 + i * line, line * 8, line), x < x_at(m.mhz) ? Qt::AlignRight : Qt::AlignLeft,
               m.label);
  }
}

void draw_legend(QPainter& p, const QRectF& area) {
  const QFontMetricsF fm(p.font());
  struct Entry {
    QString text;
    QColor color;
    bool filled;
  };
  const Entry entries[] = {{"R", kResistance, false},
                           {"X", kReactance, false},
                           {"SWR (right scale)", kSwr, false},
                           {"calculator 2:1", kCalculatorBand, true},
                           {"NEC-2 2:1", kSimulatedBand, true}};
  double x = area.left() + fm.height();
  const double y = area.center().y();
  for (const Entry& e : entries) {
    if (e.filled)
      p.fillRect(QRectF(x, y - fm.height() / 3, fm.height() * 1.5, fm.height() * 0.66), e.color);
    else {
      p.setPen(QPen(e.color, 2));
      p.drawLine(QPointF(x, y), QPointF(x + fm.height() * 1.5, y));
    }
    x += fm.height() * 2;
    p.setPen(Qt::black);
    p.drawText(QPointF(x, y + fm.ascent() / 2 - 1), e.text);
    x += fm.horizontalAdvance(e.text) + fm.height() * 1.5;
  }
}

}  // namespace

void paint_simulation_plot(QPainter& p, const QRectF& area, const DesignRecord& r, const SimulationResult& result) {
  p.fillRect(area, Qt::white);
  const double f = r.F.as_double();
  const double rf = r.RF.as_double();
  // The half-width is MBW divided by 2000: an MBW of 500 puts the calculator band at F ± 0.25.
  const double half_band = r.MBW.as_double() / 2000;
  const Band calculator{f - half_band, f + half_band, kCalculatorBand};
  const Band simulated{result.band_low, result.band_high, kSimulatedBand};
  const std::vector<Mark> marks = {
      {f, "F", Qt::black}, {rf, "RF", QColor(110, 110, 110)}, {result.NEC_RF, "NEC-2 resonance", kSwr}};

  double low = std::min({f - half_band, rf, result.NEC_RF});
  double high = std::max({f + half_band, rf, result.NEC_RF});
  // The margin is 15% of the span or 2% of F, whichever is larger. A span of 14.0 to 14.4 with F
  // 14.2 gives max(0.06, 0.284) = 0.284.
  const double margin = std::max((high - low) * 0.15, f * 0.02);
  const Panel wide{"Wide sweep with the calculator's F, RF and 2:1 band",
                   low - margin,
                   high + margin,
                   false,
                   marks,
                   {calculator, simulated}};
  // The close panel spans ±1.6 times the simulated band's width around NEC_RF. A floor of a
  // millionth of NEC_RF keeps that range from collapsing to zero.
  const double width = std::max(result.band_high - result.band_low, result.NEC_RF * 1e-6);
  const Panel close{QString("About the simulated resonance, %1 MHz: SWR on %2 ohms")
                        .arg(result.NEC_RF, 0, 'f', 5)
                        .arg(result.NEC_R, 0, 'f', 3),
                    result.NEC_RF - width * 1.6,
                    result.NEC_RF + width * 1.6,
                    true,
                    marks,
                    {calculator, simulated}};
  const double legend = QFontMetricsF(p.font()).height() * 1.8;
  // A legend strip of 1.8 font heights is taken off the bottom, and the rest is split equally
  // between the two panels.
  const double half = (area.height() - legend) / 2;
  draw_panel(p, QRectF(area.left(), area.top(), area.width(), half), wide, result);
  draw_panel(p, QRectF(area.left(), area.top() + half, area.width(), half), close, result);
  draw_legend(p, QRectF(area.left(), area.bottom() - legend, area.width(), legend));
}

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
    paint_simulation_plot(p, QRectF(QPointF(0, 0), size), r, result);
    // The SVG counts as written only if the painter ends cleanly and the file is there afterwards.
    return p.end() && QFile::exists(file);
  }
  // Any name without the .svg suffix is saved in PNG format, whatever its extension.
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  paint_simulation_plot(p, QRectF(QPointF(0, 0), size), r, result);
  p.end();
  return image.save(file, "PNG");
}

void SimulationPlotWidget::set_result(const DesignRecord& r, const SimulationResult& result) {
  // The record and result are kept as copies, so later repaints do not depend on the caller's
  // objects.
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
    // Until a result is set, or after clear, the widget shows only its window background.
    p.fillRect(rect(), palette().window());
    return;
  }
  paint_simulation_plot(p, QRectF(rect()), record_, result_);
}

}  // namespace zq::nec
