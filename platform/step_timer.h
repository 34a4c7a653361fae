#pragma once
// Work that is watched while the window stays responsive (a mail program's
// hand-off): a step that is repeated on a short timer until it says it is
// done. The desktop program installs one driven by the window's event loop
// (platform/qt/qt_step_timer.h); without one, the steps run one after the
// other right away, with a short sleep between them, as a program without a
// window needs.
#include <chrono>
#include <functional>

namespace zq {

class StepTimer {
 public:
  virtual ~StepTimer() = default;
  // Calls `step` every `interval` until it returns false.
  virtual void repeat(std::chrono::milliseconds interval, std::function<bool()> step) = 0;
};

// The installed step timer, or the one that runs the steps at once.
StepTimer& step_timer();
// Installs `timer` (not owned; nullptr goes back to running the steps at
// once) and returns the previous one.
StepTimer* set_step_timer(StepTimer* timer);

}  // namespace zq
