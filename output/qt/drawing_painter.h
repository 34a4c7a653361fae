#pragma once
// Renders a drawing (design/antenna_drawing.h) with QPainter: into the
// window's canvas, onto the printer, and into PDF, SVG and PNG files. All of
// them walk the same shapes, so every copy of a build sheet looks alike.
#include <QPainter>
#include <QRectF>
#include <QString>

#include "design/antenna_drawing.h"

class QPrinter;
class QWidget;

namespace zq::output {

// Paints `picture` scaled to fit `target` (keeping its proportions, centred).
void paint_picture(QPainter& painter, const drawing::Picture& picture, const QRectF& target);

// Writes the picture as a one-page file of the picture's size; true when the
// file was written.
bool write_picture_pdf(const drawing::Picture& picture, const QString& file, const QString& title);
bool write_picture_svg(const drawing::Picture& picture, const QString& file, const QString& title);
// 150 dots an inch, on white.
bool write_picture_png(const drawing::Picture& picture, const QString& file);

// The standard print dialog over `parent`, then the picture on one page in
// the picture's orientation; false when cancelled or not printed.
bool print_picture(QWidget* parent, const drawing::Picture& picture, const QString& title);

}  // namespace zq::output
