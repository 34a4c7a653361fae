#pragma once
// Steps repeated by a QTimer on the window's event loop, so the window keeps
// answering while a hand-off is watched.
#include "platform/step_timer.h"

namespace zq::qt {

class QtStepTimer : public StepTimer {
 public:
  void repeat(std::chrono::milliseconds interval, std::function<bool()> step) override;
};

}  // namespace zq::qt
