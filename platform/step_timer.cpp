/*
 * Keeps the process-wide step timer: the installed one when set, otherwise a fallback that loops
 * on the calling thread.
 */
#include "platform/step_timer.h"

#include <thread>

namespace zq {
namespace {

class ImmediateStepTimer : public StepTimer {
 public:
  // Blocks until step returns false; the first step runs at once, with a sleep only between steps.
  void repeat(std::chrono::milliseconds interval, std::function<bool()> step) override {
    while (step()) std::this_thread::sleep_for(interval);
  }
};

StepTimer* installed = nullptr;

}  // namespace

StepTimer& step_timer() {
  static ImmediateStepTimer immediate;
  return installed ? *installed : immediate;
}

StepTimer* set_step_timer(StepTimer* timer) {
  StepTimer* previous = installed;
  installed = timer;
  return previous;
}

}  // namespace zq
