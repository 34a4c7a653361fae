#pragma once
// The keys a calculator queues while a report starts. They are held until
// the start returns and then queued in order, except the SAVE key (F2) that
// "Print/View" and "email Report" queue: the report's own window reads it
// and does nothing with it, so a report neither saves nor logs again.
#include <vector>

#include "ui/calculator_state.h"

namespace zq::calculator {

class ReportKeys {
 public:
  void hold() { holding_ = true; }
  // Takes the key while holding; false when it is not held.
  bool take(HotKey key);
  // Ends the hold: the keys to queue now, in order.
  std::vector<HotKey> release();

 private:
  bool holding_ = false;
  std::vector<HotKey> held_;
};

}  // namespace zq::calculator
