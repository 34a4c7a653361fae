#pragma once
// A control the window paints itself (layout Kind::Canvas): it calls its
// painter with the whole control's rectangle whenever Qt asks for a paint.
#include <QPainter>
#include <QWidget>
#include <functional>

namespace zq::qt {

class Canvas : public QWidget {
  Q_OBJECT

 public:
  using Painter = std::function<void(QPainter&, const QRect&)>;
  explicit Canvas(QWidget* parent = nullptr);
  // Replaces the painter and repaints.
  void set_painter(Painter painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
};

}  // namespace zq::qt
