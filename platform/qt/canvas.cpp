/*
 * Paints a white, auto-filled background and hands each paint event to a replaceable painter,
 * doing nothing until one is set.
 */
#include "platform/qt/canvas.h"

namespace zq::qt {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

void Canvas::set_painter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter p(this);
  painter_(p, rect());
}

}  // namespace zq::qt
