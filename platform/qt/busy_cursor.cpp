/*
 * Counts each override cursor this object pushes, so restores never pop more than it pushed,
 * including when it is destroyed.
 */
#include "platform/qt/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zq::qt {

OverrideBusyCursor::~OverrideBusyCursor() {
  while (shown_ > 0) restore();
}

void OverrideBusyCursor::show() {
  ++shown_;
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void OverrideBusyCursor::restore() {
  if (shown_ == 0) return;
  --shown_;
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace zq::qt
