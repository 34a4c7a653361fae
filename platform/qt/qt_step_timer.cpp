#include "platform/qt/qt_step_timer.h"

#include <QCoreApplication>
#include <QTimer>

namespace zq::qt {

void QtStepTimer::repeat(std::chrono::milliseconds interval, std::function<bool()> step) {
  auto* timer = new QTimer(QCoreApplication::instance());
  timer->setInterval(interval);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step = std::move(step)] {
    // Stopped before the step, so a step that shows a message box (which runs
    // its own event loop) is not entered again meanwhile.
    timer->stop();
    if (step())
      timer->start();
    else
      timer->deleteLater();
  });
  timer->start();
}

}  // namespace zq::qt
